// The restore: the open dialog, the key and the structure of the archive,
// the preview of the stored database, its replacement of the database with
// the replaced file kept in "_bak", and every refusal, which leaves the
// working folder, its parent and the temporary folder as they were.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "Fixturas.h"
#include "ProcesoHijo.h"
#include "file_size_limit.h"
#include "Trabajo.h"
#include "db/db.h"
#include "gescs/clsGestorCopiaSeguridad.h"
#include "rt/error.h"

namespace {

namespace fs = std::filesystem;
using namespace gescstest;

const std::vector<Declarante> kGuardados = {{"12345678Z", "Muñoz Ibáñez, Íñigo", 2},
                                            {"B95000001", "Txokolate Peña SL", 1}};
const std::vector<Declarante> kActuales = {{"99999999R", "Otro Declarante", 4}};

// A database whose declarant query never ends.
std::string BaseSinFin() {
    dpx::test::TempDir dir;
    db::CreateDatabaseFromScript(dir.file("B.MDB"),
                                 "CREATE TABLE [DECLARANTES] ([NIF] TEXT(9) NOT NULL PRIMARY KEY);"
                                 "CREATE VIEW [RESUMEN_DECLARANTES] AS WITH RECURSIVE C(N) AS (SELECT 1 "
                                 "UNION ALL SELECT N + 1 FROM C) "
                                 "SELECT N AS [NIF], 'x' AS [NOMBRE], 0 AS [DECLARACIONES] FROM C;");
    return dpx::test::ReadBytes(dir.file("B.MDB"));
}

// A database whose every page is sound but whose index no longer matches
// its table: one byte of the table's row changed, the index entry not. A
// quick check passes it; the integrity check does not.
std::string BaseConIndiceDesigual() {
    dpx::test::TempDir dir;
    db::CreateDatabaseFromScript(dir.file("B.MDB"),
                                 "CREATE TABLE [DECLARANTES] ([NIF] TEXT(9) NOT NULL PRIMARY KEY);"
                                 "INSERT INTO [DECLARANTES] ([NIF]) VALUES ('12345678Z');");
    std::string bytes = dpx::test::ReadBytes(dir.file("B.MDB"));
    const size_t pagina =
        (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    // The table is the first object made: its page is page 2.
    const size_t fila = bytes.find("12345678Z", pagina);
    EXPECT_LT(fila, 2 * pagina);
    bytes[fila + 8] = 'T';
    return bytes;
}

// A process number that was in use and is no more.
pid_t ProcesoTerminado() {
    const pid_t hijo = ::fork();
    if (hijo == 0) ::_exit(0);
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    return hijo;
}

class Restauracion : public ::testing::Test {
  protected:
    void SetUp() override {
        CrearBaseDeclaraciones(esc_.Trabajo("HQ036W04.MDB"), kGuardados);
        guardada_ = dpx::test::ReadBytes(esc_.Trabajo("HQ036W04.MDB"));
        archivo_ = esc_.Raiz() + "/copia.DPX";
        Salvar(esc_, archivo_);
        volcado_ = Volcado(esc_.Trabajo("HQ036W04.MDB"));
        fs::remove(esc_.Trabajo("HQ036W04.MDB"));
        CrearBaseDeclaraciones(esc_.Trabajo("HQ036W04.MDB"), kActuales);
        actual_ = dpx::test::ReadBytes(esc_.Trabajo("HQ036W04.MDB"));
        dpx::test::Boxes()->Clear();
    }
    // A restore as the main program's restore menu starts it, with further
    // files listed when given.
    bool Restaurar(Guion& guion, bool& cancelado, const std::string& archivo,
                   const std::vector<std::pair<std::string, std::string>>& otros = {}) {
        if (!guion.elegir) guion.elegir = archivo;
        ServiciosGuionados servicios(guion);
        gescs::clsGestorCopiaSeguridad gestor;
        ComoRestaurar(gestor, esc_.Trabajo(), esc_.Raiz());
        for (const auto& [subRuta, nombre] : otros) gestor.booAgregarFichero(subRuta, nombre);
        return gestor.booRestaurar(cancelado);
    }
    bool Restaurar(Guion& guion, bool& cancelado) { return Restaurar(guion, cancelado, archivo_); }

    Escenario esc_;
    std::string archivo_, guardada_, actual_, volcado_;
};

TEST_F(Restauracion, SustituyeLaBaseYGuardaLaSustituida) {
    // A journal left by an interrupted writer of the replaced database never
    // stays beside the restored one, where it would be rolled into it.
    dpx::test::WriteBytes(esc_.Trabajo("HQ036W04.MDB-journal"), std::string(512, '\x7F'));
    Guion guion;
    std::string vistos;
    guion.alMostrarInforme = [&](const InformeMostrado& m) { vistos = Filas(m.strBDE, "SELECT * FROM RESUMEN_DECLARANTES"); };
    bool cancelado = true;
    ASSERT_TRUE(Restaurar(guion, cancelado)) << Cajas();
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << Cajas();

    EXPECT_EQ(guion.idiomaElegir, "C");
    EXPECT_EQ(guion.pathElegir, esc_.Trabajo());
    EXPECT_EQ(guion.extensiones, (std::vector<std::string>{"*.DPX|Copia de seguridad|Segurtasun  kopia"}));
    ASSERT_EQ(guion.informes.size(), 1u);
    const InformeMostrado& informe = guion.informes.front();
    EXPECT_EQ(informe.strRutaCs, archivo_);
    EXPECT_EQ(informe.strBDL, esc_.Raiz() + "/HQ036R04.MDB");
    EXPECT_EQ(informe.strConfiguracion, esc_.Raiz() + "/HQ03604.INI");
    EXPECT_EQ(informe.strIdioma, "C");
    EXPECT_EQ(informe.consultas, (std::vector<std::string>{"RESUMEN_DECLARANTES"}));
    // The preview showed the archived declarants, not the current ones.
    EXPECT_EQ(vistos, "12345678Z|Muñoz Ibáñez, Íñigo|2|\nB95000001|Txokolate Peña SL|1|\n");
    EXPECT_EQ(guion.punteros,
              (std::vector<int32_t>{gescs::vbHourglass, gescs::vbDefault, gescs::vbHourglass, gescs::vbDefault}));

    EXPECT_EQ(dpx::test::ReadBytes(esc_.Trabajo("HQ036W04.MDB")), guardada_);
    EXPECT_EQ(Volcado(esc_.Trabajo("HQ036W04.MDB")), volcado_);
    EXPECT_EQ(dpx::test::ReadBytes(esc_.Trabajo("_bak/HQ036W041.BAK")), actual_);
    auto trabajo = Instantanea(esc_.Trabajo());
    EXPECT_EQ(trabajo.count("HQ036W04.MDB-journal"), 0u);
    trabajo.erase("_bak/HQ036W041.BAK-journal");
    EXPECT_EQ(trabajo.size(), 3u) << Cambios({}, trabajo);  // the database, _bak/ and the copy
    EXPECT_TRUE(Instantanea(esc_.Temporal()).empty());
}

TEST_F(Restauracion, LaCopiaDeSeguridadTomaElPrimerNumeroLibre) {
    const struct {
        std::vector<std::string> ocupados;
        const char* copia;
    } casos[] = {
        {{}, "HQ036W041.BAK"},
        {{"HQ036W041.BAK", "HQ036W043.BAK"}, "HQ036W042.BAK"},
        {{"HQ036W041.BAK/"}, "HQ036W042.BAK"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.copia);
        fs::remove_all(esc_.Trabajo("_bak"));
        fs::create_directory(esc_.Trabajo("_bak"));
        for (const std::string& ocupado : c.ocupados) {
            if (ocupado.back() == '/')
                fs::create_directory(esc_.Trabajo("_bak/" + ocupado));
            else
                dpx::test::WriteBytes(esc_.Trabajo("_bak/" + ocupado), "ocupado");
        }
        const std::string antes = dpx::test::ReadBytes(esc_.Trabajo("HQ036W04.MDB"));
        Guion guion;
        bool cancelado = true;
        ASSERT_TRUE(Restaurar(guion, cancelado)) << Cajas();
        EXPECT_EQ(dpx::test::ReadBytes(esc_.Trabajo("_bak/" + std::string(c.copia))), antes);
        EXPECT_EQ(Instantanea(esc_.Trabajo("_bak")).size(), c.ocupados.size() + 1);
    }
}

TEST_F(Restauracion, SinBaseAnteriorNoHayCopiaDeSeguridad) {
    fs::remove(esc_.Trabajo("HQ036W04.MDB"));
    Guion guion;
    bool cancelado = true;
    ASSERT_TRUE(Restaurar(guion, cancelado)) << Cajas();
    EXPECT_EQ(dpx::test::ReadBytes(esc_.Trabajo("HQ036W04.MDB")), guardada_);
    EXPECT_FALSE(fs::exists(esc_.Trabajo("_bak")));
}

// A stored database without the declarant query, or a caller that names no
// query, restores without a preview.
TEST_F(Restauracion, SinConsultaNoHayVistaPrevia) {
    const std::string sinConsulta = esc_.Raiz() + "/sin_consulta.DPX";
    {
        dpx::test::TempDir otra;
        db::CreateDatabaseFromScript(otra.file("B.MDB"), "CREATE TABLE DECLARANTES (NIF TEXT(9))");
        dpx::test::WriteBytes(sinConsulta,
                              ArchivoDe({{"", "HQ036W04.MDB", dpx::test::ReadBytes(otra.file("B.MDB"))}}));
    }
    Guion guion;
    bool cancelado = true;
    ASSERT_TRUE(Restaurar(guion, cancelado, sinConsulta)) << Cajas();
    EXPECT_FALSE(cancelado);
    EXPECT_TRUE(guion.informes.empty());
    EXPECT_EQ(Volcado(esc_.Trabajo("HQ036W04.MDB")), "[DECLARANTES]\n");

    Guion otro;
    otro.elegir = archivo_;
    ServiciosGuionados servicios(otro);
    gescs::clsGestorCopiaSeguridad gestor;
    gestor.strRuta = esc_.Trabajo();
    gestor.booAgregarFichero("", "HQ036W04.MDB");
    ASSERT_TRUE(gestor.booRestaurar(cancelado)) << Cajas();
    EXPECT_TRUE(otro.informes.empty());
    EXPECT_EQ(dpx::test::ReadBytes(esc_.Trabajo("HQ036W04.MDB")), guardada_);
}

TEST_F(Restauracion, UnaClaveQueSoloDifiereEnMayusculasSeAcepta) {
    const std::string otra = esc_.Raiz() + "/minusculas.DPX";
    dpx::test::WriteBytes(otra, ArchivoDe({{"", "HQ036W04.MDB", guardada_}}, "hba_452_718_2004"));
    Guion guion;
    bool cancelado = true;
    ASSERT_TRUE(Restaurar(guion, cancelado, otra)) << Cajas();
    EXPECT_EQ(dpx::test::ReadBytes(esc_.Trabajo("HQ036W04.MDB")), guardada_);
}

TEST_F(Restauracion, CancelarElDialogoNoLeeNada) {
    Guion guion;
    guion.elegir.reset();
    ServiciosGuionados servicios(guion);
    gescs::clsGestorCopiaSeguridad gestor;
    gestor.strRuta = esc_.Trabajo();
    const auto antes = esc_.Todo();
    bool cancelado = false;
    EXPECT_TRUE(gestor.booRestaurar(cancelado));
    EXPECT_TRUE(cancelado);
    EXPECT_EQ(Cambios(antes, esc_.Todo()), "");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

// Every refusal: its answer, its message, and the working folder, its
// parent and the temporary folder byte for byte as before.
TEST_F(Restauracion, RechazosQueNoCambianNada) {
    const std::string danada = "El fichero elegido no es una copia de seguridad o está dañado.";
    const std::string nombres =
        "La copia de seguridad contiene nombres de fichero que no se pueden restaurar en la carpeta de trabajo.";
    const std::string copia = dpx::test::ReadBytes(archivo_);
    std::string girada = copia;
    girada[185 + (copia.size() - 185) / 2] ^= 0x01;
    // An older archive (without CRC) of a database with a damaged page.
    std::string danadaBase = guardada_;
    for (size_t i = 4096 + 8; i < 4096 + 200; ++i) danadaBase[i] = '\xA5';
    std::string dosEntradas = copia;
    dosEntradas.replace(112, 6, "2     ");
    const std::string noValida =
        "El fichero guardado en la copia de seguridad no es una base de datos válida.";
    // A folder beside the working folder, where links planted in it lead.
    const std::string fuera = esc_.Raiz() + "/fuera";
    fs::create_directory(fuera);
    dpx::test::WriteBytes(fuera + "/ajeno.txt", "ajeno");
    const auto enlace = [&](const std::string& p_strNombre) {
        return [&, p_strNombre] { fs::create_directory_symlink(fuera, esc_.Trabajo(p_strNombre)); };
    };
    const struct {
        const char* caso;
        std::string archivo;
        bool aceptar;
        bool resultado;
        std::string titulo;
        std::string mensaje;
        std::function<void()> preparar = {};
        // Files the caller lists besides the database: a name the safety
        // checks refuse although the caller lists it.
        std::vector<std::pair<std::string, std::string>> listados = {};
    } casos[] = {
        {"preview cancelled", copia, false, true, "", ""},
        {"truncated archive", copia.substr(0, copia.size() - 100), true, false,
         "Restaurar copia de seguridad", danada},
        {"wrong key", ArchivoDe({{"", "HQ036W04.MDB", guardada_}}, "HBA_452_718_2003"), true, false,
         "Restaurar copia de seguridad",
         "La clave no coincide con la de ésta copia de seguridad (HBA_452_718_2004)"},
        {"name with ..",
         ArchivoDe({{"", "..\\HQ036W04.MDB", guardada_}}),
         true,
         false,
         "Restaurar copia de seguridad",
         nombres,
         {},
         {{"", "..\\HQ036W04.MDB"}}},
        {"sub-folder with ..",
         ArchivoDe({{"..\\..\\x", "HQ036W04.MDB", guardada_}}),
         true,
         false,
         "Restaurar copia de seguridad",
         nombres,
         {},
         {{"..\\..\\x", "HQ036W04.MDB"}}},
        {"absolute sub-folder",
         ArchivoDe({{"/tmp", "HQ036W04.MDB", guardada_}}),
         true,
         false,
         "Restaurar copia de seguridad",
         nombres,
         {},
         {{"/tmp", "HQ036W04.MDB"}}},
        {"sub-folder from the root",
         ArchivoDe({{"\\x", "HQ036W04.MDB", guardada_}}),
         true,
         false,
         "Restaurar copia de seguridad",
         nombres,
         {},
         {{"\\x", "HQ036W04.MDB"}}},
        {"drive",
         ArchivoDe({{"C:\\x", "HQ036W04.MDB", guardada_}}),
         true,
         false,
         "Restaurar copia de seguridad",
         nombres,
         {},
         {{"C:\\x", "HQ036W04.MDB"}}},
        {"drive in the name",
         ArchivoDe({{"", "C:HQ036W04.MDB", guardada_}}),
         true,
         false,
         "Restaurar copia de seguridad",
         nombres,
         {},
         {{"", "C:HQ036W04.MDB"}}},
        {"a name with the work files' mark",
         ArchivoDe({{"", "W.~dpx1_1", guardada_}}),
         true,
         false,
         "Restaurar copia de seguridad",
         nombres,
         {},
         {{"", "W.~dpx1_1"}}},
        {"text under the database's name",
         ArchivoDe({{"", "HQ036W04.MDB", "Esto no es una base de datos\r\n"}}), true, false,
         "Restaurar copia de seguridad",
         "El fichero guardado en la copia de seguridad no es una base de datos válida."},
        {"one flipped byte", girada, true, false, "Restaurar copia de seguridad", danada},
        {"a damaged database in an older archive", ArchivoDe({{"", "HQ036W04.MDB", danadaBase}}), true, false,
         "Restaurar copia de seguridad",
         "El fichero guardado en la copia de seguridad no es una base de datos válida."},
        {"count larger than the entries", dosEntradas, true, false, "Restaurar copia de seguridad", danada},
        {"no archive", "Esto no es una copia de seguridad.\r\n", true, false, "Restaurar copia de seguridad",
         danada},
        {"a declarant query without end", ArchivoDe({{"", "HQ036W04.MDB", BaseSinFin()}}), true, false,
         "Restaurar copia de seguridad", danada},
        {"an index that disagrees with its table, older archive",
         ArchivoDe({{"", "HQ036W04.MDB", BaseConIndiceDesigual()}}), true, false,
         "Restaurar copia de seguridad", noValida},
        {"an index that disagrees with its table, archive with CRC",
         ArchivoDe({{"", "HQ036W04.MDB", BaseConIndiceDesigual()}}, kClave, true), true, false,
         "Restaurar copia de seguridad", noValida},
        {"a sub-folder that links outside",
         ArchivoDe({{"enlace", "HQ036W04.MDB", guardada_}}),
         true,
         false,
         "Restaurar copia de seguridad",
         nombres,
         enlace("enlace"),
         {{"enlace", "HQ036W04.MDB"}}},
        {"a safety copy folder that links outside", copia, true, false, "Restaurar copia de seguridad",
         nombres, enlace("_bak")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dpx::test::Boxes()->Clear();
        const std::string archivo = esc_.Raiz() + "/caso.DPX";
        dpx::test::WriteBytes(archivo, c.archivo);
        if (c.preparar) c.preparar();
        const auto antes = esc_.Todo();
        Guion guion;
        guion.aceptarInforme = c.aceptar;
        bool cancelado = false;
        EXPECT_EQ(Restaurar(guion, cancelado, archivo, c.listados), c.resultado);
        EXPECT_EQ(cancelado, c.resultado);
        if (!c.resultado) {
            EXPECT_TRUE(guion.informes.empty());
        }
        if (c.mensaje.empty()) {
            EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << Cajas();
        } else {
            ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
            EXPECT_EQ(dpx::test::Boxes()->Last().title, c.titulo);
            EXPECT_EQ(dpx::test::Boxes()->Last().prompt, c.mensaje);
        }
        EXPECT_EQ(Cambios(antes, esc_.Todo()), "");
        for (const char* nombre : {"enlace", "_bak"})
            if (fs::is_symlink(esc_.Trabajo(nombre))) fs::remove(esc_.Trabajo(nombre));
    }
}

// A stored file that expands far past the size its entry states is refused
// once the expansion passes that size: under a file size limit of 4 MB, an
// entry of 50 MB claiming 163,840 bytes is refused as a damaged archive, not
// as a write that failed at the limit.
TEST_F(Restauracion, LaExpansionSeDetieneEnElTamanoDeclarado) {
    std::string bomba = ArchivoDe({{"", "HQ036W04.MDB", std::string(50'000'000, '\0')}});
    bomba.replace(120 + 54, 9, "163840   ");
    const std::string archivo = esc_.Raiz() + "/bomba.DPX";
    dpx::test::WriteBytes(archivo, bomba);
    const auto antes = esc_.Todo();
    Guion guion;
    bool cancelado = true;
    bool restaurada = true;
    {
        dpx::test::FileSizeLimit limite(4 << 20);
        ASSERT_TRUE(limite.ok());
        restaurada = Restaurar(guion, cancelado, archivo);
    }
    EXPECT_FALSE(restaurada);
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
    EXPECT_EQ(dpx::test::Boxes()->Last().prompt,
              "El fichero elegido no es una copia de seguridad o está dañado.");
    EXPECT_EQ(Cambios(antes, esc_.Todo()), "");
}

// Without a query collection the preview cannot be offered: the failure in
// its box, and the archive counts as refused.
TEST_F(Restauracion, SinColeccionDeConsultasEsUnRechazo) {
    Guion guion;
    guion.elegir = archivo_;
    ServiciosGuionados servicios(guion);
    gescs::clsGestorCopiaSeguridad gestor;
    ComoRestaurar(gestor, esc_.Trabajo(), esc_.Raiz());
    gestor.colConsultas = nullptr;
    const auto antes = esc_.Todo();
    bool cancelado = false;
    EXPECT_TRUE(gestor.booRestaurar(cancelado));
    EXPECT_TRUE(cancelado);
    EXPECT_TRUE(guion.informes.empty());
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Aceptar Contenido");
    EXPECT_EQ(dpx::test::Boxes()->Last().prompt, rt::ErrorDescription(rt::err::ObjectNotSet));
    EXPECT_EQ(Cambios(antes, esc_.Todo()), "");
}

// A link planted in "_bak" under the name the safety copy would take is
// never followed: that number counts as taken.
TEST_F(Restauracion, UnEnlaceEnLaCarpetaDeCopiasNoSeSigue) {
    fs::create_directory(esc_.Trabajo("_bak"));
    const std::string destinoAjeno = esc_.Raiz() + "/robado";
    fs::create_symlink(destinoAjeno, esc_.Trabajo("_bak/HQ036W041.BAK"));
    Guion guion;
    bool cancelado = true;
    ASSERT_TRUE(Restaurar(guion, cancelado)) << Cajas();
    EXPECT_FALSE(fs::exists(fs::symlink_status(destinoAjeno)));
    EXPECT_TRUE(fs::is_symlink(esc_.Trabajo("_bak/HQ036W041.BAK")));
    EXPECT_EQ(dpx::test::ReadBytes(esc_.Trabajo("_bak/HQ036W042.BAK")), actual_);
    EXPECT_EQ(dpx::test::ReadBytes(esc_.Trabajo("HQ036W04.MDB")), guardada_);
}

// What a killed save or restore left goes at the start of the next one:
// intermediate files beside the database and beside the archive, and work
// folders in the temporary folder, of processes of this computer that have
// ended. A running process's, and another computer's, stay.
TEST_F(Restauracion, LosRestosDeProcesosTerminadosSeQuitan) {
    const std::string muerto = std::to_string(ProcesoTerminado());
    const std::string vivo = std::to_string(::getppid());
    const std::string equipo = gescs::detail::strEtiquetaEquipo();
    const std::vector<std::string> quitados = {
        esc_.Trabajo("HQ036W04.~DPX" + muerto + "_0"),
        esc_.Trabajo("HQ036W04.~DPX" + muerto + "_1_" + equipo),
        esc_.Temporal() + "/DPX" + muerto + "_" + equipo + "_a1b2c3/",
    };
    const std::vector<std::string> quedan = {
        esc_.Trabajo("HQ036W04.~DPX" + vivo + "_2_" + equipo),
        esc_.Trabajo("HQ036W04.~DPX" + muerto + "_3_0000ABCD"),
        esc_.Trabajo("notas.~DPX.txt"),
        esc_.Temporal() + "/DPX" + vivo + "_" + equipo + "_d4e5f6/",
        esc_.Temporal() + "/DPX" + muerto + "_0000ABCD_g7h8i9/",
    };
    const auto plantar = [](const std::vector<std::string>& p_Rutas) {
        for (const std::string& ruta : p_Rutas) {
            if (ruta.back() == '/') {
                fs::create_directory(ruta);
                dpx::test::WriteBytes(ruta + "DPX1.TMP", "copia");
            } else {
                dpx::test::WriteBytes(ruta, "copia");
            }
        }
    };
    plantar(quitados);
    plantar(quedan);
    Guion guion;
    bool cancelado = true;
    ASSERT_TRUE(Restaurar(guion, cancelado)) << Cajas();
    for (const std::string& ruta : quitados) EXPECT_FALSE(fs::exists(ruta)) << ruta;
    for (const std::string& ruta : quedan) EXPECT_TRUE(fs::exists(ruta)) << ruta;

    // A save also clears the folder of the archive.
    const std::string archivo = esc_.Raiz() + "/nueva.DPX";
    const std::string junto = esc_.Raiz() + "/nueva.~DPX" + muerto + "_4_" + equipo;
    const std::string juntoVivo = esc_.Raiz() + "/nueva.~DPX" + vivo + "_5_" + equipo;
    dpx::test::WriteBytes(junto, "copia");
    dpx::test::WriteBytes(juntoVivo, "copia");
    Salvar(esc_, archivo);
    EXPECT_FALSE(fs::exists(junto));
    EXPECT_TRUE(fs::exists(juntoVivo));

    // A target in a sub-folder has its intermediate files there.
    fs::create_directory(esc_.Trabajo("SUB"));
    const std::string enSub = esc_.Trabajo("SUB/HQ036W04.~DPX" + muerto + "_6_" + equipo);
    const std::string enSubVivo = esc_.Trabajo("SUB/HQ036W04.~DPX" + vivo + "_7_" + equipo);
    dpx::test::WriteBytes(enSub, "copia");
    dpx::test::WriteBytes(enSubVivo, "copia");
    const std::string deSub = esc_.Raiz() + "/sub.DPX";
    dpx::test::WriteBytes(deSub, ArchivoDe({{"SUB", "HQ036W04.MDB", guardada_}}));
    Guion otroGuion;
    Restaurar(otroGuion, cancelado, deSub, {{"SUB", "HQ036W04.MDB"}});
    EXPECT_FALSE(fs::exists(enSub)) << Cajas();
    EXPECT_TRUE(fs::exists(enSubVivo));
}

TEST_F(Restauracion, UnaBaseAbiertaPorOtroProcesoNoSeSustituye) {
    ProcesoHijo otro({GESCS_PROCESO_COPIA, "retener", esc_.Trabajo("HQ036W04.MDB")});
    ASSERT_EQ(otro.Linea(), "OPEN");
    const auto antes = esc_.Todo();
    Guion guion;
    bool cancelado = true;
    EXPECT_FALSE(Restaurar(guion, cancelado));
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
    EXPECT_EQ(dpx::test::Boxes()->Last().prompt,
              "La base de datos está abierta en otro programa. Ciérrelo y vuelva a intentarlo.");
    EXPECT_TRUE(guion.informes.empty());
    EXPECT_EQ(Cambios(antes, esc_.Todo()), "");
}

TEST(CopiaSeguridad, ElPrimerNumeroLibreONinguno) {
    dpx::test::TempDir dir;
    fs::create_directory(dir.path() / "_bak");
    const std::string destino = dir.str() + "\\HQ036W04.MDB";
    const struct {
        const char* ocupado;
        std::optional<std::string> libre;
    } pasos[] = {
        {nullptr, dir.str() + "\\_bak\\HQ036W041.BAK"},
        {"HQ036W041.BAK", dir.str() + "\\_bak\\HQ036W042.BAK"},
        {"HQ036W043.BAK", dir.str() + "\\_bak\\HQ036W042.BAK"},
        {"HQ036W042.BAK", std::nullopt},
    };
    for (const auto& p : pasos) {
        if (p.ocupado) dpx::test::WriteBytes(dir.path() / "_bak" / p.ocupado, "");
        EXPECT_EQ(gescs::detail::strCopiaSeguridadLibre(destino, 3), p.libre) << (p.ocupado ? p.ocupado : "");
    }
}

}  // namespace
