#pragma once
// What the backup library needs of a program with windows: the save dialog
// F_GUARDAR, the open dialog F_ELEGIR, the restore preview window
// F_INFORME_CS and the screen's mouse pointer. The library installs its own
// windows when it is loaded; tests install scripted ones. Without them a
// dialog cannot be created (error 429), and the pointer is left alone.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "rt/collection.h"

namespace gescs {

// The save dialog: the caller sets the language, the start folder and the
// proposed name, shows it and reads the answer after it closed.
class IDialogoGuardar {
  public:
    virtual ~IDialogoGuardar() = default;
    virtual void strIdioma(std::string_view p_strIdioma) = 0;
    virtual void strPathDefecto(std::string_view p_strPath) = 0;
    virtual void strArchivoDefecto(std::string_view p_strArchivo) = 0;
    // Shows the dialog modally; returns once it has closed.
    virtual void MostrarModal() = 0;
    virtual bool booAceptar() const = 0;
    // The chosen folder and name, the name with the extension ".DPX".
    virtual std::string strArchivoEscogido() const = 0;
};

// The open dialog: as the save dialog, with file patterns of the caller's
// listed before "*.*"; its acceptance includes the user's confirmation that
// the current data will be replaced.
class IDialogoElegir {
  public:
    virtual ~IDialogoElegir() = default;
    virtual void strIdioma(std::string_view p_strIdioma) = 0;
    virtual void strPathDefecto(std::string_view p_strPath) = 0;
    virtual void AddExtension(std::string_view p_strWildCard, std::string_view p_strDes_Cas,
                              std::string_view p_StrDes_Eus) = 0;
    virtual void MostrarModal() = 0;
    virtual bool booAceptar() const = 0;
    virtual std::string strArchivoEscogido() const = 0;
};

// The restore preview window as its launcher drives it.
class IVentanaInforme {
  public:
    virtual ~IVentanaInforme() = default;
    virtual void strBDE(std::string_view p_strRuta) = 0;
    virtual void strBDL(std::string_view p_strRuta) = 0;
    virtual void strConfiguracion(std::string_view p_strRuta) = 0;
    virtual void strRutaCs(std::string_view p_strRuta) = 0;
    virtual void strIdioma(std::string_view p_strIdioma) = 0;
    // The launcher's query names, shared.
    virtual void colConsultas(const rt::CollectionPtr& p_colConsultas) = 0;
    // Shows the window, application-modal, and returns once it has closed.
    virtual void MostrarYEsperar() = 0;
    virtual bool booAceptar() const = 0;
};

// The screen's mouse pointer (0 the default one, 11 the hourglass).
inline constexpr int32_t vbDefault = 0;
inline constexpr int32_t vbHourglass = 11;

struct ServiciosCopia {
    std::function<std::unique_ptr<IDialogoGuardar>()> crearDialogoGuardar;
    std::function<std::unique_ptr<IDialogoElegir>()> crearDialogoElegir;
    std::function<std::unique_ptr<IVentanaInforme>()> crearVentanaInforme;
    std::function<int32_t()> punteroActual;
    std::function<void(int32_t)> establecerPuntero;
};

// Replaces the services of the process; members left empty are absent.
void EstablecerServiciosCopia(ServiciosCopia p_Servicios);
const ServiciosCopia& ServiciosActuales();

}  // namespace gescs
