#pragma once
// The world of the scenario tests of the declaration windows: one
// installation built from the installation data for the whole test program,
// with the built programs in it (the print module at MODIMP/QJM03604); the
// global managers of the main program loaded from it as start-up loads them;
// and, for each test, an empty declarations database, a temporary folder, a
// main window without window and the print windows of the tests.
//
// A print request reaches the real print module, which prints on the PDF
// printer into the test's folder; the print options dialog is a scripted
// stand-in that records when it was asked.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Capturas.h"
#include "Instalacion.h"
#include "rt/collection.h"
#include "test_support.h"
#include "ui/qt/form.h"

namespace escenario {

// What the print windows of one test saw.
struct Impresion {
    // The answer of the dialog and the values it hands over.
    bool aceptar = true;
    std::map<std::string, std::string> parametros{{"LOC", "ARNELIA"}, {"FEC", "15/03/2004"}, {"INT", "1"},
                                                  {"ADM", "1"},       {"IMP", "PDF"},        {"CAL", ""}};
    // How often the dialog was shown, and in which language the last time.
    int dialogos = 0;
    std::string idioma;
    // How often the viewer showed the module's error file, and its text.
    int visores = 0;
    std::string textoVisor;
};

// The rows of the declarations database are read and written as by the
// tests of the declaration classes (Filas, Contar, Ejecutar), on this
// world's installation.
class Entorno : public prueba::Entorno {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The program folder of the installation.
    static std::string Programa();

    // The one row of a query, fields joined by "|".
    std::string Fila(const std::string& sql) const;
    // Opens the declarations database again, read-only: every store fails.
    void SoloLectura();

    // The documents the print module printed in this test on the PDF
    // printer, and their text.
    int DocumentosImpresos() const;
    std::string TextoImpreso() const;

    Impresion impresion;
    // The main window of the test: the rules of the main program, and every
    // return to the declaration list ("NIF|declaration").
    std::unique_ptr<hq::Capturas::MdiSinVentana> principal;
    std::vector<std::string> listasDeclaraciones;

  private:
    std::vector<std::string> Impresos() const;
    std::string strImpresos;
};

// The boxes shown so far, one line each: "[title] text".
using prueba::Cajas;

// A natural person of the home province starting an activity there.
inline const std::map<std::string, std::string> kInicioActividad = {{"DECLARACION.INI_DEC", "S"},
                                                                    {"DECLARACION.INI_FECHA", "01/03/2004"},
                                                                    {"DECLARACION.EPI_COD", "165600"},
                                                                    {"DECLARACION.EPI_PAN", "165600"},
                                                                    {"DECLARACION.MARCA_NQV", "S"}};

// The values with some of them changed or added ("OBJETO.PROPIEDAD").
std::map<std::string, std::string> Con(std::map<std::string, std::string> p_Base,
                                       const std::map<std::string, std::string>& p_Cambios);

// A declarant (natural person of the home province unless the values say
// otherwise) and a declaration of model 036 stored through the declaration
// classes, with a representative when a value of REPRESENTANTE is given:
// `p_Valores` sets properties "OBJETO.PROPIEDAD" from texts, after the
// defaults. Returns the Datos of the declaration, loaded back from the
// database as the declaration list hands it to the summary.
rt::CollectionPtr NuevaDeclaracion(const std::map<std::string, std::string>& p_Valores);
// The Datos of a stored declaration, loaded as the declaration list loads it.
rt::CollectionPtr CargarDeclaracion(const std::string& p_strNif, const std::string& p_strNombre);

// A property of an instance of Datos as text ("DECLARACION", "IVA_RG").
std::string Valor(const rt::CollectionPtr& p_Datos, const std::string& p_strObjeto,
                  const std::string& p_strPropiedad);
void Fijar(const rt::CollectionPtr& p_Datos, const std::string& p_strObjeto, const std::string& p_strPropiedad,
           const std::string& p_strValor);

// ---- Acting on the windows -----------------------------------------------------

// Shows the screen of that name modally over the declaration's instances, in
// the language, running `p_Guion` while it is shown (the script should close
// it); answers the screen's DatosGrabados.
rt::CollectionPtr MostrarPantalla(const std::string& p_strNombre, const rt::CollectionPtr& p_Datos,
                                  const std::function<void(ui::qt::Form&)>& p_Guion,
                                  const std::string& p_strIdioma = "C");
// The yes (0) or no (1) box of a yes/no control ctlSino(i).
ui::qt::Control& CasillaSiNo(ui::qt::Form& p_Form, int p_intIndice, int p_intCasilla);
// Answers ctlSino(i) as the user does: "S" or "N" (the other answer is
// cleared first), or "_" (the ticked box is cleared).
void Contestar(ui::qt::Form& p_Form, int p_intIndice, const std::string& p_strRespuesta);
// Whether a control is enabled (for the filtered text box, its inner box).
bool Habilitado(ui::qt::Form& p_Form, const std::string& p_strControl, int p_intIndice);
// A member of a control ("Text", "Enabled", "Value").
rt::Variant Leer(ui::qt::Form& p_Form, const std::string& p_strControl, int p_intIndice, const std::string& p_strMiembro);

}  // namespace escenario
