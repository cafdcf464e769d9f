#pragma once
// The parameters of one print run. Their descriptions come from
// "PAR_ENTRADA.TXT" (one parameter a line, nine "|"-separated items:
// mandatory flag, type, INI section, INI key, name, ordinal, an item not read,
// default, dialog control); their values from the print parameter file, an
// INI file whose path is the print module's command line. The values are
// checked and answered by parameter name.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "rt/collection.h"
#include "rt/object.h"

namespace gmi {

// The parameter dialog, which asks the values when the command line is
// empty and writes them to an INI file of its own ("~FicPar.ini").
class IDialogoParametros {
  public:
    virtual ~IDialogoParametros() = default;
    // The descriptions the dialog builds its rows from, keyed by name.
    virtual rt::CollectionPtr& colPlantillaForm() = 0;
    virtual bool booCrearControles() = 0;
    // Shows the dialog and waits until it is closed.
    virtual void MostrarModal() = 0;
    virtual bool booAceptar() const = 0;
    virtual std::string strFicheroINI() const = 0;
};

// Where the library finds what only a program with windows and printers
// has: the dialog, and the device name of the default printer ("" when no
// printer is installed). The print module installs both at start-up.
struct ServiciosParametros {
    std::function<std::unique_ptr<IDialogoParametros>()> crearDialogo;
    std::function<std::string()> impresoraPredeterminada;
};
void EstablecerServiciosParametros(ServiciosParametros servicios);

class clsGestorParametros : public rt::Object {
  public:
    clsGestorParametros();
    std::string TypeName() const override { return "clsGestorParametros"; }

    // The parameter INI file in use; empty until booCargar_FicParametros.
    std::string strFicheroParametros;

    // The value converted to a Long; 0 (after the box "lngParametro") when it
    // is no number.
    int32_t lngParametro(const std::string& p_strNombre);
    // Replaces the value stored under the name.
    void strParametro(const std::string& p_strNombre, const std::string& p_strValor);
    // The value; "DPX" answers "S" or "N" from BooDpx.
    std::string strParametro(const std::string& p_strNombre);
    // True when the section "Parametros" of the parameter file holds "S"
    // under the key "DPX".
    bool BooDpx();
    // The value of the parameter with that ordinal, or "".
    std::string strParametroCont(int16_t p_intContador);
    bool booCargar_FicConfiguracion(const std::string& p_strFichero);
    bool booCargar_FicParametros(const std::string& p_strFichero, bool& p_booAceptado);
    bool booValidarParametros(std::string& p_strError);

  private:
    rt::CollectionPtr colConfiguracion_;
    rt::CollectionPtr colParametros_;
};

}  // namespace gmi
