// Only the installation's own files: a save never writes its archive over a
// file it saves or a file of the installation, and a restore writes only the
// files the caller lists. A local installation: the working folder is the
// program folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "Fixturas.h"
#include "gescs/clsGestorCopiaSeguridad.h"
#include "rt/app.h"
#include "rt/msgbox.h"

namespace {

namespace fs = std::filesystem;
using namespace gescstest;

const std::vector<Declarante> kGuardados = {{"12345678Z", "Muñoz Ibáñez, Íñigo", 2}};
const std::vector<Declarante> kActuales = {{"99999999R", "Otro Declarante", 4}};
const std::string kNombres =
    "[Restaurar copia de seguridad] La copia de seguridad contiene nombres de fichero que no se pueden "
    "restaurar en la carpeta de trabajo.\n";

// The program folder for the life of the object.
class ProgramaEn {
  public:
    explicit ProgramaEn(const std::string& p_strCarpeta) : antes_(rt::App().path) {
        rt::SetAppPath(p_strCarpeta);
    }
    ~ProgramaEn() { rt::SetAppPath(antes_); }

  private:
    std::string antes_;
};

class Instalacion : public ::testing::Test {
  protected:
    void SetUp() override {
        CrearBaseDeclaraciones(esc_.Trabajo("HQ036W04.MDB"), kActuales);
        base_ = dpx::test::ReadBytes(esc_.Trabajo("HQ036W04.MDB"));
        dpx::test::WriteBytes(esc_.Trabajo("HQ03604"), "\x7F" + std::string("ELF el programa"));
        dpx::test::WriteBytes(esc_.Trabajo("HQ036R04.MDB"), "SQLite format 3");
        dpx::test::WriteBytes(esc_.Trabajo("HQ03604.INI"), "[General]\r\nRed=N\r\n");
        fs::create_directories(esc_.Trabajo("MODIMP/_prn"));
        dpx::test::WriteBytes(esc_.Trabajo("MODIMP/_prn/DEF_IMP.TXT"), "definiciones\r\n");
        // A backup archive the user saved in the working folder earlier.
        dpx::test::WriteBytes(esc_.Trabajo("vieja.DPX"), ArchivoDe({{"", "HQ036W04.MDB", base_}}));
    }

    Escenario esc_;
    ProgramaEn programa_{esc_.Trabajo()};
    std::string base_;
};

// An archive name that is a file the save copies, or a file of the
// installation, in any letter case or through a link (also a link placed
// outside both the program folder and the working folder, which only the
// file's own identity tells), is refused before the overwrite question with
// a box of its own; nothing changes and the main program, told of a cancel,
// says nothing more.
TEST_F(Instalacion, LaCopiaNoSeGuardaSobreUnFicheroPropio) {
    fs::create_hard_link(esc_.Trabajo("HQ036W04.MDB"), esc_.Trabajo("duro.DPX"));
    fs::create_symlink(esc_.Trabajo("HQ036W04.MDB"), esc_.Trabajo("enlace.DPX"));
    fs::create_hard_link(esc_.Trabajo("HQ036W04.MDB"), esc_.Raiz() + "/duro.DPX");
    fs::create_symlink(esc_.Trabajo("HQ036W04.MDB"), esc_.Raiz() + "/enlace.DPX");
    const std::string casos[] = {
        esc_.Trabajo("HQ036W04.MDB"), esc_.Trabajo("hq036w04.mdb"),
        esc_.Trabajo("duro.DPX"),     esc_.Trabajo("enlace.DPX"),
        esc_.Raiz() + "/duro.DPX",    esc_.Raiz() + "/enlace.DPX",
        esc_.Trabajo("HQ03604"),      esc_.Trabajo("HQ036R04.MDB"),
        esc_.Trabajo("hq03604.ini"),  esc_.Trabajo("modimp/_PRN/def_imp.txt"),
    };
    for (const std::string& archivo : casos) {
        SCOPED_TRACE(archivo);
        dpx::test::Boxes()->Clear();
        // Yes to an overwrite question, were one asked.
        dpx::test::Boxes()->QueueAnswer(rt::vbYes);
        const auto antes = esc_.Todo();
        Guion guion;
        guion.guardarComo = archivo;
        ServiciosGuionados servicios(guion);
        gescs::clsGestorCopiaSeguridad gestor;
        ComoSalvar(gestor, esc_.Trabajo());
        std::string fichero;
        bool cancelado = false;
        EXPECT_TRUE(gestor.booSalvar(fichero, cancelado));
        EXPECT_TRUE(cancelado);
        EXPECT_EQ(Cajas(), "[DPX] No se puede guardar la copia de seguridad sobre un fichero del programa: " +
                               archivo + "\n");
        EXPECT_EQ(Cambios(antes, esc_.Todo()), "");
    }
    EXPECT_EQ(dpx::test::ReadBytes(esc_.Trabajo("HQ036W04.MDB")), base_);
}

// A backup archive in the working folder is overwritten after the usual
// question, and a new name beside the installation's files is saved.
TEST_F(Instalacion, UnArchivoDeCopiaSeSobreescribe) {
    for (const char* nombre : {"vieja.DPX", "nueva.DPX"}) {
        SCOPED_TRACE(nombre);
        dpx::test::Boxes()->Clear();
        dpx::test::Boxes()->QueueAnswer(rt::vbYes);
        Guion guion;
        guion.guardarComo = esc_.Trabajo(nombre);
        ServiciosGuionados servicios(guion);
        gescs::clsGestorCopiaSeguridad gestor;
        ComoSalvar(gestor, esc_.Trabajo());
        std::string fichero;
        bool cancelado = true;
        ASSERT_TRUE(gestor.booSalvar(fichero, cancelado)) << Cajas();
        EXPECT_FALSE(cancelado);
        EXPECT_EQ(Cajas(), std::string(nombre) == "vieja.DPX"
                               ? "[DPX] El Fichero ya existe ¿Desea sobreescribirlo?\n"
                               : "");
        EXPECT_EQ(ExplotarConStormLib(dpx::test::ReadBytes(esc_.Trabajo(nombre)).substr(185)), base_);
    }
}

class RestauracionLocal : public Instalacion {
  protected:
    void SetUp() override {
        Instalacion::SetUp();
        dpx::test::TempDir otra;
        CrearBaseDeclaraciones(otra.file("B.MDB"), kGuardados);
        guardada_ = dpx::test::ReadBytes(otra.file("B.MDB"));
    }
    // A restore of the archive as the main program's restore menu starts
    // it; `p_booListar` false leaves the manager's file list empty.
    bool Restaurar(const std::vector<EntradaArchivo>& p_Entradas, bool p_booListar = true,
                   const std::vector<std::pair<std::string, std::string>>& p_Otros = {}) {
        const std::string archivo = esc_.Raiz() + "/copia.DPX";
        dpx::test::WriteBytes(archivo, ArchivoDe(p_Entradas, kClave, true));
        Guion guion;
        guion.elegir = archivo;
        ServiciosGuionados servicios(guion);
        gescs::clsGestorCopiaSeguridad gestor;
        if (p_booListar) {
            ComoRestaurar(gestor, esc_.Trabajo(), esc_.Trabajo());
        } else {
            gestor.strRuta = esc_.Trabajo();
            gestor.colConsultas->Add("RESUMEN_DECLARANTES");
        }
        for (const auto& [subRuta, nombre] : p_Otros) gestor.booAgregarFichero(subRuta, nombre);
        bool cancelado = false;
        return gestor.booRestaurar(cancelado);
    }
    std::string guardada_;
};

// An archive that lists anything but the files the caller restores (any
// file of the installation, though a sound database within the working
// folder), or one of them twice, is refused whole before anything is
// expanded or replaced; so is every archive when the caller lists nothing.
TEST_F(RestauracionLocal, SoloSeRestauranLosFicherosDeLaLista) {
    const struct {
        const char* caso;
        std::vector<EntradaArchivo> entradas;
        bool listar = true;
    } casos[] = {
        {"the program file", {{"", "HQ03604", guardada_}}},
        {"the reference database", {{"", "HQ036R04.MDB", guardada_}}},
        {"the print definitions", {{"MODIMP\\_prn", "DEF_IMP.TXT", guardada_}}},
        {"the program's INI file", {{"", "HQ03604.INI", guardada_}}},
        {"the database and then the reference database",
         {{"", "HQ036W04.MDB", guardada_}, {"", "HQ036R04.MDB", guardada_}}},
        {"the database twice", {{"", "HQ036W04.MDB", guardada_}, {"", "hq036w04.mdb", guardada_}}},
        {"nothing listed", {{"", "HQ036W04.MDB", guardada_}}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dpx::test::Boxes()->Clear();
        const auto antes = Instantanea(esc_.Trabajo());
        EXPECT_FALSE(Restaurar(c.entradas, c.listar));
        EXPECT_EQ(Cajas(), kNombres);
        EXPECT_EQ(Cambios(antes, Instantanea(esc_.Trabajo())), "");
        EXPECT_TRUE(Instantanea(esc_.Temporal()).empty());
    }
}

// A listed file is found without regard to case and blanks, and with its
// sub-folder's separators written either way.
TEST_F(RestauracionLocal, UnFicheroDeLaListaSeRestaura) {
    EXPECT_TRUE(Restaurar({{"", " hq036w04.mdb", guardada_}})) << Cajas();
    EXPECT_EQ(dpx::test::ReadBytes(esc_.Trabajo("HQ036W04.MDB")), guardada_);

    fs::create_directories(esc_.Trabajo("DATOS/ANEXO"));
    EXPECT_TRUE(Restaurar({{"datos\\anexo", "ANEXO.MDB", guardada_}}, true, {{"DATOS//Anexo/", "anexo.mdb"}}))
        << Cajas();
    EXPECT_EQ(dpx::test::ReadBytes(esc_.Trabajo("DATOS/ANEXO/ANEXO.MDB")), guardada_);
}

}  // namespace
