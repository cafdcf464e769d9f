#pragma once
// The world of the scenario tests of the declaration windows: one
// installation built from the installation data for the whole test program,
// with the built programs in it (the print module at MODIMP/QJM03604); the
// global managers of the main program loaded from it as start-up loads them
// (messages, screens, objects, record formats, both validators with their
// relation tables and activity codes, SQL connections, code lists); and, for
// each test, an empty declarations database, a temporary folder and the print
// windows of the tests.
//
// A print request reaches the real print module, which prints on the PDF
// printer into the test's folder; the print options dialog is a scripted
// stand-in that records when it was asked.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "rt/collection.h"
#include "test_support.h"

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

class Entorno : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The program folder of the installation.
    static std::string Programa();

    // The rows of a query on the declarations database, fields joined by "|".
    std::vector<std::string> Filas(const std::string& sql) const;
    std::string Fila(const std::string& sql) const;
    int Contar(const std::string& tabla) const;
    void Ejecutar(const std::string& sql) const;
    // Opens the declarations database again, read-only: every store fails.
    void SoloLectura();

    // The documents the print module printed in this test on the PDF
    // printer, and their text.
    int DocumentosImpresos() const;
    std::string TextoImpreso() const;

    dpx::test::TempDir carpeta;
    std::string strBD;
    Impresion impresion;

  private:
    std::vector<std::string> Impresos() const;
    std::string strImpresos;
};

// The boxes shown so far, one line each: "[title] text".
std::string Cajas();

// A declarant (natural person of the home province unless the values say
// otherwise) and a declaration of model 036 stored through the declaration
// classes: `p_Valores` sets properties "OBJETO.PROPIEDAD" from texts, after
// the defaults. Returns the Datos of the declaration, loaded back from the
// database as the declaration list hands it to the summary.
rt::CollectionPtr NuevaDeclaracion(const std::map<std::string, std::string>& p_Valores);
// The Datos of a stored declaration, loaded as the declaration list loads it.
rt::CollectionPtr CargarDeclaracion(const std::string& p_strNif, const std::string& p_strNombre);

// A property of an instance of Datos as text ("DECLARACION", "IVA_RG").
std::string Valor(const rt::CollectionPtr& p_Datos, const std::string& p_strObjeto,
                  const std::string& p_strPropiedad);
void Fijar(const rt::CollectionPtr& p_Datos, const std::string& p_strObjeto, const std::string& p_strPropiedad,
           const std::string& p_strValor);

}  // namespace escenario
