#pragma once
// The world of the declaration tests: one installation built from the
// installation data for the whole test program, in a program folder whose
// name holds a blank, with the stand-in print module as MODIMP\QJM03604; the
// global managers loaded from it as start-up loads them; and, for each test,
// an empty declarations database and an empty temporary folder of its own.
//
// Declarations come from fixture files of tests/data: sections "[OBJETO]"
// followed by lines "PROPIEDAD=valor" ("\r", "\n", "\t" and "\\" escaped);
// DECLARANTE, DECLARACION and REPRESENTANTE once, the annex objects as often
// as records are wanted.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rt/collection.h"
#include "test_support.h"

namespace prueba {

// A declaration read from a fixture: `datos` holds DECLARANTE and
// DECLARACION (and REPRESENTANTE when the fixture has one); the annex records
// are kept apart, by object name.
struct Declaracion {
    rt::CollectionPtr datos = rt::Collection::New();
    std::map<std::string, std::vector<rt::CollectionPtr>> anexos;

    rt::CollectionPtr De(const std::string& objeto) const { return datos->Col(objeto); }
    bool Tiene(const std::string& objeto) const { return datos->Contains(objeto); }
    // A Datos of one annex record with the declaration's DECLARACION and
    // DECLARANTE, as the annex screens hand it to the classes.
    rt::CollectionPtr DatosAnexo(const std::string& objeto, const rt::CollectionPtr& registro) const;
};

Declaracion CargarDeclaracion(const std::string& fichero);

// A new instance of the object with its defaults.
rt::CollectionPtr Nueva(const std::string& objeto);
// Sets a property from a text, converted to its memory type.
void Fijar(const rt::CollectionPtr& instancia, const std::string& objeto, const std::string& propiedad,
           const std::string& valor);
// Every property of the instance as "PROPIEDAD=valor", in definition order.
std::vector<std::string> Valores(const rt::CollectionPtr& instancia, const std::string& objeto);

// Stores the whole declaration through the classes, as the screens do: the
// declarant with its person and its representative (unless they are stored
// already), the declaration and every annex record, each as new. Fails the
// test when a store fails.
void Grabar(const Declaracion& d, bool p_booDeclarante = true);

// The boxes shown so far, one line each: "[title] text".
std::string Cajas();
// The rows of a query on a database file, fields joined by "|".
std::vector<std::string> Filas(const std::string& p_strFichero, const std::string& sql);

class Entorno : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The program folder of the installation (its name holds a blank).
    static std::string Programa();
    // The rows of a query on the declarations database, fields joined by "|".
    std::vector<std::string> Filas(const std::string& sql) const;
    // The number of rows of a table.
    int Contar(const std::string& tabla) const;
    // Runs a statement on the declarations database outside the classes.
    void Ejecutar(const std::string& sql) const;
    // The files of the temporary folder.
    std::vector<std::string> Temporales() const;

    dpx::test::TempDir carpeta;
    std::string strBD;
    std::string strTemporal;
};

}  // namespace prueba
