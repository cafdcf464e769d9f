// The declarant and declaration lists on the real installation data, as the
// user goes from the main window's "Abrir" to a new declarant, its first
// declaration with its causes, and back to delete both; a new declaration
// opened by the name it was given when another sorts before it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Escenario.h"
#include "ResumenPrueba.h"
#include "hq/AccionesMdi.h"
#include "hq/HQ036_MAIN_secciones.h"
#include "hq/Mdi.h"
#include "hq/VentanasAbiertas.h"
#include "ui/registry.h"
#include "ui/testing/driver.h"

namespace {

using escenario::Celda;
using escenario::Escribir;
using escenario::FilaSeleccionada;
using escenario::Habilitado;
using escenario::Lista;
using escenario::Pulsar;
using escenario::Rotulo;
using escenario::Texto;
using escenario::Ventana;
using ui::test::D;

class Listas : public escenario::EscenarioResumenes {};

TEST_F(Listas, ANewDeclarantItsFirstDeclarationAndItsCausesThenBothDeleted) {
    // 1. "Abrir": the list of no declarant, nothing to work on, no lock.
    hq::AccionesMdi::AbrirDeclarantes(*Mdi());
    auto declarantesp = Ventana("F_DECLARANTE_LISTA");
    ui::qt::Form& declarantes = *declarantesp;
    EXPECT_EQ(Rotulo(declarantes, "lblTitulo", 0), "Lista de Declarantes");
    EXPECT_EQ(D().Read(D().Find(declarantes, "grdDeclarantes"), "Rows").ToLng(), 2);
    for (int i : {1, 2, 3}) EXPECT_FALSE(Habilitado(declarantes, "cmd", i)) << i;
    EXPECT_EQ(Contar("DECLARANTES"), 0);
    EXPECT_EQ(Bloqueos(), Lista{});

    // 2. A new declarant, the fields checked as they are left.
    D().ExpectModal("F_DECLARANTE", [&](ui::qt::Form& f) {
        Escribir(f, "txt", 0, "12345678z");
        Escribir(f, "txt", 1, "GARCIA LOPEZ ANA");
        Escribir(f, "txt", 2, "CL");
        Escribir(f, "txt", 3, "MAYOR");
        Escribir(f, "txt", 4, "1");
        Escribir(f, "txt", 9, "arnela");
        Escribir(f, "txt", 10, "ARNELIA");
        Escribir(f, "txt", 11, "1001");
        Escribir(f, "txt", 12, "945000000");
        escenario::Responder(f, "ctlSiNo", 0, true);
        EXPECT_EQ(Texto(f, "txt", 0), "12345678Z");
        EXPECT_EQ(Texto(f, "txt", 9), "ARNELIA");
        EXPECT_EQ(Texto(f, "txt", 11), "01001");
        Pulsar(f, "cmd", 0);
    });
    Pulsar(declarantes, "cmd", 0);
    EXPECT_EQ(Filas("SELECT [NIF], [NOM], [SIG], [VIA], [NUM], [PRO], [MUN], [CPO], [TEL] FROM [PERSONAS]"),
              (Lista{"12345678Z|GARCIA LOPEZ ANA|CL|MAYOR|1|ARNELIA|ARNELIA|01001|945000000"}));
    EXPECT_EQ(Filas("SELECT [NIF], [COD_PRO], [RES_ESP], [REP_LEGAL], [TIPO_G], [SOL_NIF_TIPO], "
                    "[SOL_NIF_SUBTIPO] FROM [DECLARANTES]"),
              (Lista{"12345678Z|53|S|N|||"}));
    EXPECT_EQ(FilaSeleccionada(declarantes, "grdDeclarantes"), 1);
    EXPECT_EQ(Celda(declarantes, "grdDeclarantes", 1, 1), "12345678Z");
    EXPECT_EQ(Celda(declarantes, "grdDeclarantes", 1, 2), "GARCIA LOPEZ ANA");
    EXPECT_EQ(Bloqueos(), Lista{});

    // 3. Its declarations: the declarant locked, its empty list.
    Pulsar(declarantes, "cmd", 3);
    EXPECT_FALSE(declarantes.Loaded());
    const std::string usuario = hq::VarGlobal::objGestorRed->strUsuario();
    EXPECT_EQ(Bloqueos(), (Lista{"DECLARANTE|12345678Z|" + usuario}));
    auto declaracionesp = Ventana("F_DECLARACION_LISTA");
    ui::qt::Form& declaraciones = *declaracionesp;
    EXPECT_EQ(Rotulo(declaraciones, "lblDat", 0), "12345678Z  GARCIA LOPEZ ANA");
    for (int i : {1, 2}) EXPECT_FALSE(Habilitado(declaraciones, "cmd", i)) << i;

    // 4. A new declaration: a blank name refused, then stored.
    D().ExpectModal("F_NEW_DEC", [&](ui::qt::Form& f) {
        D().Type(D().Find(f, "txt", 0), "   ");
        Pulsar(f, "cmd", 0);
        EXPECT_EQ(escenario::Cajas(), "[Nueva declaración] Debe indicar el nombre de la declaración.\n");
        D().Type(D().Find(f, "txt", 0), " alta 2004 ");
        Pulsar(f, "cmd", 0);
    });
    // 5. Its causes: a start of activity (no activity code yet).
    D().ExpectModal("F_CAUSA", [&](ui::qt::Form& f) {
        EXPECT_EQ(Filas("SELECT [NIF], [NOMBRE_DECLARACION], [MODELO], [EJERCICIO], [FECHA], [HORA], "
                        "[MARCA_NQV], [PF_MIEMBRO], [EPI_COD] FROM [CABECERA]"),
                  (Lista{"12345678Z|ALTA 2004|036|2004|15/03/2004|10:30:00|_|_|"}));
        for (const char* t : {"DATOS_DEC", "DATOS_DEC_BIS", "OTR_DAT_CEN", "OPER_INTRA", "CAMBIOS_DOM"})
            EXPECT_EQ(Contar(t), 1) << t;
        for (int i : {6, 9, 10, 11, 12}) EXPECT_FALSE(Habilitado(f, "chk", i)) << i;
        Pulsar(f, "chk", 0);
        EXPECT_TRUE(Habilitado(f, "txt", 1));
        for (int i : {1, 8}) EXPECT_FALSE(Habilitado(f, "chk", i)) << i;
        Escribir(f, "txt", 1, "01/03/2004");
        dpx::test::Boxes()->Clear();
        D().AnswerBox(rt::vbNo);
        Pulsar(f, "cmd", 0);
        EXPECT_TRUE(f.Loaded());
        EXPECT_EQ(Filas("SELECT [INI_DEC] FROM [DATOS_DEC]"), (Lista{"N"}));
        D().AnswerBox(rt::vbYes);
        Pulsar(f, "cmd", 0);
    });
    Pulsar(declaraciones, "cmd", 0);
    // The question before the store, once each time; no model 037 question.
    EXPECT_EQ(dpx::test::Boxes()->Count(), 2u) << escenario::Cajas();
    EXPECT_EQ(Filas("SELECT [INI_DEC], [INI_FECHA] FROM [DATOS_DEC]"), (Lista{"S|2004-03-01"}));
    EXPECT_FALSE(declaraciones.Loaded());
    EXPECT_EQ(escenario::Resumen::abiertos, (Lista{"F_RES_036 ALTA 2004"}));
    // The causes count as saved for this declaration.
    auto resumenp = Ventana("F_RES_036");
    auto& resumen = dynamic_cast<escenario::Resumen&>(*resumenp);
    int16_t causas = 0;
    std::string descripcion;
    bool propia = true, irpf = false;
    EXPECT_TRUE(hq::HQ036_MAIN::booDatosGrabados(hq::HQ036_MAIN::ClaveDe(resumen.Datos), causas, "C", descripcion,
                                                 propia, irpf));

    // 14. Back to the declaration list, on that declaration; deleted after
    // the question.
    resumen.Salir();
    auto listap = Ventana("F_DECLARACION_LISTA");
    ui::qt::Form& lista = *listap;
    EXPECT_EQ(Celda(lista, "grdDeclaraciones", FilaSeleccionada(lista, "grdDeclaraciones"), 1),
              "ALTA 2004");
    dpx::test::Boxes()->Clear();
    D().AnswerBox(rt::vbNo);
    Pulsar(lista, "cmd", 2);
    EXPECT_EQ(escenario::Cajas(), "[Borrar declaración] ¿Desea borrar la declaración seleccionada?\n");
    EXPECT_EQ(Contar("CABECERA"), 1);
    D().AnswerBox(rt::vbYes);
    Pulsar(lista, "cmd", 2);
    for (const char* t : {"CABECERA", "DATOS_DEC", "DATOS_DEC_BIS", "OTR_DAT_CEN", "OPER_INTRA", "CAMBIOS_DOM"})
        EXPECT_EQ(Contar(t), 0) << t;

    // 15. Back to the declarant list, the lock released; the declarant
    // deleted after the question, its lock kept until the next release
    // (also when the question is answered No).
    Pulsar(lista, "cmd", 4);
    auto otrap = Ventana("F_DECLARANTE_LISTA");
    ui::qt::Form& otra = *otrap;
    EXPECT_EQ(Bloqueos(), Lista{});
    EXPECT_EQ(Celda(otra, "grdDeclarantes", FilaSeleccionada(otra, "grdDeclarantes"), 1),
              "12345678Z");
    // Answered No: nothing deleted, the lock taken for the deletion kept.
    dpx::test::Boxes()->Clear();
    D().AnswerBox(rt::vbNo);
    Pulsar(otra, "cmd", 2);
    EXPECT_EQ(Contar("DECLARANTES"), 1);
    EXPECT_EQ(Bloqueos(), (Lista{"DECLARANTE|12345678Z|" + usuario}));
    dpx::test::Boxes()->Clear();
    D().AnswerBox(rt::vbYes);
    Pulsar(otra, "cmd", 2);
    EXPECT_EQ(escenario::Cajas(),
              "[Borrar declarante] ¿Desea borrar el declarante seleccionado y todas sus declaraciones?\n");
    EXPECT_EQ(Contar("DECLARANTES"), 0);
    EXPECT_EQ(Contar("PERSONAS"), 0);
    EXPECT_EQ(Bloqueos(), (Lista{"DECLARANTE|12345678Z|" + usuario}));
    Pulsar(otra, "cmd", 4);
}

// The list opens the declaration the user just named, not the row the
// list happens to select: here a declaration whose name sorts first.
TEST_F(Listas, ANewDeclarationOpensItselfWhenAnotherSortsFirst) {
    Declarante("12345678Z", "GARCIA LOPEZ ANA");
    Ejecutar("INSERT INTO [CABECERA] ([NIF], [NOMBRE_DECLARACION], [MODELO], [EJERCICIO]) "
             "VALUES ('12345678Z', 'AAA PRIMERA', '036', 2004)");
    for (const char* t : {"DATOS_DEC", "DATOS_DEC_BIS", "OTR_DAT_CEN", "OPER_INTRA", "CAMBIOS_DOM"})
        Ejecutar(std::string("INSERT INTO [") + t + "] ([NIF], [NOMBRE_DECLARACION]) VALUES ('12345678Z', 'AAA PRIMERA')");
    hq::AccionesMdi::AbrirDeclarantes(*Mdi());
    Pulsar(*Ventana("F_DECLARANTE_LISTA"), "cmd", 3);
    auto declaracionesp = Ventana("F_DECLARACION_LISTA");
    ui::qt::Form& declaraciones = *declaracionesp;
    D().ExpectModal("F_NEW_DEC", [&](ui::qt::Form& f) {
        D().Type(D().Find(f, "txt", 0), "Zeta mixta");
        Pulsar(f, "cmd", 0);
    });
    D().ExpectModal("F_CAUSA", [&](ui::qt::Form& f) {
        Pulsar(f, "chk", 2);
        Escribir(f, "txt", 2, "15/03/2004");
        D().AnswerBox(rt::vbNo);   // not model 037
        D().AnswerBox(rt::vbYes);  // store
        Pulsar(f, "cmd", 0);
    });
    Pulsar(declaraciones, "cmd", 0);
    EXPECT_EQ(Filas("SELECT [NOMBRE_DECLARACION] FROM [CABECERA] ORDER BY [NOMBRE_DECLARACION]"),
              (Lista{"AAA PRIMERA", "ZETA MIXTA"}));
    EXPECT_EQ(escenario::Resumen::abiertos, (Lista{"F_RES_036 ZETA MIXTA"}));
}

}  // namespace
