// The screen definitions of the installation data set: the screen manager
// loads them without a box, and the rows of INTERFACES_PAN, DEFINICIONES_PAN
// and INTERFACES_PAN_FORMATOS agree with each other and with the object
// definitions. Each check below is a start-up failure, or a screen that
// silently shows the wrong thing, when the data break it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Instalacion.h"
#include "db/db.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "gespan/clsFormato.h"
#include "gespan/clsGestorPantallas.h"
#include "gespan/clsInterfazPantalla.h"
#include "gobj/clsgestorObjetos.h"
#include "rt/strings.h"
#include "test_support.h"

namespace {

using datatest::BoxesText;
using Fila = std::vector<std::string>;

std::string Clave(const std::string& s) {
    return rt::UCase(rt::Trim(s));
}

class Pantallas : public datatest::Installation {
  protected:
    // The rows of a table as stored, in the order the screen manager reads them.
    static std::vector<Fila> Filas(const std::string& sql) {
        std::vector<Fila> out;
        auto database = db::OpenDatabase(Path("HQ036R04.MDB"), false, true);
        auto rs = database->OpenRecordset(sql);
        while (!rs->Eof()) {
            Fila fila;
            for (int i = 0; i < rs->Fields().Count(); ++i) fila.push_back(rs->Fields()[i].Text());
            out.push_back(std::move(fila));
            rs->MoveNext();
        }
        database->Close();
        return out;
    }
    static std::vector<Fila> Enlaces() {
        return Filas(
            "SELECT [PANTALLA], [OBJETO], [PROPIEDAD], [CONTROL], [INDICE], [TIPOCONTROL], [FORMATO], "
            "[ALINEACION] "
            "FROM [INTERFACES_PAN] ORDER BY [PANTALLA], [CONTROL], [INDICE]");
    }
    static std::vector<Fila> Rotulos() {
        return Filas("SELECT [PANTALLA], [CONTROL], [INDICE], [TIPOCONTROL] FROM [DEFINICIONES_PAN]");
    }
    static std::set<std::string> Formatos() {
        std::set<std::string> out;
        for (const auto& f : Filas("SELECT [FORMATO] FROM [INTERFACES_PAN_FORMATOS]")) out.insert(f[0]);
        return out;
    }
};

TEST_F(Pantallas, TheScreenManagerLoadsThemWithoutABox) {
    auto referencia = std::make_shared<gesbd::clsInterfazAlmacDAO36>();
    ASSERT_TRUE(referencia->booConectar(Path("HQ036R04.MDB"), false, true)) << BoxesText();
    auto pantallas = std::make_shared<gespan::clsGestorPantallas>();
    EXPECT_TRUE(pantallas->booCargarGestorPantallas(*referencia)) << BoxesText();
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << BoxesText();
    EXPECT_EQ(pantallas->Formatos()->Count(), static_cast<int32_t>(Formatos().size()));
    std::set<std::string> conEnlaces;
    for (const auto& f : Enlaces()) conEnlaces.insert(f[0]);
    EXPECT_EQ(pantallas->Interfaces()->Count(), static_cast<int32_t>(conEnlaces.size()));
}

TEST_F(Pantallas, KeysAreUniqueAfterTrimAndCase) {
    std::set<std::string> enlaces, rotulos, formatos;
    for (const auto& f : Enlaces())
        EXPECT_TRUE(enlaces.insert(Clave(f[0]) + "|" + Clave(f[1]) + "_" + Clave(f[2])).second)
            << "two bindings of " << f[1] << "." << f[2] << " on " << f[0];
    for (const auto& f : Rotulos())
        EXPECT_TRUE(rotulos.insert(Clave(f[0]) + "|" + Clave(f[1]) + "|" + Clave(f[2])).second)
            << "two captions of " << f[1] << "(" << f[2] << ") on " << f[0];
    for (const auto& nombre : Formatos()) EXPECT_TRUE(formatos.insert(Clave(nombre)).second) << nombre;
}

TEST_F(Pantallas, EveryScreenNameIsSpelledOneWay) {
    std::map<std::string, std::string> escritura;
    std::vector<Fila> filas = Enlaces();
    for (const auto& f : Rotulos()) filas.push_back(f);
    for (const auto& f : filas) {
        const auto [it, nueva] = escritura.emplace(Clave(f[0]), f[0]);
        EXPECT_TRUE(nueva || it->second == f[0]) << "'" << f[0] << "' and '" << it->second << "'";
        EXPECT_EQ(f[0], rt::Trim(f[0]));
    }
}

TEST_F(Pantallas, BindingsNameDefinedFormatsObjectsAndProperties) {
    const std::set<std::string> formatos = Formatos();
    std::set<std::string> formatosClave;
    for (const auto& f : formatos) formatosClave.insert(Clave(f));
    std::set<std::string> propiedades;
    for (const auto& f : Filas("SELECT [OBJETO], [CAMPO] FROM [OBJETOS]"))
        propiedades.insert(Clave(f[0]) + "." + Clave(f[1]));
    for (const auto& f : Enlaces()) {
        SCOPED_TRACE(f[0] + " " + f[3] + "(" + f[4] + ")");
        EXPECT_TRUE(f[6].empty() || formatosClave.count(Clave(f[6]))) << "format " << f[6];
        EXPECT_TRUE(propiedades.count(Clave(f[1]) + "." + Clave(f[2]))) << f[1] << "." << f[2];
    }
}

TEST_F(Pantallas, KindsAndAlignmentsAreSpelledExactly) {
    // The control kinds are matched exactly where controls are found and
    // prepared: a kind in other case or with blanks would be passed over.
    const std::set<std::string> tipos = {"TEXTBOX", "CUSTOM_TEXTBOX", "CUSTOM_SINO", "COMBO",
                                         "LABEL",   "CHECK",          "OPTION",      "FORM",
                                         "BOTON",   "FRAME",          "MENU"};
    const std::set<std::string> alineaciones = {"", "IZQ", "DER", "CEN"};
    for (const auto& f : Enlaces()) {
        EXPECT_TRUE(tipos.count(f[5])) << f[0] << " " << f[3] << ": '" << f[5] << "'";
        EXPECT_TRUE(alineaciones.count(f[7])) << f[0] << " " << f[3] << ": '" << f[7] << "'";
    }
    for (const auto& f : Rotulos())
        EXPECT_TRUE(tipos.count(f[3])) << f[0] << " " << f[1] << ": '" << f[3] << "'";
}

// Alt and a letter reaches the active window's control with that access key
// before the main window's menu bar, so a menu title that shared its letter
// with a control of a window shown in the main window would need another way
// in. The titles of the menu bar (the menus of its first level) share their
// letters with no control of any screen, nor with each other, in either
// language.
TEST_F(Pantallas, MenuTitlesShareNoAccessKeyWithAnyControl) {
    const std::set<std::string> titulos = {"MNUDECLARANTE", "MNUUTIL", "MNUAYUDA"};
    auto tecla = [](const std::string& caption) {
        for (size_t i = 0; i + 1 < caption.size(); ++i)
            if (caption[i] == '&') {
                if (caption[i + 1] != '&') return rt::UCase(rt::Mid(caption.substr(i + 1), 1, 1));
                ++i;
            }
        return std::string();
    };
    const auto filas = Filas("SELECT [PANTALLA], [CONTROL], [INDICE], [DES_CAS], [DES_EUS] FROM [DEFINICIONES_PAN]");
    for (const auto& [columna, idioma] : {std::pair{3, "C"}, std::pair{4, "E"}}) {
        SCOPED_TRACE(idioma);
        std::map<std::string, std::string> menus;  // access key -> menu title
        for (const auto& f : filas)
            if (Clave(f[0]) == "MDI" && titulos.count(Clave(f[1]))) {
                const std::string k = tecla(f[columna]);
                if (k.empty()) {
                    ADD_FAILURE() << "the menu " << f[1] << " \"" << f[columna] << "\" has no access key";
                    continue;
                }
                const auto [it, nueva] = menus.emplace(k, f[columna]);
                EXPECT_TRUE(nueva) << "\"" << f[columna] << "\" and \"" << it->second << "\"";
            }
        EXPECT_EQ(menus.size(), titulos.size());
        for (const auto& f : filas) {
            if (Clave(f[0]) == "MDI") continue;
            const auto it = menus.find(tecla(f[columna]));
            EXPECT_TRUE(it == menus.end()) << f[0] << " " << f[1] << "(" << f[2] << ") \"" << f[columna]
                                           << "\" and the menu \"" << it->second << "\"";
        }
    }
}

TEST_F(Pantallas, EveryFormatLoadsWithoutABox) {
    const std::vector<std::string> columnas = {
        "FORMATO",          "FORMATO_GENERICO",   "SEPARADORES_MILES", "SIGNO",      "LONGITUD",
        "DECIMALES",        "CEROS_IZQUIERDA",    "CEROS_DERECHA",     "MAYUSCULAS", "MOSTRAR_CERO",
        "PUNTO_COMA",       "CUALQUIER_CARACTER", "ALFABETICOS",       "DIGITOS",    "ESPACIOS",
        "OTROS_CARACTERES", "PROHIBIDOS"};
    std::string sql = "SELECT ";
    for (size_t i = 0; i < columnas.size(); ++i) sql += (i ? ", [" : "[") + columnas[i] + "]";
    for (const auto& f : Filas(sql + " FROM [INTERFACES_PAN_FORMATOS]")) {
        SCOPED_TRACE(f[0]);
        rt::CollectionPtr valores = rt::Collection::New();
        for (size_t i = 0; i < columnas.size(); ++i) valores->Add(f[i], columnas[i]);
        gespan::clsFormato formato;
        EXPECT_TRUE(formato.booCargar(valores));
        EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << BoxesText();
        dpx::test::Boxes()->Clear();
    }
}

// The list windows' item screens format one grid line per row: one binding
// per property of the object of the same name, in the properties' order, so
// that each cell lies under its property's caption.
TEST_F(Pantallas, ItemScreensBindEveryPropertyInDefinitionOrder) {
    auto referencia = std::make_shared<gesbd::clsInterfazAlmacDAO36>();
    ASSERT_TRUE(referencia->booConectar(Path("HQ036R04.MDB"), false, true));
    gobj::clsgestorObjetos objetos;
    ASSERT_TRUE(objetos.booCargarGestorObjetos(*referencia)) << BoxesText();
    auto pantallas = std::make_shared<gespan::clsGestorPantallas>();
    ASSERT_TRUE(pantallas->booCargarGestorPantallas(*referencia)) << BoxesText();
    for (const char* item :
         {"LST01_ITEM", "LST02_ITEM", "LST05_ITEM", "LST06_ITEM", "LST07_ITEM", "LST08_ITEM"}) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(pantallas->Interfaces()->Contains(item));
        auto interfaz = pantallas->Interfaces()->Item(item).As<gespan::clsInterfazPantalla>();
        rt::CollectionPtr propiedades = rt::Collection::New();
        objetos.ObtenerListaPropiedades(item, propiedades);
        ASSERT_EQ(interfaz->Controles->Count(), propiedades->Count());
        for (int32_t i = 1; i <= propiedades->Count(); ++i)
            EXPECT_EQ(rt::CStr(interfaz->Controles->ColAt(i)->Item(gespan::ciPROPIEDAD)),
                      rt::CStr(propiedades->Item(i)));
        // A fresh row formats to one cell per column, without a box.
        rt::CollectionPtr fila = rt::Collection::New();
        ASSERT_TRUE(objetos.booCrearObjeto(item, fila));
        rt::CollectionPtr valores = rt::Collection::New();
        valores->Add(fila, item);
        const std::string linea = interfaz->strMEM_GRID(valores, objetos, pantallas.get(), "C");
        EXPECT_EQ(static_cast<int32_t>(std::count(linea.begin(), linea.end(), '\t')),
                  propiedades->Count() - 1);
        EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << BoxesText();
    }
}

}  // namespace
