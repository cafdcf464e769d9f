// Loading of the print definitions file: pages, fields, their columns, and
// the boxes of every way a load can fail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gimp/ClsProcesadorImpresion.h"
#include "rt/error.h"
#include "rt/msgbox.h"
#include "test_support.h"

namespace {

using dpx::test::Boxes;
using gimp::clsCampoImpresion;
using gimp::ClsProcesadorImpresion;
using gimp::clsPagina;

// Title of the box shown when the load itself fails, as opposed to kAsignar, where one column
// could not be converted.
const char* const kCarga = "Carga del procesador de impresión";
const char* const kAsignar = "Asignar Propiedades";

std::string SiNo(bool b) {
    return b ? "S" : "N";
}

// Every page and field as one line each, columns "|"-separated.
std::string Volcado(const ClsProcesadorImpresion& p) {
    std::string out;
    for (const auto& item : *p.colPaginas()) {
        auto pagina = item.As<clsPagina>();
        out += "P " + pagina->strCodigo + "|" + pagina->strDescripcion + "|" + pagina->strFichero + "|" +
               SiNo(pagina->booVital) + "|" + pagina->strTag + "\n";
        for (const auto& c : *pagina->Campos) {
            auto campo = c.As<clsCampoImpresion>();
            // Written as horizontal, vertical: the definition line has them the other way round,
            // so "10@20" in the file reads "20,10" here.
            out += "  C " + campo->strPagina + "|" + std::to_string(campo->lngPx) + "," +
                   std::to_string(campo->lngPy) + "|" + std::to_string(campo->lngLongitud) + "|" +
                   campo->strTipo + "|" + campo->strAlineacion + "|" + std::to_string(campo->lngContador) + "|" +
                   campo->strObjeto + "." + campo->strPropiedad + "|" + SiNo(campo->booVital) + "|" +
                   campo->strTag + "|" + SiNo(campo->booTabla) + "|" + campo->strDescripcion + "\n";
        }
    }
    return out;
}

std::string Cajas() {
    return dpx::test::BoxesText();
}

// Builds one box in the form BoxesText gives it, so that expected boxes can be joined in order and
// compared as a single text.
std::string Caja(const std::string& titulo, const std::string& texto) {
    return "[" + titulo + "] " + texto + "\n";
}

// Looks the message up by number, so the expectations follow the runtime's own wording.
std::string Error(int numero) {
    return rt::ErrorDescription(numero);
}

// Bad columns do not make the load fail: booCargar still gives true here, although two boxes are
// shown.
TEST(CargaDefiniciones, TheFixtureGivesItsPagesAndFieldsColumnByColumn) {
    ClsProcesadorImpresion p;
    EXPECT_TRUE(p.booCargar(dpx::test::DataPath("DEF_IMP_PRUEBA.TXT")));
    EXPECT_EQ(Volcado(p),
              "P 3601|Hoja uno|H3601.SVG|S|\n"
              "  C 3601|1500,300|9|TXT|I|12|DECLARANTE.NIF|N|TG|N|NIF del declarante\n"
              "  C 3601|1000,2000|0|BMP||2004|OTROS.PDF_BMP_01|S||N|Código de barras\n"
              // "  p  " is a page line; the TAB inside "36<TAB>02" is dropped.
              "P 3602|Hoja dos, año 2004||N|ETIQ\n"
              // A line of ten items: no width (a box), not vital, not a table field.
              "  C 3602|200,100|0|IMP|C|5|.|N||N|\n"
              "  C 3602|200,400|60|TXT|D|6|SOCIO.NOM|N||S|Nombre\n"
              "  C 3602|200,600|5|NUM|D|7|.|N||N|Importe\n");
    // Exactly two boxes, in this order: the missing width of the ten-item line, then the unknown
    // type letter. The second was raised without a title and appears under "dpx-test".
    EXPECT_EQ(Cajas(), Caja(kAsignar, Error(rt::err::TypeMismatch)) +
                           Caja("dpx-test", "El fichero tiene un campo de tipo no tratable 'x'"));
    for (const auto& item : *p.colPaginas()) {
        auto pagina = item.As<clsPagina>();
        // Checks the links in both directions that printing depends on: the page reaches the
        // processor for font and folder, and the field reaches its page.
        EXPECT_EQ(pagina->Procesador, &p);
        for (const auto& c : *pagina->Campos) EXPECT_EQ(c.As<clsCampoImpresion>()->Pagina.lock(), pagina);
    }
    // Pages can be found by their code as well as by position.
    EXPECT_TRUE(p.colPaginas()->Contains("3602"));
}

// A line that breaks the structure stops the load: the pages and fields before it stay, those
// after it are not read, and the result is false. A column that cannot be converted is milder: it
// shows a box, its property stays at 0 and the load goes on to give true.
TEST(CargaDefiniciones, FailuresStopTheLoadAndKeepWhatWasRead) {
    // The valid start that most cases build on: page 3601 and one field at 20,10 with width 5 and
    // counter 1. Cases add their faulty line after it, so the expected dump shows that this part
    // survived.
    const std::string uno = "P@3601@Uno@@S@\r\nC@3601@10@20@@1@@@T@I@N@@@5@primero@\r\n";
    // One load per case: the bytes of the file, the separator to split it with, and then the
    // expected result, dump and boxes. A separator that does not occur in the file gives true with
    // no pages and no box, so true alone does not prove that something was loaded.
    struct Caso {
        const char* nombre;
        std::string contenido;  // "" for no file at all
        std::string separador;
        bool resultado;
        std::string paginas;
        std::string cajas;
    } casos[] = {
        {"a field of another page", uno + "C@3602@30@40@@2@@@T@I@N@@@5@ajeno@\r\nC@3601@50@60@@3@@@T@I@N@@@5@otro@\r\n"
                                    "P@3603@Tres@@S@\r\n",
         "@", false, "P 3601|Uno||S|\n  C 3601|20,10|5|TXT|I|1|.|N||N|primero\n",
         Caja("dpx-test", "El Campo tiene codigo del tipo no coincidente 'ajeno a la Pagina'")},
        {"no file", "", "@", false, "", Caja(kCarga, Error(rt::err::FileNotFound))},
        {"a page code twice", uno + "P@3601@Otra vez@@N@\r\nC@3601@30@40@@2@@@T@I@N@@@5@segundo@\r\n", "@", false,
         "P 3601|Uno||S|\n  C 3601|20,10|5|TXT|I|1|.|N||N|primero\n", Caja(kCarga, Error(rt::err::DuplicateKey))},
        {"a field before any page", "C@3601@10@20@@1@@@T@I@N@@@5@primero@\r\n" + uno, "@", false, "",
         Caja(kCarga, Error(rt::err::SubscriptOutOfRange))},
        {"a position that is no number", "P@3601@Uno@@S@\r\nC@3601@arriba@20@@1@@@T@I@N@@@5@primero@\r\n", "@",
         true, "P 3601|Uno||S|\n  C 3601|20,0|5|TXT|I|1|.|N||N|primero\n",
         Caja(kAsignar, Error(rt::err::TypeMismatch))},
        {"another one-character separator", "P|3601|Uno||S|\r\nC|3601|10|20||1|||T|I|N|||5|primero|\r\n", "|", true,
         "P 3601|Uno||S|\n  C 3601|20,10|5|TXT|I|1|.|N||N|primero\n", ""},
        {"a longer separator splits nothing", uno, "@@", true, "", ""},
        // A line the splitter cannot take was not read: the file was not
        // loaded whole.
        {"a line too long to split", uno + "C@3601@30@40@@2@@@T@I@N@@@5@" + std::string(40000, 'x') + "@\r\n" +
                                         "C@3601@50@60@@3@@@T@I@N@@@5@otro@\r\n",
         "@", false, "P 3601|Uno||S|\n  C 3601|20,10|5|TXT|I|1|.|N||N|primero\n",
         Caja("FSP_COL", Error(rt::err::Overflow))},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The box list is shared, so boxes from the case before would be counted in this one.
        Boxes()->Clear();
        // A new folder per case, so that the case without content really finds no file.
        dpx::test::TempDir dir;
        const std::string fichero = dir.file("DEF_IMP.TXT");
        if (!caso.contenido.empty()) dpx::test::WriteBytes(fichero, caso.contenido);
        ClsProcesadorImpresion p;
        // The separator has to be set before booCargar, which splits the lines with it.
        p.strSeparadorFicheroCarga = caso.separador;
        EXPECT_EQ(p.booCargar(fichero), caso.resultado);
        EXPECT_EQ(Volcado(p), caso.paginas);
        EXPECT_EQ(Cajas(), caso.cajas);
    }
}

// Loads do not add up: a second one starts from an empty processor, even when it then fails.
TEST(CargaDefiniciones, ASecondLoadReplacesTheFirst) {
    ClsProcesadorImpresion p;
    ASSERT_TRUE(p.booCargar(dpx::test::DataPath("DEF_IMP_PRUEBA.TXT")));
    // Holds on to a page of the first load so that it outlives its removal and its link to the
    // processor can still be looked at.
    auto anterior = p.colPaginas()->Item(1).As<clsPagina>();
    dpx::test::TempDir dir;
    dpx::test::WriteBytes(dir.file("OTRO.TXT"), "P@3701@Modelo 037@H3701.SVG@S@\r\n");
    EXPECT_TRUE(p.booCargar(dir.file("OTRO.TXT")));
    EXPECT_EQ(Volcado(p), "P 3701|Modelo 037|H3701.SVG|S|\n");
    // A page let go no longer points at the processor.
    EXPECT_EQ(anterior->Procesador, nullptr);
    // A missing file empties the processor.
    EXPECT_FALSE(p.booCargar(dir.file("NO_ESTA.TXT")));
    // The page of the load before is gone too, so a failed load does not leave old definitions
    // ready to print.
    EXPECT_EQ(p.lngNumPaginas(), 0);
}

}  // namespace
