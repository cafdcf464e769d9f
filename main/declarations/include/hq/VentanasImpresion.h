#pragma once
// The windows a print request shows, as the request drives them: the print
// options dialog F_IMPRESORA and the text viewer F_MOSTRAR that shows the
// print module's error file. The program installs makers of its forms, and
// the function that lets its windows repaint while the request waits for
// the print module; until then a request has no dialog to ask (it fails) and
// nothing repaints.
//
//     hq::VentanasImpresion::EstablecerDialogo([] { return std::make_unique<FormImpresora>(); });
//     hq::VentanasImpresion::EstablecerVisor([] { return std::make_unique<FormMostrar>(); });
//     hq::VentanasImpresion::EstablecerRepintado([] { QCoreApplication::processEvents(...); });

#include <functional>
#include <memory>
#include <string>

namespace hq {

// F_IMPRESORA: the place, date and capacity of the signature, the copies
// and the printer of one print request.
class DialogoOpcionesImpresion {
  public:
    virtual ~DialogoOpcionesImpresion() = default;
    // "C" Spanish, any other code Basque.
    virtual void strIdioma(const std::string& p_strIdioma) = 0;
    // Shows and requires the capacity of the signatory.
    virtual void booCalidad(bool p_booCalidad) = 0;
    // Shows the dialog and returns when the user has closed it.
    virtual void MostrarModal() = 0;
    // True only after the user accepted valid values.
    virtual bool booAceptarPulsado() const = 0;
    // The value of a parameter: "LOC" place, "FEC" date, "CAL" capacity,
    // "INT" and "ADM" copies for the taxpayer and the administration, "IMP"
    // printer.
    virtual std::string strValorParametro(const std::string& p_strParametro) = 0;
};

// F_MOSTRAR: a text file shown whole.
class VisorFichero {
  public:
    virtual ~VisorFichero() = default;
    virtual void strFichero(const std::string& p_strFichero) = 0;
    // Shows the file as plain text.
    virtual void EstiloTexto() = 0;
    // Shows the viewer and returns when the user has closed it.
    virtual void MostrarModal() = 0;
};

namespace VentanasImpresion {

void EstablecerDialogo(std::function<std::unique_ptr<DialogoOpcionesImpresion>()> p_Fabrica);
void EstablecerVisor(std::function<std::unique_ptr<VisorFichero>()> p_Fabrica);
// Called about every 50 ms while a request waits for the print module.
void EstablecerRepintado(std::function<void()> p_Repintar);

// A new dialog or viewer of the installed maker; nullptr when none is
// installed.
std::unique_ptr<DialogoOpcionesImpresion> NuevoDialogo();
std::unique_ptr<VisorFichero> NuevoVisor();
const std::function<void()>& Repintado();

}  // namespace VentanasImpresion

}  // namespace hq
