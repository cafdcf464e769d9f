// The installation of a workstation: the first-run dialogs, the copy of the
// network files, what the program INI file records and the working folder
// it answers.
#include <gtest/gtest.h>

#include "ProgramaPrueba.h"
#include "hq/ClsConfInstalacion.h"
#include "rt/strings.h"

namespace {

using shelltest::Cajas;
using shelltest::Programa;
using Lista = std::vector<std::string>;
namespace fs = std::filesystem;

// The installation as start-up sets it up.
hq::ClsConfInstalacion Preparada(const Programa& p) {
    hq::ClsConfInstalacion i;
    i.AgregarArchivosRed(p.Ruta("HQ036W04.MDB"));
    i.AgregarArchivosRed(p.Ruta("QJ04RED.MDB"));
    i.strFicheroIni(p.Ruta("HQ03604.INI"));
    return i;
}

struct CasoPrimeraVez {
    const char* nombre;
    std::vector<bool> tipos;
    std::vector<std::optional<std::string>> rutas;  // "{R}" stands for the test's folder
    Lista enCompartida;                             // files the shared folder holds beforehand
    const char* tipoEsperado;
    const char* carpetaEsperada;  // "{P}" the program folder
    bool primerPuesto;
    Lista mostrados;
    Lista cajas;
};

std::string ConRaiz(std::string texto, const Programa& p) {
    texto = rt::Replace(texto, "{R}", p.Raiz().string());
    return rt::Replace(texto, "{P}", p.programa.string());
}

TEST(Instalacion, PrimeraEjecucion) {
    const CasoPrimeraVez casos[] = {
        {"local", {false}, {}, {}, "LOCAL", "", true, {"F_RED"}, {}},
        {"red en una carpeta nueva, escrita con su caja y una barra final",
         {true},
         {"{R}/Red Compartida/"},
         {},
         "RED",
         "{R}/Red Compartida",
         true,
         {"F_RED", "F_RUTA_BD"},
         {}},
        {"red en una carpeta que otro puesto ya preparó",
         {true},
         {"{R}/Red Compartida"},
         {"HQ036W04.MDB", "QJ04RED.MDB"},
         "RED",
         "{R}/Red Compartida",
         false,
         {"F_RED", "F_RUTA_BD"},
         {}},
        {"una carpeta con solo la base de bloqueos se rechaza",
         {true, false},
         {"{R}/Red Compartida", std::nullopt},
         {"QJ04RED.MDB"},
         "LOCAL",
         "",
         true,
         {"F_RED", "F_RUTA_BD", "F_RUTA_BD", "F_RED"},
         {"[DPX] La ruta indicada: {R}/Red Compartida no es válida."}},
        {"cancelar la carpeta vuelve a la pregunta del tipo",
         {true, false},
         {std::nullopt},
         {},
         "LOCAL",
         "",
         true,
         {"F_RED", "F_RUTA_BD", "F_RED"},
         {}},
        {"una carpeta vacía deja el diálogo abierto",
         {true},
         {"   ", "{R}/Otra"},
         {},
         "RED",
         "{R}/Otra",
         true,
         {"F_RED", "F_RUTA_BD"},
         {"[] Debe especificar la ruta."}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Programa p;
        dpx::test::Boxes()->Clear();
        p.guion.tipos.assign(c.tipos.begin(), c.tipos.end());
        for (const auto& r : c.rutas) p.guion.rutas.push_back(r ? std::optional(ConRaiz(*r, p)) : std::nullopt);
        const fs::path compartida = p.Raiz() / "Red Compartida";
        fs::create_directories(compartida);
        for (const std::string& f : c.enCompartida) dpx::test::WriteBytes(compartida / f, "de otro puesto");

        hq::ClsConfInstalacion i = Preparada(p);
        ASSERT_TRUE(i.booPrimeraVez());
        ASSERT_TRUE(i.booCompletarInstalacion()) << ::testing::PrintToString(Cajas());
        EXPECT_EQ(p.guion.mostrados, c.mostrados);
        EXPECT_EQ(p.Instalacion("TipoInstalacion"), c.tipoEsperado);
        EXPECT_EQ(p.Instalacion("CarpetaRed"), ConRaiz(c.carpetaEsperada, p));
        // The first run is the start-up's to end.
        EXPECT_EQ(p.Instalacion("PrimeraVez"), "-");
        EXPECT_EQ(i.booPrimerPuesto(), c.primerPuesto);
        EXPECT_EQ(i.strCarpetaTrabajo(), ConRaiz(*c.carpetaEsperada ? c.carpetaEsperada : "{P}", p));
        const Lista cajas = Cajas();
        Lista esperadas;
        for (const std::string& e : c.cajas) esperadas.push_back(ConRaiz(e, p));
        EXPECT_EQ(cajas, esperadas);
        if (std::string(c.tipoEsperado) == "RED") {
            const fs::path carpeta = ConRaiz(c.carpetaEsperada, p);
            EXPECT_EQ(Programa::Ficheros(carpeta), (Lista{"HQ036W04.MDB", "QJ04RED.MDB"}));
            // Files already there are left as they were; new ones are the
            // program folder's.
            for (const char* f : {"HQ036W04.MDB", "QJ04RED.MDB"})
                EXPECT_EQ(dpx::test::ReadBytes(carpeta / f),
                          c.enCompartida.empty() ? dpx::test::ReadBytes(p.programa / f) : "de otro puesto");
        } else {
            EXPECT_EQ(Programa::Ficheros(compartida), c.enCompartida);
        }
    }
}

TEST(Instalacion, SinPrimeraVezNoHayDialogosYLaCarpetaSaleDelIni) {
    struct Caso {
        const char* tipo;     // nullptr: missing
        const char* carpeta;  // nullptr: missing
        const char* esperada;
    } casos[] = {
        {nullptr, nullptr, "{P}"},
        {"LOCAL", "/otra/Carpeta", "{P}"},
        {"red", "/Datos/Red Compartida", "/Datos/Red Compartida"},
        {"RED", "/Datos/Red Compartida/", "/Datos/Red Compartida"},
        {"OTRA COSA", "/Datos/Otra", "/Datos/Otra"},
        {"RED", "", ""},
        {"RED", nullptr, "{P}"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo ? c.tipo : "(sin tipo)") + " " + (c.carpeta ? c.carpeta : "(sin carpeta)"));
        Programa p;
        p.EscribirInstalacion("PrimeraVez", "n");
        if (c.tipo) p.EscribirInstalacion("TipoInstalacion", c.tipo);
        if (c.carpeta) p.EscribirInstalacion("CarpetaRed", c.carpeta);
        hq::ClsConfInstalacion i = Preparada(p);
        EXPECT_FALSE(i.booPrimeraVez());
        EXPECT_TRUE(i.booCompletarInstalacion());
        EXPECT_TRUE(p.guion.mostrados.empty());
        EXPECT_EQ(i.strCarpetaTrabajo(), ConRaiz(c.esperada, p));
        EXPECT_TRUE(i.booPrimerPuesto());
    }
}

TEST(Instalacion, UnaCopiaFallidaNoDejaLaCarpetaAMedias) {
    Programa p;
    fs::remove(p.programa / "QJ04RED.MDB");
    p.guion.tipos = {true, false};
    p.guion.rutas = {(p.Raiz() / "Compartida").string()};
    dpx::test::Boxes()->Clear();
    hq::ClsConfInstalacion i = Preparada(p);
    ASSERT_TRUE(i.booCompletarInstalacion());
    EXPECT_EQ(p.guion.mostrados, (Lista{"F_RED", "F_RUTA_BD", "F_RED"}));
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    const auto caja = dpx::test::Boxes()->Last();
    EXPECT_EQ(caja.title, "Copiar Archivo de Red");
    EXPECT_NE(caja.prompt.find("\r\nOrigen: " + p.Ruta("QJ04RED.MDB") + "\r\nDestino: " +
                               (p.Raiz() / "Compartida").string() + "\\QJ04RED.MDB"),
              std::string::npos)
        << caja.prompt;
    // The declarations database copied before the failure went again, so
    // that the folder is not refused as half-installed the next time.
    EXPECT_EQ(Programa::Ficheros(p.Raiz() / "Compartida"), Lista{});
    EXPECT_EQ(p.Instalacion("TipoInstalacion"), "LOCAL");
}

TEST(Instalacion, LosFallosContestanFalso) {
    {
        SCOPED_TRACE("un fichero INI que no se puede escribir");
        Programa p;
        p.guion.tipos = {true};
        p.guion.rutas = {(p.Raiz() / "Compartida").string()};
        dpx::test::Boxes()->Clear();
        hq::ClsConfInstalacion i = Preparada(p);
        fs::create_directories(p.programa / "NO_ES_UN_FICHERO.INI");
        i.strFicheroIni(p.Ruta("NO_ES_UN_FICHERO.INI"));
        EXPECT_FALSE(i.booCompletarInstalacion());
        ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
        EXPECT_EQ(dpx::test::Boxes()->Last().title, "Completar Instalacion");
    }
    {
        SCOPED_TRACE("sin diálogos");
        Programa p;
        hq::Ventanas::Establecer({});
        dpx::test::Boxes()->Clear();
        hq::ClsConfInstalacion i = Preparada(p);
        EXPECT_FALSE(i.booCompletarInstalacion());
        ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
        EXPECT_EQ(dpx::test::Boxes()->Last().title, "Completar Instalacion");
        EXPECT_EQ(p.Instalacion("TipoInstalacion"), "-");
    }
}

TEST(Instalacion, ComprobacionDeLaCarpetaDeRed) {
    dpx::test::TempDir dir;
    dpx::test::WriteBytes(dir.path() / "fichero", "x");
    struct Caso {
        std::string texto;
        hq::ResultadoCarpetaRed resultado;
        std::string ruta;
        std::string caja;  // "[title] prompt", empty for none
    } casos[] = {
        {"", hq::ResultadoCarpetaRed::Vacia, "", "[] Debe especificar la ruta."},
        {"   ", hq::ResultadoCarpetaRed::Vacia, "", "[] Debe especificar la ruta."},
        {"  " + dir.file("Nueva/Sub Carpeta") + "/ ", hq::ResultadoCarpetaRed::Aceptada,
         dir.file("Nueva/Sub Carpeta"), ""},
        {dir.file("Nueva") + "\\", hq::ResultadoCarpetaRed::Aceptada, dir.file("Nueva"), ""},
        {dir.file("fichero/dentro"), hq::ResultadoCarpetaRed::NoCreada, "",
         "[Buscar Base de Datos] No se ha podido crear la carpeta " + dir.file("fichero/dentro")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        dpx::test::Boxes()->Clear();
        std::string ruta;
        EXPECT_EQ(hq::ComprobarCarpetaRed(c.texto, ruta), c.resultado);
        EXPECT_EQ(ruta, c.ruta);
        const auto cajas = dpx::test::Boxes()->Boxes();
        EXPECT_EQ(cajas.empty() ? std::string() : "[" + cajas[0].title + "] " + cajas[0].prompt, c.caja);
        if (c.resultado == hq::ResultadoCarpetaRed::Aceptada) {
            EXPECT_TRUE(fs::is_directory(c.ruta));
        }
    }
}

}  // namespace
