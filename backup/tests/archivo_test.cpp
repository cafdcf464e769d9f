// The save: the archive's header and stored streams, its verification, and
// what a cancelled or failed save leaves behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <set>

#include <filesystem>

#include "DiscoQueNoConfirma.h"
#include "Fixturas.h"
#include "db/db.h"
#include "gescs/clsGestorCopiaSeguridad.h"
#include "rt/error.h"
#include "rt/strings.h"

namespace {

namespace fs = std::filesystem;
using namespace gescstest;

// GoogleTest builds a new fixture for each test, so the folders, the database of two declarants
// and the manager are not shared between tests.
class Salvado : public ::testing::Test {
  protected:
    void SetUp() override {
        CrearBaseDeclaraciones(esc_.Trabajo("HQ036W04.MDB"),
                               {{"12345678Z", "Muñoz Ibáñez, Íñigo", 2}, {"B95000001", "Txokolate Peña SL", 1}});
    }
    // A manager as the main program's backup menu sets it up.
    gescs::clsGestorCopiaSeguridad& Gestor(const std::string& nombre = "HQ036W04.MDB") {
        gestor_.strRuta = esc_.Trabajo();
        gestor_.strModelo = "036";
        gestor_.intEjercicio = 2004;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so compiles
        // only in functions that return void.
        EXPECT_TRUE(gestor_.booAgregarFichero("", nombre));
        return gestor_;
    }
    // Must stay declared before gestor_: members are built in this order, and a manager takes its
    // key from the environment when it is constructed, which Escenario has to have prepared by
    // then.
    Escenario esc_;
    gescs::clsGestorCopiaSeguridad gestor_;
};

// Checks the layout byte by byte: a header of 120 bytes, an entry of 65 for the file, then its
// compressed stream. With one file the stream starts at 120 + 65 = 185, the number that the first
// ten characters of the header hold.
TEST_F(Salvado, CabeceraYFicheroGuardado) {
    const std::string archivo = esc_.Raiz() + "/Copia Seguridad 036 2004.DPX";
    Guion guion;
    guion.guardarComo = archivo;
    ServiciosGuionados servicios(guion);
    std::string fichero;
    // Starts as true so that the check after the save proves that booSalvar cleared it.
    bool cancelado = true;
    ASSERT_TRUE(Gestor().booSalvar(fichero, cancelado)) << Cajas();
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(fichero, archivo);
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << Cajas();
    // The dialog was offered the working folder and the proposed name.
    EXPECT_EQ(guion.idiomaGuardar, "C");
    EXPECT_EQ(guion.pathGuardar, esc_.Trabajo());
    EXPECT_EQ(guion.archivoDefecto, "Copia Seguridad 036 2004");
    // The manager sets the hourglass and then puts back the pointer it found, which the script
    // reports as vbDefault while its list is empty.
    EXPECT_EQ(guion.punteros, (std::vector<int32_t>{gescs::vbHourglass, gescs::vbDefault}));

    const std::string bytes = dpx::test::ReadBytes(archivo);
    ASSERT_GT(bytes.size(), 185u);
    EXPECT_EQ(bytes.substr(0, 10), "185       ");
    EXPECT_EQ(bytes.substr(10, 40), "HBA_452_718_2004" + std::string(24, ' '));
    // Date and time change with each run, so only their shape is checked; each # of the pattern
    // stands for one digit.
    EXPECT_TRUE(rt::Like(bytes.substr(50, 12), "##/##/####  ")) << bytes.substr(50, 12);
    EXPECT_TRUE(rt::Like(bytes.substr(62, 10), "##:##:##  ")) << bytes.substr(62, 10);
    // Eight hexadecimal digits and the terminating null. The CRC covers what follows the 120 bytes
    // of the header, the entry and the stream, because the header itself holds the result.
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08lX",
                  crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 120), static_cast<uInt>(bytes.size() - 120)));
    // The comment field is 40 wide: 17 characters of text, 8 of CRC and 15 spaces.
    EXPECT_EQ(bytes.substr(72, 40), "Comentario CRC32=" + std::string(crc) + std::string(15, ' '));
    EXPECT_EQ(bytes.substr(112, 8), "1     \r\n");
    // The entry is 30 characters of sub-folder (blank here), 15 of name, 9 of compressed size, 9
    // of original size and the line end: 30 + 15 + 9 + 9 + 2 = 65.
    const std::string entrada = bytes.substr(120, 65);
    EXPECT_EQ(entrada.substr(0, 45), std::string(30, ' ') + "HQ036W04.MDB   ");
    EXPECT_EQ(entrada.substr(63), "\r\n");
    const std::string base = dpx::test::ReadBytes(esc_.Trabajo("HQ036W04.MDB"));
    EXPECT_EQ(rt::Trim(entrada.substr(54, 9)), std::to_string(base.size()));
    // stoul stops at the padding after the digits, so the field needs no trimming.
    const size_t comprimido = std::stoul(entrada.substr(45, 9));
    EXPECT_EQ(bytes.size(), 185 + comprimido);
    // Expanding with another library shows that the stream is in the standard format, and not just
    // one that the manager can read back itself.
    EXPECT_EQ(ExplotarConStormLib(bytes.substr(185)), base);

    // Nothing but the archive is left, and it is the user's alone.
    struct stat st {};
    ASSERT_EQ(::stat(archivo.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(Instantanea(esc_.Temporal()).empty());
    EXPECT_EQ(Instantanea(esc_.Raiz()).count("Copia Seguridad 036 2004.DPX"), 1u);
    EXPECT_EQ(Instantanea(esc_.Raiz()).size(), 3u);  // trabajo/, the database, the archive
}

// With no entries the first field is 120 + 0 = 120 and the file ends at the header's count line,
// so an empty list is a valid save and not an error.
TEST_F(Salvado, UnaListaVaciaDaLaCabeceraSola) {
    const std::string archivo = esc_.Raiz() + "/vacia.DPX";
    Guion guion;
    guion.guardarComo = archivo;
    ServiciosGuionados servicios(guion);
    gestor_.strRuta = esc_.Trabajo();
    std::string fichero;
    bool cancelado = false;
    ASSERT_TRUE(gestor_.booSalvar(fichero, cancelado)) << Cajas();
    const std::string bytes = dpx::test::ReadBytes(archivo);
    ASSERT_EQ(bytes.size(), 120u);
    EXPECT_EQ(bytes.substr(0, 10), "120       ");
    EXPECT_EQ(bytes.substr(112), "0     \r\n");
}

TEST_F(Salvado, LaClaveEsElAjusteDeLaInstalacion) {
    EXPECT_EQ(gescs::clsGestorCopiaSeguridad().strClave, "HBA_452_718_2004");
    // Only a manager constructed after this line sees the other key, as strClave is filled in on
    // construction.
    dpx::test::ScopedEnv clave("DPX_CLAVE_COPIA", "OTRA_CLAVE_2004");
    EXPECT_EQ(gescs::clsGestorCopiaSeguridad().strClave, "OTRA_CLAVE_2004");
}

// Cancel in the dialog and No to the overwrite question answer True with
// the cancel flag, and leave every folder as it was.
TEST_F(Salvado, CancelarNoEscribeNada) {
    const std::string archivo = esc_.Raiz() + "/previa.DPX";
    dpx::test::WriteBytes(archivo, "archivo anterior");
    // In the first round guardarComo stays unset, which the dialog reports as Cancel. In the
    // second the chosen path already exists, so the overwrite question comes up and takes the
    // queued No.
    for (const bool dialogo : {true, false}) {
        SCOPED_TRACE(dialogo ? "Cancel in the dialog" : "No to the overwrite question");
        Guion guion;
        if (!dialogo) {
            guion.guardarComo = archivo;
            dpx::test::Boxes()->QueueAnswer(rt::vbNo);
        }
        ServiciosGuionados servicios(guion);
        // A new manager for each round, so that the file listed in the first is not listed again
        // in the second.
        gescs::clsGestorCopiaSeguridad gestor;
        gestor.strRuta = esc_.Trabajo();
        gestor.booAgregarFichero("", "HQ036W04.MDB");
        const auto antes = esc_.Todo();
        std::string fichero = "sin tocar";
        bool cancelado = false;
        EXPECT_TRUE(gestor.booSalvar(fichero, cancelado));
        EXPECT_TRUE(cancelado);
        // Cancel in the dialog leaves the caller's name untouched; No comes after a path was
        // chosen, and that path is handed back.
        EXPECT_EQ(fichero, dialogo ? "sin tocar" : archivo);
        EXPECT_EQ(Cambios(antes, esc_.Todo()), "");
    }
    // The second round is the one that asks, so the last box is its overwrite question.
    const auto caja = dpx::test::Boxes()->Last();
    EXPECT_EQ(caja.prompt, "El Fichero ya existe ¿Desea sobreescribirlo?");
    EXPECT_EQ(caja.title, "DPX");
    EXPECT_EQ(caja.Buttons(), rt::vbYesNo);
}

TEST_F(Salvado, SobreescribirSustituyeElArchivoAnterior) {
    const std::string archivo = esc_.Raiz() + "/previa.DPX";
    dpx::test::WriteBytes(archivo, "archivo anterior");
    Guion guion;
    guion.guardarComo = archivo;
    guion.guardarComo = archivo;
    ServiciosGuionados servicios(guion);
    // Queued before the save, which asks because previa.DPX exists.
    dpx::test::Boxes()->QueueAnswer(rt::vbYes);
    std::string fichero;
    bool cancelado = false;
    ASSERT_TRUE(Gestor().booSalvar(fichero, cancelado)) << Cajas();
    EXPECT_EQ(dpx::test::ReadBytes(archivo).substr(0, 10), "185       ");
    // The folder trabajo/, the database and the archive: the old file was replaced and no work
    // file stayed beside it.
    EXPECT_EQ(Instantanea(esc_.Raiz()).size(), 3u);
}

// A save that fails leaves an archive of the chosen name as it was, and no
// work file anywhere.
TEST_F(Salvado, UnFalloDejaElArchivoAnterior) {
    // titulo and mensaje describe the last box shown, and an empty mensaje leaves its text
    // unchecked. The key of 41 characters is one longer than the 40 that the header has room for.
    const struct {
        const char* caso;
        std::string clave;
        std::string nombre;
        const char* titulo;
        std::string mensaje;
    } casos[] = {
        {"key of 41 characters", std::string(41, 'K'), "HQ036W04.MDB", "Restaurar copia de seguridad",
         "La clave no coincide con la de ésta copia de seguridad (" + std::string(41, 'K') + ")"},
        {"listed file missing", kClave, "FALTA.MDB", "DPX", "No se ha podido comprimir el fichero"},
        // A name of 16 characters is stored as its first 15, which name
        // another file: the verification cannot find it.
        {"name of 16 characters", kClave, "HQ036W04.MDB.160", "Comparar Ficheros", ""},
    };
    // The file has to exist so that it can be compressed and the save gets as far as the
    // verification; stored, its name is cut to "HQ036W04.MDB.16".
    dpx::test::WriteBytes(esc_.Trabajo("HQ036W04.MDB.160"), "un fichero de texto\r\n");
    const std::string archivo = esc_.Raiz() + "/previa.DPX";
    dpx::test::WriteBytes(archivo, "archivo anterior");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Boxes pile up from round to round, and the checks below are about this case's own.
        dpx::test::Boxes()->Clear();
        Guion guion;
        guion.guardarComo = archivo;
        ServiciosGuionados servicios(guion);
        gescs::clsGestorCopiaSeguridad gestor;
        gestor.strClave = c.clave;
        gestor.strRuta = esc_.Trabajo();
        gestor.booAgregarFichero("", c.nombre);
        const auto antes = esc_.Todo();
        std::string fichero;
        bool cancelado = true;
        EXPECT_FALSE(gestor.booSalvar(fichero, cancelado));
        // A failure is False with the flag cleared, while a cancel is True with the flag set;
        // callers need both values to tell them apart.
        EXPECT_FALSE(cancelado);
        EXPECT_EQ(fichero, "");
        const auto cajas = dpx::test::Boxes()->Boxes();
        ASSERT_FALSE(cajas.empty());
        EXPECT_EQ(cajas.back().title, c.titulo) << Cajas();
        if (!c.mensaje.empty()) {
            EXPECT_EQ(cajas.back().prompt, c.mensaje);
        }
        EXPECT_EQ(Cambios(antes, esc_.Todo()), "");
    }
}

// A save whose writing the disk does not confirm answers False. When the
// new archive's sync fails, before it takes the chosen name, the box shows
// the system's error, the earlier archive of that name keeps its bytes and
// no work file is left beside it. When the sync of its folder fails after
// the rename, the box says that the new archive may not be on disk.
TEST_F(Salvado, UnaEscrituraQueElDiscoNoConfirmaNoEsUnaCopia) {
    const std::string archivo = esc_.Raiz() + "/previa.DPX";
    // canonical resolves symbolic links on the way to the temporary folder, so that the
    // comparisons in falla are made against the real path.
    const fs::path carpeta = fs::canonical(esc_.Raiz());
    const std::string motivo = rt::SystemErrorDescription(EIO);
    // falla picks by its path the sync that is to fail. cambios is what the folders must show
    // afterwards: nothing while the earlier archive still stands, one changed file once the rename
    // has taken place.
    const struct {
        const char* caso;
        std::function<bool(const fs::path&)> falla;
        std::string caja;
        std::string cambios;
    } casos[] = {
        {"the new archive",
         [&](const fs::path& p) {
             return p.parent_path() == carpeta && p.filename().string().find(".~DPX") != std::string::npos;
         },
         "[Salvar fichero] " + motivo, ""},
        {"its folder, after the rename", [&](const fs::path& p) { return p == carpeta; },
         "[DPX] El disco no ha confirmado la escritura de la copia de seguridad: puede que el fichero nuevo "
         "no esté en el disco.\r\n" +
             motivo,
         "changed raiz/previa.DPX\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Written again in each round so that both cases start from the same earlier archive.
        dpx::test::WriteBytes(archivo, "archivo anterior");
        dpx::test::Boxes()->Clear();
        dpx::test::Boxes()->QueueAnswer(rt::vbYes);
        Guion guion;
        guion.guardarComo = archivo;
        ServiciosGuionados servicios(guion);
        gescs::clsGestorCopiaSeguridad gestor;
        ComoSalvar(gestor, esc_.Trabajo());
        const auto antes = esc_.Todo();
        std::string fichero;
        bool cancelado = true;
        {
            // Kept to this block so that the failing disk is gone before the folders are compared.
            DiscoQueNoConfirma disco(c.falla);
            EXPECT_FALSE(gestor.booSalvar(fichero, cancelado));
            // Exactly one failure proves that falla met the sync it aims at; with zero the case
            // would have tested nothing.
            EXPECT_EQ(disco.Fallos(), 1);
        }
        EXPECT_FALSE(cancelado);
        EXPECT_EQ(fichero, "");
        EXPECT_EQ(Cajas(), "[DPX] El Fichero ya existe ¿Desea sobreescribirlo?\n" + c.caja + "\n");
        EXPECT_EQ(Cambios(antes, esc_.Todo()), c.cambios);
    }
}

TEST_F(Salvado, UnNombreVacioNoEscribeNada) {
    Guion guion;
    // Blank but set, so the dialog answers Accept and the manager has to refuse the name itself.
    guion.guardarComo = "  ";
    ServiciosGuionados servicios(guion);
    const auto antes = esc_.Todo();
    const auto nombres = [] {
        std::set<std::string> todos;
        for (const auto& e : fs::directory_iterator(".")) todos.insert(e.path().filename().string());
        return todos;
    };
    const auto actual = nombres();
    std::string fichero;
    bool cancelado = true;
    EXPECT_FALSE(Gestor().booSalvar(fichero, cancelado));
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Salvar fichero");
    EXPECT_EQ(Cambios(antes, esc_.Todo()), "");
    EXPECT_EQ(nombres(), actual);
}

TEST_F(Salvado, UnaBaseAbiertaPorOtroProgramaNoSeSalva) {
    const std::string archivo = esc_.Raiz() + "/copia.DPX";
    // Held open until the test ends, in the role of the other program. It is opened before the
    // snapshot so that whatever opening does on disk is already part of antes.
    db::DatabasePtr abierta = db::OpenDatabase(esc_.Trabajo("HQ036W04.MDB"));
    Guion guion;
    guion.guardarComo = archivo;
    ServiciosGuionados servicios(guion);
    const auto antes = esc_.Todo();
    std::string fichero;
    bool cancelado = true;
    EXPECT_FALSE(Gestor().booSalvar(fichero, cancelado));
    EXPECT_EQ(dpx::test::Boxes()->Last().prompt,
              "La base de datos está abierta en otro programa. Ciérrelo y vuelva a intentarlo.");
    EXPECT_EQ(Cambios(antes, esc_.Todo()), "");
}

}  // namespace
