// Unique numbered files held under an exclusive lock, within one process and
// between processes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/FuncionesBasicas.h"
#include "rt/collection.h"
#include "rt/error.h"
#include "rt/files.h"
#include "test_support.h"
#include "uqgen/clsFicheroUnico.h"

namespace {

namespace fs = std::filesystem;
using uqgen::clsFicheroUnico;

class FicheroUnico : public ::testing::Test {
  protected:
    // The full name the object answers for a file of the test folder.
    std::string Completo(const std::string& nombre) const {
        return FuncionesBasicas::strAddBS(dir.str()) + nombre;
    }
    fs::path EnDisco(const std::string& nombre) const { return dir.path() / nombre; }
    std::string Reservar(clsFicheroUnico& f, int16_t longitud = 8, int32_t inicio = 0) {
        return f.strCrear(dir.str(), "LOG", longitud, "txt", inicio);
    }
    dpx::test::TempDir dir;
};

TEST_F(FicheroUnico, ReservesTheFirstFreeCode) {
    clsFicheroUnico a;
    EXPECT_EQ(Reservar(a), Completo("LOG00000.txt"));
    EXPECT_EQ(a.strCodigo(), "00000");
    EXPECT_EQ(a.strFileName(), "LOG00000.txt");
    EXPECT_EQ(a.strPath(), FuncionesBasicas::strAddBS(dir.str()));
    EXPECT_EQ(a.strFileExt(), ".txt");
    EXPECT_TRUE(a.booAbierto());
    EXPECT_TRUE(fs::exists(EnDisco("LOG00000.txt")));

    clsFicheroUnico b;
    EXPECT_EQ(Reservar(b), Completo("LOG00001.txt"));
    EXPECT_EQ(b.strCodigo(), "00001");

    clsFicheroUnico c;
    EXPECT_EQ(Reservar(c, 8, 7), Completo("LOG00007.txt"));
}

TEST_F(FicheroUnico, ASecondReservationOfTheSameObjectIsRefused) {
    clsFicheroUnico a;
    Reservar(a);
    EXPECT_EQ(Reservar(a), "");
    EXPECT_TRUE(a.booAbierto());
    EXPECT_EQ(a.strFileName(), "LOG00000.txt");
    clsFicheroUnico b;
    EXPECT_EQ(Reservar(b), Completo("LOG00001.txt"));  // the first is still held
}

TEST_F(FicheroUnico, AClosedFileIsTakenAgainAndEmptied) {
    clsFicheroUnico a;
    Reservar(a);
    dpx::test::WriteBytes(EnDisco("LOG00000.txt"), "datos");
    EXPECT_TRUE(a.booCerrar());
    EXPECT_FALSE(a.booAbierto());
    EXPECT_TRUE(fs::exists(EnDisco("LOG00000.txt")));
    EXPECT_EQ(a.strFileName(), "LOG00000.txt");

    clsFicheroUnico b;
    EXPECT_EQ(Reservar(b), Completo("LOG00000.txt"));
    EXPECT_EQ(fs::file_size(EnDisco("LOG00000.txt")), 0u);
}

TEST_F(FicheroUnico, AFailingOpenerLeavesAHeldFileAlone) {
    clsFicheroUnico a;
    Reservar(a);
    dpx::test::WriteBytes(EnDisco("LOG00000.txt"), "datos del titular");
    clsFicheroUnico b;
    EXPECT_EQ(Reservar(b), Completo("LOG00001.txt"));
    EXPECT_EQ(dpx::test::ReadBytes(EnDisco("LOG00000.txt")), "datos del titular");
}

TEST_F(FicheroUnico, NoOtherOpenerGetsAHeldFile) {
    clsFicheroUnico a;
    const std::string nombre = Reservar(a);
    for (rt::OpenMode modo : {rt::OpenMode::Input, rt::OpenMode::Output, rt::OpenMode::Append}) {
        try {
            rt::TextFile::Open(nombre, modo);
            ADD_FAILURE() << "a held file was opened";
        } catch (const rt::RuntimeError& e) {
            EXPECT_EQ(e.number(), rt::err::PermissionDenied);
        }
    }
    EXPECT_THROW(rt::Kill(nombre), rt::RuntimeError);
    a.booCerrar();
    EXPECT_NO_THROW(rt::TextFile::Open(nombre, rt::OpenMode::Output).PrintLine("libre"));
}

TEST_F(FicheroUnico, AllCodesOfTheWidthHeld) {
    std::vector<std::unique_ptr<clsFicheroUnico>> titulares;
    for (int i = 0; i < 10; ++i) {
        titulares.push_back(std::make_unique<clsFicheroUnico>());
        EXPECT_EQ(Reservar(*titulares.back(), 4), Completo("LOG" + std::to_string(i) + ".txt"));
    }
    clsFicheroUnico otro;
    EXPECT_EQ(Reservar(otro, 4), "");
    EXPECT_FALSE(otro.booAbierto());
    EXPECT_EQ(otro.intLongitud, 4);  // the arguments stay stored
    EXPECT_EQ(otro.strPrefijo, "LOG");
}

TEST_F(FicheroUnico, RefusedArguments) {
    dpx::test::WriteBytes(EnDisco("fichero"), "x");
    clsFicheroUnico f;
    EXPECT_EQ(f.strCrear(dir.str(), "LOG", 3, "txt"), "");  // no room for a code
    EXPECT_EQ(f.strCrear(dir.str(), "LOG", 0, "txt"), "");
    EXPECT_EQ(f.strCrear(dir.file("fichero"), "LOG", 8, "txt"), "");  // a file, not a folder
    clsFicheroUnico sinCarpeta;
    EXPECT_EQ(sinCarpeta.strCrear("", "LOG", 8, "txt"), "");
    EXPECT_EQ(sinCarpeta.strCrear(dir.file("falta"), "LOG", 8, "txt"), "");
    EXPECT_EQ(sinCarpeta.strCrear(rt::Variant(rt::Collection::New())), "");
    EXPECT_FALSE(sinCarpeta.booAbierto());
}

TEST_F(FicheroUnico, ExtensionAndFolderRules) {
    struct {
        const char* dada;
        const char* guardada;
    } casos[] = {{"txt", ".txt"}, {".TxT", ".TxT"}, {".", ".old"},
                 {"", ".old"},    {"  ", ".old"},   {".t.xt", ".old"}};
    for (const auto& c : casos) {
        clsFicheroUnico f;
        f.strFileExt(".old");
        f.strFileExt(c.dada);
        EXPECT_EQ(f.strFileExt(), c.guardada) << "[" << c.dada << "]";
    }
    clsFicheroUnico f;
    f.strPath(" c:\\temp ");
    EXPECT_EQ(f.strPath(), "C:\\TEMP\\");
    f.strPath("   ");
    EXPECT_EQ(f.strPath(), "C:\\TEMP\\");
}

TEST_F(FicheroUnico, ReleasingDeletesTheFileReservedLast) {
    {
        clsFicheroUnico a;
        Reservar(a);
    }
    EXPECT_FALSE(fs::exists(EnDisco("LOG00000.txt")));
    {
        clsFicheroUnico a;
        Reservar(a);
        a.booCerrar();
    }
    EXPECT_FALSE(fs::exists(EnDisco("LOG00000.txt")));

    clsFicheroUnico b;
    Reservar(b);
    EXPECT_TRUE(b.booBorrar());
    EXPECT_FALSE(b.booAbierto());
    EXPECT_FALSE(fs::exists(EnDisco("LOG00000.txt")));
}

TEST_F(FicheroUnico, ANewReservationAfterClosingLeavesTheOldFile) {
    clsFicheroUnico otro;
    {
        clsFicheroUnico a;
        Reservar(a);
        Reservar(otro);  // holds LOG00001
        a.booCerrar();
        clsFicheroUnico tercero;
        Reservar(tercero, 8, 2);  // holds LOG00002
        EXPECT_EQ(Reservar(a, 8, 2), Completo("LOG00003.txt"));
    }
    EXPECT_TRUE(fs::exists(EnDisco("LOG00000.txt")));
    EXPECT_FALSE(fs::exists(EnDisco("LOG00003.txt")));
}

// A file closed by its object and reserved by another since is not deleted
// from under its new holder.
TEST_F(FicheroUnico, ReleasingAfterCloseSparesANewHolder) {
    auto a = std::make_unique<clsFicheroUnico>();
    Reservar(*a);
    a->booCerrar();
    clsFicheroUnico b;
    EXPECT_EQ(Reservar(b), Completo("LOG00000.txt"));
    EXPECT_FALSE(a->booBorrar());
    a.reset();
    EXPECT_TRUE(fs::exists(EnDisco("LOG00000.txt")));
    clsFicheroUnico c;
    EXPECT_EQ(Reservar(c), Completo("LOG00001.txt"));
}

// Several processes ask for a number at the same moment; each holds its file
// until all have answered, and no two get the same number.
TEST_F(FicheroUnico, ProcessesAskingAtOnceGetDifferentNumbers) {
    constexpr int kProcesos = 8;
    int salida[2];
    int resultados[2];
    int liberar[2];
    ASSERT_EQ(pipe(salida), 0);
    ASSERT_EQ(pipe(resultados), 0);
    ASSERT_EQ(pipe(liberar), 0);
    std::vector<pid_t> hijos;
    for (int i = 0; i < kProcesos; ++i) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(salida[1]);
            close(resultados[0]);
            close(liberar[1]);
            char c;
            // Every child waits for the same start signal: the parent closes
            // the pipe, which wakes all of them at once.
            (void)!read(salida[0], &c, 1);
            {
                clsFicheroUnico f;
                const std::string nombre = f.strCrear(dir.str(), "LOG", 6, "txt");
                const std::string linea = (f.booAbierto() ? f.strCodigo() : std::string("--")) + "\n";
                (void)!write(resultados[1], linea.data(), linea.size());
                (void)!read(liberar[0], &c, 1);
            }
            _exit(0);
        }
        hijos.push_back(pid);
    }
    close(salida[0]);
    close(resultados[1]);
    close(liberar[0]);
    close(salida[1]);  // start

    std::string todo;
    char buf[64];
    while (std::count(todo.begin(), todo.end(), '\n') < kProcesos) {
        const ssize_t n = read(resultados[0], buf, sizeof buf);
        if (n <= 0) break;
        todo.append(buf, static_cast<size_t>(n));
    }
    close(liberar[1]);  // let them go
    for (pid_t pid : hijos) {
        int estado = 0;
        waitpid(pid, &estado, 0);
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    }
    close(resultados[0]);

    std::set<std::string> codigos;
    size_t inicio = 0;
    for (size_t fin; (fin = todo.find('\n', inicio)) != std::string::npos; inicio = fin + 1) {
        const std::string codigo = todo.substr(inicio, fin - inicio);
        EXPECT_NE(codigo, "--");
        EXPECT_TRUE(codigos.insert(codigo).second) << "code " << codigo << " given twice";
    }
    EXPECT_EQ(codigos.size(), static_cast<size_t>(kProcesos));
    // Each child deleted its file when it released its object.
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
