// Two running copies of the program on one working folder, each a process
// of its own: this test program is the first, the second copy program
// (copia_listas.cpp) the other. A declarant one copy works on is refused to
// the other with message PAN 45 until the first leaves all its windows of
// it; opening the declarant list again meanwhile keeps the lock; a
// declaration open in a summary is never opened twice by one copy; the
// sections one copy saved never make the other's causes read-only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Escenario.h"
#include "ResumenPrueba.h"
#include "child_process.h"
#include "rt/strings.h"
#include "ui/testing/driver.h"

namespace {

using escenario::Lista;
using escenario::Pulsar;
using escenario::Ventana;
using ui::test::D;

constexpr const char* kNif = "12345678Z";
constexpr const char* kRechazo =
    "Lista de Declarantes|Otro usuario está trabajando con este declarante. Inténtelo más tarde.";

// The second copy, answering the commands of copia_listas.cpp; it leaves
// as the program does when the object goes.
class OtraCopia {
  public:
    OtraCopia(const std::string& programa, const std::string& trabajo)
        : proceso_({COPIA_LISTAS, programa, trabajo}) {}
    ~OtraCopia() {
        if (!proceso_.Running()) return;
        Orden("SALIR");
        proceso_.Wait();
    }

    // The boxes a command showed, and the modal windows, as "boxes\tmodals".
    std::string Orden(const std::string& orden) { return proceso_.Send(orden).value_or("SIN COPIA"); }
    std::string Boton(int boton) { return Orden("BOTON " + std::to_string(boton) + " " + kNif); }

  private:
    dpx::test::ChildProcess proceso_;
};

class DosCopias : public escenario::EscenarioResumenes {
  protected:
    void SetUp() override {
        EscenarioResumenes::SetUp();
        Declarante(kNif, "GARCIA LOPEZ ANA");
        Ejecutar("INSERT INTO [CABECERA] ([NIF], [NOMBRE_DECLARACION], [MODELO], [EJERCICIO]) "
                 "VALUES ('12345678Z', 'ALTA 2004', '036', 2004)");
        for (const char* t : {"DATOS_DEC", "DATOS_DEC_BIS", "OTR_DAT_CEN", "OPER_INTRA", "CAMBIOS_DOM"})
            Ejecutar(std::string("INSERT INTO [") + t +
                     "] ([NIF], [NOMBRE_DECLARACION]) VALUES ('12345678Z', 'ALTA 2004')");
    }
    // This copy's declarant list, its row of the declarant selected.
    static std::shared_ptr<ui::qt::Form> Declarantes() {
        hq::AccionesMdi::AbrirDeclarantes(*Mdi());
        auto lista = Ventana("F_DECLARANTE_LISTA");
        D().Click(D().Find(*lista, "grdDeclarantes"), 1, 1);
        return lista;
    }
};

TEST_F(DosCopias, ADeclarantWithAWindowOpenInOneCopyIsRefusedToTheOther) {
    OtraCopia otra(escenario::ElMundo().programa.string(), trabajo.string());
    ASSERT_EQ(otra.Orden("LISTA"), "OK\t\t");

    // This copy goes to the declarant's declarations: it holds the lock.
    Pulsar(*Declarantes(), "cmd", 3);
    auto declaraciones = Ventana("F_DECLARACION_LISTA");
    const std::string yo = hq::VarGlobal::objGestorRed->strUsuario();
    EXPECT_EQ(Bloqueos(), (Lista{"DECLARANTE|12345678Z|" + yo}));
    // The other copy may neither modify, delete nor go to its declarations.
    for (int boton : {1, 2, 3}) EXPECT_EQ(otra.Boton(boton), std::string("OK\t") + kRechazo + "\t") << boton;

    // The declaration opened in its summary: the lock stays.
    D().Click(D().Find(*declaraciones, "grdDeclaraciones"), 1, 1);
    Pulsar(*declaraciones, "cmd", 1);
    EXPECT_EQ(escenario::Resumen::abiertos, (Lista{"F_RES_036 ALTA 2004"}));
    auto resumen = Ventana("F_RES_036");
    EXPECT_EQ(otra.Boton(1), std::string("OK\t") + kRechazo + "\t");

    // The declarant list opened again from the main window while the
    // summary is open: the declarant keeps its lock.
    auto declarantes = Declarantes();
    EXPECT_EQ(Bloqueos(), (Lista{"DECLARANTE|12345678Z|" + yo}));
    EXPECT_EQ(otra.Boton(1), std::string("OK\t") + kRechazo + "\t");
    // Its declarations again, and the same declaration: the summary open is
    // brought to the front, no second one is made.
    Pulsar(*declarantes, "cmd", 3);
    auto otraLista = Ventana("F_DECLARACION_LISTA");
    D().Click(D().Find(*otraLista, "grdDeclaraciones"), 1, 1);
    Pulsar(*otraLista, "cmd", 1);
    EXPECT_EQ(escenario::Resumen::abiertos, (Lista{"F_RES_036 ALTA 2004"}));

    // This copy leaves the summary and the declaration list: released, the
    // other copy may work on the declarant.
    dynamic_cast<escenario::Resumen&>(*resumen).Salir();
    Pulsar(*Ventana("F_DECLARACION_LISTA"), "cmd", 4);
    EXPECT_EQ(Bloqueos(), Lista{});
    EXPECT_EQ(otra.Boton(1), "OK\t\tF_DECLARANTE");
    EXPECT_EQ(Bloqueos(), Lista{});
    EXPECT_EQ(escenario::Cajas(), "");
}

// The other copy saved the causes of declarations of the declarant, among
// them one of the name this copy then gives a new declaration: this copy's
// causes screen of it stays open to change, and nothing of the other copy's
// marks reaches the database.
TEST_F(DosCopias, TheCausesSavedInOneCopyNeverMakeTheOthersReadOnly) {
    OtraCopia otra(escenario::ElMundo().programa.string(), trabajo.string());
    ASSERT_EQ(otra.Orden("GRABAR 0 12345678Z ALTA 2004"), "OK\t\t");
    ASSERT_EQ(otra.Orden("GRABAR 0 12345678Z NUEVA 2004"), "OK\t\t");
    const Lista marcas = Filas("SELECT [INDEX], [GRABADOS] FROM [DATOS_GRABADOS] ORDER BY [INDEX]");

    Pulsar(*Declarantes(), "cmd", 3);
    auto declaraciones = Ventana("F_DECLARACION_LISTA");
    D().ExpectModal("F_NEW_DEC", [&](ui::qt::Form& f) {
        D().Type(D().Find(f, "txt", 0), "NUEVA 2004");
        Pulsar(f, "cmd", 0);
    });
    D().ExpectModal("F_CAUSA", [&](ui::qt::Form& f) {
        EXPECT_TRUE(escenario::Habilitado(f, "fra", 1));
        EXPECT_TRUE(escenario::Habilitado(f, "cmd", 0));
        Pulsar(f, "cmd", 1);
    });
    Pulsar(*declaraciones, "cmd", 0);
    EXPECT_EQ(Contar("CABECERA"), 2);
    EXPECT_EQ(Filas("SELECT [INDEX], [GRABADOS] FROM [DATOS_GRABADOS] ORDER BY [INDEX]"), marcas);
    EXPECT_EQ(escenario::Cajas(), "");
    Pulsar(*Ventana("F_DECLARACION_LISTA"), "cmd", 4);
}

}  // namespace
