// The multi-file container: adding, reading the index, extracting, and
// refusing crafted containers.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "apoyo.h"
#include "gfic/CabeceraFicheroMultiple.h"
#include "gfic/clsFicheroMultiple.h"

namespace gfic::prueba {
namespace {

using dpx::test::ReadBytes;
using dpx::test::TempDir;
using dpx::test::WriteBytes;

TEST(Cabecera, ComponerYDescomponer) {
    auto valores = Textos({" 5 ", "A.TXT", " con, coma "});
    EXPECT_EQ(B_FICHEROS_ESPECIALES::strComponerRegistro(valores), "{5},{A.TXT},{con, coma}");
    auto vacia = rt::Collection::New();
    EXPECT_EQ(B_FICHEROS_ESPECIALES::strComponerRegistro(vacia), "");
    auto leidos = Textos({"viejo"});
    ASSERT_TRUE(B_FICHEROS_ESPECIALES::booDescomponerRegistro("x{ 1 }y,{a{b,c}}z,{abierto", leidos));
    EXPECT_EQ(Lista(leidos), (std::vector<std::string>{"1", "a{b,c"}));
}

class Contenedor : public ::testing::Test {
  protected:
    std::string Fichero(const std::string& nombre, const std::string& bytes) {
        const std::string f = dir.file(nombre);
        WriteBytes(f, bytes);
        return f;
    }
    TempDir dir;
    clsFicheroMultiple multiple;
};

TEST_F(Contenedor, AnadirEscribeLaCabeceraYElContenido) {
    const std::string c = dir.file("C.DPX");
    ASSERT_TRUE(multiple.booCrear(c));
    EXPECT_EQ(multiple.lngItemNumero(), 0);
    ASSERT_TRUE(multiple.booAgregarFichero(Fichero("A.TXT", "hola!"), "  Prueba "));
    EXPECT_EQ(ReadBytes(c), "000000022 {5},{A.TXT},{Prueba}\r\nhola!");
    EXPECT_EQ(multiple.lngItemNumero(), 1);
    EXPECT_EQ(multiple.strItemNombre(1), "A.TXT");
    EXPECT_EQ(multiple.strItemDescripcion(1), "Prueba");
    EXPECT_EQ(multiple.lngItemTamaño(1), 5);
    EXPECT_EQ(multiple.lngItemPosicion(1), 33);
    EXPECT_EQ(multiple.strItemNombre(0), "");
    EXPECT_EQ(multiple.strItemNombre(2), "");
    EXPECT_EQ(multiple.lngItemTamaño(9), 0);

    ASSERT_TRUE(multiple.booAgregarFichero(Fichero("Año€.TXT", ""), "con, coma y } cierre"));
    ASSERT_TRUE(multiple.booAgregarFichero(Fichero("CINCO_MIL", std::string(5000, 'a')), ""));
    ASSERT_TRUE(multiple.booAgregarFichero(Fichero("DIEZ_MIL", std::string(10000, 'b') + "c"), "último"));
    clsFicheroMultiple otro;
    ASSERT_TRUE(otro.booAbrir(c));
    ASSERT_EQ(otro.lngItemNumero(), 4);
    EXPECT_EQ(otro.strItemNombre(2), "Año€.TXT");
    EXPECT_EQ(otro.strItemDescripcion(2), "con, coma y");
    EXPECT_EQ(otro.lngItemTamaño(2), 0);
    EXPECT_EQ(otro.lngItemTamaño(4), 10001);
    EXPECT_NE(ReadBytes(c).find("{A\xF1o\x80.TXT}"), std::string::npos);
    EXPECT_TRUE(Textos().empty());
}

TEST_F(Contenedor, ExtraerUnoOTodos) {
    const std::string c = dir.file("C.DPX");
    ASSERT_TRUE(multiple.booCrear(c));
    ASSERT_TRUE(multiple.booAgregarFichero(Fichero("A.TXT", "uno"), ""));
    ASSERT_TRUE(multiple.booAgregarFichero(Fichero("VACIO", ""), ""));
    ASSERT_TRUE(multiple.booAgregarFichero(Fichero("GRANDE", std::string(10000, 'g')), ""));
    std::filesystem::create_directory(dir.path() / "salida");
    const std::string salida = (dir.path() / "salida").string();

    std::string carpeta = salida;
    ASSERT_TRUE(multiple.booExtraerFichero(2, carpeta, "B.DAT"));
    EXPECT_TRUE(rt::FileExists(salida + "/B.DAT"));
    EXPECT_EQ(ReadBytes(salida + "/B.DAT"), "");
    ASSERT_TRUE(multiple.booExtraerFichero(3, carpeta, ""));
    EXPECT_EQ(ReadBytes(salida + "/GRANDE"), std::string(10000, 'g'));

    std::filesystem::remove(dir.path() / "A.TXT");
    std::string vacia;
    ASSERT_TRUE(multiple.booExtraerFichero(0, vacia, "IGNORADO"));
    EXPECT_EQ(vacia, dir.str() + "/");
    EXPECT_EQ(ReadBytes(dir.file("A.TXT")), "uno");
    EXPECT_FALSE(rt::FileExists(dir.file("IGNORADO")));
}

TEST_F(Contenedor, UnaEntradaQueNoExisteNoVaciaElFicheroDestino) {
    const std::string c = dir.file("C.DPX");
    ASSERT_TRUE(multiple.booCrear(c));
    ASSERT_TRUE(multiple.booAgregarFichero(Fichero("A.TXT", "uno"), ""));
    const std::string destino = Fichero("VALIOSO.TXT", "no me borres");
    std::string carpeta = dir.str();
    EXPECT_FALSE(multiple.booExtraerFichero(5, carpeta, "VALIOSO.TXT"));
    EXPECT_FALSE(multiple.booExtraerFichero(-1, carpeta, "VALIOSO.TXT"));
    EXPECT_EQ(ReadBytes(destino), "no me borres");
    EXPECT_EQ(Titulos(), std::vector<std::string>(2, "dpx-test"));
}

TEST_F(Contenedor, NoSeExtraeSobreElPropioContenedor) {
    // Entries whose names resolve to the container itself, whatever the
    // spelling, and a second name of the same file.
    std::filesystem::create_directory(dir.path() / "origen");
    const std::string c = dir.file("C.MUL");
    ASSERT_TRUE(multiple.booCrear(c));
    for (const char* nombre : {"c.mul", "C.MUL", "C.MUL."}) {
        const std::string f = (dir.path() / "origen" / nombre).string();
        WriteBytes(f, std::string("de ") + nombre);
        ASSERT_TRUE(multiple.booAgregarFichero(f, "")) << nombre;
    }
    ASSERT_TRUE(multiple.booAgregarFichero(Fichero("OTRO.TXT", "otro"), ""));
    std::filesystem::create_hard_link(c, dir.path() / "ENLACE.MUL");
    const std::string antes = ReadBytes(c);
    struct Caso {
        const char* caso;
        int32_t entrada;
        const char* nuevoNombre;
    } casos[] = {
        {"todas", 0, ""},
        {"minusculas", 1, ""},
        {"igual", 2, ""},
        {"punto_final", 3, ""},
        {"nuevo_nombre", 4, "c.Mul"},
        {"nuevo_nombre_punto", 4, "C.MUL. "},
        {"enlace", 4, "enlace.mul"},
    };
    for (const auto& k : casos) {
        SinCajas();
        std::string carpeta;
        EXPECT_FALSE(multiple.booExtraerFichero(k.entrada, carpeta, k.nuevoNombre)) << k.caso;
        EXPECT_EQ(Titulos(), std::vector<std::string>{"dpx-test"}) << k.caso;
        EXPECT_EQ(ReadBytes(c), antes) << k.caso;
    }
    // Elsewhere the same entries come out whole.
    std::filesystem::create_directory(dir.path() / "destino");
    std::string carpeta = (dir.path() / "destino").string();
    ASSERT_TRUE(multiple.booExtraerFichero(2, carpeta, ""));
    EXPECT_EQ(ReadBytes(carpeta + "/C.MUL"), "de C.MUL");
    ASSERT_TRUE(multiple.booAbrir(c));
    EXPECT_EQ(multiple.lngItemNumero(), 4);
}

TEST_F(Contenedor, UnAnadidoInterrumpidoDejaLasEntradasAnteriores) {
    const std::string c = dir.file("C.DPX");
    ASSERT_TRUE(multiple.booCrear(c));
    ASSERT_TRUE(multiple.booAgregarFichero(Fichero("A.TXT", "primera"), "a"));
    const std::string antes = ReadBytes(c);
    // A file large enough that the append is still running when the
    // process that makes it is killed.
    const std::string grande = Fichero("GRANDE.BIN", std::string(16 << 20, 'g'));
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        clsFicheroMultiple otro;
        const bool ok = otro.booAbrir(c) && otro.booAgregarFichero(grande, "grande");
        ::_exit(ok ? 0 : 1);
    }
    // Kill it once the append has begun writing.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool empezado = false;
    while (!empezado && std::chrono::steady_clock::now() < limite) {
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            const std::string nombre = e.path().filename().string();
            if (nombre != "C.DPX" && nombre.rfind("C.DPX", 0) == 0 && e.file_size() > antes.size())
                empezado = true;
        }
        if (ReadBytes(c).size() > antes.size()) empezado = true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ::kill(hijo, SIGKILL);
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    ASSERT_TRUE(empezado);
    ASSERT_TRUE(WIFSIGNALED(estado)) << "the append ended before it could be interrupted";

    clsFicheroMultiple despues;
    ASSERT_TRUE(despues.booAbrir(c));
    ASSERT_EQ(despues.lngItemNumero(), 1);
    std::filesystem::create_directory(dir.path() / "destino");
    std::string carpeta = (dir.path() / "destino").string();
    ASSERT_TRUE(despues.booExtraerFichero(1, carpeta, ""));
    EXPECT_EQ(ReadBytes(carpeta + "/A.TXT"), "primera");
    // The next append goes on from there and leaves nothing beside it.
    ASSERT_TRUE(despues.booAgregarFichero(Fichero("B.TXT", "segunda"), "b"));
    ASSERT_TRUE(despues.booAbrir(c));
    EXPECT_EQ(despues.lngItemNumero(), 2);
    EXPECT_EQ(ReadBytes(c), antes + "000000017 {7},{B.TXT},{b}\r\nsegunda");
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        const std::string nombre = e.path().filename().string();
        EXPECT_TRUE(nombre == "C.DPX" || nombre.rfind("C.DPX", 0) != 0) << nombre;
    }
}

TEST_F(Contenedor, UnAnadidoFallidoDejaElContenedorComoEstaba) {
    const std::string c = dir.file("C.DPX");
    ASSERT_TRUE(multiple.booCrear(c));
    ASSERT_TRUE(multiple.booAgregarFichero(Fichero("A.TXT", "uno"), ""));
    const std::string antes = ReadBytes(c);
    EXPECT_FALSE(multiple.booAgregarFichero(dir.file("NO_EXISTE.TXT"), ""));
    EXPECT_EQ(ReadBytes(c), antes);
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Agregar Archivo: '" + dir.file("NO_EXISTE.TXT") + "'."});
    clsFicheroMultiple cerrado;
    EXPECT_FALSE(cerrado.booAgregarFichero(dir.file("A.TXT"), ""));
}

TEST_F(Contenedor, ContenedoresVaciosYCortos) {
    EXPECT_TRUE(multiple.booAbrir(Fichero("VACIO.DPX", "")));
    EXPECT_EQ(multiple.lngItemNumero(), 0);
    EXPECT_EQ(multiple.strNombre(), dir.file("VACIO.DPX"));
    EXPECT_FALSE(multiple.booAbrir(Fichero("CORTO.DPX", "000000002 ab")));
    EXPECT_EQ(multiple.strNombre(), "");
    EXPECT_TRUE(Textos().empty());
    EXPECT_FALSE(multiple.booAbrir(dir.file("NO_EXISTE.DPX")));
}

// A container written by hand: one entry with this header and content.
std::string Entrada(const std::string& cabecera, const std::string& contenido, int64_t largo = -1) {
    const std::string n = std::to_string(largo >= 0 ? largo : static_cast<int64_t>(cabecera.size() + 2));
    return std::string(9 - n.size(), '0') + n + " " + cabecera + "\r\n" + contenido;
}

TEST_F(Contenedor, UnContenedorManipuladoSeRechazaYNoEscribeFueraDeLaCarpeta) {
    const struct {
        const char* caso;
        std::string bytes;
    } casos[] = {
        {"subir", Entrada("{3},{..\\..\\x},{}", "abc")},
        {"subir_con_barra", Entrada("{3},{../x},{}", "abc")},
        {"absoluto", Entrada("{3},{\\x},{}", "abc")},
        {"absoluto_host", Entrada("{3},{/tmp/x},{}", "abc")},
        {"unidad", Entrada("{3},{C:x},{}", "abc")},
        {"sin_nombre", Entrada("{3},{},{}", "abc")},
        {"negativo", Entrada("{-5},{A.TXT},{}", "abcdef")},
        {"demasiado_grande", Entrada("{9999},{A.TXT},{}", "abcdef")},
        {"tamano_no_numerico", Entrada("{3x},{A.TXT},{}", "abcdef")},
        {"cabecera_demasiado_larga", Entrada("{3},{A.TXT},{}", "abc", 999999)},
        {"cabecera_negativa", "-00000001 {3},{A.TXT},{}\r\nabc"},
        {"cabecera_sin_fin", Entrada("{3},{A.TXT},{}", "abc", 10)},
        {"segunda_entrada_mala", Entrada("{1},{A.TXT},{}", "a") + Entrada("{1},{..\\y},{}", "b")},
    };
    std::filesystem::create_directories(dir.path() / "a" / "b" / "destino");
    const std::string destino = (dir.path() / "a" / "b" / "destino").string();
    for (const auto& c : casos) {
        SinCajas();
        const std::string f = destino + "/" + c.caso + ".DPX";
        WriteBytes(f, c.bytes);
        EXPECT_FALSE(multiple.booAbrir(f)) << c.caso;
        EXPECT_EQ(multiple.lngItemNumero(), 0) << c.caso;
        EXPECT_EQ(Titulos(), std::vector<std::string>{"Cargar"}) << c.caso;
        std::string carpeta = destino;
        multiple.booExtraerFichero(0, carpeta, "");
        EXPECT_FALSE(multiple.booExtraerFichero(1, carpeta, "")) << c.caso;
    }
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path())) {
        if (e.is_regular_file()) {
            EXPECT_EQ(e.path().extension(), ".DPX") << e.path();
        }
    }
}

TEST_F(Contenedor, UnNombreConCarpetaGuardaSoloElNombre) {
    std::filesystem::create_directory(dir.path() / "destino");
    const std::string f = Fichero("C.DPX", Entrada("{3},{sub\\carpeta\\a.txt},{}", "abc"));
    ASSERT_TRUE(multiple.booAbrir(f));
    EXPECT_EQ(multiple.strItemNombre(1), "a.txt");
    std::string carpeta = (dir.path() / "destino").string();
    ASSERT_TRUE(multiple.booExtraerFichero(1, carpeta, ""));
    EXPECT_EQ(ReadBytes(carpeta + "/a.txt"), "abc");
}

}  // namespace
}  // namespace gfic::prueba
