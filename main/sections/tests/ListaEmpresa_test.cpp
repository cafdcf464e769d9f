// A company that requests its NIF, from the main window's declarant list to
// its first declaration and back: the entity-type dialog of the declarant
// screen is a form of this folder, so the journey runs here with the lists.
#include <gtest/gtest.h>

#include <string>

#include "../../lists/tests/Escenario.h"
#include "../../lists/tests/ResumenPrueba.h"
#include "hq/AccionesMdi.h"
#include "ui/testing/driver.h"

namespace {

using escenario::Celda;
using escenario::Escribir;
using escenario::FilaSeleccionada;
using escenario::Lista;
using escenario::Persona;
using escenario::Pulsar;
using escenario::Rotulo;
using escenario::Texto;
using escenario::Ventana;
using ui::test::D;

class ListaEmpresa : public escenario::EscenarioResumenes {};

// A company that requests its NIF, from the declarant list: stored under a
// provisional number with its representative (the refusals of a request
// without a kind or without a representative are the declarant screen's own
// tests), listed without a NIF, its first declaration asking for the NIF;
// later its representative, who is also a partner, removed: the person
// stays.
TEST_F(ListaEmpresa, ACompanyRequestingItsNifFromTheListToItsFirstDeclaration) {
    hq::AccionesMdi::AbrirDeclarantes(*Mdi());
    auto declarantesp = Ventana("F_DECLARANTE_LISTA");
    ui::qt::Form& declarantes = *declarantesp;
    D().ExpectModal("F_DECLARANTE", [&](ui::qt::Form& f) {
        Persona(f, "", "NUEVA EMPRESA SL");
        // The representative button stores the company first, under the
        // number of its request of a limited company's NIF.
        D().ExpectModal("F_SOL_NIF", [&](ui::qt::Form& s) {
            Pulsar(s, "opt", 1);
            Pulsar(s, "cmd", 0);
        });
        D().ExpectModal("F_REPRESENTANTE", [&](ui::qt::Form& r) {
            EXPECT_EQ(Filas("SELECT [NIF], [SOL_NIF_TIPO], [REP_LEGAL] FROM [DECLARANTES]"), (Lista{"SOLIC0001|B|N"}));
            Persona(r, "87654321X", "PEREZ RUIZ JUAN");
            Escribir(r, "txt", 13, "ADMINISTRADOR");
            Pulsar(r, "cmd", 0);
        });
        Pulsar(f, "cmdL", 2);
        EXPECT_EQ(Rotulo(f, "lbl", 16), "PEREZ RUIZ JUAN");
        Pulsar(f, "cmd", 0);
    });
    Pulsar(declarantes, "cmd", 0);
    EXPECT_EQ(escenario::Cajas(), "");
    EXPECT_EQ(Filas("SELECT [NIF], [SOL_NIF_TIPO], [REP_LEGAL] FROM [DECLARANTES]"), (Lista{"SOLIC0001|B|S"}));
    EXPECT_EQ(Filas("SELECT [NIF_DEC], [NIF], [TITULO] FROM [REPRESENTANTES]"),
              (Lista{"SOLIC0001|87654321X|ADMINISTRADOR"}));
    // Its row selected, its NIF column blank.
    const int32_t fila = FilaSeleccionada(declarantes, "grdDeclarantes");
    EXPECT_EQ(Celda(declarantes, "grdDeclarantes", fila, 0), "SOLIC0001");
    EXPECT_EQ(Celda(declarantes, "grdDeclarantes", fila, 1), "");
    EXPECT_EQ(Celda(declarantes, "grdDeclarantes", fila, 2), "NUEVA EMPRESA SL");

    // Its first declaration: the request of the NIF is ticked for it.
    Pulsar(declarantes, "cmd", 3);
    auto declaracionesp = Ventana("F_DECLARACION_LISTA");
    D().ExpectModal("F_NEW_DEC", [&](ui::qt::Form& f) {
        D().Type(D().Find(f, "txt", 0), "alta sl");
        Pulsar(f, "cmd", 0);
    });
    D().ExpectModal("F_CAUSA", [&](ui::qt::Form& f) {
        EXPECT_EQ(D().Read(D().Find(f, "chk", 9), "Value").ToLng(), 1);
        Pulsar(f, "chk", 0);
        Escribir(f, "txt", 1, "01/03/2004");
        D().AnswerBox(rt::vbYes);
        Pulsar(f, "cmd", 0);
    });
    Pulsar(*declaracionesp, "cmd", 0);
    EXPECT_EQ(Filas("SELECT [INI_DEC], [SOL_NIF] FROM [DATOS_DEC]"), (Lista{"S|S"}));
    EXPECT_EQ(Filas("SELECT [RIC_RACT] FROM [DATOS_DEC_BIS]"), (Lista{"S"}));
    EXPECT_EQ(escenario::Resumen::abiertos, (Lista{"F_RES_036 ALTA SL"}));

    // The representative is also a partner of the declaration; back to the
    // declarant, its representative removed.
    Ejecutar("INSERT INTO [SOCIOS] ([NIF_DEC], [NOMBRE_DEC], [NIF]) VALUES ('SOLIC0001', 'ALTA SL', '87654321X')");
    dynamic_cast<escenario::Resumen&>(*Ventana("F_RES_036")).Salir();
    Pulsar(*Ventana("F_DECLARACION_LISTA"), "cmd", 4);
    auto otrap = Ventana("F_DECLARANTE_LISTA");
    dpx::test::Boxes()->Clear();
    D().ExpectModal("F_DECLARANTE", [&](ui::qt::Form& f) {
        D().ExpectModal("F_REPRESENTANTE", [&](ui::qt::Form& r) {
            EXPECT_EQ(Texto(r, "txt", 0), "87654321X");
            Escribir(r, "txt", 0, "");
            D().AnswerBox(rt::vbYes);
            Pulsar(r, "cmd", 0);
        });
        Pulsar(f, "cmdL", 2);
        EXPECT_EQ(Rotulo(f, "lbl", 16), "");
        Pulsar(f, "cmd", 1);
    });
    Pulsar(*otrap, "cmd", 1);
    EXPECT_EQ(escenario::Cajas(),
              "[Borrar representante] Ha dejado en blanco el NIF del representante. ¿Desea borrar el representante "
              "del declarante?\n");
    EXPECT_EQ(Contar("REPRESENTANTES"), 0);
    EXPECT_EQ(Filas("SELECT [REP_LEGAL] FROM [DECLARANTES]"), (Lista{"N"}));
    EXPECT_EQ(Filas("SELECT [NIF] FROM [PERSONAS] ORDER BY [NIF]"), (Lista{"87654321X", "SOLIC0001"}));
    EXPECT_EQ(Bloqueos(), Lista{});
    Pulsar(*otrap, "cmd", 4);
}

}  // namespace
