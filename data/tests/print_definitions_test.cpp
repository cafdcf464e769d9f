// The print definitions of the installation and the pictures they name: the
// print processor loads them without a box; every sheet of forms 036 and 037
// is defined with the values the print module hands it; each value lies
// inside a box drawn for it on the sheet's picture, also on every row of the
// annex listings; the barcode has room for the widest symbol the print module
// can make; the watermark and the progress window's icon are there.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "gext/clsPDF.h"
#include "gfic/clsProcesadorFicheros.h"
#include "gimp/ClsProcesadorImpresion.h"
#include "gmi/clsGestorMensajes.h"
#include "installer.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "test_support.h"

namespace {

using dpx::test::Boxes;

// The sheet and its print font, as the print processor prints them: A4 in
// twips; Courier New 8 pt, 96 twips a character, a line 181 twips high,
// drawn from 10 twips below the field's Y less the font's correction.
constexpr int32_t kAncho = 11906, kAlto = 16838;
constexpr int32_t kLetra = 96, kLinea = 181, kArriba = 10;

// One field line as the annex printer reads it: every column by position.
struct Linea {
    std::vector<std::string> c;  // c[1] .. c[25]
    const std::string& operator[](int n) const { return c[n]; }
};

// A box of a sheet picture, in twips.
struct Caja {
    int32_t x, y, w, h;
    bool Contiene(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
        return x <= x0 && y <= y0 && x + w >= x1 && y + h >= y1;
    }
};

struct Propiedad {
    std::string objeto, campo, valorDefecto;
    int32_t lonSal = 0;
};

// The listings of the annex sheets: the object of a group field, and how many
// rows of it a sheet holds and how far apart.
struct Listado {
    int32_t filas, paso;
};
Listado ListadoDe(const std::string& pagina, const std::string& objeto) {
    if (pagina == "3604" && objeto == "SOCIO") return {6, 1920};
    if (pagina == "3605" && objeto == "PARTICIPE") return {3, 3480};
    if (pagina == "3607" && objeto == "ACTIVIDAD") return {4, 1440};
    if (pagina == "3607" && objeto == "ENTIDAD") return {2, 1460};
    // The observation lines: all on one sheet (2000 characters in lines of 75).
    if (pagina == "3609") return {27, 200};
    return {0, 0};
}

class DefinicionesImpresion : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new dpx::test::TempDir;
        install::Install(std::string(DPX_SOURCE_DIR) + "/data", dir_->str());
        const install::TsvTable t = install::ReadTsv(std::string(DPX_SOURCE_DIR) + "/data/reference/OBJETOS.tsv");
        auto col = [&](const char* name) {
            for (size_t i = 0; i < t.columns.size(); ++i)
                if (t.columns[i] == name) return i;
            throw std::runtime_error(name);
        };
        for (const auto& r : t.rows) {
            const int32_t contador = std::atoi(r[col("CONTADOR")].value_or("0").c_str());
            if (contador == 0) continue;
            propiedades_[contador] = {*r[col("OBJETO")], *r[col("CAMPO")], r[col("VAL_DEF")].value_or(""),
                                      std::atoi(r[col("LON_SAL")].value_or("0").c_str())};
        }
        gfic::clsProcesadorFicheros separador;
        for (const auto& texto : rt::ReadAllLines(Ruta("MODIMP/_PRN/DEF_IMP.TXT"))) {
            rt::CollectionPtr items = rt::Collection::New();
            ASSERT_TRUE(separador.booDescomponerRegistro(texto, items, "@", 25));
            Linea l;
            l.c.push_back("");
            for (const auto& v : *items) l.c.push_back(rt::UCase(rt::Trim(v.ToStr())));
            if (l[1] == "C") lineas_.push_back(l);
        }
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static std::string Ruta(const std::string& windows) { return rt::HostPathString(dir_->file(windows)); }

    static std::vector<Caja> CajasDe(const std::string& svg) {
        std::vector<Caja> out;
        static const std::regex rect(R"re(<rect x="(-?\d+)" y="(-?\d+)" width="(\d+)" height="(\d+)")re");
        for (std::sregex_iterator i(svg.begin(), svg.end(), rect), e; i != e; ++i)
            out.push_back({std::stoi((*i)[1]), std::stoi((*i)[2]), std::stoi((*i)[3]), std::stoi((*i)[4])});
        return out;
    }

    static dpx::test::TempDir* dir_;
    static std::map<int32_t, Propiedad> propiedades_;
    static std::vector<Linea> lineas_;
};

dpx::test::TempDir* DefinicionesImpresion::dir_ = nullptr;
std::map<int32_t, Propiedad> DefinicionesImpresion::propiedades_;
std::vector<Linea> DefinicionesImpresion::lineas_;

const std::vector<std::string> kPaginas = {"3601", "3602", "3603", "3604", "3605",
                                           "3606", "3607", "3608", "3609", "3701"};
const std::set<std::string> kAnexos = {"3604", "3605", "3607", "3609"};
const std::set<std::string> kObjetosDeclaracion = {"DECLARACION", "DECLARANTE", "REPRESENTANTE", "OTROS"};

TEST_F(DefinicionesImpresion, TheProcessorLoadsEverySheetWithItsPicture) {
    gimp::ClsProcesadorImpresion p;
    ASSERT_TRUE(p.booCargar(Ruta("MODIMP/_PRN/DEF_IMP.TXT")));
    EXPECT_EQ(Boxes()->Count(), 0u);
    std::vector<std::string> codigos;
    for (int16_t i = 1; i <= p.lngNumPaginas(); ++i) codigos.push_back(p.strCodigoPagina(i));
    EXPECT_EQ(codigos, kPaginas);
    for (const auto& item : *p.colPaginas()) {
        auto pagina = item.As<gimp::clsPagina>();
        SCOPED_TRACE(pagina->strCodigo);
        // The loader upper-cases the name; the folder is searched without
        // regard to case, as the printer finds it.
        const std::string imagen = Ruta("MODIMP/_WMF/" + pagina->strFichero);
        ASSERT_TRUE(rt::FileExists(imagen)) << pagina->strFichero;
        const std::string svg = dpx::test::ReadBytes(imagen);
        EXPECT_NE(svg.find("width=\"210mm\" height=\"297mm\" viewBox=\"0 0 11906 16838\""), std::string::npos);
        // Only the barcode is a raster image of a printed sheet.
        EXPECT_EQ(svg.find("<image"), std::string::npos);
        // A sheet that is not always printed needs a value that decides it;
        // the annex sheets are printed by their own rules.
        if (!pagina->booVital && !kAnexos.count(pagina->strCodigo)) {
            bool vital = false;
            for (const auto& c : *pagina->Campos) vital = vital || c.As<gimp::clsCampoImpresion>()->booVital;
            EXPECT_TRUE(vital) << "a sheet that never prints";
        }
    }
}

TEST_F(DefinicionesImpresion, FieldsShowPropertiesOfTheObjectsTheirSheetPrints) {
    std::map<std::string, int> grupos;
    for (const Linea& l : lineas_) {
        const std::string& pagina = l[2];
        SCOPED_TRACE(pagina + " " + l[6] + " " + l[15]);
        const int32_t contador = std::atoi(l[6].c_str());
        ASSERT_TRUE(propiedades_.count(contador)) << "counter of no property";
        const Propiedad& p = propiedades_.at(contador);
        EXPECT_EQ(l[12], p.objeto);
        EXPECT_EQ(l[13], p.campo);
        const std::string& marca = l[11];
        ASSERT_TRUE(marca == "S" || marca == "N" || marca == "X") << "column 11 '" << marca << "'";
        if (marca == "X") {
            ++grupos[pagina];
            EXPECT_GT(ListadoDe(pagina, p.objeto).filas, 0) << "a group field of " << p.objeto;
        } else {
            EXPECT_TRUE(kObjetosDeclaracion.count(p.objeto)) << p.objeto;
        }
        // A vital value decides whether its sheet prints: one that holds a
        // default (a tick's "N", an unanswered "_") would print it always.
        if (marca == "S") {
            EXPECT_EQ(p.valorDefecto, "") << "vital field with a default";
        }
    }
    EXPECT_EQ(grupos["3609"], 1);
    for (const char* anexo : {"3604", "3605", "3607"}) EXPECT_GT(grupos[anexo], 0) << anexo;
}

TEST_F(DefinicionesImpresion, EverySheetNamesItsCopyAndTheAdministrationsCopiesCarryTheBarcode) {
    std::map<std::string, std::set<int32_t>> contadores;
    std::set<std::string> conCodigo;
    for (const Linea& l : lineas_) {
        contadores[l[2]].insert(std::atoi(l[6].c_str()));
        if (l[9] == "B") {
            EXPECT_EQ(l[6], "2004") << l[2] << ": a picture field that is not the barcode";
            conCodigo.insert(l[2]);
        }
    }
    for (const auto& pagina : kPaginas) {
        SCOPED_TRACE(pagina);
        EXPECT_TRUE(contadores[pagina].count(2002)) << "EJEMPLAR";
        EXPECT_TRUE(contadores[pagina].count(2003)) << "NO_ETIQUETA";
    }
    EXPECT_EQ(conCodigo, (std::set<std::string>{"3601", "3701"}));
}

TEST_F(DefinicionesImpresion, WidthsHoldTheValuesTheyPrint) {
    gmi::clsGestorMensajes mensajes;
    mensajes.strFicheroMensajes(Ruta("MODIMP/_PRN/MENSAJES.TXT"));
    ASSERT_TRUE(mensajes.booCargarTabla());
    gfic::clsProcesadorFicheros formatos;
    ASSERT_TRUE(formatos.booFormatos_Cargar(Ruta("MODIMP/_PRN/F_ENT.TXT")));
    const int32_t lineaObservaciones = formatos.lngLongitudCampo("R19", "", "LINEA");
    ASSERT_GT(lineaObservaciones, 0);
    // The copy names and the taxpayer's note come from the message file.
    std::map<int32_t, int32_t> textos;
    for (const char* idioma : {"C", "E"}) {
        for (const char* codigo : {"380", "381"})
            textos[2002] = std::max(textos[2002], rt::Len(mensajes.strMensaje(codigo, "MEN", idioma)));
        textos[2003] = std::max(textos[2003], rt::Len(mensajes.strMensaje("160", "MEN", idioma)));
    }
    for (const Linea& l : lineas_) {
        if (l[9] == "B") continue;
        SCOPED_TRACE(l[2] + " " + l[6] + " " + l[15]);
        const int32_t contador = std::atoi(l[6].c_str());
        const int32_t ancho = std::atoi(l[14].c_str());
        if (l[2] == "3609" && l[11] == "X") {
            EXPECT_EQ(ancho, lineaObservaciones);
            continue;
        }
        EXPECT_GE(ancho, propiedades_.at(contador).lonSal);
        if (textos.count(contador)) {
            EXPECT_GE(ancho, textos[contador]);
        }
    }
}

// The widest barcode the print module makes: one block of 24 rows holding as
// many data as one block can.
struct Simbolo {
    int32_t ancho = 0, alto = 0;  // twips
};
Simbolo SimboloMasAncho(const dpx::test::TempDir& dir) {
    std::mt19937 azar(2004);
    auto genera = [&](size_t bytes, Simbolo* s) {
        std::string datos(bytes, '\0');
        for (char& c : datos) c = static_cast<char>(azar());
        const std::string fichero = dir.file("DATOS.TXT");
        dpx::test::WriteBytes(fichero, datos);
        gext::clsPDF pdf;
        pdf.intNum_Maximo_Bloques(1);
        pdf.intFormato(24);
        pdf.strNF_Origen(fichero);
        if (!pdf.booGenerar()) return false;
        if (s) {
            // A 1-bit bitmap of 100 dots per inch: width and height in pixels.
            const std::string bmp = dpx::test::ReadBytes(pdf.strNF_Bloque(1).ToStr());
            auto entero = [&](size_t at) {
                return int32_t(uint8_t(bmp[at])) | int32_t(uint8_t(bmp[at + 1])) << 8 |
                       int32_t(uint8_t(bmp[at + 2])) << 16 | int32_t(uint8_t(bmp[at + 3])) << 24;
            };
            s->ancho = entero(18) * 1440 / 100;
            s->alto = std::abs(entero(22)) * 1440 / 100;
        }
        return true;
    };
    size_t cabe = 1, no = 8192;
    while (no - cabe > 1) {
        const size_t medio = (cabe + no) / 2;
        (genera(medio, nullptr) ? cabe : no) = medio;
    }
    Simbolo s;
    genera(cabe, &s);
    return s;
}

TEST_F(DefinicionesImpresion, EveryValueLiesInsideABoxOfItsSheet) {
    dpx::test::TempDir tmp;
    const Simbolo simbolo = SimboloMasAncho(tmp);
    ASSERT_GT(simbolo.ancho, 0);
    Boxes()->Clear();
    gimp::ClsProcesadorImpresion p;
    ASSERT_TRUE(p.booCargar(Ruta("MODIMP/_PRN/DEF_IMP.TXT")));
    std::map<std::string, std::vector<Caja>> cajas;
    for (const auto& item : *p.colPaginas()) {
        auto pagina = item.As<gimp::clsPagina>();
        cajas[pagina->strCodigo] = CajasDe(dpx::test::ReadBytes(Ruta("MODIMP/_WMF/" + pagina->strFichero)));
    }
    for (const Linea& l : lineas_) {
        const std::string& pagina = l[2];
        SCOPED_TRACE(pagina + " " + l[6] + " " + l[15]);
        const int32_t y = std::atoi(l[3].c_str()), x = std::atoi(l[4].c_str());
        const int32_t ancho = std::atoi(l[14].c_str());
        Listado filas{1, 0};
        if (l[11] == "X") filas = ListadoDe(pagina, propiedades_.at(std::atoi(l[6].c_str())).objeto);
        for (int32_t f = 0; f < filas.filas; ++f) {
            const int32_t yf = y + f * filas.paso;
            int32_t x1 = x + ancho * kLetra, y0 = yf - kArriba, y1 = yf - kArriba + kLinea;
            // The barcode: the widest symbol below the field's position (the
            // font's correction moves it up or down by a few twips).
            if (l[9] == "B") x1 = x + simbolo.ancho, y0 = yf - 30, y1 = yf + kArriba + simbolo.alto;
            EXPECT_TRUE(x >= 0 && y0 >= 0 && x1 <= kAncho && y1 <= kAlto) << "row " << f + 1 << " off the sheet";
            bool dentro = false;
            for (const Caja& c : cajas[pagina]) dentro = dentro || c.Contiene(x, y0, x1, y1);
            EXPECT_TRUE(dentro) << "row " << f + 1 << " at " << x << "," << yf << " in no box of its sheet";
        }
    }
}

TEST_F(DefinicionesImpresion, TheWatermarkIsTwoColouredAndTheIconIsAPicture) {
    const std::string marca = dpx::test::ReadBytes(Ruta("MODIMP/_WMF/QJMBOR.BMP"));
    ASSERT_EQ(marca.rfind("<?xml", 0), 0u) << "the watermark is drawn as a picture of strokes";
    // Black on nothing: painted over a sheet it only ever darkens, as the
    // AND of picture and sheet does.
    static const std::regex colour(R"re((?:fill|stroke)="([^"]*)")re");
    std::set<std::string> colores;
    for (std::sregex_iterator i(marca.begin(), marca.end(), colour), e; i != e; ++i) colores.insert((*i)[1]);
    EXPECT_EQ(colores, (std::set<std::string>{"#000", "none"}));
    EXPECT_EQ(marca.find("<text"), std::string::npos);
    EXPECT_EQ(marca.find("<image"), std::string::npos);

    // The icon: an XPM picture of 32 x 32 pixels whose every pixel has a colour.
    const auto lineas = rt::ReadAllLines(Ruta("MODIMP/dpx.ico"));
    ASSERT_GE(lineas.size(), 3u);
    EXPECT_EQ(lineas[0], "/* XPM */");
    int ancho = 0, alto = 0, colores_ = 0, porPixel = 0;
    ASSERT_EQ(std::sscanf(lineas[2].c_str(), "\"%d %d %d %d\"", &ancho, &alto, &colores_, &porPixel), 4);
    EXPECT_EQ(ancho, 32);
    EXPECT_EQ(alto, 32);
    ASSERT_EQ(porPixel, 1);
    std::set<char> claves;
    for (int i = 0; i < colores_; ++i) claves.insert(lineas[3 + i].at(1));
    ASSERT_EQ(lineas.size(), size_t(3 + colores_ + alto + 1));
    for (int f = 0; f < alto; ++f) {
        const std::string& fila = lineas[3 + colores_ + f];
        ASSERT_EQ(fila.substr(0, 1), "\"");
        const std::string pixeles = fila.substr(1, ancho);
        EXPECT_EQ(fila.substr(1 + ancho, 1), "\"") << "row " << f;
        for (char c : pixeles) EXPECT_TRUE(claves.count(c)) << "row " << f;
    }
}

}  // namespace
