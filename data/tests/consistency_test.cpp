// The installation built from data/ as the programs will read it: the object
// and SQL connection managers load the reference database without a box, the
// design check passes against the empty declarations database, the record
// formats use only properties and counters the object definitions have, the
// messages exist in both languages, and the print module's object lists
// answer exactly what the reference database answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "Instalacion.h"
#include "db/db.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "gescon/clsGestorConexSQL.h"
#include "gfic/ClsCampo.h"
#include "gfic/ClsFormato.h"
#include "gfic/clsProcesadorFicheros.h"
#include "gfic/clsTabla.h"
#include "gmi/clsInterfazAlmac.h"
#include "gobj/clsDefinicionObjeto.h"
#include "gobj/clsgestorObjetos.h"
#include "installer.h"
#include "rt/convert.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

using datatest::BoxesText;
using datatest::Installation;

// Each manager reports a problem through its return value, through a message box, or both, so the
// test checks the results and then the box count. The connection manager loads from the interface
// that the helper has already connected, so the helper must run first.
TEST_F(Installation, ManagersLoadTheReferenceDatabaseAndTheDesignMatchesTheDeclarations) {
    gesbd::clsInterfazAlmacDAO36 ref;
    gobj::clsgestorObjetos gestor;
    LoadFromDatabase(ref, gestor);
    gescon::clsGestorConexSQL conexiones;
    ASSERT_TRUE(conexiones.booCargarConexiones(ref)) << BoxesText();
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << BoxesText();

    for (const char* object : {"DECLARANTE", "DECLARACION", "REPRESENTANTE", "SOCIO", "PARTICIPE",
                               "ACTIVIDAD", "ENTIDAD", "OTROS"})
        EXPECT_TRUE(gestor.Objetos()->Contains(object)) << object;

    rt::CollectionPtr diseño = rt::Collection::New();
    // The collection is filled by the call. The count check keeps the validation below from
    // passing merely because there was no design to compare.
    conexiones.DiseñoBaseDatos(diseño);
    EXPECT_GT(diseño->Count(), 0);
    gesbd::clsInterfazAlmacDAO36 declaraciones;
    ASSERT_TRUE(declaraciones.booConectar(Path("HQ036W04.MDB"), false, false)) << BoxesText();
    EXPECT_TRUE(declaraciones.booValidarDiseñoBaseDatos(diseño).ToBool()) << BoxesText();
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << BoxesText();
}

// Object definitions are the authority here: each distinct object and property pair named by a
// connection row is looked up in the loaded manager.
TEST_F(Installation, EveryPropertyAConnectionNamesIsDefined) {
    gesbd::clsInterfazAlmacDAO36 ref;
    gobj::clsgestorObjetos gestor;
    LoadFromDatabase(ref, gestor);
    for (const auto& row : Rows("SELECT DISTINCT [CONEXION], [OBJETO], [PROPIEDAD] FROM [INTERFACES_BAS]")) {
        const auto parts = rt::Split(row, "|");
        // Rows joins the columns with "|", so a row reads "connection|object|property" and splits
        // into exactly three. The fatal checks stop the test before a missing part or an unknown
        // object is used.
        ASSERT_EQ(parts.size(), 3u);
        ASSERT_TRUE(gestor.Objetos()->Contains(parts[1])) << row;
        auto def = gestor.Objetos()->Item(parts[1]).As<gobj::clsDefinicionObjeto>();
        EXPECT_TRUE(def->Propiedades()->Contains(parts[2])) << row;
    }
}

TEST_F(Installation, BoxNumbersAndCountersAreUnique) {
    // The load itself refuses a box number used twice; counters must be unique
    // too, because the print module merges every object's values into one
    // value table.
    std::map<std::string, std::string> counters;
    // Rows returns a set, but the object and field are part of each row, so two properties with
    // the same counter remain two rows and the clash stays visible.
    for (const auto& row : Rows("SELECT [OBJETO], [CAMPO], [CONTADOR] FROM [OBJETOS]")) {
        const auto parts = rt::Split(row, "|");
        // An empty or zero counter means the property has none, and many properties may share
        // that.
        if (parts[2].empty() || rt::Val(parts[2]) == 0) continue;
        // emplace keeps the first owner when the counter is already present. With rows "A|X|12"
        // and "B|Y|12" the second insert fails, and the message names B.Y and, through the
        // iterator, A.X.
        auto [it, added] = counters.emplace(parts[2], parts[0] + "." + parts[1]);
        EXPECT_TRUE(added) << "counter " << parts[2] << " of " << parts[0] << "." << parts[1] << " and "
                           << it->second;
    }
    // The query returns only the repeated numbers, so a failure prints them. Null, empty and '0'
    // are left out because they stand for no box and may repeat.
    EXPECT_EQ(Rows("SELECT [PARTIDA] FROM [OBJETOS] WHERE [PARTIDA] IS NOT NULL AND [PARTIDA] <> '' AND "
                   "[PARTIDA] <> '0' GROUP BY [PARTIDA] HAVING COUNT(*) > 1"),
              std::set<std::string>{});
}

// A format field can name an object and property, with or without a counter, or give a counter
// alone. The first kind is checked against its own definition, the second against the counters of
// all objects.
TEST_F(Installation, RecordFormatsUseDefinedPropertiesAndTheirCounters) {
    gesbd::clsInterfazAlmacDAO36 ref;
    gobj::clsgestorObjetos gestor;
    LoadFromDatabase(ref, gestor);
    // Every counter of every object (its own and its alternative one).
    std::set<int32_t> allCounters;
    for (const auto& o : *gestor.Objetos()) {
        auto def = o.As<gobj::clsDefinicionObjeto>();
        // Positions in the property list start at 1, and the counters are then asked for by
        // property name.
        for (int32_t i = 1; i <= def->Propiedades()->Count(); ++i) {
            const std::string p = def->strPropiedad(static_cast<int16_t>(i));
            // A zero for a property without a counter may enter the set too. It does no harm,
            // because only nonzero counters are looked up in it.
            allCounters.insert(def->lngContador(p));
            allCounters.insert(def->lngContadorAlternativo(p));
        }
    }
    for (const char* file : {"MODIMP/_prn/F_ENT.TXT", "MODIMP/_prn/F_PDF_036.TXT", "MODIMP/_prn/F_LOG.TXT"}) {
        SCOPED_TRACE(file);
        // A new processor for each file keeps the formats of one file out of the checks of the
        // next.
        gfic::clsProcesadorFicheros motor;
        ASSERT_TRUE(motor.booFormatos_Cargar(Path(file))) << BoxesText();
        int fields = 0;
        // A fatal check inside the lambda leaves only the lambda, so one bad field is reported and
        // the remaining fields are still examined.
        auto check = [&](const std::string& where, const gfic::ClsCampo& campo) {
            ++fields;
            if (!campo.strObjeto().empty()) {
                ASSERT_TRUE(gestor.Objetos()->Contains(campo.strObjeto())) << where;
                auto def = gestor.Objetos()->Item(campo.strObjeto()).As<gobj::clsDefinicionObjeto>();
                ASSERT_TRUE(def->Propiedades()->Contains(campo.strPropiedad())) << where;
                // A nonzero counter must be the property's own or its alternative one; belonging
                // to some other property is not enough here.
                if (campo.lngContador() != 0) {
                    EXPECT_TRUE(def->lngContador(campo.strPropiedad()) == campo.lngContador() ||
                                def->lngContadorAlternativo(campo.strPropiedad()) == campo.lngContador())
                        << where << ": counter " << campo.lngContador();
                }
            } else if (campo.lngContador() != 0) {
                EXPECT_TRUE(allCounters.count(campo.lngContador()))
                    << where << ": counter " << campo.lngContador();
            }
        };
        for (const auto& f : *motor.colFormatos()) {
            auto formato = f.As<gfic::ClsFormato>();
            for (const auto& item : *formato->colCampos()) {
                // A format's list mixes plain fields with tables, told apart by the cast. A table
                // holds fields of its own, which go through the same check.
                if (auto campo = std::dynamic_pointer_cast<gfic::ClsCampo>(item.Obj())) {
                    check(formato->strNombre() + "." + campo->strNombreCampo(), *campo);
                } else if (auto tabla = std::dynamic_pointer_cast<gfic::clsTabla>(item.Obj())) {
                    for (const auto& c : *tabla->colCampos())
                        check(formato->strNombre() + "." + tabla->strNombre() + ".", *c.As<gfic::ClsCampo>());
                }
            }
        }
        // Without this, a file that loaded but yielded no fields would pass with nothing checked.
        EXPECT_GT(fields, 0);
    }
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << BoxesText();
}

TEST_F(Installation, MessagesExistInBothLanguages) {
    // The queries select the rows at fault, so the expected result is the empty set and a failure
    // lists the codes. NULL needs its own test, since comparing a trimmed NULL with '' is not true
    // in SQL.
    EXPECT_EQ(
        Rows("SELECT [OBJETO], [CODIGO] FROM [MENSAJES] WHERE [TXT_CAS] IS NULL OR TRIM([TXT_CAS]) = '' OR "
             "[TXT_EUS] IS NULL OR TRIM([TXT_EUS]) = ''"),
        std::set<std::string>{});
    EXPECT_EQ(Rows("SELECT [CODIGO] FROM [LISTA_ERRORES] WHERE [TXT_CAS] IS NULL OR TRIM([TXT_CAS]) = '' OR "
                   "[TXT_EUS] IS NULL OR TRIM([TXT_EUS]) = ''"),
              std::set<std::string>{});
    // The print module's messages: code | type | Spanish | Basque.
    std::set<std::string> keys;
    for (const auto& line : rt::ReadAllLines(Path("MODIMP/_prn/MENSAJES.TXT"))) {
        const auto items = rt::Split(line, "|");
        // At least four items must exist before the texts are indexed; a blank line in the file
        // fails here as well.
        ASSERT_GE(items.size(), 4u) << line;
        EXPECT_FALSE(rt::Trim(items[2]).empty()) << line;
        EXPECT_FALSE(rt::Trim(items[3]).empty()) << line;
        // Code and type together form the key, so one code may appear under several types but not
        // twice under the same one.
        EXPECT_TRUE(keys.insert(rt::Trim(items[0]) + "_" + rt::Trim(items[1])).second) << "twice: " << line;
    }
    for (const char* code : {"094", "098", "050", "137", "148"}) {
        bool found = false;
        // Searching backwards from position 0 makes this a prefix test. The added "_" closes the
        // code: "050_" matches a key "050_MEN" but not "0501_MEN". Any type will do.
        for (const auto& k : keys) found = found || k.rfind(std::string(code) + "_", 0) == 0;
        EXPECT_TRUE(found) << code;
    }
}

TEST_F(Installation, EveryErrorCodeTheRulesWriteHasItsText) {
    // The declaration rules append their error records with a literal code;
    // each code becomes a message through the validation error list.
    const std::set<std::string> known = Rows("SELECT [CODIGO] FROM [LISTA_ERRORES]");
    // Only calls whose first argument is a plain number followed by a comma match, and the number
    // is captured: "voidAñadirError( 123 ," gives "123". Calls that pass a variable are not
    // counted.
    const std::regex call(R"(voidAñadirError\(\s*([0-9]+)\s*,)");
    int found = 0;
    // The iterator visits this folder alone, without its subfolders.
    for (const auto& e : fs::directory_iterator(fs::path(DPX_SOURCE_DIR) / "validation/rules/src")) {
        if (e.path().extension() != ".cpp") continue;
        std::ifstream in(e.path());
        std::stringstream text;
        // The source is taken whole rather than line by line, so a call broken after its
        // parenthesis is still found.
        text << in.rdbuf();
        const std::string source = text.str();
        for (auto it = std::sregex_iterator(source.begin(), source.end(), call); it != std::sregex_iterator();
             ++it) {
            ++found;
            EXPECT_TRUE(known.count((*it)[1].str()))
                << "code " << (*it)[1].str() << " in " << e.path().filename();
        }
    }
    // A floor of 21 matches shows that the pattern still finds the calls; with none found, the
    // loop would pass without checking a code.
    EXPECT_GT(found, 20);
}

// The same loading method fills two managers, one from the database and one from the two text
// lists. The database's answers are the expected values throughout.
TEST_F(Installation, PrintModuleObjectListsAnswerLikeTheReferenceDatabase) {
    gesbd::clsInterfazAlmacDAO36 ref;
    gobj::clsgestorObjetos desdeBase;
    LoadFromDatabase(ref, desdeBase);
    gmi::clsInterfazAlmac ficheros;
    // Both file names must be set before the load that reads them.
    ficheros.strFicheroObjetos(Path("MODIMP/_OBJ/OBJ_OBJ.TXT"));
    ficheros.strFicheroPropiedades(Path("MODIMP/_OBJ/OBJ_PRO.TXT"));
    gobj::clsgestorObjetos desdeFicheros;
    ASSERT_TRUE(desdeFicheros.booCargarGestorObjetos(ficheros)) << BoxesText();

    // Equal counts, together with every database name being found in the file version, mean that
    // neither side has an object the other lacks.
    ASSERT_EQ(desdeFicheros.Objetos()->Count(), desdeBase.Objetos()->Count());
    for (const auto& o : *desdeBase.Objetos()) {
        auto a = o.As<gobj::clsDefinicionObjeto>();
        ASSERT_TRUE(desdeFicheros.Objetos()->Contains(a->strNombre())) << a->strNombre();
        auto b = desdeFicheros.Objetos()->Item(a->strNombre()).As<gobj::clsDefinicionObjeto>();
        ASSERT_EQ(a->Propiedades()->Count(), b->Propiedades()->Count()) << a->strNombre();
        for (int16_t i = 1; i <= a->Propiedades()->Count(); ++i) {
            const std::string p = a->strPropiedad(i);
            SCOPED_TRACE(a->strNombre() + "." + p);
            // This comparison is by position, so the property order must agree too; the getters
            // that follow look up by name.
            EXPECT_EQ(b->strPropiedad(i), p);
            EXPECT_EQ(b->strTipoMemoria(p), a->strTipoMemoria(p));
            EXPECT_EQ(b->strTipoDato(p), a->strTipoDato(p));
            EXPECT_EQ(b->strTag(p), a->strTag(p));
            EXPECT_EQ(b->strModalidad(p), a->strModalidad(p));
            EXPECT_EQ(b->strTipoExterno(p), a->strTipoExterno(p));
            EXPECT_EQ(b->strTipoSalida(p), a->strTipoSalida(p));
            EXPECT_EQ(b->lngNumero(p), a->lngNumero(p));
            EXPECT_EQ(b->lngLongitudExterna(p), a->lngLongitudExterna(p));
            EXPECT_EQ(b->lngLongitudSalida(p), a->lngLongitudSalida(p));
            EXPECT_EQ(b->lngContador(p), a->lngContador(p));
            EXPECT_EQ(b->lngContadorAlternativo(p), a->lngContadorAlternativo(p));
            EXPECT_EQ(b->lngPartida(p), a->lngPartida(p));
            EXPECT_EQ(b->intDecimales(p), a->intDecimales(p));
            EXPECT_EQ(b->booObligatorio(p), a->booObligatorio(p));
            EXPECT_EQ(b->booAdmiteNegativo(p), a->booAdmiteNegativo(p));
            EXPECT_EQ(b->booSubPartida(p), a->booSubPartida(p));
            // The descriptions are compared in both languages, Spanish "C" and Basque "E".
            EXPECT_EQ(b->strDescripcion(p, "C"), a->strDescripcion(p, "C"));
            EXPECT_EQ(b->strDescripcion(p, "E"), a->strDescripcion(p, "E"));
            EXPECT_TRUE(b->varValorDefecto(p).SameAs(a->varValorDefecto(p)));
        }
    }
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << BoxesText();
}

}  // namespace
