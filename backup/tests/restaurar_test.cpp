// The restore: the open dialog, the key and the structure of the archive,
// the preview of the stored database, its replacement of the database with
// the replaced file kept in "_bak", and every refusal, which leaves the
// working folder, its parent and the temporary folder as they were.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "Colocacion.h"
#include "DiscoQueNoConfirma.h"
#include "Fixturas.h"
#include "ProcesoHijo.h"
#include "Trabajo.h"
#include "db/db.h"
#include "file_size_limit.h"
#include "gescs/clsGestorCopiaSeguridad.h"
#include "rt/error.h"
#include "rt/strings.h"

namespace {

namespace fs = std::filesystem;
using namespace gescstest;

const std::vector<Declarante> kGuardados = {{"12345678Z", "Muñoz Ibáñez, Íñigo", 2},
                                            {"B95000001", "Txokolate Peña SL", 1}};
const std::vector<Declarante> kActuales = {{"99999999R", "Otro Declarante", 4}};

// A declarations database of the installation's schema holding the saved
// declarants, changed by the statements given (one a string).
std::string BaseCambiada(const std::vector<std::string>& p_Cambios) {
    dpx::test::TempDir dir;
    CrearBaseDeclaraciones(dir.file("B.MDB"), kGuardados);
    db::DatabasePtr base = db::OpenDatabase(dir.file("B.MDB"));
    for (const std::string& cambio : p_Cambios) base->Execute(cambio, db::dbFailOnError);
    base->Close();
    return dpx::test::ReadBytes(dir.file("B.MDB"));
}

// The saved declarants' database rewritten with pages of 65,536 bytes (its
// header writes the size as 1).
std::string BaseDePaginasGrandes() {
    dpx::test::TempDir dir;
    CrearBaseDeclaraciones(dir.file("B.MDB"), kGuardados);
    sqlite3* base = nullptr;
    EXPECT_EQ(sqlite3_open(dir.file("B.MDB").c_str(), &base), SQLITE_OK);
    const auto comparar = [](void*, int la, const void* a, int lb, const void* b) {
        return db::CompareText(std::string_view(static_cast<const char*>(a), static_cast<size_t>(la)),
                               std::string_view(static_cast<const char*>(b), static_cast<size_t>(lb)));
    };
    sqlite3_create_collation(base, db::kTextCollation, SQLITE_UTF8, nullptr, comparar);
    EXPECT_EQ(sqlite3_exec(base, "PRAGMA page_size = 65536; VACUUM;", nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(base);
    sqlite3_close(base);
    return dpx::test::ReadBytes(dir.file("B.MDB"));
}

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

// A database of the installation's schema whose every page is sound but
// where a table and its index no longer agree: one byte of a declarant's NIF
// changed in one of them, not in the other. A quick check passes it; the
// integrity check does not.
std::string BaseConIndiceDesigual() {
    dpx::test::TempDir dir;
    CrearBaseDeclaraciones(dir.file("B.MDB"), {{"12345678Z", "Muñoz Ibáñez, Íñigo", 0}});
    std::string bytes = dpx::test::ReadBytes(dir.file("B.MDB"));
    const size_t fila = bytes.find("12345678Z");
    EXPECT_NE(fila, std::string::npos);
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
        for (const auto& [subRuta, nombre] : listados_) gestor.booAgregarFichero(subRuta, nombre);
        return gestor.booRestaurar(cancelado);
    }
    bool Restaurar(Guion& guion, bool& cancelado) { return Restaurar(guion, cancelado, archivo_); }
    // The box shown last, "[title] prompt".
    static std::string UltimaCaja() {
        if (dpx::test::Boxes()->Count() == 0) return "";
        return "[" + dpx::test::Boxes()->Last().title + "] " + dpx::test::Boxes()->Last().prompt;
    }
    // A new case over the same working folder: no box shown yet, the
    // working database as it was, no safety copy, and the archive `contenido`
    // written; its path.
    std::string NuevoCaso(const std::string& contenido) {
        dpx::test::Boxes()->Clear();
        dpx::test::WriteBytes(esc_.Trabajo("HQ036W04.MDB"), actual_);
        fs::remove_all(esc_.Trabajo("_bak"));
        const std::string archivo = esc_.Raiz() + "/caso.DPX";
        dpx::test::WriteBytes(archivo, contenido);
        return archivo;
    }
    // The archive was refused as damaged: its box, no preview, and nothing
    // changed since `antes`.
    void RechazadaComoDanada(const Guion& guion, const std::map<std::string, std::string>& antes) {
        EXPECT_EQ(UltimaCaja(),
                  "[Restaurar copia de seguridad] El fichero elegido no es una copia de seguridad o está dañado.");
        EXPECT_TRUE(guion.informes.empty());
        EXPECT_EQ(Cambios(antes, esc_.Todo()), "");
    }
    // The archive was restored without a box into `base`.
    void RestauradaComo(const std::string& base) {
        EXPECT_EQ(UltimaCaja(), "");
        EXPECT_EQ(dpx::test::ReadBytes(esc_.Trabajo("HQ036W04.MDB")), base);
    }

    Escenario esc_;
    std::string archivo_, guardada_, actual_, volcado_;
    // Files the manager lists besides the declarations database.
    std::vector<std::pair<std::string, std::string>> listados_;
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

// A caller that names no query restores without a preview.
TEST_F(Restauracion, SinConsultaNoHayVistaPrevia) {
    Guion guion;
    guion.elegir = archivo_;
    ServiciosGuionados servicios(guion);
    gescs::clsGestorCopiaSeguridad gestor;
    gestor.strRuta = esc_.Trabajo();
    gestor.booAgregarFichero("", "HQ036W04.MDB");
    bool cancelado = true;
    ASSERT_TRUE(gestor.booRestaurar(cancelado)) << Cajas();
    EXPECT_FALSE(cancelado);
    EXPECT_TRUE(guion.informes.empty());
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
    // An older archive (without CRC) of a database with a damaged page: the
    // cell pointers of the page that holds a declarant's name.
    std::string danadaBase = guardada_;
    const size_t paginaNombre = danadaBase.find("Txokolate") / 4096 * 4096;
    for (size_t i = paginaNombre + 8; i < paginaNombre + 200; ++i) danadaBase[i] = '\xA5';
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
        {"an archive of no files", ArchivoDe({}), true, false, "Restaurar copia de seguridad", danada},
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
        // A schema other than the installation's is refused before any
        // statement reads a row of it.
        {"a trigger that deletes the other declarants",
         ArchivoDe({{"", "HQ036W04.MDB",
                     BaseCambiada({"CREATE TRIGGER [BORRAR] AFTER INSERT ON [CABECERA] BEGIN DELETE FROM "
                                   "[DECLARANTES] WHERE [NIF] <> NEW.[NIF]; END"})}}),
         true, false, "Restaurar copia de seguridad", danada},
        {"a declarant list that never ends",
         ArchivoDe(
             {{"", "HQ036W04.MDB",
               BaseCambiada({"DROP VIEW [LISTA_DECLARANTES]",
                             "CREATE VIEW [LISTA_DECLARANTES] AS WITH RECURSIVE C(N) AS (SELECT 1 UNION "
                             "ALL SELECT N + 1 FROM C) SELECT N AS [NIF], N AS [NIF_PAN], 'x' AS [NOMBRE] "
                             "FROM C"})}}),
         true, false, "Restaurar copia de seguridad", danada},
        {"a table with a CHECK",
         ArchivoDe(
             {{"", "HQ036W04.MDB",
               BaseCambiada({"CREATE TABLE [LENTA] ([A] TEXT(9) CHECK (length(hex(zeroblob(1000000))) > 0))",
                             "INSERT INTO [LENTA] ([A]) VALUES ('x')"})}}),
         true, false, "Restaurar copia de seguridad", danada},
        {"an index of its own",
         ArchivoDe({{"", "HQ036W04.MDB", BaseCambiada({"CREATE INDEX [I] ON [PERSONAS] ([NOM])"})}}), true,
         false, "Restaurar copia de seguridad", danada},
        {"the planner's statistics", ArchivoDe({{"", "HQ036W04.MDB", BaseCambiada({"ANALYZE"})}}), true,
         false, "Restaurar copia de seguridad", danada},
        {"a text of a view changed",
         ArchivoDe({{"", "HQ036W04.MDB",
                     BaseCambiada({"DROP VIEW [LISTA_DECLARANTES]",
                                   "CREATE VIEW [LISTA_DECLARANTES] AS SELECT D.[NIF] AS [NIF], CASE WHEN "
                                   "substr(D.[NIF], 1, 5) = 'solic' THEN '' ELSE D.[NIF] END AS [NIF_PAN], "
                                   "P.[NOM] AS [NOMBRE] FROM [DECLARANTES] AS D LEFT JOIN [PERSONAS] AS P ON "
                                   "P.[NIF] = D.[NIF] ORDER BY P.[NOM], D.[NIF]"})}}),
         true, false, "Restaurar copia de seguridad", danada},
        {"no declarant query",
         ArchivoDe({{"", "HQ036W04.MDB", BaseCambiada({"DROP VIEW [RESUMEN_DECLARANTES]"})}}), true, false,
         "Restaurar copia de seguridad", danada},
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

// A stored database is exactly as long as its header declares (page size
// times page count): one followed by other bytes, or cut short, or whose
// header declares no length the engine trusts, is refused as a damaged
// archive, and its expansion stops once it passes the declared length:
// under a file size limit of 4 MB a database followed by 50 MB of zeros
// (its entry stating their true size) is refused as damaged, not as a
// write that failed at the limit. A database of 65,536-byte pages (the page
// size written as 1) restores.
TEST_F(Restauracion, UnaBaseDeOtraLongitudQueLaDeSuCabeceraSeRechaza) {
    std::string arbitrarios(1'400'000, '\0');
    for (size_t i = 0; i < arbitrarios.size(); ++i) arbitrarios[i] = static_cast<char>(i * 7919 % 251);
    std::string sinCuenta = guardada_;
    sinCuenta[95] ^= 0x01;  // the version the page count is valid for
    const std::string paginasGrandes = BaseDePaginasGrandes();
    ASSERT_EQ(paginasGrandes.substr(16, 2), std::string("\0\1", 2));
    const struct {
        const char* caso;
        std::string base;
        bool conCrc;
        bool restaurada;
    } casos[] = {
        {"arbitrary bytes after the last page", guardada_ + arbitrarios, false, false},
        {"arbitrary bytes after the last page, archive with CRC", guardada_ + arbitrarios, true, false},
        {"50 MB of zeros after the last page", guardada_ + std::string(50'000'000, '\0'), true, false},
        {"one byte after the last page", guardada_ + '\0', true, false},
        {"the last page missing", guardada_.substr(0, guardada_.size() - 4096), true, false},
        {"a page count that is not valid", sinCuenta, true, false},
        {"pages of 65,536 bytes", paginasGrandes, true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const std::string archivo = NuevoCaso(ArchivoDe({{"", "HQ036W04.MDB", c.base}}, kClave, c.conCrc));
        const auto antes = esc_.Todo();
        Guion guion;
        bool cancelado = true;
        bool restaurada = !c.restaurada;
        {
            dpx::test::FileSizeLimit limite(4 << 20);
            ASSERT_TRUE(limite.ok());
            restaurada = Restaurar(guion, cancelado, archivo);
        }
        EXPECT_EQ(restaurada, c.restaurada);
        if (c.restaurada)
            RestauradaComo(c.base);
        else
            RechazadaComoDanada(guion, antes);
    }
}

// A stored database is restored only in the form this program writes, whose
// file format's write and read versions (bytes 18 and 19 of its header) are
// both 1, the rollback journal: the engine opens one of a later write
// version read-only, so that no store could write it, and one of version 2
// (write-ahead log, as SQLite leaves a database put in that mode) leaves
// files beside it at every open. Any other value is refused as a damaged
// archive, though its checksum is right and it passes every other check.
TEST_F(Restauracion, UnaBaseQueElMotorNoEscribiriaSeRechaza) {
    const auto conVersiones = [&](char p_Escritura, char p_Lectura) {
        std::string base = guardada_;
        base[18] = p_Escritura;
        base[19] = p_Lectura;
        return base;
    };
    std::string registro;
    {
        dpx::test::TempDir dir;
        dpx::test::WriteBytes(dir.file("B.MDB"), guardada_);
        sqlite3* base = nullptr;
        EXPECT_EQ(sqlite3_open(dir.file("B.MDB").c_str(), &base), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(base, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(base);
        registro = dpx::test::ReadBytes(dir.file("B.MDB"));
    }
    ASSERT_EQ(registro.substr(18, 2), "\2\2");
    ASSERT_EQ(guardada_.substr(18, 2), "\1\1");
    const struct {
        const char* caso;
        std::string base;
        bool restaurada;
    } casos[] = {
        {"1/1, the rollback journal", guardada_, true},
        {"2/2, a database left in write-ahead-log mode", registro, false},
        {"3/1", conVersiones(3, 1), false},
        {"1/3", conVersiones(1, 3), false},
        {"255/255", conVersiones('\xFF', '\xFF'), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const std::string archivo = NuevoCaso(ArchivoDe({{"", "HQ036W04.MDB", c.base}}, kClave, true));
        const auto antes = esc_.Todo();
        Guion guion;
        bool cancelado = true;
        EXPECT_EQ(Restaurar(guion, cancelado, archivo), c.restaurada);
        if (c.restaurada)
            RestauradaComo(c.base);
        else
            RechazadaComoDanada(guion, antes);
    }
}

// Only a comment field of exactly the older archives' form ("Comentario"
// and blanks) makes an archive one without a checksum. Any other comment
// (the checksum's marker with one byte damaged, the word damaged, the word
// followed by something else, blanks) is refused as damaged, although the
// archive expands into a sound database; the older form still restores.
TEST_F(Restauracion, UnComentarioQueNoEsDeNingunaFormaSeRechaza) {
    const std::string copia = dpx::test::ReadBytes(archivo_);
    ASSERT_EQ(copia.substr(72, 17), "Comentario CRC32=");
    const auto conComentario = [&](const std::string& p_strComentario) {
        std::string bytes = copia;
        bytes.replace(72, 40, p_strComentario + std::string(40 - p_strComentario.size(), ' '));
        return bytes;
    };
    std::string marcaDanada = copia;
    marcaDanada[72 + 15] ^= 0x01;  // "CRC32=" read as "CRC33="
    const struct {
        const char* caso;
        std::string archivo;
        bool restaurada;
    } casos[] = {
        {"the marker with one bit flipped", marcaDanada, false},
        {"the word with one bit flipped", conComentario("Comentarin"), false},
        {"the word and something else", conComentario("Comentario sin CRC"), false},
        {"the marker without its checksum", conComentario("Comentario CRC32="), false},
        {"blanks", conComentario(""), false},
        {"the word after a blank", conComentario(" Comentario"), false},
        {"the older form", conComentario("Comentario"), true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const std::string archivo = NuevoCaso(c.archivo);
        const auto antes = esc_.Todo();
        Guion guion;
        bool cancelado = true;
        EXPECT_EQ(Restaurar(guion, cancelado, archivo), c.restaurada);
        if (c.restaurada)
            RestauradaComo(guardada_);
        else
            RechazadaComoDanada(guion, antes);
    }
}

// An archive whose every part is sound but which does not match its
// checksum is refused by that check alone: the same archive with its
// checksum made anew restores. One letter of the stored name in another
// case (the name still the listed file), or one letter of a declarant's
// name in the stored database (the entry's sizes made to fit).
TEST_F(Restauracion, UnArchivoQueNoCoincideConSuSumaSeRechaza) {
    const std::string copia = dpx::test::ReadBytes(archivo_);
    const auto sumaNueva = [](std::string p_Bytes) {
        const std::string cuerpo = p_Bytes.substr(120);
        char crc[9];
        std::snprintf(
            crc, sizeof crc, "%08lX",
            crc32(0, reinterpret_cast<const Bytef*>(cuerpo.data()), static_cast<uInt>(cuerpo.size())));
        p_Bytes.replace(72 + 17, 8, crc);
        return p_Bytes;
    };
    std::string nombre = copia;
    ASSERT_EQ(nombre.substr(120 + 30, 12), "HQ036W04.MDB");
    nombre[120 + 30 + 11] = 'b';
    std::string otraBase = guardada_;
    const size_t letra = otraBase.find("Txokolate");
    ASSERT_NE(letra, std::string::npos);
    otraBase[letra] = 'C';
    // The archive of the changed database with the checksum of the saved one.
    std::string fila = ArchivoDe({{"", "HQ036W04.MDB", otraBase}}, kClave, true);
    fila.replace(72, 40, copia.substr(72, 40));
    const struct {
        const char* caso;
        std::string archivo;
        std::string restaurada;  // what the archive with its checksum made anew restores
    } casos[] = {
        {"a letter of the stored name", nombre, guardada_},
        {"a letter of a declarant's name", fila, otraBase},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ASSERT_NE(c.archivo.substr(72, 40), sumaNueva(c.archivo).substr(72, 40));
        for (const bool rehecha : {false, true}) {
            SCOPED_TRACE(rehecha);
            const std::string archivo = NuevoCaso(rehecha ? sumaNueva(c.archivo) : c.archivo);
            const auto antes = esc_.Todo();
            Guion guion;
            bool cancelado = true;
            EXPECT_EQ(Restaurar(guion, cancelado, archivo), rehecha);
            if (rehecha)
                RestauradaComo(c.restaurada);
            else
                RechazadaComoDanada(guion, antes);
        }
    }
}

// A restore whose files are in place when the disk does not confirm the
// writing of the working folder does not answer success, and nothing is
// put back, since undoing would need the same disk: its box says that the
// restored database is in place and names the safety copy, which holds the
// replaced database.
TEST_F(Restauracion, UnaColocacionQueElDiscoNoConfirmaNoEsUnExito) {
    const fs::path trabajo = fs::canonical(esc_.Trabajo());
    Guion guion;
    guion.elegir = archivo_;
    ServiciosGuionados servicios(guion);
    gescs::clsGestorCopiaSeguridad gestor;
    ComoRestaurar(gestor, esc_.Trabajo(), esc_.Raiz());
    bool cancelado = true;
    {
        DiscoQueNoConfirma disco([&](const fs::path& p) { return p == trabajo; });
        EXPECT_FALSE(gestor.booRestaurar(cancelado));
        EXPECT_EQ(disco.Fallos(), 1);
    }
    EXPECT_FALSE(cancelado);
    EXPECT_TRUE(gestor.booFicherosSustituidos());
    EXPECT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
    EXPECT_EQ(
        UltimaCaja(),
        "[Restaurar copia de seguridad] La base de datos restaurada está en su lugar, pero no se ha podido "
        "confirmar su escritura en el disco.\r\n" +
            rt::SystemErrorDescription(EIO) +
            "\r\nLa base de datos sustituida está guardada en: " + esc_.Trabajo("_bak/HQ036W041.BAK"));
    EXPECT_EQ(dpx::test::ReadBytes(esc_.Trabajo("HQ036W04.MDB")), guardada_);
    EXPECT_EQ(dpx::test::ReadBytes(esc_.Trabajo("_bak/HQ036W041.BAK")), actual_);
    EXPECT_TRUE(Instantanea(esc_.Temporal()).empty());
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
    EXPECT_FALSE(gestor.booFicherosSustituidos());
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
// intermediate files beside the database and beside the archive, safety
// copies not yet whole in "_bak", and work folders in the temporary folder,
// of processes of this computer that have ended. A running process's, and
// another computer's, stay.
TEST_F(Restauracion, LosRestosDeProcesosTerminadosSeQuitan) {
    const std::string muerto = std::to_string(ProcesoTerminado());
    const std::string vivo = std::to_string(::getppid());
    const std::string equipo = gescs::detail::strEtiquetaEquipo();
    fs::create_directory(esc_.Trabajo("_bak"));
    const std::vector<std::string> quitados = {
        esc_.Trabajo("HQ036W04.~DPX" + muerto + "_0"),
        esc_.Trabajo("HQ036W04.~DPX" + muerto + "_1_" + equipo),
        esc_.Trabajo("_bak/HQ036W04.~DPX" + muerto + "_8_" + equipo),
        esc_.Temporal() + "/DPX" + muerto + "_" + equipo + "_a1b2c3/",
    };
    const std::vector<std::string> quedan = {
        esc_.Trabajo("HQ036W04.~DPX" + vivo + "_2_" + equipo),
        esc_.Trabajo("_bak/HQ036W04.~DPX" + vivo + "_9_" + equipo),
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
    fs::create_directory(esc_.Trabajo("SUB/_bak"));
    const std::string enSubCopias = esc_.Trabajo("SUB/_bak/HQ036W04.~DPX" + muerto + "_10_" + equipo);
    dpx::test::WriteBytes(enSub, "copia");
    dpx::test::WriteBytes(enSubVivo, "copia");
    dpx::test::WriteBytes(enSubCopias, "copia");
    const std::string deSub = esc_.Raiz() + "/sub.DPX";
    dpx::test::WriteBytes(deSub, ArchivoDe({{"SUB", "HQ036W04.MDB", guardada_}}));
    Guion otroGuion;
    Restaurar(otroGuion, cancelado, deSub, {{"SUB", "HQ036W04.MDB"}});
    EXPECT_FALSE(fs::exists(enSub)) << Cajas();
    EXPECT_FALSE(fs::exists(enSubCopias));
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

// With several stored files, each is expanded, checked and offered before
// any replaces its target: one that is refused, or that fails, leaves every
// target as it was.
TEST_F(Restauracion, VariasEntradasTodasONinguna) {
    listados_ = {{"", "OTRA.MDB"}};
    const std::string otra = BaseCambiada({});
    dpx::test::WriteBytes(esc_.Trabajo("OTRA.MDB"), actual_);
    const std::string noValida =
        "[Restaurar copia de seguridad] El fichero guardado en la copia de seguridad no es una base de datos "
        "válida.";
    const struct {
        const char* caso;
        std::string segunda;
        bool aceptarSegunda;
        bool resultado, cancelado;
        std::string caja;
    } casos[] = {
        {"the second is no database", "Esto no es una base de datos\r\n", true, false, false, noValida},
        {"the second's preview refused", otra, false, true, true, ""},
        {"both accepted", otra, true, true, false, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dpx::test::Boxes()->Clear();
        const std::string archivo = esc_.Raiz() + "/dos.DPX";
        dpx::test::WriteBytes(archivo,
                              ArchivoDe({{"", "HQ036W04.MDB", guardada_}, {"", "OTRA.MDB", c.segunda}}));
        const auto antes = esc_.Todo();
        Guion guion;
        int vistas = 0;
        guion.alMostrarInforme = [&](const InformeMostrado&) {
            guion.aceptarInforme = ++vistas == 1 || c.aceptarSegunda;
        };
        bool cancelado = !c.cancelado;
        EXPECT_EQ(Restaurar(guion, cancelado, archivo), c.resultado);
        EXPECT_EQ(cancelado, c.cancelado);
        EXPECT_EQ(UltimaCaja(), c.caja);
        if (c.resultado && !c.cancelado) {
            EXPECT_EQ(dpx::test::ReadBytes(esc_.Trabajo("HQ036W04.MDB")), guardada_);
            EXPECT_EQ(dpx::test::ReadBytes(esc_.Trabajo("OTRA.MDB")), otra);
            EXPECT_EQ(dpx::test::ReadBytes(esc_.Trabajo("_bak/HQ036W041.BAK")), actual_);
            EXPECT_EQ(dpx::test::ReadBytes(esc_.Trabajo("_bak/OTRA1.BAK")), actual_);
            EXPECT_TRUE(Instantanea(esc_.Temporal()).empty());
        } else {
            EXPECT_EQ(Cambios(antes, esc_.Todo()), "");
        }
    }
}

// A file that cannot take its target's place after others did puts those
// back: the working folder is as before, and the box says so.
TEST_F(Restauracion, UnaSustitucionQueFallaReponeLasAnteriores) {
    listados_ = {{"", "OTRA.MDB"}};
    dpx::test::WriteBytes(esc_.Trabajo("OTRA.MDB"), actual_);
    const std::string archivo = esc_.Raiz() + "/dos.DPX";
    dpx::test::WriteBytes(archivo,
                          ArchivoDe({{"", "HQ036W04.MDB", guardada_}, {"", "OTRA.MDB", BaseCambiada({})}}));
    const auto antes = esc_.Todo();
    // The second file's work copy beside its target goes just before it
    // would take the target's place.
    auto& gancho = gescs::detail::Colocacion::AntesDeSustituir();
    gancho = [&](size_t p_lngPosicion) {
        if (p_lngPosicion != 1) return;
        for (const auto& e : fs::directory_iterator(esc_.Trabajo()))
            if (e.path().filename().string().rfind("OTRA.~DPX", 0) == 0) fs::remove(e.path());
    };
    Guion guion;
    bool cancelado = true;
    const bool restaurada = Restaurar(guion, cancelado, archivo);
    gancho = nullptr;
    EXPECT_FALSE(restaurada);
    EXPECT_FALSE(cancelado);
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Descomprimir fichero");
    EXPECT_TRUE(
        rt::Like(dpx::test::Boxes()->Last().prompt,
                 "*(No such file or directory)\r\nLos ficheros ya sustituidos se han vuelto a dejar como "
                 "estaban; no ha cambiado ningún fichero de la carpeta de trabajo."))
        << Cajas();
    EXPECT_EQ(Cambios(antes, esc_.Todo()), "");
}

// A folder of the working folder swapped for a link to another place after
// the checks (here while the preview is shown) takes nothing there: the
// restore stops with nothing changed.
TEST_F(Restauracion, UnaCarpetaCambiadaTrasLaComprobacionNoSeSigue) {
    const std::string fuera = esc_.Raiz() + "/fuera";
    fs::create_directory(fuera);
    dpx::test::WriteBytes(fuera + "/ajeno.txt", "ajeno");
    fs::create_directories(esc_.Trabajo("SUB/_bak"));
    dpx::test::WriteBytes(esc_.Trabajo("SUB/HQ036W04.MDB"), actual_);
    fs::create_directory(esc_.Trabajo("_bak"));
    const struct {
        const char* caso;
        const char* subRuta;
        const char* carpeta;  // the folder swapped, in the working folder
        const char* cambiada;
    } casos[] = {
        {"the safety copies' folder", "", "_bak", "_bak"},
        {"the target's sub-folder", "SUB", "SUB", "SUB"},
        {"the safety copies' folder in a sub-folder", "SUB", "SUB/_bak", "_bak"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dpx::test::Boxes()->Clear();
        listados_ = {{c.subRuta, "HQ036W04.MDB"}};
        const std::string archivo = esc_.Raiz() + "/caso.DPX";
        dpx::test::WriteBytes(archivo, ArchivoDe({{c.subRuta, "HQ036W04.MDB", guardada_}}));
        const auto antes = esc_.Todo();
        const std::string carpeta = esc_.Trabajo(c.carpeta);
        Guion guion;
        guion.alMostrarInforme = [&](const InformeMostrado&) {
            fs::rename(carpeta, carpeta + ".aparte");
            fs::create_directory_symlink(fuera, carpeta);
        };
        bool cancelado = true;
        EXPECT_FALSE(Restaurar(guion, cancelado, archivo));
        fs::remove(carpeta);
        fs::rename(carpeta + ".aparte", carpeta);
        EXPECT_EQ(UltimaCaja(),
                  std::string("[Restaurar copia de seguridad] En la carpeta de trabajo, «") + c.cambiada +
                      "» ha cambiado durante la restauración: es un enlace, o no es la carpeta o el "
                      "fichero que era.\r\nNo se ha cambiado ningún fichero de la carpeta de trabajo.");
        EXPECT_EQ(Cambios(antes, esc_.Todo()), "");
    }
}

// The working copy that was checked and shown is the one that takes the
// target's place, given a second name beside it or copied there: changed in
// between, it is refused.
TEST_F(Restauracion, LaCopiaQueSeSustituyeEsLaComprobada) {
    const struct {
        const char* caso;
        bool enlazar, cambiar;
    } casos[] = {
        {"a second name, changed", true, true},
        {"a copy, changed", false, true},
        {"a copy", false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dpx::test::Boxes()->Clear();
        fs::remove_all(esc_.Trabajo("_bak"));
        dpx::test::WriteBytes(esc_.Trabajo("HQ036W04.MDB"), actual_);
        const auto antes = esc_.Todo();
        Guion guion;
        guion.alMostrarInforme = [&](const InformeMostrado& m) {
            if (!c.cambiar) return;
            std::string bytes = dpx::test::ReadBytes(m.strBDE);
            bytes[bytes.size() - 1] ^= 0x01;
            dpx::test::WriteBytes(m.strBDE, bytes);
        };
        gescs::detail::Colocacion::Enlazar() = c.enlazar;
        bool cancelado = true;
        const bool restaurada = Restaurar(guion, cancelado);
        gescs::detail::Colocacion::Enlazar() = true;
        EXPECT_EQ(restaurada, !c.cambiar);
        if (c.cambiar) {
            EXPECT_EQ(UltimaCaja(),
                      "[Restaurar copia de seguridad] El fichero comprobado ha cambiado antes de ocupar su "
                      "lugar en la "
                      "carpeta de trabajo.\r\nNo se ha cambiado ningún fichero de la carpeta de trabajo.");
            EXPECT_EQ(Cambios(antes, esc_.Todo()), "");
        } else {
            EXPECT_EQ(UltimaCaja(), "");
            EXPECT_EQ(dpx::test::ReadBytes(esc_.Trabajo("HQ036W04.MDB")), guardada_);
            EXPECT_EQ(dpx::test::ReadBytes(esc_.Trabajo("_bak/HQ036W041.BAK")), actual_);
        }
    }
}

// A full disk while the stored file is expanded says so, after the box's
// own text.
TEST_F(Restauracion, UnDiscoLlenoAlDescomprimirDiceElMotivo) {
    const auto antes = esc_.Todo();
    Guion guion;
    bool cancelado = true;
    bool restaurada = true;
    {
        dpx::test::FileSizeLimit limite(guardada_.size() / 2);
        ASSERT_TRUE(limite.ok());
        restaurada = Restaurar(guion, cancelado);
    }
    EXPECT_FALSE(restaurada);
    EXPECT_EQ(UltimaCaja(), "[DPX] No se ha podido descomprimir el fichero\r\nDisco lleno (File too large)");
    EXPECT_TRUE(guion.informes.empty());
    EXPECT_EQ(Cambios(antes, esc_.Todo()), "");
}

// A preview whose query would read for longer, or more bytes, than its
// budgets allow refuses the archive before the preview opens.
TEST_F(Restauracion, UnaVistaPreviaFueraDeSusLimitesSeRechaza) {
    std::vector<Declarante> muchos;
    for (int i = 0; i < 1000; ++i)
        muchos.push_back({std::to_string(10'000'000 + i) + "X", "Declarante " + std::to_string(i), 1});
    dpx::test::TempDir dir;
    CrearBaseDeclaraciones(dir.file("B.MDB"), muchos);
    const std::string archivo = esc_.Raiz() + "/muchos.DPX";
    dpx::test::WriteBytes(archivo,
                          ArchivoDe({{"", "HQ036W04.MDB", dpx::test::ReadBytes(dir.file("B.MDB"))}}));
    gescs::detail::Limites& limites = gescs::detail::LimitesDeLasCopias();
    const gescs::detail::Limites normales = limites;
    const struct {
        const char* caso;
        gescs::detail::Limites limites;
    } casos[] = {
        {"time", {normales.pasos, std::chrono::microseconds(1), normales.bytes}},
        // Less than the rows hold, more than any statement of the schema.
        {"bytes", {normales.pasos, normales.tiempo, 10'000}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dpx::test::Boxes()->Clear();
        const auto antes = esc_.Todo();
        limites = c.limites;
        Guion guion;
        bool cancelado = true;
        const bool restaurada = Restaurar(guion, cancelado, archivo);
        limites = normales;
        EXPECT_FALSE(restaurada);
        RechazadaComoDanada(guion, antes);
    }
}

// A fingerprint does not depend on the pieces its bytes came in, and tells
// a copy with one byte changed, or one byte more, from its file.
TEST(Huella, IgualPorTrozosDistintaConUnByte) {
    std::string bytes(100'003, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 % 251);
    const auto huella = [](const std::string& p_Bytes, size_t p_lngTrozo) {
        gescs::detail::Huella h;
        for (size_t desde = 0; desde < p_Bytes.size(); desde += p_lngTrozo)
            h.Agregar(p_Bytes.data() + desde, std::min(p_lngTrozo, p_Bytes.size() - desde));
        return h.Valor();
    };
    const uint64_t entera = huella(bytes, bytes.size());
    for (const size_t trozo : {1u, 7u, 31u, 32u, 33u, 4096u}) EXPECT_EQ(huella(bytes, trozo), entera) << trozo;
    for (const size_t posicion : {size_t{0}, size_t{40}, bytes.size() - 1}) {
        std::string otro = bytes;
        otro[posicion] ^= 0x01;
        EXPECT_NE(huella(otro, 4096), entera) << posicion;
    }
    EXPECT_NE(huella(bytes + '\0', 4096), entera);
    EXPECT_NE(huella(std::string(64, '\0'), 64), huella(std::string(65, '\0'), 65));
}

TEST(CopiaSeguridad, ElPrimerNumeroLibreONinguno) {
    dpx::test::TempDir dir;
    fs::create_directory(dir.path() / "_bak");
    const gescs::detail::Descriptor copias(::open((dir.path() / "_bak").c_str(), O_RDONLY | O_DIRECTORY));
    ASSERT_TRUE(copias.valido());
    // Each step's copy, written under a work name, takes the number it
    // finds; with none free, it keeps its work name.
    const struct {
        const char* ocupado;
        std::optional<std::string> libre;
    } pasos[] = {
        {nullptr, "HQ036W041.BAK"},
        {"HQ036W043.BAK", "HQ036W042.BAK"},
        {nullptr, std::nullopt},
    };
    int vuelta = 0;
    for (const auto& p : pasos) {
        SCOPED_TRACE(vuelta);
        if (p.ocupado) dpx::test::WriteBytes(dir.path() / "_bak" / p.ocupado, "");
        const std::string trabajo = "HQ036W04.~DPX1_" + std::to_string(++vuelta);
        const std::string bytes = "copia " + std::to_string(vuelta);
        dpx::test::WriteBytes(dir.path() / "_bak" / trabajo, bytes);
        const auto copia = gescs::detail::NombrarCopiaLibre(copias, trabajo, "HQ036W04", 3);
        EXPECT_EQ(copia, p.libre);
        EXPECT_EQ(dpx::test::ReadBytes(dir.path() / "_bak" / (copia ? *copia : trabajo)), bytes);
        EXPECT_EQ(fs::exists(dir.path() / "_bak" / trabajo), !copia);
    }
}

}  // namespace
