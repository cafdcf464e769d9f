// The installed sheets printed through the processor on the PDF printer and
// read back: one page of every code from a value table in which every field
// shows its own counter, the values where the print definitions put them,
// the barcode embedded as a 1-bit image that still decodes on the printed
// page, and the watermark of a copy that is not valid for filing.
//
// With DPX_TEST_KEEP_PDF naming a folder, the documents are copied there to
// be looked at.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "barcode_decode.h"
#include "gext/clsPDF.h"
#include "gimp/ClsProcesadorImpresion.h"
#include "installer.h"
#include "print/printer.h"
#include "print/qt_printing.h"
#include "rt/app.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

using dpx::test::Boxes;

std::string Comillas(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string Ejecutar(const std::string& orden) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> tubo(::popen((orden + " 2>/dev/null").c_str(), "r"), ::pclose);
    if (!tubo) return out;
    std::array<char, 4096> buf{};
    for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), tubo.get())) > 0;) out.append(buf.data(), n);
    return out;
}

struct Palabra {
    int pagina;
    double x, y;  // points
    std::string texto;
};

std::vector<Palabra> Palabras(const std::string& pdf) {
    std::vector<Palabra> out;
    std::istringstream in(Ejecutar("pdftotext -bbox " + Comillas(pdf) + " -"));
    static const std::regex palabra(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>([^<]*)</word>)re");
    int pagina = 0;
    for (std::string linea; std::getline(in, linea);) {
        if (linea.find("<page ") != std::string::npos) ++pagina;
        std::smatch m;
        if (std::regex_search(linea, m, palabra)) out.push_back({pagina, std::stod(m[1]), std::stod(m[2]), m[3]});
    }
    return out;
}

std::string Info(const std::string& pdf, const std::string& campo) {
    std::istringstream in(Ejecutar("pdfinfo " + Comillas(pdf)));
    for (std::string linea; std::getline(in, linea);)
        if (linea.rfind(campo + ":", 0) == 0) return rt::Trim(linea.substr(campo.size() + 1));
    return {};
}

// A page of the PDF as grey pixels (pdftoppm's PGM).
bctest::Gray Pagina(const std::string& pdf, int pagina, int ppp, const fs::path& carpeta) {
    const fs::path base = carpeta / ("hoja" + std::to_string(pagina));
    Ejecutar("pdftoppm -gray -r " + std::to_string(ppp) + " -f " + std::to_string(pagina) + " -l " +
             std::to_string(pagina) + " -singlefile " + Comillas(pdf) + " " + Comillas(base.string()));
    const std::vector<uint8_t> b = bctest::FileBytes(base.string() + ".pgm");
    bctest::Gray g;
    std::istringstream cabecera(std::string(b.begin(), b.begin() + std::min<size_t>(b.size(), 64)));
    std::string magia;
    int maximo = 0;
    cabecera >> magia >> g.width >> g.height >> maximo;
    if (magia != "P5" || maximo != 255) return {};
    const size_t inicio = static_cast<size_t>(cabecera.tellg()) + 1;
    g.pixels.assign(b.begin() + static_cast<long>(inicio), b.end());
    return g;
}

class ImpresionPdf : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new dpx::test::TempDir;
        install::Install(std::string(DPX_SOURCE_DIR) + "/data", dir_->file("inst"));
        fs::create_directories(dir_->path() / "pdf");
        ::setenv("DPX_PDF_DIR", dir_->file("pdf").c_str(), 1);
        prn::InstallQtPrinting();
    }
    static void TearDownTestSuite() {
        prn::InstallPrinterSystem(nullptr);
        delete dir_;
        dir_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(p.booCargar(Instalado("MODIMP/_PRN/DEF_IMP.TXT")));
        p.strImpresora("PDF");
        p.strRutaArchivo(Instalado("MODIMP/_WMF"));
        ASSERT_TRUE(p.booInicializarImpresora());
        Boxes()->Clear();
    }
    static std::string Instalado(const std::string& ruta) { return rt::HostPathString(dir_->file("inst/" + ruta)); }
    static void Guardar(const std::string& pdf, const std::string& nombre) {
        if (const char* carpeta = std::getenv("DPX_TEST_KEEP_PDF"))
            fs::copy_file(pdf, fs::path(carpeta) / nombre, fs::copy_options::overwrite_existing);
    }
    // The counters' values: a word that names the counter where it fits,
    // a mark in the one-character boxes.
    static std::string Valor(const gimp::clsCampoImpresion& c) {
        return c.lngLongitud >= 5 ? "F" + std::to_string(c.lngContador) : std::string("S");
    }

    static dpx::test::TempDir* dir_;
    gimp::ClsProcesadorImpresion p;
};

dpx::test::TempDir* ImpresionPdf::dir_ = nullptr;

TEST_F(ImpresionPdf, EverySheetPrintsItsValuesWhereItsDefinitionsPlaceThem) {
    // The barcode of the administration's copy, made as the print module
    // makes it.
    const std::string datos = dir_->file("DPXPDF.TXT");
    dpx::test::WriteBytes(datos, "R000036200412345678Z\r\nR001 ejemplo de datos de la declaracion\r\n");
    gext::clsPDF codigo;
    codigo.intNum_Maximo_Bloques(1);
    codigo.intFormato(24);
    codigo.strNF_Origen(datos);
    ASSERT_TRUE(codigo.booGenerar());
    const std::string bmp = codigo.strNF_Bloque(1).ToStr();
    const auto original = bctest::ReadBmp1(bctest::FileBytes(bmp));
    ASSERT_TRUE(original);
    const bctest::Decoded esperado = bctest::Decode(*original);
    ASSERT_TRUE(esperado.ok) << esperado.error;

    rt::CollectionPtr valores = rt::Collection::New();
    for (const auto& item : *p.colPaginas())
        for (const auto& c : *item.As<gimp::clsPagina>()->Campos) {
            auto campo = c.As<gimp::clsCampoImpresion>();
            const std::string clave = "K_" + std::to_string(campo->lngContador);
            if (!valores->Contains(clave))
                valores->Add(rt::Variant(campo->strTipo == "BMP" ? bmp : Valor(*campo)), clave);
        }
    bool siempre = true;  // the annex sheets too, with their first row
    for (const auto& item : *p.colPaginas())
        p.ImprimirPagina(valores, item.As<gimp::clsPagina>()->strCodigo, "Modelo 036 - Prueba", siempre);
    p.FinalizarDocumento();
    EXPECT_EQ(Boxes()->Count(), 0u);
    const std::string pdf = prn::LastPdfFile();
    ASSERT_FALSE(pdf.empty());
    Guardar(pdf, "hojas.pdf");
    EXPECT_EQ(Info(pdf, "Pages"), std::to_string(p.lngNumPaginas()));
    EXPECT_EQ(Info(pdf, "Title"), "Modelo 036 - Prueba");

    // Where a line of the print font begins: its top 10 twips below the
    // field's Y, corrected by the font's height.
    prn::Printer& impresora = prn::CurrentPrinter();
    impresora.FontName(p.strTipoLetra());
    impresora.FontSize(p.dblTamañoLetra());
    const double correccion = std::round(161 - impresora.TextHeight("["));
    const std::vector<Palabra> palabras = Palabras(pdf);
    int pagina = 0;
    for (const auto& item : *p.colPaginas()) {
        ++pagina;
        int comprobados = 0;
        for (const auto& c : *item.As<gimp::clsPagina>()->Campos) {
            auto campo = c.As<gimp::clsCampoImpresion>();
            if (campo->strTipo == "BMP" || campo->lngLongitud < 5) continue;
            const std::string valor = campo->strValor(valores);
            const std::string texto = rt::Trim(valor);
            const double x = campo->lngPx + (rt::Len(valor) - rt::Len(rt::LTrim(valor))) * 96.0;
            const double y = campo->lngPy + 10 + correccion;
            bool visto = false;
            for (const Palabra& w : palabras)
                if (w.pagina == pagina && w.texto == texto && std::fabs(w.x * 20 - x) <= 20 &&
                    std::fabs(w.y * 20 - y) <= 20)
                    visto = true;
            EXPECT_TRUE(visto) << item.As<gimp::clsPagina>()->strCodigo << ": " << texto << " at " << x << "," << y;
            ++comprobados;
        }
        EXPECT_GT(comprobados, 0) << item.As<gimp::clsPagina>()->strCodigo;
    }

    // The barcode: one 1-bit image, kept lossless, on the page of form 036's
    // first sheet and on the page of form 037. (The sheets' pictures, whole
    // pages rasterised once, are images too.)
    std::istringstream lista(Ejecutar("pdfimages -list " + Comillas(pdf)));
    std::string linea;
    std::getline(lista, linea);
    std::getline(lista, linea);
    std::vector<int> paginasConImagen;
    while (std::getline(lista, linea)) {
        std::istringstream fila(linea);
        int pag = 0, num = 0, ancho = 0, alto = 0, comp = 0, bpc = 0;
        std::string tipo, color, codificacion;
        fila >> pag >> num >> tipo >> ancho >> alto >> color >> comp >> bpc >> codificacion;
        if (tipo != "image" || ancho * 1440 / 300 > 11906 / 2) continue;
        paginasConImagen.push_back(pag);
        EXPECT_EQ(bpc, 1) << linea;
        EXPECT_EQ(codificacion, "image") << linea;
    }
    EXPECT_EQ(paginasConImagen, (std::vector<int>{1, 10}));
    // And the symbol on the printed page reads back as the data it was made of.
    for (int pag : {1, 10}) {
        const bctest::Gray hoja = Pagina(pdf, pag, 300, dir_->path());
        ASSERT_GT(hoja.width, 0);
        const bctest::Decoded leido = bctest::Decode(hoja);
        ASSERT_TRUE(leido.ok) << "page " << pag << ": " << leido.error;
        EXPECT_EQ(leido.bytes, esperado.bytes) << "page " << pag;
    }
}

TEST_F(ImpresionPdf, ACopyThatIsNotValidCarriesTheWatermarkOnEachSheet) {
    p.strBorradorWMF = Instalado("MODIMP/_WMF/QJMBOR.BMP");
    rt::CollectionPtr vacios = rt::Collection::New();
    rt::CollectionPtr valores = rt::Collection::New();
    for (const auto& c : *p.colPaginas()->Item("3601").As<gimp::clsPagina>()->Campos) {
        auto campo = c.As<gimp::clsCampoImpresion>();
        const std::string clave = "K_" + std::to_string(campo->lngContador);
        if (!valores->Contains(clave)) valores->Add(rt::Variant(campo->strTipo == "BMP" ? "" : Valor(*campo)), clave);
    }
    p.ImprimirPagina(valores, "3601", "Borrador");
    p.COL_ImprimirAnexo(vacios, "3609");
    p.FinalizarDocumento();
    const std::string pdf = prn::LastPdfFile();
    Guardar(pdf, "borrador.pdf");
    EXPECT_EQ(Info(pdf, "Pages"), "2");
    int lineas = 0;
    for (const Palabra& w : Palabras(pdf))
        if (w.texto == "Ejemplar" && w.x < 5 && w.y < 5) ++lineas;
    EXPECT_EQ(lineas, 2);
    // The watermark darkens the sheet: more of the page is black than
    // without it.
    const bctest::Gray con = Pagina(pdf, 1, 50, dir_->path());
    p.strBorradorWMF.clear();
    p.ImprimirPagina(valores, "3601", "Sin borrador");
    p.FinalizarDocumento();
    const bctest::Gray sin = Pagina(prn::LastPdfFile(), 1, 50, dir_->path());
    ASSERT_EQ(con.pixels.size(), sin.pixels.size());
    // Where the sheet is black it stays black (a pixel or two of an edge may
    // be rendered a shade lighter); where it is white the watermark's
    // strokes darken it.
    size_t oscurecidos = 0, aclarados = 0, negros = 0;
    for (size_t i = 0; i < con.pixels.size(); ++i) {
        if (sin.pixels[i] < 64) ++negros;
        if (sin.pixels[i] > 192 && con.pixels[i] < 64) ++oscurecidos;
        if (sin.pixels[i] < 64 && con.pixels[i] > 192) ++aclarados;
    }
    EXPECT_GT(oscurecidos, 1000u);
    EXPECT_LT(aclarados * 100, negros) << "the watermark does not lighten the sheet";
    EXPECT_EQ(Boxes()->Count(), 0u);
}

}  // namespace
