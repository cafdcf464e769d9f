// The network manager across running copies, each a process of its own
// (the helper program), some ended normally and some killed.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include "CopiaRed.h"
#include "RedFixtures.h"
#include "rt/strings.h"

namespace {

using Filas = std::vector<std::string>;
using redtest::Copia;

class Copias : public ::testing::Test {
  protected:
    redtest::Instalacion inst;
};

TEST_F(Copias, EachCopyTakesTheFirstFreeNumber) {
    auto primera = std::make_unique<Copia>(inst);
    Copia segunda(inst);
    EXPECT_EQ(primera->Id(), "Usuario_0001.TXT");
    EXPECT_EQ(segunda.Id(), "Usuario_0002.TXT");
    primera->Salir();
    EXPECT_FALSE(inst.ExisteUsuario("Usuario_0001.TXT"));
    Copia tercera(inst);
    EXPECT_EQ(tercera.Id(), "Usuario_0001.TXT");
}

TEST_F(Copias, ALiveHolderKeepsItsLockAndIsNamed) {
    Copia a(inst, true), b(inst, true);
    EXPECT_EQ(a.Bloquear("12345678Z"), "OK");
    EXPECT_EQ(b.Bloquear("12345678z "), "FALLO\tUsuario_0001.TXT");
    EXPECT_EQ(b.Bloquear("X"), "OK");
    EXPECT_EQ(inst.Bloqueos(), (Filas{"DECLARANTE|12345678Z|Usuario_0001.TXT", "DECLARANTE|X|Usuario_0002.TXT"}));
}

TEST_F(Copias, AKilledHolderLosesItsLocksAndItsNumber) {
    auto a = std::make_unique<Copia>(inst, true);
    Copia b(inst, true);
    EXPECT_EQ(a->Bloquear("X"), "OK");
    EXPECT_EQ(a->Bloquear("Y"), "OK");
    a->Matar();
    EXPECT_TRUE(inst.ExisteUsuario("Usuario_0001.TXT"));
    // The dead holder's file and all its rows go; the lock is taken.
    EXPECT_EQ(b.Bloquear("X"), "OK");
    EXPECT_FALSE(inst.ExisteUsuario("Usuario_0001.TXT"));
    EXPECT_EQ(inst.Bloqueos(), (Filas{"DECLARANTE|X|Usuario_0002.TXT"}));
    Copia c(inst);
    EXPECT_EQ(c.Id(), "Usuario_0001.TXT");
}

TEST_F(Copias, ACopyTakingADeadCopysNumberClearsItsRows) {
    auto a = std::make_unique<Copia>(inst, true);
    EXPECT_EQ(a->Bloquear("X"), "OK");
    a->Matar();
    Copia c(inst);
    EXPECT_EQ(c.Id(), "Usuario_0001.TXT");
    EXPECT_EQ(inst.Bloqueos(), (Filas{"DECLARANTE|X|Usuario_0001.TXT"}));
    ASSERT_EQ(c.Orden("COMPARTIDO"), "OK");
    EXPECT_EQ(inst.Bloqueos(), Filas{});
}

TEST_F(Copias, AProgramStartedByAKilledCopyDoesNotKeepItAlive) {
    auto a = std::make_unique<Copia>(inst, true);
    Copia b(inst, true);
    EXPECT_EQ(a->Bloquear("X"), "OK");
    const std::string hijo = a->Orden("HIJO\t/bin/sleep\t60");
    ASSERT_EQ(hijo.rfind("OK\t", 0), 0u) << hijo;
    const pid_t pidHijo = std::stoi(hijo.substr(3));
    a->Matar();
    EXPECT_EQ(::kill(pidHijo, 0), 0);  // still running
    EXPECT_EQ(b.Bloquear("X"), "OK");
    ::kill(pidHijo, SIGKILL);
}

TEST_F(Copias, ARefusedExclusiveRequestLeavesTheCopySharedWithItsLocks) {
    Copia a(inst, true);
    auto b = std::make_unique<Copia>(inst, true);
    EXPECT_EQ(a.Bloquear("X"), "OK");
    EXPECT_EQ(b->Bloquear("Y"), "OK");
    EXPECT_EQ(a.Orden("EXCLUSIVO"), "FALLO");
    EXPECT_EQ(a.Orden("CONECTADO"), "SI");
    EXPECT_EQ(inst.Bloqueos(), (Filas{"DECLARANTE|X|Usuario_0001.TXT", "DECLARANTE|Y|Usuario_0002.TXT"}));
    EXPECT_EQ(b->Bloquear("X"), "FALLO\tUsuario_0001.TXT");
    // Alone, the copy gets the database to itself and the table is emptied;
    // no other copy can connect meanwhile.
    b->Salir();
    inst.Insertar("DECLARANTE", "Z", "Usuario_0007.TXT");
    EXPECT_EQ(a.Orden("EXCLUSIVO"), "OK");
    Copia c(inst);
    EXPECT_EQ(c.Orden("COMPARTIDO"), "FALLO");
    EXPECT_EQ(a.Orden("COMPARTIDO"), "OK");
    EXPECT_EQ(c.Orden("COMPARTIDO"), "OK");
    EXPECT_EQ(inst.Bloqueos(), Filas{});
}

// Eight slots start copies one after another, lock in each copy's name and
// end it (normally or by killing it), while two long-running copies probe
// those locks. No two live copies may share a number, and no live copy may
// be judged dead.
TEST_F(Copias, CopiesComingAndGoingWhileOthersProbe) {
    constexpr int kRanuras = 8;
    constexpr int kRondas = 4;
    std::unique_ptr<Copia> sondas[2] = {std::make_unique<Copia>(inst, true), std::make_unique<Copia>(inst, true)};
    std::mutex mutexSonda[2];

    std::mutex mutexVivos;
    std::set<std::string> vivos;
    std::atomic<int> fallos{0};
    std::vector<std::string> errores;
    auto Fallo = [&](const std::string& que) {
        std::lock_guard<std::mutex> g(mutexVivos);
        errores.push_back(que);
        ++fallos;
    };
    auto Sondear = [&](int ranura, const std::string& orden) {
        const int n = ranura % 2;
        std::lock_guard<std::mutex> g(mutexSonda[n]);
        return sondas[n]->Orden(orden);
    };

    std::vector<std::thread> hilos;
    for (int ranura = 0; ranura < kRanuras; ++ranura) {
        hilos.emplace_back([&, ranura] {
            for (int ronda = 0; ronda < kRondas; ++ronda) {
                // A value of each copy's own: a lock left by a killed copy is
                // held, until the copy that takes its number connects, by that
                // copy, and another copy could not take it meanwhile.
                const std::string valor = "R" + std::to_string(ranura) + "_" + std::to_string(ronda);
                Copia copia(inst, true);
                {
                    std::lock_guard<std::mutex> g(mutexVivos);
                    if (!vivos.insert(copia.Id()).second) {
                        errores.push_back("two live copies as " + copia.Id());
                        ++fallos;
                    }
                }
                if (copia.Bloquear(valor) != "OK") Fallo("no lock " + valor);
                const std::string sonda = Sondear(ranura, "BLOQUEAR\tDECLARANTE\t" + valor);
                if (sonda != "FALLO\t" + copia.Id()) Fallo("live " + copia.Id() + " probed: " + sonda);
                const bool matar = (ronda + ranura) % 2 == 0;
                {
                    std::lock_guard<std::mutex> g(mutexVivos);
                    vivos.erase(copia.Id());
                }
                if (matar) {
                    const std::string muerto = copia.Id();
                    copia.Matar();
                    // A dead holder's lock is taken over and given back;
                    // unless a new copy has meanwhile taken the dead one's
                    // number, which makes the holder live again until that
                    // copy connects and clears the number's rows.
                    const std::string tomado = Sondear(ranura, "BLOQUEAR\tDECLARANTE\t" + valor);
                    if (tomado == "OK") {
                        Sondear(ranura, "DESBLOQUEAR\tDECLARANTE\t" + valor);
                    } else if (tomado != "FALLO\t" + muerto) {
                        Fallo("dead holder " + muerto + " of " + valor + ": " + tomado);
                    }
                } else {
                    copia.Salir();
                }
            }
        });
    }
    for (auto& h : hilos) h.join();
    EXPECT_EQ(fallos.load(), 0) << rt::Join(errores, "; ");
    for (auto& s : sondas) s->Salir();
    EXPECT_EQ(inst.Bloqueos(), Filas{});
}

}  // namespace
