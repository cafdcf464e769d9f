#pragma once
// The windows of the main program as its code without windows drives them:
// the start window, the installation dialogs, the search of the previous
// exercise's database, the contact dialog, the backup manager's window side,
// the list windows and the main window itself. The program installs the
// makers of its forms once, before the start-up runs; tests install makers
// of scripted stand-ins. A window that has no maker installed cannot be
// shown: asking for it raises error 429 (the component cannot be created),
// which the caller's error trap reports.
//
//     hq::FabricasVentanas f;
//     f.tipoInstalacion = [] { return std::make_unique<FormRed>(); };
//     hq::Ventanas::Establecer(std::move(f));

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "rt/collection.h"
#include "rt/object.h"

namespace hq {

// The start window F_INICIO: the application's title and exercise, and one
// line that names the step of the start-up being carried out.
class PantallaInicio {
  public:
    virtual ~PantallaInicio() = default;
    virtual void strAplicacion(const std::string& p_strAplicacion) = 0;
    virtual void strEjercicio(const std::string& p_strEjercicio) = 0;
    // Shows the window without waiting.
    virtual void Mostrar() = 0;
    // Shows the step's text (followed by " ...") and lets the window repaint.
    virtual void strMensaje(const std::string& p_strMensaje) = 0;
    // Closes the window.
    virtual void Descargar() = 0;
};

// F_RED: local or network installation.
class DialogoTipoInstalacion {
  public:
    virtual ~DialogoTipoInstalacion() = default;
    // Shows the dialog and returns when it was closed.
    virtual void MostrarModal() = 0;
    // The user chose the network installation.
    virtual bool booRed() const = 0;
};

// F_RUTA_BD: the shared folder of a network installation.
class DialogoRutaRed {
  public:
    virtual ~DialogoRutaRed() = default;
    virtual void MostrarModal() = 0;
    // Accepted, with the folder (created, without a closing separator).
    virtual bool booAceptado() const = 0;
    virtual std::string strRuta() const = 0;
};

// F_BUSCAR_BD: the user's search of the previous exercise's database.
class DialogoBuscarBD {
  public:
    virtual ~DialogoBuscarBD() = default;
    // The program's title shown in the caption ("Modelo 036").
    virtual void strAplicacion(const std::string& p_strAplicacion) = 0;
    // In: the proposed path, whose file name is also the name required.
    // Out: the file accepted.
    virtual void strBDE(const std::string& p_strBDE) = 0;
    virtual std::string strBDE() const = 0;
    virtual void MostrarModal() = 0;
    virtual bool booAceptado() const = 0;
};

// F_ATTCON: the contact data of the consultation services.
class DialogoContacto {
  public:
    virtual ~DialogoContacto() = default;
    virtual void strIdioma(const std::string& p_strIdioma) = 0;
    // One datum by its key ("DPX_TEL", "ORVEDA_EMAIL" ...).
    virtual void strDato(const std::string& p_strClave, const std::string& p_strValor) = 0;
    virtual void MostrarModal() = 0;
};

// The backup manager, as the main window's backup and restore menus set and
// call it.
class GestorCopiaSeguridad {
  public:
    virtual ~GestorCopiaSeguridad() = default;
    virtual void strIdioma(const std::string& p_strIdioma) = 0;
    // The archive key written into a new archive and required of one to
    // restore.
    virtual void strClave(const std::string& p_strClave) = 0;
    virtual void strModelo(const std::string& p_strModelo) = 0;
    virtual void intEjercicio(int16_t p_intEjercicio) = 0;
    // The folder of the files to save and to restore.
    virtual void strRuta(const std::string& p_strRuta) = 0;
    // The reference database and the INI file of the restore's preview.
    virtual void strBDLectura(const std::string& p_strBDLectura) = 0;
    virtual void strFIni(const std::string& p_strFIni) = 0;
    // The stored queries the restore's preview shows.
    virtual const rt::CollectionPtr& colConsultas() = 0;
    virtual bool booAgregarFichero(std::string_view p_strSubRuta, std::string_view p_strArchivo) = 0;
    virtual bool booSalvar(std::string& p_strFichero, bool& p_booCancelado) = 0;
    virtual bool booRestaurar(bool& p_booCancelado) = 0;
    // Whether the restore put the archive's files in place, also when it
    // answered False because the disk did not confirm their writing.
    virtual bool booFicherosSustituidos() = 0;
};

struct FabricasVentanas {
    std::function<std::unique_ptr<PantallaInicio>()> pantallaInicio;
    std::function<std::unique_ptr<DialogoTipoInstalacion>()> tipoInstalacion;
    std::function<std::unique_ptr<DialogoRutaRed>()> rutaRed;
    std::function<std::unique_ptr<DialogoBuscarBD>()> buscarBD;
    std::function<std::unique_ptr<DialogoContacto>()> contacto;
    std::function<std::unique_ptr<GestorCopiaSeguridad>()> copiaSeguridad;
    // Creates the main window, sets its language to "C" and shows it
    // without waiting; False when it could not be shown.
    std::function<bool()> ventanaPrincipal;
    // The declarant list F_DECLARANTE_LISTA and the declaration list
    // F_DECLARACION_LISTA: a new window with its `Datos` and `strIdioma`,
    // shown as a child window of the main window without waiting.
    std::function<void(const rt::CollectionPtr& p_Datos, const std::string& p_strIdioma)> listaDeclarantes;
    std::function<void(const rt::CollectionPtr& p_Datos, const std::string& p_strIdioma)> listaDeclaraciones;
    // Fills a new declarant record with its default values.
    std::function<bool(rt::CollectionPtr& p_Declarante)> nuevoDeclarante;
    // Unloads every window that shows stored data: the child windows of the
    // main window (the lists, the summaries and the annex lists).
    std::function<void()> cerrarVentanasDatos;
    // The hourglass pointer on (true) and back off (false).
    std::function<void(bool p_booEspera)> reloj;
};

namespace Ventanas {

// Replaces every maker.
void Establecer(FabricasVentanas p_Fabricas);
const FabricasVentanas& Fabricas();

// The window of the installed maker; error 429 when none is installed.
std::unique_ptr<PantallaInicio> NuevaPantallaInicio();
std::unique_ptr<DialogoTipoInstalacion> NuevoDialogoTipoInstalacion();
std::unique_ptr<DialogoRutaRed> NuevoDialogoRutaRed();
std::unique_ptr<DialogoBuscarBD> NuevoDialogoBuscarBD();
std::unique_ptr<DialogoContacto> NuevoDialogoContacto();
std::unique_ptr<GestorCopiaSeguridad> NuevoGestorCopiaSeguridad();

// Unloads the windows that show stored data; nothing when no such windows
// are installed.
void CerrarVentanasDatos();

// The hourglass for the life of the object, when a pointer is installed.
class Reloj {
  public:
    Reloj();
    ~Reloj();
    Reloj(const Reloj&) = delete;
    Reloj& operator=(const Reloj&) = delete;
};

}  // namespace Ventanas

}  // namespace hq
