// The printing of forms 036 and 037 (copies, sheets, print documents, copy
// marks), the print values of a declaration, and the annex sheets laid out
// row under row.
#include <gtest/gtest.h>

#include "apoyo.h"
#include "clsGrupos.h"
#include "clsImprimir.h"
#include "rt/currency.h"
#include "rt/files.h"
#include "rt/strings.h"

namespace qjmtest {
namespace {

using Lineas = std::vector<std::string>;
using Llamada = qjm::clsProcesadorImpresionRegistro::Llamada;

// The print documents of a run: per document its pages ("A" before an
// annex page) and the titles of its pages.
struct Documento {
    std::vector<std::string> paginas;
    // Filled by ImprimirPagina calls only, so a document with annex pages has fewer titles than
    // pages and the two vectors can't be matched by index.
    std::vector<std::string> titulos;
};
// Splits the flat list of printer calls into documents. One document is open from the start, and
// each FinalizarDocumento closes it and opens the next. A run that ends two documents therefore
// holds three entries until the last is dropped. Calls other than the three tested here are
// skipped.
std::vector<Documento> Documentos(const qjm::clsProcesadorImpresionRegistro& impresora) {
    std::vector<Documento> documentos(1);
    for (const Llamada& l : impresora.Llamadas()) {
        if (l.operacion == "ImprimirPagina") {
            documentos.back().paginas.push_back(l.texto);
            documentos.back().titulos.push_back(l.titulo);
        } else if (l.operacion == "ImprimirAnexo") {
            documentos.back().paginas.push_back("A" + l.texto);
        } else if (l.operacion == "FinalizarDocumento") {
            documentos.emplace_back();
        }
    }
    // Drops the document opened after the last FinalizarDocumento. A run that ended none comes
    // back as an empty vector, while a document ended without pages stays as an empty entry. Pages
    // printed after the last end would be lost here.
    documentos.pop_back();
    return documentos;
}

// Joins with single blanks, so a failing comparison prints the page sequence as one readable
// string. An empty vector gives "", which is how a document without pages appears in the expected
// values.
std::string Unir(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : " ") + x;
    return s;
}

// The printing of a declaration held in memory.
qjm::clsImprimir Impresor(Servicios& s, rt::CollectionPtr& d, qjm::IGestorProgreso* progreso = nullptr) {
    // Only the test that prints a whole 036 passes a progress object; the tests that just compute
    // print values leave it null. The callers read the results back through their own d, so the
    // printer has to work on that same collection.
    qjm::clsImprimir imprimir;
    imprimir.clsGestorObjetos = s.objetos;
    imprimir.clsGestorParametros = s.parametros;
    imprimir.clsGestorMensajes = s.mensajes;
    imprimir.clsProcesadorImpresion = s.impresora;
    imprimir.clsGestorProgreso = progreso;
    imprimir.colDatos = d;
    return imprimir;
}

// Form 036 makes one document per copy: 2 for the administration and 1 for the taxpayer give
// three. Form 037 puts all its copies in a single document, with one administration page even when
// 3 are asked for, so 3 and 2 give three pages, not five.
TEST(Impresion, CopiasHojasYDocumentos) {
    Registros r;
    // The order matters: annex sheets sit between the numbered sheets, with sheet 09 after 08. An
    // annex number that appears twice is a sheet whose records ran on to a second page.
    const std::string completa036 = "3601 3602 3603 A3604 A3604 A3605 A3605 3606 A3607 A3607 3608 A3609";
    const std::string simple036 = "3601 3602 3603 3608";
    const struct {
        const char* nombre;
        Lineas lineas;
        const char* administracion;
        const char* interesado;
        // An empty list and a list with one empty string differ. Without copies, 036 ends no
        // document at all, while 037 still ends one that has no page. The same difference shows
        // with the negative copy counts.
        std::vector<std::string> documentos;  // pages of each document
        // Code of the second message of the run: 098 MEN also when no copies were asked for, 239
        // GRV when either copy count is negative.
        std::string cierre;
    } casos[] = {
        {"036 con todas sus hojas", Completa036(r), "1", "1", {completa036, completa036}, "098 MEN"},
        {"036 sin hoja 6 ni anexos", Simple036(r), "2", "1", {simple036, simple036, simple036}, "098 MEN"},
        {"036 sin copias", Simple036(r), "0", "0", {}, "098 MEN"},
        {"037", Una037(r), "3", "2", {"3701 3701 3701"}, "098 MEN"},
        {"037 sin copias", Una037(r), "0", "0", {""}, "098 MEN"},
        {"036 con un número de copias negativo", Simple036(r), "-1", "1", {}, "239 GRV"},
        {"037 con un número de copias negativo", Una037(r), "1", "-2", {""}, "239 GRV"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ejecucion e = Imprimir(
            c.lineas, {{"COPIASADMINISTRACION", c.administracion}, {"COPIASINTERESADO", c.interesado}});
        const auto documentos = Documentos(*e.impresora);
        std::vector<std::string> paginas;
        for (const auto& d : documentos) paginas.push_back(Unir(d.paginas));
        EXPECT_EQ(paginas, c.documentos);
        // The next line reads the second message, so a shorter list has to stop the test here. The
        // first message isn't compared.
        ASSERT_GE(e.errores.size(), 2u);
        EXPECT_EQ(Codigos(e.errores)[1], c.cierre);
    }
}

TEST(Impresion, UnaTablaDeValoresQueNoSeConstruyeCortaLaCopia) {
    // A counter of DECLARANTE that DECLARACION has too: the value table of
    // the declaration cannot be made.
    Trabajo t;
    t.EscribirParametros({{"COPIASADMINISTRACION", "2"}});
    CopiaDelModulo copia;
    // Alter the module's copy before the services are built, so that whatever they load from it
    // already has the repeated counter.
    copia.Reemplazar("_OBJ/OBJ_PRO.TXT", "DECLARANTE|3|SIG|", "|1003|", "|3|");
    Servicios s(t);
    rt::CollectionPtr d = s.NuevaDeclaracion();
    qjm::clsGestorProgresoRegistro progreso;
    // The failure has to reach the caller as false, and the recorded calls below show how far each
    // copy got. With two administration copies the prepare and end pair appears twice, so the
    // first failed copy doesn't stop the second.
    EXPECT_FALSE(Impresor(s, d, &progreso).booImprimirDeclaracion036());
    // Each administration copy: its printer prepared, no sheet, its document
    // ended; then no taxpayer copy.
    std::vector<std::string> llamadas;
    for (const auto& l : s.impresora->Llamadas()) llamadas.push_back(l.operacion);
    EXPECT_EQ(llamadas, (std::vector<std::string>{"InicializarImpresora", "FinalizarDocumento",
                                                  "InicializarImpresora", "FinalizarDocumento"}));
    ASSERT_FALSE(Cajas().empty());
    // Searching backwards from position 0 can only match at the start, so this checks the prefix
    // of the box text and leaves the rest free.
    EXPECT_EQ(Cajas()[0].rfind("[Obtener MAC]", 0), 0u) << Cajas()[0];
}

TEST(Impresion, MarcasDeCadaEjemplar) {
    Registros r;
    Ejecucion e = Imprimir(Simple036(r), {{"COPIASADMINISTRACION", "2"}, {"COPIASINTERESADO", "1"}});
    const auto paginas = e.impresora->De("ImprimirPagina");
    // Three copies of the four sheets of the simple 036. This must stop the test on failure,
    // because the loop below relies on the count to tell the copies apart.
    ASSERT_EQ(paginas.size(), 12u);
    for (size_t i = 0; i < paginas.size(); ++i) {
        // The administration's copies print first: 2 copies of 4 sheets are pages 0 to 7, and the
        // taxpayer's copy is pages 8 to 11.
        const bool administracion = i < 8;
        SCOPED_TRACE(i);
        EXPECT_EQ(paginas[i].titulo, administracion ? "Modelo 036 - Ejemplar para la Administración"
                                                    : "Modelo 036 - Ejemplar para el interesado");
        EXPECT_EQ(paginas[i].valores.at("K_2002"),
                  administracion ? "Ejemplar para la Administración" : "Ejemplar para el interesado");
        // The barcode only on the administration's copies, the text that
        // says so only on the taxpayer's.
        EXPECT_EQ(paginas[i].valores.at("K_2004").empty(), !administracion);
        EXPECT_EQ(paginas[i].valores.at("K_2005"), "");
        EXPECT_EQ(paginas[i].valores.at("K_2003").empty(), administracion);
    }
    EXPECT_EQ(paginas.back().valores.at("K_2003"),
              "Ejemplar sin código de barras: para presentar la declaración utilice el ejemplar para la "
              "Administración.");
    // Every copy prepares the printer.
    EXPECT_EQ(e.impresora->De("InicializarImpresora").size(), 1u + 3u);

    // Two taxpayer copies are asked for here so that their titles carry a number, nº1 and nº2. The
    // single taxpayer copy of the 036 above has none. The 3 administration copies still give one
    // title.
    e = Imprimir(Una037(r), {{"COPIASADMINISTRACION", "3"}, {"COPIASINTERESADO", "2"}});
    const auto documentos = Documentos(*e.impresora);
    ASSERT_EQ(documentos.size(), 1u);
    EXPECT_EQ(documentos[0].titulos,
              (std::vector<std::string>{"Modelo 037 - Ejemplar para la Administración",
                                        "Modelo 037 - Ejemplar para el interesado nº1",
                                        "Modelo 037 - Ejemplar para el interesado nº2"}));
    // Form 037 prints with the printer the start-up prepared.
    EXPECT_EQ(e.impresora->De("InicializarImpresora").size(), 1u);
    // The same rule as for 036, checked inside the one document: page 0 is the administration's
    // and has the barcode, page 1 is the taxpayer's first and has none.
    EXPECT_FALSE(e.impresora->De("ImprimirPagina")[0].valores.at("K_2004").empty());
    EXPECT_TRUE(e.impresora->De("ImprimirPagina")[1].valores.at("K_2004").empty());
}

// The image files are gone once the run ends, so they can only be inspected from the hook, which
// runs at the moment each page is sent to the printer. The checks after the run then confirm that
// they were deleted.
TEST(Impresion, LosBitmapsDelCodigoDeBarrasSoloExistenMientrasSeImprime) {
    Registros r;
    Trabajo t;
    t.EscribirDatos(Simple036(r));
    t.EscribirParametros();
    Ejecucion e;
    std::vector<std::string> bitmaps;
    // Set the hook before Ejecutar, or no page is seen. It captures the local vector by reference,
    // so the vector has to outlive the run.
    e.impresora->alLlamar = [&](const Llamada& l) {
        // The operation is tested first because at() throws when a key is absent, and only the
        // page calls are relied on to carry K_2004. Pages with an empty value have no image to
        // look at.
        if (l.operacion != "ImprimirPagina" || l.valores.at("K_2004").empty()) return;
        const std::string bitmap = l.valores.at("K_2004");
        bitmaps.push_back(bitmap);
        // A work file of taxpayer data: its owner's alone.
        EXPECT_EQ(fs::status(rt::HostPath(bitmap)).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
    };
    Ejecutar(t, e);
    // One image for each of the four sheets of the simple 036. The count also proves that the
    // hook's permission check really ran.
    ASSERT_EQ(bitmaps.size(), 4u);
    EXPECT_EQ(rt::HostPath(bitmaps[0]).parent_path(), LaInstalacion().temporales);
    // Looks for the first image by its own path; the empty folder check below covers the others.
    EXPECT_FALSE(rt::FileExists(bitmaps[0]));
    // No work file is left in the temporary folder.
    EXPECT_TRUE(fs::is_empty(LaInstalacion().temporales));
}

TEST(Impresion, LosBitmapsSeBorranEnCuantoSeDibujaLaUltimaCopiaDeLaAdministracion) {
    // While the administration's copies print, the temporary folder holds
    // the page's barcode image and nothing else; by the first page of the
    // taxpayer's it holds nothing, also when no administration copy was
    // asked for.
    Registros r;
    const struct {
        const char* nombre;
        Lineas lineas;
        const char* administracion;
        // Expected page counts. Form 036 prints four sheets per copy, so two copies make 8. Form
        // 037 prints one administration page for a count of 2, and one page for each of the two
        // taxpayer copies.
        size_t paginasAdministracion, paginasInteresado;
    } casos[] = {
        {"036", Simple036(r), "2", 2 * 4, 2 * 4},
        {"036 sin copias para la Administración", Simple036(r), "0", 0, 2 * 4},
        {"037", Una037(r), "2", 1, 2},
        {"037 sin copias para la Administración", Una037(r), "0", 0, 2},
    };
    using Ficheros = std::vector<std::string>;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Trabajo t;
        t.EscribirDatos(c.lineas);
        t.EscribirParametros({{"COPIASADMINISTRACION", c.administracion}, {"COPIASINTERESADO", "2"}});
        Ejecucion e;
        // Per page, the files of the temporary folder, the page's own
        // barcode image as "imagen".
        std::vector<Ficheros> temporales;
        // Takes a listing of the temporary folder at every page. The page's own image becomes the
        // fixed word "imagen", since its name isn't known beforehand; any other file keeps its
        // name, so a leftover shows up by name in the failure message.
        e.impresora->alLlamar = [&](const Llamada& l) {
            if (l.operacion != "ImprimirPagina") return;
            const std::string imagen = l.valores.at("K_2004");
            Ficheros ficheros;
            for (const auto& f : fs::directory_iterator(LaInstalacion().temporales))
                ficheros.push_back(!imagen.empty() && f.path() == rt::HostPath(imagen)
                                       ? "imagen"
                                       : f.path().filename().string());
            temporales.push_back(ficheros);
        };
        Ejecutar(t, e);
        ASSERT_TRUE(e.resultado) << ::testing::PrintToString(e.cajas);
        // One listing per page: first the administration's, each with just its image, then resize
        // adds empty listings for the taxpayer's. For 037 with 2 administration copies that is
        // {imagen}, {}, {}. An image of an earlier page still present would make a listing too
        // long.
        std::vector<Ficheros> esperado(c.paginasAdministracion, Ficheros{"imagen"});
        esperado.resize(c.paginasAdministracion + c.paginasInteresado);
        EXPECT_EQ(temporales, esperado);
    }
}

// One case of the print values. Each tuple is object, property and value: valores are assigned to
// a new declaration before the computation, and esperados are compared after it. Properties that
// change but aren't listed go unnoticed.
struct CasoValor {
    const char* nombre;
    std::vector<std::tuple<const char*, const char*, rt::Variant>> valores;
    std::vector<std::tuple<const char*, const char*, rt::Variant>> esperados;
    // Picks the services the case runs with. Only the signature case in Basque changes it, to get
    // the month name in that language.
    const char* idioma = "C";
};

TEST(Impresion, ValoresDeImpresion) {
    const rt::Variant vacio{std::string()};
    // Builds the four signature fields with a fixed place, so the cases differ only in day, month
    // and year. All four end up in the single text FIRMA_FEC.
    auto firma = [](const char* dia, const char* mes, const char* ano) {
        return std::vector<std::tuple<const char*, const char*, rt::Variant>>{
            {"DECLARACION", "FIRMA_LOC", rt::Variant("Bilbao")},
            {"DECLARACION", "FIRMA_DIA", rt::Variant(dia)},
            {"DECLARACION", "FIRMA_MES", rt::Variant(mes)},
            {"DECLARACION", "FIRMA_ANO", rt::Variant(ano)}};
    };
    // The rules behind the cases: a missing day or month, or year 0, empties the whole signature
    // date. A phone of "000" is emptied. The address keeps its slash even with both parts empty.
    // Dates are cut from the right, so "2004" becomes "//2004", and blanks stay untouched. The
    // entity type ignores case but not a leading blank.
    const CasoValor casos[] = {
        {"firma",
         firma("5", "05", "2004"),
         {{"DECLARACION", "FIRMA_FEC", rt::Variant("Bilbao 5 mayo 2004")}}},
        {"firma en euskera",
         firma("5", "05", "2004"),
         {{"DECLARACION", "FIRMA_FEC", rt::Variant("Bilbao 5 maiatza 2004")}},
         "E"},
        {"un mes 13",
         firma("5", "13", "2004"),
         {{"DECLARACION", "FIRMA_FEC", rt::Variant("Bilbao 5 Declaración nº 2004")}}},
        {"un mes 99",
         firma("5", "99", "2004"),
         {{"DECLARACION", "FIRMA_FEC", rt::Variant("Bilbao 5 Declaración nº 2004")}}},
        {"un mes 0", firma("5", "0", "2004"), {{"DECLARACION", "FIRMA_FEC", rt::Variant("Bilbao 5 0 2004")}}},
        {"sin mes", firma("5", "", "2004"), {{"DECLARACION", "FIRMA_FEC", vacio}}},
        {"sin día", firma("", "05", "2004"), {{"DECLARACION", "FIRMA_FEC", vacio}}},
        {"año 0", firma("5", "05", "0"), {{"DECLARACION", "FIRMA_FEC", vacio}}},
        {"domicilio y teléfono",
         {{"DECLARANTE", "SIG", rt::Variant("CL")},
          {"DECLARANTE", "VIA", rt::Variant("Mayor")},
          {"DECLARANTE", "TEL", rt::Variant("000")},
          {"DECLARANTE", "NIF", rt::Variant("E12345674")}},
         {{"DECLARANTE", "DOMI", rt::Variant("CL/Mayor")},
          {"DECLARANTE", "TEL", vacio},
          {"DECLARANTE", "NIF_ENT", rt::Variant("E12345674")}}},
        {"domicilio vacío y teléfono",
         {{"DECLARANTE", "TEL", rt::Variant("944000000")}},
         {{"DECLARANTE", "DOMI", rt::Variant("/")}, {"DECLARANTE", "TEL", rt::Variant("944000000")}}},
        {"fechas",
         {{"DECLARACION", "INI_FECHA", rt::Variant("20041231")},
          {"DECLARACION", "CESE_FECHA", rt::Variant("2004")},
          {"DECLARACION", "MOD_FECHA", rt::Variant("   ")},
          {"DECLARACION", "FECHA_ROI", rt::Variant("20040101")}},
         {{"DECLARACION", "INI_FECHA", rt::Variant("31/12/2004")},
          {"DECLARACION", "CESE_FECHA", rt::Variant("//2004")},
          {"DECLARACION", "MOD_FECHA", rt::Variant("   ")},
          {"DECLARACION", "FECHA_ROI", rt::Variant("01/01/2004")}}},
        {"entidad de tipo c",
         {{"DECLARANTE", "TIPO_ENTIDAD", rt::Variant("c")}},
         {{"DECLARACION", "ENT_COM_BIE", rt::Variant("X")}, {"DECLARACION", "ENT_SOC_CIV", vacio}}},
        {"entidad de tipo C con un blanco delante",
         {{"DECLARANTE", "TIPO_ENTIDAD", rt::Variant(" C")}},
         {{"DECLARACION", "ENT_COM_BIE", vacio}}},
        {"entidad de tipo S",
         {{"DECLARANTE", "TIPO_ENTIDAD", rt::Variant("S")}},
         {{"DECLARACION", "ENT_SOC_CIV", rt::Variant("X")}, {"DECLARACION", "ENT_OTRAS", vacio}}},
        {"entidad de tipo O",
         {{"DECLARANTE", "TIPO_ENTIDAD", rt::Variant("O")}},
         {{"DECLARACION", "ENT_OTRAS", rt::Variant("X")}}},
    };
    for (const CasoValor& c : casos) {
        SCOPED_TRACE(c.nombre);
        Servicios& s = ServiciosEn(c.idioma);
        // A new declaration for each case, so that marks and dates set by one case can't satisfy
        // the next.
        rt::CollectionPtr d = s.NuevaDeclaracion();
        for (const auto& [objeto, propiedad, valor] : c.valores) s.Asignar(d, objeto, propiedad, valor);
        // Odd input still counts as success: each case expects true here and no message box below.
        EXPECT_TRUE(Impresor(s, d).booObtenerValoresImpresion());
        for (const auto& [objeto, propiedad, valor] : c.esperados)
            EXPECT_TRUE(d->Col(objeto)->Item(propiedad).SameAs(valor))
                << propiedad << ": " << d->Col(objeto)->Item(propiedad).ToStr();
        EXPECT_TRUE(Cajas().empty()) << ::testing::PrintToString(Cajas());
    }
}

TEST(Impresion, ValoresDeImpresionDeLosAnexos) {
    Servicios& s = ServiciosEn("C");
    rt::CollectionPtr d = s.NuevaDeclaracion();
    // Anexo returns the row it adds. The test keeps that pointer, because the computation changes
    // the rows in place and the results are read from them.
    rt::CollectionPtr socio =
        s.Anexo(d, "COLECCION_SOCIOS", "SOCIO", {{"CUOTA_PAR", rt::Variant(rt::Cur("5000"))}});
    rt::CollectionPtr sinCuota = s.Anexo(d, "COLECCION_SOCIOS", "SOCIO");
    // An answer of "S" marks the yes field and "N" the no field. The answer " s " counts as "S",
    // so here blanks and case are ignored, unlike the entity type of the previous test. "_" is
    // neither, and leaves both marks empty.
    const struct {
        const char* ejercicio;
        const char* pago;
        const char* ejercicioSi;
        const char* ejercicioNo;
        const char* pagoSi;
        const char* pagoNo;
    } respuestas[] = {{" s ", "N", "X", "", "", "X"}, {"_", "S", "", "", "X", ""}};
    std::vector<rt::CollectionPtr> participes;
    for (const auto& c : respuestas)
        participes.push_back(s.Anexo(d, "COLECCION_PARTICIPES", "PARTICIPE",
                                     {{"EJER_EFEC", rt::Variant(c.ejercicio)},
                                      {"PFC_IRPF", rt::Variant(c.pago)},
                                      {"EJER_EFEC_NO", rt::Variant("X")},
                                      {"CUOTA_PAR", rt::Variant(rt::Cur("1234"))}}));
    rt::CollectionPtr actividad =
        s.Anexo(d, "COLECCION_ACTIVIDADES", "ACTIVIDAD", {{"AE_INIACT_FECHA", rt::Variant("20040102")}});
    ASSERT_TRUE(Impresor(s, d).booObtenerValoresImpresion());
    // Shares held in whole units of their last decimal come to their scale.
    EXPECT_EQ(socio->Item("CUOTA_PAR").Cur(), rt::Cur("50"));
    // A row added without a share reads as zero after the computation instead of failing. The
    // others are divided by 100: 5000 gives 50 and 1234 gives 12.34.
    EXPECT_EQ(sinCuota->Item("CUOTA_PAR").Cur(), rt::Cur("0"));
    EXPECT_EQ(participes[0]->Item("CUOTA_PAR").Cur(), rt::Cur("12.34"));
    for (size_t i = 0; i < participes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(participes[i]->Item("EJER_EFEC_SI").Str(), respuestas[i].ejercicioSi);
        // "S" leaves the other mark as it was; another answer empties both.
        EXPECT_EQ(participes[i]->Item("EJER_EFEC_NO").Str(), i == 0 ? "X" : respuestas[i].ejercicioNo);
        EXPECT_EQ(participes[i]->Item("PFC_IRPF_SI").Str(), respuestas[i].pagoSi);
        EXPECT_EQ(participes[i]->Item("PFC_IRPF_NO").Str(), respuestas[i].pagoNo);
    }
    EXPECT_EQ(actividad->Item("AE_INIACT_FECHA").Str(), "02/01/2004");
}

// ---- Annex sheets ---------------------------------------------------------------------

struct Hoja {
    // Per page: the items' values with their positions, "value@x,y".
    std::vector<std::vector<std::string>> paginas;
};

// Prints one annex sheet through clsGrupos and returns what reached the printer, page by page, in
// drawing order. No page call gives an empty result, which is how the tests recognise a sheet that
// wasn't printed.
Hoja ImprimirHoja(Servicios& s, rt::CollectionPtr& d, const std::string& hoja,
                  const std::string& definiciones = LaInstalacion().Modulo("_prn/DEF_IMP.TXT")) {
    // The printer keeps its recorded calls between runs. Without this, the second copy printed
    // with the same services would also return the pages of the first.
    s.impresora->Limpiar();
    qjm::clsGrupos grupos;
    grupos.strPagina = hoja;
    grupos.strFicheroDefImp = definiciones;
    grupos.colDatos = d;
    grupos.clsGestorImpresion = s.impresora;
    grupos.clsGestorObjetos = s.objetos;
    grupos.Imprimir_Anexos();
    Hoja h;
    for (const Llamada& l : s.impresora->De("ImprimirAnexo")) {
        EXPECT_EQ(l.texto, "36" + hoja);
        std::vector<std::string> items;
        for (const auto& i : l.items)
            items.push_back(rt::Trim(i.valor) + "@" + std::to_string(i.x) + "," + std::to_string(i.y));
        h.paginas.push_back(items);
    }
    return h;
}

// Rows start at Y 3000 and advance by a fixed step until the page is full. Sheet 04 takes six
// partners 1920 apart, the last at 3000 + 5 * 1920 = 12600, and sheet 05 three rows 3480 apart.
// Sheet 07 has two blocks: four activities 1440 apart, and two entities from 10000, 1460 apart.
TEST(Impresion, HojasDeAnexosEnFilas) {
    const struct {
        const char* hoja;
        // Number of records of each kind to create. On sheet 07 the two kinds fill their blocks
        // independently: 5 activities and 1 entity need a second page for the fifth activity
        // alone, and the entity isn't repeated there.
        int socios, participes, actividades, entidades;
        // The rows of each page.
        std::vector<std::vector<std::string>> filas;
    } casos[] = {
        {"04", 0, 0, 0, 0, {}},
        {"04", 6, 0, 0, 0, {{"S1@3000", "S2@4920", "S3@6840", "S4@8760", "S5@10680", "S6@12600"}}},
        {"04",
         7,
         0,
         0,
         0,
         {{"S1@3000", "S2@4920", "S3@6840", "S4@8760", "S5@10680", "S6@12600"}, {"S7@3000"}}},
        {"04",
         12,
         0,
         0,
         0,
         {{"S1@3000", "S2@4920", "S3@6840", "S4@8760", "S5@10680", "S6@12600"},
          {"S7@3000", "S8@4920", "S9@6840", "S10@8760", "S11@10680", "S12@12600"}}},
        {"05", 0, 4, 0, 0, {{"P1@3000", "P2@6480", "P3@9960"}, {"P4@3000"}}},
        {"07", 0, 0, 5, 1, {{"A1@3000", "A2@4440", "A3@5880", "A4@7320", "E1@10000"}, {"A5@3000"}}},
        {"07", 0, 0, 0, 3, {{"E1@10000", "E2@11460"}, {"E3@10000"}}},
        {"07", 0, 0, 4, 0, {{"A1@3000", "A2@4440", "A3@5880", "A4@7320"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.hoja) + " " +
                     std::to_string(c.socios + c.participes + c.actividades + c.entidades));
        Servicios& s = ServiciosEn("C");
        rt::CollectionPtr d = s.NuevaDeclaracion();
        s.Asignar(d, "DECLARANTE", "NIF", rt::Variant("12345678Z"));
        s.Asignar(d, "OTROS", "EJEMPLAR", rt::Variant("Ejemplar"));
        for (int i = 1; i <= c.socios; ++i)
            s.Anexo(d, "COLECCION_SOCIOS", "SOCIO",
                    {{"NOM", rt::Variant("S" + std::to_string(i))},
                     {"NIF", rt::Variant("N" + std::to_string(i))}});
        for (int i = 1; i <= c.participes; ++i)
            s.Anexo(d, "COLECCION_PARTICIPES", "PARTICIPE", {{"NOM", rt::Variant("P" + std::to_string(i))}});
        for (int i = 1; i <= c.actividades; ++i)
            s.Anexo(d, "COLECCION_ACTIVIDADES", "ACTIVIDAD",
                    {{"AE_DES", rt::Variant("A" + std::to_string(i))}});
        for (int i = 1; i <= c.entidades; ++i)
            s.Anexo(d, "COLECCION_ENTIDADES", "ENTIDAD",
                    {{"ENT_NOMBRE", rt::Variant("E" + std::to_string(i))}});
        // Twice, as for two copies of the form: the second shows every
        // record again.
        for (int copia = 1; copia <= 2; ++copia) {
            const Hoja h = ImprimirHoja(s, d, c.hoja);
            // Has to stop on a mismatch, since the loop indexes the expected rows by page. With no
            // records both sides are empty and the loop is skipped.
            ASSERT_EQ(h.paginas.size(), c.filas.size());
            for (size_t p = 0; p < h.paginas.size(); ++p) {
                // The fields every page repeats come after the rows of the
                // page; of a group line only the row's own object's field
                // (a partner's NIF on its row, at its own X).
                std::vector<std::string> filas;
                std::vector<std::string> fijos;
                for (const std::string& item : h.paginas[p]) {
                    // InStr counts from 1, so the part before the mark is one shorter: in
                    // "S1@600,3000" the mark is at 3, and Left takes 2 characters, "S1".
                    const std::string valor = rt::Left(item, rt::InStr(item, "@") - 1);
                    // Only the column at X 600 is compared; the comma keeps an X such as 6000 from
                    // matching. The partners' NIF, at another X, is counted separately below.
                    if (item.find("@600,") == std::string::npos) continue;
                    if (valor == "12345678Z" || valor == "Ejemplar")
                        fijos.push_back(item);
                    else
                        filas.push_back(rt::Replace(item, "@600,", "@"));
                }
                EXPECT_EQ(filas, c.filas[p]);
                std::vector<std::string> esperados = {"12345678Z@600,1000"};
                if (std::string(c.hoja) == "04") esperados.push_back("Ejemplar@600,1200");
                EXPECT_EQ(fijos, esperados);
                if (std::string(c.hoja) == "04") {
                    // Each partner row must draw its NIF once, at X 9000. A count above the number
                    // of rows would mean that another object's field was drawn on the row too.
                    EXPECT_EQ(std::count_if(
                                  h.paginas[p].begin(), h.paginas[p].end(),
                                  [](const std::string& i) { return i.find("@9000,") != std::string::npos; }),
                              static_cast<long>(c.filas[p].size()));
                }
            }
            // No row object may remain in the declaration under its singular key once the sheet is
            // done. Checking it after each copy shows that the second one starts from the same
            // state as the first.
            EXPECT_FALSE(d->Contains("SOCIO") || d->Contains("PARTICIPE") || d->Contains("ACTIVIDAD") ||
                         d->Contains("ENTIDAD"));
        }
        EXPECT_TRUE(Cajas().empty()) << ::testing::PrintToString(Cajas());
    }
}

TEST(Impresion, HojaDeObservaciones) {
    // Print definitions whose observation page has two group lines.
    dpx::test::TempDir dir;
    const std::string dosLineas = dir.file("DEF_IMP.TXT");
    std::vector<std::string> lineas = rt::ReadAllLines(LaInstalacion().Modulo("_prn/DEF_IMP.TXT"));
    // Adds a second group line for page 3609. The file is written to a temporary folder, so the
    // installed definitions stay as they are for the other cases and tests.
    lineas.push_back("C@3609@5000@600@@115@@@T@I@X@DECLARACION@OBSERVACIONES@75@Otra línea@N");
    rt::WriteAllLines(dosLineas, lineas);
    // The sheet prints when there is an observation or a previous address; an address of blanks
    // counts as none. With the address alone the page carries just the NIF. Observations go 200
    // apart from Y 3000. Two group lines stop the sheet altogether, even with data to print, and
    // without a message box.
    const struct {
        const char* nombre;
        const char* via1;
        const char* via2;
        int observaciones;
        bool dosLineasDeGrupo;
        std::vector<std::vector<std::string>> paginas;
    } casos[] = {
        {"nada que imprimir", "", "  ", 0, false, {}},
        {"solo el domicilio fiscal anterior", "", "Calle Vieja", 0, false, {{"12345678Z@600,1000"}}},
        {"tres líneas",
         "",
         "",
         3,
         false,
         {{"12345678Z@600,1000", "Línea 1@600,3000", "Línea 2@600,3200", "Línea 3@600,3400"}}},
        {"dos líneas de grupo", "Calle", "", 3, true, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Servicios& s = ServiciosEn("C");
        rt::CollectionPtr d = s.NuevaDeclaracion();
        s.Asignar(d, "DECLARANTE", "NIF", rt::Variant("12345678Z"));
        s.Asignar(d, "DECLARACION", "DA_VIA_1", rt::Variant(c.via1));
        s.Asignar(d, "DECLARACION", "DA_VIA_2", rt::Variant(c.via2));
        if (c.observaciones > 0) {
            rt::CollectionPtr obs = rt::Collection::New();
            // Observations are added as plain texts, not as objects with properties like the rows
            // of the other annex sheets.
            for (int i = 1; i <= c.observaciones; ++i) obs->Add(rt::Variant("Línea " + std::to_string(i)));
            d->Add(rt::Variant(obs), "COLECCION_OBSERVACIONES");
        }
        const Hoja h = c.dosLineasDeGrupo ? ImprimirHoja(s, d, "09", dosLineas) : ImprimirHoja(s, d, "09");
        EXPECT_EQ(h.paginas, c.paginas);
        EXPECT_TRUE(Cajas().empty()) << ::testing::PrintToString(Cajas());
    }
}

TEST(Impresion, LasDefinicionesCambiadasSeLeenDeNuevo) {
    // The annex sheets read the print definitions for each copy: a file
    // that changed between two copies gives the second one its new places.
    dpx::test::TempDir dir;
    const std::string definiciones = dir.file("DEF_IMP.TXT");
    const std::vector<std::string> originales = rt::ReadAllLines(LaInstalacion().Modulo("_prn/DEF_IMP.TXT"));
    Servicios& s = ServiciosEn("C");
    rt::CollectionPtr d = s.NuevaDeclaracion();
    s.Asignar(d, "DECLARANTE", "NIF", rt::Variant("12345678Z"));
    d->Add(rt::Variant(rt::Items({rt::Variant("Línea 1")})), "COLECCION_OBSERVACIONES");
    // Going back to 600 after 700 also catches definitions kept from an earlier copy, because each
    // pass must differ from the one before it.
    for (const char* x : {"600", "700", "600"}) {
        SCOPED_TRACE(x);
        // Starts from the original lines each time: the replacement looks for 600, which is no
        // longer there once a pass has written 700.
        std::vector<std::string> lineas = originales;
        for (std::string& l : lineas)
            if (l.rfind("C@3609@", 0) == 0) l = rt::Replace(l, "@600@", std::string("@") + x + "@");
        rt::WriteAllLines(definiciones, lineas);
        const Hoja h = ImprimirHoja(s, d, "09", definiciones);
        ASSERT_EQ(h.paginas.size(), 1u);
        // On this sheet the NIF is drawn before the observations, so the last item is the
        // observation row.
        EXPECT_EQ(h.paginas[0].back(), std::string("Línea 1@") + x + ",3000");
    }
}

TEST(Impresion, UnaFilaQueFallaNoDejaSuObjetoEnLaDeclaracion) {
    // A partner's counter used twice: its value table cannot be made.
    Trabajo t;
    t.EscribirParametros();
    CopiaDelModulo copia;
    // Gives the partner's SIG the counter 1202, which another partner property already uses. The
    // declaration's own objects keep theirs, so the failure comes only when a partner row is
    // printed.
    copia.Reemplazar("_OBJ/OBJ_PRO.TXT", "SOCIO|3|SIG|", "|1203|", "|1202|");
    Servicios s(t);
    rt::CollectionPtr d = s.NuevaDeclaracion();
    for (int i = 1; i <= 3; ++i)
        s.Anexo(d, "COLECCION_SOCIOS", "SOCIO", {{"NOM", rt::Variant("S" + std::to_string(i))}});
    // The second copy is the real check: a row object left behind by the first failure would make
    // it stumble over a key that is already taken.
    for (int copia = 1; copia <= 2; ++copia) {
        SCOPED_TRACE(copia);
        // Empties the boxes so that the checks below see only those of this copy.
        dpx::test::Boxes()->Clear();
        const Hoja h = ImprimirHoja(s, d, "04");
        EXPECT_TRUE(h.paginas.empty());
        EXPECT_FALSE(d->Contains("SOCIO"));
        // The object manager's box of the counter used twice; never one of a
        // key already in the declaration.
        const auto cajas = Cajas();
        // Without this the loop below would pass on an empty list and prove nothing.
        ASSERT_FALSE(cajas.empty());
        for (const std::string& caja : cajas) EXPECT_EQ(caja.rfind("[Obtener MAC]", 0), 0u) << caja;
    }
    // A failed row must not cost the declaration its data: after two failed copies the three
    // partners are still in their collection.
    EXPECT_EQ(d->Col("COLECCION_SOCIOS")->Count(), 3);
}

}  // namespace
}  // namespace qjmtest
