// The data-entry screens of the other sections and annexes of model 036 on
// the installation's data, driven as the user drives them: observations,
// intra-community operations, other census data, exporters register and
// change of address; the values typed, accept and cancel, the rows read
// back and the boxes shown, in Spanish and once in Basque.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <map>
#include <string>
#include <vector>

#include "Escenario.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "ui/testing/driver.h"

namespace escenario {
namespace {

using ui::test::D;

// Keys are written as collection and property joined by a dot. These two maps replace the natural
// person of kInicioActividad where a screen depends on the kind of declarant.
const std::map<std::string, std::string> kEntidad = {{"DECLARANTE.NIF", "B48000004"},
                                                     {"DECLARANTE.NOM", "NUEVA EMPRESA SL"}};
const std::map<std::string, std::string> kNoResidente = {
    {"DECLARANTE.NIF", "N4800000D"}, {"DECLARANTE.NOM", "NO RESIDENTE"}, {"DECLARANTE.RES_ESP", "N"}};

// Types capital letters as a user does, with Shift held down: the Shift key
// goes down first, then each letter with it.
void TeclearConMayusculas(ui::qt::Control& campo, const QString& texto) {
    D().Focus(campo);
    D().Settle();
    for (QChar letra : texto) {
        // The focused widget is asked for again before each letter, so a screen that moves the
        // focus halfway receives the rest where a real user's keys would land.
        QWidget* destino = QApplication::focusWidget();
        ASSERT_NE(destino, nullptr);
        // Qt's key codes for A to Z equal the Unicode values of the capital letters, so the cast
        // holds for capitals but not for lower case.
        const auto tecla = static_cast<Qt::Key>(letra.unicode());
        // Shift arrives as a key press of its own with no text, and the field has to let it pass
        // without treating it as input or as a chord.
        QTest::sendKeyEvent(QTest::Press, destino, Qt::Key_Shift, QString(), Qt::ShiftModifier);
        QTest::sendKeyEvent(QTest::Press, destino, tecla, QString(letra), Qt::ShiftModifier);
        QTest::sendKeyEvent(QTest::Release, destino, tecla, QString(letra), Qt::ShiftModifier);
        QTest::sendKeyEvent(QTest::Release, destino, Qt::Key_Shift, QString(), Qt::NoModifier);
        D().Settle();
    }
}

class Entrada : public Entorno {
  protected:
    // The query has no WHERE, so it relies on the table holding the row of a single declaration.
    // Columns come back joined by bars and an empty one leaves nothing between them, as in "N|N|".
    std::string Dec(const std::string& tabla, const std::string& campos) const {
        return Fila("SELECT " + campos + " FROM [" + tabla + "]");
    }
};

// ---- Observations ------------------------------------------------------------------------

TEST_F(Entrada, ObservationsAreStoredWithTheirLineBreaks) {
    rt::CollectionPtr datos = NuevaDeclaracion(kInicioActividad);
    // MostrarPantalla hands back a collection after an accept and null after a cancel. The tests
    // use that to tell how the screen was left, besides reading the database.
    const rt::CollectionPtr grabados = MostrarPantalla("F_OBS", datos, [&](ui::qt::Form& f) {
        EXPECT_EQ(f.CaptionText(), "Observaciones");
        EXPECT_EQ(Leer(f, "lbl", 3, "Caption").ToStr(), "Observaciones:");
        ui::qt::Control& texto = D().Find(f, "txt", 0);
        D().Type(texto, "PRIMERA LINEA");
        // In this box Enter adds a line break, whereas in the single-line boxes of the census
        // screen it moves to the next control.
        D().Key(ui::test::Key::Enter);
        D().Type(texto, "SEGUNDA");
        // A pasted line feed is a line break as well.
        D().Paste(texto, "\nTERCERA");
        D().Click(D().Find(f, "cmd", 0));
        EXPECT_FALSE(f.Loaded());
    });
    ASSERT_NE(grabados, nullptr) << Cajas();
    // Both the break typed with Enter and the lone pasted line feed end up as a carriage return
    // and a line feed.
    EXPECT_EQ(Dec("DATOS_DEC_BIS", "[OBSERVACIONES]"), "PRIMERA LINEA\r\nSEGUNDA\r\nTERCERA");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << Cajas();
    // The header labels show bound values and hand them back unchanged.
    EXPECT_EQ(Dec("CABECERA", "[NOMBRE_DECLARACION], [EPI_PAN], [EPI_DES]"), "ALTA 2004|165600|");
    // Shown again as stored.
    MostrarPantalla("F_OBS", CargarDeclaracion("12345678Z", "ALTA 2004"), [&](ui::qt::Form& f) {
        EXPECT_EQ(Leer(f, "txt", 0, "Text").ToStr(), "PRIMERA LINEA\r\nSEGUNDA\r\nTERCERA");
        D().Click(D().Find(f, "cmd", 1));
    });
}

// A long text without line breaks wraps at the box's width, words whole
// and a word longer than a line broken where it must be, with no sideways
// scrolling; the text stored is the text typed, with no line break added.
TEST_F(Entrada, ObservationsWrapAtTheBoxWidthAndAreStoredAsTyped) {
    // Twelve sentences of 37 characters, 150 letters X and 4 more make 598, well under the limit
    // of 2000, so nothing here is cut and the stored text can be compared whole.
    std::string texto;
    for (int i = 0; i < 12; ++i) texto += "EL LOCAL SE ABRE AL PUBLICO EN MARZO ";
    texto += std::string(150, 'X') + " FIN";
    rt::CollectionPtr datos = NuevaDeclaracion(kInicioActividad);
    const rt::CollectionPtr grabados = MostrarPantalla("F_OBS", datos, [&](ui::qt::Form& f) {
        ui::qt::Control& caja = D().Find(f, "txt", 0);
        D().Paste(caja, texto);
        // Scroll bars and line layout are brought up to date by the event loop, so they are
        // measured only after it has settled.
        D().Settle();
        auto* edicion = qobject_cast<QPlainTextEdit*>(caja.Widget());
        ASSERT_NE(edicion, nullptr);
        EXPECT_FALSE(edicion->horizontalScrollBar()->isVisible());
        EXPECT_EQ(edicion->horizontalScrollBar()->maximum(), 0);
        EXPECT_TRUE(edicion->verticalScrollBar()->isVisible());
        // Wrapped lines are not blocks: a document without line breaks stays one block, and the
        // wrapping is seen in that block's layout.
        const QTextBlock bloque = edicion->document()->firstBlock();
        EXPECT_EQ(edicion->document()->blockCount(), 1);
        ASSERT_NE(bloque.layout(), nullptr);
        EXPECT_GT(bloque.layout()->lineCount(), 5);
        // The viewport is the width left for text once the vertical scroll bar has taken its
        // share, so lines are held against it and not against the whole box.
        const int ancho = edicion->viewport()->width();
        for (int i = 0; i < bloque.layout()->lineCount(); ++i)
            EXPECT_LE(bloque.layout()->lineAt(i).naturalTextWidth(), ancho) << "line " << i;
        EXPECT_EQ(Leer(f, "txt", 0, "Text").ToStr(), texto);
        D().Click(D().Find(f, "cmd", 0));
    });
    ASSERT_NE(grabados, nullptr) << Cajas();
    EXPECT_EQ(Dec("DATOS_DEC_BIS", "[OBSERVACIONES]"), texto);
}

TEST_F(Entrada, ObservationsCancelledOrEmptyAndTheirLimit) {
    rt::CollectionPtr datos = NuevaDeclaracion(kInicioActividad);
    const rt::CollectionPtr cancelados = MostrarPantalla("F_OBS", datos, [&](ui::qt::Form& f) {
        D().Type(D().Find(f, "txt", 0), "NO SE GUARDA");
        D().Click(D().Find(f, "cmd", 1));
    });
    EXPECT_EQ(cancelados, nullptr);
    EXPECT_EQ(Dec("DATOS_DEC_BIS", "[OBSERVACIONES]"), "");
    // The same datos serves the next showings, so the property is emptied first and the limit is
    // measured on a box that starts without text.
    Fijar(datos, "DECLARACION", "OBSERVACIONES", "");

    const rt::CollectionPtr largos = MostrarPantalla("F_OBS", datos, [&](ui::qt::Form& f) {
        // The paste is cut at the limit instead of being refused: of 2100 characters the first
        // 2000 places are filled and accept stores them without complaint.
        D().Paste(D().Find(f, "txt", 0), std::string(2100, 'A'));
        EXPECT_EQ(Leer(f, "txt", 0, "Text").ToStr().size(), 2000u);
        D().Click(D().Find(f, "cmd", 0));
    });
    ASSERT_NE(largos, nullptr) << Cajas();
    EXPECT_EQ(Dec("DATOS_DEC_BIS", "LENGTH([OBSERVACIONES])"), "2000");

    // A line break is stored as two characters and counts as two: what the
    // box shows is what is stored, nothing cut off by the store.
    std::string lineas;
    // As pasted this is 40 times 50, exactly 2000 characters, but each break grows to two and
    // makes it 2040. In a box of 2000, 39 full lines take 1989 and leave 11 characters for the
    // fortieth.
    for (int i = 0; i < 40; ++i) lineas += std::string(49, 'B') + "\n";
    // The text is kept outside the callback because the form is gone by the time the stored value
    // can be compared with it.
    std::string mostrado;
    const rt::CollectionPtr conLineas = MostrarPantalla("F_OBS", datos, [&](ui::qt::Form& f) {
        // The accept before this one left 2000 letters in datos, so without emptying the box the
        // paste would find no room.
        D().Find(f, "txt", 0).Let("Text", std::string());
        D().Paste(D().Find(f, "txt", 0), lineas);
        mostrado = Leer(f, "txt", 0, "Text").ToStr();
        D().Click(D().Find(f, "cmd", 0));
    });
    ASSERT_NE(conLineas, nullptr) << Cajas();
    EXPECT_EQ(mostrado.size(), 2000u);
    EXPECT_EQ(Dec("DATOS_DEC_BIS", "[OBSERVACIONES]"), mostrado);

    const rt::CollectionPtr vacios = MostrarPantalla("F_OBS", datos, [&](ui::qt::Form& f) {
        // Accepting an empty box is not a cancel: it returns a collection and overwrites the text
        // stored by the previous accept.
        D().Find(f, "txt", 0).Let("Text", std::string());
        D().Click(D().Find(f, "cmd", 0));
    });
    ASSERT_NE(vacios, nullptr) << Cajas();
    EXPECT_EQ(Dec("DATOS_DEC_BIS", "[OBSERVACIONES]"), "");
}

TEST_F(Entrada, ObservationsInBasque) {
    rt::CollectionPtr datos = NuevaDeclaracion(kInicioActividad);
    MostrarPantalla(
        "F_OBS", datos,
        [&](ui::qt::Form& f) {
            EXPECT_EQ(f.CaptionText(), "Oharrak");
            // The ampersand marks the access key and is part of the caption, so the translation
            // has to carry it too.
            EXPECT_EQ(Leer(f, "cmd", 0, "Caption").ToStr(), "&Onartu");
            EXPECT_EQ(Leer(f, "lbl", 0, "Caption").ToStr(), "Aitortzailea");
            D().Click(D().Find(f, "cmd", 1));
        },
        "E");
}

// ---- Intra-community operations ---------------------------------------------------------

TEST_F(Entrada, TheRegisterRequestsExcludeEachOtherAndOpenTheDate) {
    // chk(32) is the request to join, SOL_ALTA_ROI, chk(33) the request to leave, SOL_BAJA_ROI,
    // and txt(0) their shared date, FECHA_ROI. The date is open only while one of the two is
    // ticked.
    rt::CollectionPtr datos = NuevaDeclaracion(kInicioActividad);
    MostrarPantalla("F_OP_INTR", datos, [&](ui::qt::Form& f) {
        EXPECT_EQ(f.CaptionText(), "Determinadas operaciones intracomunitarias");
        EXPECT_FALSE(Habilitado(f, "txt", 0));
        D().Click(D().Find(f, "chk", 32));
        EXPECT_FALSE(Habilitado(f, "chk", 33));
        EXPECT_TRUE(Habilitado(f, "txt", 0));
        D().Type(D().Find(f, "txt", 0), "010304");
        D().Click(D().Find(f, "chk", 32));
        // Unticked: the date is emptied and closed, the other request open.
        EXPECT_TRUE(Habilitado(f, "chk", 33));
        EXPECT_FALSE(Habilitado(f, "txt", 0));
        EXPECT_EQ(Leer(f, "txt", 0, "Text").ToStr(), "");
        D().Click(D().Find(f, "chk", 33));
        EXPECT_FALSE(Habilitado(f, "chk", 32));
        EXPECT_TRUE(Habilitado(f, "txt", 0));
        D().Click(D().Find(f, "cmd", 1));
    });
    // The second request was still ticked when the screen was cancelled, so the two N show that a
    // tick alone does not reach the table.
    EXPECT_EQ(Dec("OPER_INTRA", "[SOL_ALTA_ROI], [SOL_BAJA_ROI], [FECHA_ROI]"), "N|N|");
}

TEST_F(Entrada, TheRegisterRequestNeedsAPastDate) {
    rt::CollectionPtr datos = NuevaDeclaracion(kInicioActividad);
    const rt::CollectionPtr grabados = MostrarPantalla("F_OP_INTR", datos, [&](ui::qt::Form& f) {
        D().Click(D().Find(f, "chk", 32));
        // With a request ticked and no date, accept shows one box, keeps the screen open and puts
        // the focus on the missing field.
        D().Click(D().Find(f, "cmd", 0));
        ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
        EXPECT_EQ(dpx::test::Boxes()->Last().title, "Determinadas operaciones intracomunitarias");
        EXPECT_EQ(dpx::test::Boxes()->Last().style, rt::vbInformation);
        // rfind with position 0 finds the text only at the very start, which makes it a prefix
        // test. The rest of the message is left free.
        EXPECT_EQ(dpx::test::Boxes()->Last().prompt.rfind("Falta un dato obligatorio", 0), 0u)
            << dpx::test::Boxes()->Last().prompt;
        EXPECT_TRUE(f.Loaded());
        EXPECT_EQ(f.Get("ActiveControl").As<ui::Control>()->DisplayName(), "txt(0)");
        // A text that cannot be a date is emptied on leaving.
        for (const char* tecleado : {"0103", "01O304"}) {
            SCOPED_TRACE(tecleado);
            // The first value is too short for a date and the second has a capital letter O where
            // a zero belongs.
            D().Type(D().Find(f, "txt", 0), tecleado);
            D().Focus(D().Find(f, "chk", 0));
            EXPECT_EQ(Leer(f, "txt", 0, "Text").ToStr(), "");
        }
        // A well-formed future date survives leaving the field and is refused only on accept, so
        // the two checks run at different moments.
        D().Type(D().Find(f, "txt", 0), "01/01/2099");
        D().Focus(D().Find(f, "chk", 0));
        D().Click(D().Find(f, "cmd", 0));
        ASSERT_EQ(dpx::test::Boxes()->Count(), 2u) << Cajas();
        EXPECT_EQ(dpx::test::Boxes()->Last().prompt.rfind("La fecha no puede ser posterior", 0), 0u)
            << dpx::test::Boxes()->Last().prompt;
        // After two refused accepts the table still holds the values from before the screen was
        // shown.
        EXPECT_EQ(Dec("OPER_INTRA", "[SOL_ALTA_ROI], [SOL_BAJA_ROI], [FECHA_ROI]"), "N|N|");
        // The refused date is still in the box and would mix with the next one typed, so it is
        // emptied first.
        D().Find(f, "txt", 0).Let("Text", std::string());
        D().Type(D().Find(f, "txt", 0), "010304");
        D().Focus(D().Find(f, "chk", 0));
        // Six digits are read as day, month and two-digit year: 010304 shows as 01-03-2004 and is
        // stored below as 2004-03-01.
        EXPECT_EQ(Leer(f, "txt", 0, "Text").ToStr(), "01-03-2004");
        D().Click(D().Find(f, "cmd", 0));
    });
    ASSERT_NE(grabados, nullptr) << Cajas();
    EXPECT_EQ(Dec("OPER_INTRA", "[SOL_ALTA_ROI], [SOL_BAJA_ROI], [FECHA_ROI]"), "S|N|2004-03-01");
}

TEST_F(Entrada, AStoredLeaveRequestOpensTicked) {
    // Con lays these values over the base ones. The date goes in with slashes and the screen shows
    // it with dashes.
    rt::CollectionPtr datos = NuevaDeclaracion(
        Con(kInicioActividad, {{"DECLARACION.SOL_BAJA_ROI", "S"}, {"DECLARACION.FECHA_ROI", "01/02/2004"}}));
    MostrarPantalla(
        "F_OP_INTR", datos,
        [&](ui::qt::Form& f) {
            EXPECT_EQ(f.CaptionText(), "Erkidego barruko zenbait eragiketa");
            // No click has happened yet, so the tick, the closed opposite request and the open
            // date have to be worked out from the stored values on opening.
            EXPECT_EQ(Leer(f, "chk", 33, "Value").ToInt(), 1);
            EXPECT_FALSE(Habilitado(f, "chk", 32));
            EXPECT_TRUE(Habilitado(f, "txt", 0));
            EXPECT_EQ(Leer(f, "txt", 0, "Text").ToStr(), "01-02-2004");
            D().Click(D().Find(f, "cmd", 1));
        },
        "E");
}

TEST_F(Entrada, TwoStoredRequestsCanBothBeCleared) {
    // The screen itself lets only one request be ticked, but stored data can hold both. If each
    // closed the other, neither could be unticked again.
    rt::CollectionPtr datos =
        NuevaDeclaracion(Con(kInicioActividad, {{"DECLARACION.SOL_ALTA_ROI", "S"},
                                                {"DECLARACION.SOL_BAJA_ROI", "S"},
                                                {"DECLARACION.FECHA_ROI", "01/02/2004"}}));
    // Each request: ticked, enabled; then the date.
    const auto estado = [](ui::qt::Form& f) {
        std::string e;
        // Each request gives its value and a plus when enabled or a minus when not, so "1+ 0- "
        // means the first ticked and open, the second clear and closed.
        for (int i : {32, 33})
            e += std::to_string(Leer(f, "chk", i, "Value").ToInt()) + (Habilitado(f, "chk", i) ? "+ " : "- ");
        return e + (Habilitado(f, "txt", 0) ? "+" : "-") + Leer(f, "txt", 0, "Text").ToStr();
    };
    const rt::CollectionPtr grabados = MostrarPantalla("F_OP_INTR", datos, [&](ui::qt::Form& f) {
        EXPECT_EQ(estado(f), "1+ 1+ +01-02-2004");
        D().Click(D().Find(f, "chk", 33));
        // Clearing one of the two brings back the usual rule at once: the cleared request closes
        // because the other is still ticked, and the date stays.
        EXPECT_EQ(estado(f), "1+ 0- +01-02-2004");
        D().Click(D().Find(f, "chk", 32));
        // With the last request cleared both open again, and the date is emptied and closed.
        EXPECT_EQ(estado(f), "0+ 0+ -");
        D().Click(D().Find(f, "cmd", 0));
    });
    ASSERT_NE(grabados, nullptr) << Cajas();
    EXPECT_EQ(Dec("OPER_INTRA", "[SOL_ALTA_ROI], [SOL_BAJA_ROI], [FECHA_ROI]"), "N|N|");
}

// ---- Exporters register --------------------------------------------------------------------

TEST_F(Entrada, ExportersTotalsAreComputedAndStoredOnlyOnAccept) {
    rt::CollectionPtr datos = NuevaDeclaracion(kInicioActividad);
    // The value is read before the screen opens, so the later comparison does not depend on how an
    // untouched amount is represented.
    const std::string antes = Valor(datos, "DECLARACION", "EXP_EJ_ACT");
    const rt::CollectionPtr grabados = MostrarPantalla("F_EXPORT", datos, [&](ui::qt::Form& f) {
        EXPECT_EQ(f.CaptionText(), "Registro de exportadores y otros operadores económicos");
        EXPECT_FALSE(Habilitado(f, "txt", 10));
        EXPECT_FALSE(Habilitado(f, "txt", 11));
        // Nothing in the current exercise: no date.
        EXPECT_FALSE(Habilitado(f, "txt", 12));
        // txt(1) and txt(3) are amounts of the current exercise and txt(0) one of the previous.
        // Their totals go to txt(11) and txt(10), which cannot be typed in.
        D().Type(D().Find(f, "txt", 1), "100000");
        D().Type(D().Find(f, "txt", 3), "250000,5");
        D().Type(D().Find(f, "txt", 0), "7");
        // Leaving the last amount makes the screen recalculate: 100000 plus 250000,5 shows as
        // 350.000,50, and the lone 7 as 7,00.
        D().Focus(D().Find(f, "txt", 13));
        EXPECT_EQ(Leer(f, "txt", 11, "Text").ToStr(), "350.000,50");
        EXPECT_EQ(Leer(f, "txt", 10, "Text").ToStr(), "7,00");
        EXPECT_TRUE(Habilitado(f, "txt", 12));
        // The recalculation ran on a copy: neither Datos nor the database
        // has the amounts yet.
        EXPECT_EQ(Valor(datos, "DECLARACION", "EXP_EJ_ACT"), antes);
        EXPECT_EQ(Dec("DATOS_DEC_BIS", "[TOT_EJ_ACT]"), "");
        // Neither request ticked.
        D().Click(D().Find(f, "cmd", 0));
        ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
        EXPECT_EQ(dpx::test::Boxes()->Last().prompt.rfind("Debe marcar la solicitud de alta o la de baja", 0),
                  0u)
            << dpx::test::Boxes()->Last().prompt;
        EXPECT_EQ(dpx::test::Boxes()->Last().title, "Registro de exportadores y otros operadores económicos");
        D().Click(D().Find(f, "chk", 0));
        EXPECT_FALSE(Habilitado(f, "chk", 1));
        // These six go in order into txt(13) to txt(18). The third, 2095, lands in txt(15), the
        // box bound to CODENT.
        const char* cuenta[] = {"GARCIA LOPEZ ANA", "CAJA", "2095", "0001", "16", "1234567890"};
        for (int i = 0; i < 6; ++i) D().Type(D().Find(f, "txt", 13 + i), cuenta[i]);
        D().Type(D().Find(f, "txt", 12), "01/03/2004");
        D().Focus(D().Find(f, "txt", 13));
        D().Click(D().Find(f, "cmd", 0));
    });
    ASSERT_NE(grabados, nullptr) << Cajas();
    // The database keeps plain numbers without the grouping and padding of the screen, so
    // 350.000,50 on screen is 350000.5 here.
    EXPECT_EQ(Dec("DATOS_DEC_BIS", "[EXP_EJ_ANT], [EXP_EJ_ACT], [OPER_EJ_ACT], [TOT_EJ_ANT], [TOT_EJ_ACT]"),
              "7|100000|250000.5|7|350000.5");
}

TEST_F(Entrada, ALeaveRequestEmptiesAndClosesTheSection) {
    // The stored amount of 100 counts as activity in the current exercise, so the date box is
    // already open when the screen appears.
    rt::CollectionPtr datos =
        NuevaDeclaracion(Con(kInicioActividad, {{"DECLARACION.EXP_EJ_ACT", "100"},
                                                {"DECLARACION.LIM_A30_FECHA", "01/02/2004"},
                                                {"DECLARACION.CODENT", "2095"}}));
    const rt::CollectionPtr grabados = MostrarPantalla("F_EXPORT", datos, [&](ui::qt::Form& f) {
        EXPECT_TRUE(Habilitado(f, "txt", 12));
        EXPECT_EQ(Leer(f, "txt", 15, "Text").ToStr(), "2095");
        D().Click(D().Find(f, "chk", 1));
        // The range takes in the amounts, both totals, the date and the account, so a leave
        // request clears the calculated boxes as well as the typed ones.
        for (int i = 0; i <= 18; ++i) {
            SCOPED_TRACE(i);
            EXPECT_FALSE(Habilitado(f, "txt", i));
            EXPECT_EQ(Leer(f, "txt", i, "Text").ToStr(), "");
        }
        EXPECT_FALSE(Habilitado(f, "chk", 0));
        D().Click(D().Find(f, "cmd", 0));
    });
    ASSERT_NE(grabados, nullptr) << Cajas();
    // The request is kept in DATOS_DEC while the amounts and the account are in DATOS_DEC_BIS, so
    // one accept has to write to both tables.
    EXPECT_EQ(Dec("DATOS_DEC", "[IVA_BAJA_REXP]"), "S");
    EXPECT_EQ(Dec("DATOS_DEC_BIS", "[EXP_EJ_ACT], [TOT_EJ_ACT], [LIM_A30_FECHA], [CODENT]"), "|||");
    // Read back from the database, the section has to open already closed: its state follows from
    // the stored request and not just from the click on the box.
    MostrarPantalla(
        "F_EXPORT", CargarDeclaracion("12345678Z", "ALTA 2004"),
        [&](ui::qt::Form& f) {
            EXPECT_EQ(f.CaptionText(), "Esportatzaileen eta beste eragile ekonomiko batzuen erregistroa");
            EXPECT_FALSE(Habilitado(f, "chk", 0));
            for (int i : {0, 12, 13, 18}) EXPECT_FALSE(Habilitado(f, "txt", i)) << i;
            D().Click(D().Find(f, "cmd", 1));
        },
        "E");
}

TEST_F(Entrada, ExportersEditsCancelledLeaveEverythingAsStored) {
    rt::CollectionPtr datos = NuevaDeclaracion(Con(
        kInicioActividad, {{"DECLARACION.VOL_EJ_ACT", "10"}, {"DECLARACION.LIM_A30_FECHA", "01/02/2004"}}));
    const rt::CollectionPtr grabados = MostrarPantalla("F_EXPORT", datos, [&](ui::qt::Form& f) {
        // txt(9) is bound to VOL_EJ_ACT, here the only amount given for the current exercise, so a
        // zero in it leaves nothing that would justify the date.
        ui::qt::Control& volumen = D().Find(f, "txt", 9);
        volumen.Let("Text", std::string());
        D().Type(volumen, "0");
        D().Focus(D().Find(f, "txt", 13));
        // Nothing in the current exercise any more: the date goes.
        EXPECT_FALSE(Habilitado(f, "txt", 12));
        EXPECT_EQ(Leer(f, "txt", 12, "Text").ToStr(), "");
        D().Click(D().Find(f, "cmd", 1));
    });
    EXPECT_EQ(grabados, nullptr);
    // The screen had already dropped the date and taken the zero. Finding 10 here and in the table
    // shows that its edits stay out of both until accept.
    EXPECT_EQ(Valor(datos, "DECLARACION", "VOL_EJ_ACT"), "10");
    EXPECT_EQ(Dec("DATOS_DEC_BIS", "[VOL_EJ_ACT], [LIM_A30_FECHA]"), "10|2004-02-01");
}

// ---- Change of address -------------------------------------------------------------------

std::string NuevaDireccion(const rt::CollectionPtr& datos, int bloque) {
    std::string direccion;
    // Each part is followed by a bar even when empty, so a wholly empty address reads as seven
    // bars and a missing part keeps its place. The parts come from datos, not from the database.
    for (const char* sufijo : {"SIG", "VIA", "NUM", "PRO", "MUN", "CPO", "TEL"})
        direccion +=
            Valor(datos, "DECLARACION", std::string("DN_") + sufijo + "_" + std::to_string(bloque)) + "|";
    return direccion;
}

TEST_F(Entrada, TheNewAddressIsCopiedNeverTyped) {
    rt::CollectionPtr datos = NuevaDeclaracion(Con(kInicioActividad, {{"DECLARACION.MOD_DOM_FISCAL", "S"}}));
    const rt::CollectionPtr grabados = MostrarPantalla("F_CAMBIO_DOM", datos, [&](ui::qt::Form& f) {
        EXPECT_EQ(f.CaptionText(), "Cambio del domicilio fiscal y/o social");
        // A natural person has no social address.
        EXPECT_FALSE(Leer(f, "fra", 1, "Enabled").ToBool());
        // The new address boxes are closed to typing, so their content can come only from the copy
        // buttons.
        for (int i : {33, 34, 40, 43}) EXPECT_FALSE(Habilitado(f, "txt", i)) << i;
        // cmdL(5) writes the declarant's address into block 2 of datos at once, before any accept.
        // The table gets it later, which is why DN_VIA_2 is still empty after the refused accept.
        D().Click(D().Find(f, "cmdL", 5));
        EXPECT_EQ(NuevaDireccion(datos, 2), "CL|MAYOR|1|ARNELIA|ARNELIA|01001|945000000|");
        EXPECT_EQ(Leer(f, "txt", 34, "Text").ToStr(), "MAYOR");
        // The old fiscal address is incomplete.
        D().Click(D().Find(f, "cmd", 0));
        ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
        EXPECT_EQ(dpx::test::Boxes()->Last().title, "Cambio del domicilio fiscal y/o social");
        // The focus goes to txt(22), the first box of the old address that lacks a value.
        EXPECT_EQ(f.Get("ActiveControl").As<ui::Control>()->DisplayName(), "txt(22)");
        EXPECT_EQ(Dec("CAMBIOS_DOM", "[DN_VIA_2]"), "");
        // These five are enough for accept to go through. The boxes from 24 to 28 are left empty,
        // so they are not obligatory.
        const std::pair<int, const char*> antiguos[] = {
            {22, "AV"}, {23, "SOL"}, {29, "BURGOS"}, {30, "BURGOS"}, {31, "09001"}};
        for (const auto& [indice, texto] : antiguos) D().Type(D().Find(f, "txt", indice), texto);
        // The postal code was typed last, so the focus is moved off it for its check on leaving to
        // run before accept.
        D().Focus(D().Find(f, "txt", 23));
        D().Click(D().Find(f, "cmd", 0));
    });
    ASSERT_NE(grabados, nullptr) << Cajas();
    EXPECT_EQ(Dec("CAMBIOS_DOM", "[DA_SIG_2], [DA_VIA_2], [DA_PRO_2], [DN_VIA_2], [DN_CPO_2]"),
              "AV|SOL|BURGOS|MAYOR|01001");
}

TEST_F(Entrada, TheSocialAddressComesFromTheDeclarantOrTheOtherCensusData) {
    // DOM_SOC_OBL chooses the source of the social address: with S it repeats the fiscal one, and
    // with N an entity gets its PJTE values, with blanks where a part is not given. A non-resident
    // with N gets seven empty parts.
    const struct {
        const char* caso;
        std::map<std::string, std::string> valores;
        std::string nueva;
    } casos[] = {
        {"the same as the fiscal one", Con(kEntidad, {{"DECLARACION.DOM_SOC_OBL", "S"}}),
         "CL|MAYOR|1|ARNELIA|ARNELIA|01001|945000000|"},
        {"the entity's social address",
         Con(kEntidad, {{"DECLARACION.DOM_SOC_OBL", "N"},
                        {"DECLARACION.PJTE_SIG", "PZ"},
                        {"DECLARACION.PJTE_VIA", "NUEVA"},
                        {"DECLARACION.PJTE_PRO", "BIZKAIA"},
                        {"DECLARACION.PJTE_CPO", "48001"}}),
         "PZ|NUEVA||BIZKAIA||48001||"},
        {"a non-resident has none here", Con(kNoResidente, {{"DECLARACION.DOM_SOC_OBL", "N"}}), "|||||||"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each round creates its declarant anew, and two of the cases share the same tax number,
        // so the rows of the round before are removed first.
        Ejecutar("DELETE FROM [DECLARANTES]");
        Ejecutar("DELETE FROM [PERSONAS]");
        // The count after the screen is meant for this round alone, so boxes left by earlier work
        // are dropped.
        dpx::test::Boxes()->Clear();
        rt::CollectionPtr datos = NuevaDeclaracion(c.valores);
        // What the screen writes over.
        Fijar(datos, "DECLARACION", "DN_VIA_1", "VIEJA");
        MostrarPantalla("F_CAMBIO_DOM", datos, [&](ui::qt::Form& f) {
            EXPECT_TRUE(Leer(f, "fra", 1, "Enabled").ToBool());
            // cmdL(4) writes block 1 straight into datos, so the copy outlasts the cancel that
            // follows and can be read once the screen is gone. In the non-resident case it has to
            // wipe the old street as well.
            D().Click(D().Find(f, "cmdL", 4));
            D().Click(D().Find(f, "cmd", 1));
        });
        EXPECT_EQ(NuevaDireccion(datos, 1), c.nueva);
        EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << Cajas();
    }
}

TEST_F(Entrada, OldAddressFieldsAreCheckedOnLeaving) {
    // In txt(22) a known code stays and a full word is emptied. In txt(29) blanks and case are
    // ignored, a near spelling or a beginning is completed, and an unknown name is emptied. In
    // txt(31) four digits gain a leading zero, 0000 is emptied and three digits stay as typed.
    const struct {
        int indice;
        const char* tecleado;
        const char* queda;
    } casos[] = {
        {22, "CL", "CL"},      {22, "CALLE", ""},  {29, " arnela ", "ARNELIA"},
        {29, "bur", "BURGOS"}, {29, "XYZ", ""},    {31, "1234", "01234"},
        {31, "0000", ""},      {31, "123", "123"},
    };
    rt::CollectionPtr datos = NuevaDeclaracion(kInicioActividad);
    MostrarPantalla("F_CAMBIO_DOM", datos, [&](ui::qt::Form& f) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.tecleado);
            ui::qt::Control& campo = D().Find(f, "txt", c.indice);
            campo.Let("Text", std::string());
            D().Type(campo, c.tecleado);
            // The check runs when the field loses the focus, so the result can be read only after
            // moving to another box.
            D().Focus(D().Find(f, "txt", 23));
            EXPECT_EQ(campo.Text(), c.queda);
        }
        D().Click(D().Find(f, "cmd", 1));
    });
    // These corrections are silent: a value that is not accepted disappears without a message box.
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << Cajas();
}

TEST_F(Entrada, ChangeOfAddressInBasque) {
    rt::CollectionPtr datos = NuevaDeclaracion(Con(kEntidad, {{"DECLARACION.MOD_DOM_FISCAL", "S"}}));
    MostrarPantalla(
        "F_CAMBIO_DOM", datos,
        [&](ui::qt::Form& f) {
            EXPECT_EQ(f.CaptionText(), "Zerga-egoitzaren eta/edo egoitza sozialaren aldaketa");
            // The expectation is set before the click, because the list is modal and has to be
            // dealt with while the click that opens it is still running.
            D().ExpectModal("F_LISTA", [&](ui::qt::Form& lista) {
                EXPECT_EQ(rt::Trim(lista.CaptionText()), "Probintziak");
                D().Close(lista);
            });
            D().Click(D().Find(f, "cmdL", 3));
            // The old address was never typed, so accept has an obligatory field to complain
            // about, and the Basque message and title can be checked.
            D().Click(D().Find(f, "cmd", 0));
            ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
            EXPECT_EQ(dpx::test::Boxes()->Last().prompt.rfind("Derrigorrezko datu bat falta da", 0), 0u)
                << dpx::test::Boxes()->Last().prompt;
            EXPECT_EQ(dpx::test::Boxes()->Last().title,
                      "Zerga-egoitzaren eta/edo egoitza sozialaren aldaketa");
            D().Click(D().Find(f, "cmd", 1));
        },
        "E");
}

// ---- Other census data ----------------------------------------------------------------------

TEST_F(Entrada, OneCensusPanelByTheKindOfDeclarant) {
    const struct {
        const char* caso;
        std::map<std::string, std::string> valores;
        int panel;
    } casos[] = {{"a natural person", kInicioActividad, 0},
                 {"an entity", kEntidad, 1},
                 {"a non-resident", kNoResidente, 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Ejecutar("DELETE FROM [DECLARANTES]");
        Ejecutar("DELETE FROM [PERSONAS]");
        rt::CollectionPtr datos = NuevaDeclaracion(c.valores);
        MostrarPantalla("F_OTR_DAT_CEN", datos, [&](ui::qt::Form& f) {
            EXPECT_EQ(f.CaptionText(), "Otros datos censales");
            // Exactly one of the three frames may be visible, the one whose index matches the
            // case.
            for (int i = 0; i < 3; ++i) EXPECT_EQ(Leer(f, "Fra", i, "Visible").ToBool(), i == c.panel) << i;
            const double alto = Leer(f, "Fra", c.panel, "Height").ToDbl();
            // The chosen frame is moved up to where the first one stands, so the screen looks the
            // same from the top whichever is shown.
            EXPECT_EQ(Leer(f, "Fra", c.panel, "Top").ToDbl(), Leer(f, "Fra", 0, "Top").ToDbl());
            // The buttons follow the height of the visible frame at a distance of 50 units: a
            // frame 300 high puts both at 350.
            EXPECT_EQ(Leer(f, "cmd", 0, "Top").ToDbl(), alto + 50);
            EXPECT_EQ(Leer(f, "cmd", 1, "Top").ToDbl(), alto + 50);
            D().Click(D().Find(f, "cmd", 1));
        });
    }
}

TEST_F(Entrada, TheLegalFormOfANifRequestAndTheClosingDate) {
    // The declarant has no tax number yet, only a request for one. Type G with subtype C is what
    // the screen turns into the legal form Sociedad civil in txt(22), without anything being
    // typed.
    rt::CollectionPtr datos = NuevaDeclaracion({{"DECLARANTE.NIF", "SOLIC0001"},
                                                {"DECLARANTE.NOM", "NUEVA EMPRESA SC"},
                                                {"DECLARANTE.SOL_NIF_TIPO", "G"},
                                                {"DECLARANTE.SOL_NIF_SUBTIPO", "C"},
                                                {"DECLARACION.MOD_OTROS_DATOS", "S"},
                                                {"DECLARACION.SOL_NIF", "S"}});
    const rt::CollectionPtr grabados = MostrarPantalla("F_OTR_DAT_CEN", datos, [&](ui::qt::Form& f) {
        EXPECT_EQ(Leer(f, "txt", 22, "Text").ToStr(), "Sociedad civil");
        // The social address as the fiscal one.
        D().Click(D().Find(f, "chk", 0));
        // Ticking the box fills the address boxes and writes to datos right away, with both the S
        // of DOM_SOC_OBL and the copied postal code in place before accept.
        EXPECT_EQ(Leer(f, "txt", 12, "Text").ToStr(), "MAYOR");
        EXPECT_EQ(Valor(datos, "DECLARACION", "DOM_SOC_OBL"), "S");
        EXPECT_EQ(Valor(datos, "DECLARACION", "PJTE_CPO"), "01001");
        // An impossible day and month: refused on accept, the focus on the day.
        D().Type(D().Find(f, "Text", 0), "31");
        D().Type(D().Find(f, "Text", 1), "02");
        // Leaving the two boxes does not object to 31 February, since day and month are judged
        // together only on accept.
        D().Focus(D().Find(f, "txt", 22));
        D().Click(D().Find(f, "cmd", 0));
        ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
        EXPECT_EQ(dpx::test::Boxes()->Last().prompt.rfind("La fecha no es correcta", 0), 0u)
            << dpx::test::Boxes()->Last().prompt;
        EXPECT_EQ(f.Get("ActiveControl").As<ui::Control>()->DisplayName(), "Text(0)");
        // Digits only; one-digit day and month are completed once stored.
        D().Find(f, "Text", 0).Let("Text", std::string());
        // The letter is dropped while typing, so the box holds 5 before any check on leaving has
        // run.
        D().Type(D().Find(f, "Text", 0), "5x");
        EXPECT_EQ(Leer(f, "Text", 0, "Text").ToStr(), "5");
        D().Find(f, "Text", 1).Let("Text", std::string());
        D().Type(D().Find(f, "Text", 1), "3");
        D().Focus(D().Find(f, "txt", 22));
        // Editing and leaving a different field makes the screen show its stored values again, and
        // that is when 5 and 3 come back as 05 and 03.
        D().Type(D().Find(f, "txt", 22), " ");
        D().Focus(D().Find(f, "txt", 21));
        EXPECT_EQ(Leer(f, "Text", 0, "Text").ToStr(), "05");
        EXPECT_EQ(Leer(f, "Text", 1, "Text").ToStr(), "03");
        D().Click(D().Find(f, "cmd", 0));
    });
    ASSERT_NE(grabados, nullptr) << Cajas();
    // Only day and month are typed, so the year 2004 is added by the program. The blank typed into
    // txt(22) leaves no trace in the stored legal form.
    EXPECT_EQ(Dec("OTR_DAT_CEN", "[PJTE_FJ], [PJTE_FECHA_CIERRE], [PJTE_VIA], [DOM_SOC_OBL]"),
              "Sociedad civil|2004-03-05|MAYOR|S");
}

TEST_F(Entrada, CensusAddressFieldsAreCheckedAndEnterMovesOn) {
    // txt(7) and txt(9) follow the rules of the province and postal code boxes in the change of
    // address screen, and txt(0) is emptied when its code is unknown.
    const struct {
        int indice;
        const char* tecleado;
        const char* queda;
    } casos[] = {{7, " arnela ", "ARNELIA"}, {7, "bur", "BURGOS"}, {7, "XYZ", ""},
                 {9, "1234", "01234"},       {9, "0000", ""},      {0, "XX", ""}};
    rt::CollectionPtr datos = NuevaDeclaracion(kInicioActividad);
    MostrarPantalla("F_OTR_DAT_CEN", datos, [&](ui::qt::Form& f) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.tecleado);
            ui::qt::Control& campo = D().Find(f, "txt", c.indice);
            campo.Let("Text", std::string());
            D().Type(campo, c.tecleado);
            D().Focus(D().Find(f, "txt", 1));
            EXPECT_EQ(campo.Text(), c.queda);
        }
        // Typing a code with Shift held keeps it whole.
        ui::qt::Control& siglas = D().Find(f, "txt", 0);
        // A check set off by the Shift press before the second letter would find only the C in the
        // box, so the whole code surviving shows that Shift alone does not start one.
        TeclearConMayusculas(siglas, "CL");
        EXPECT_EQ(siglas.Text(), "CL");
        // A Ctrl chord checks the field at once.
        D().Find(f, "txt", 0).Let("Text", std::string());
        D().Type(siglas, "Q");
        // The focus never leaves the box here, so the emptied text can come only from the check
        // that the chord sets off.
        D().Key(ui::test::Key::Home, ui::test::kCtrl);
        EXPECT_EQ(siglas.Text(), "");
        D().Focus(D().Find(f, "txt", 2));
        D().Key(ui::test::Key::Enter);
        D().Settle();
        // Enter in txt(2) takes the focus to txt(3) and leaves the texts alone.
        EXPECT_EQ(f.Get("ActiveControl").As<ui::Control>()->DisplayName(), "txt(3)");
        D().Click(D().Find(f, "cmd", 1));
    });
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << Cajas();
}

TEST_F(Entrada, OtherCensusDataInBasque) {
    rt::CollectionPtr datos = NuevaDeclaracion(kNoResidente);
    MostrarPantalla(
        "F_OTR_DAT_CEN", datos,
        [&](ui::qt::Form& f) {
            EXPECT_EQ(f.CaptionText(), "Beste errolda-datu batzuk");
            // The non-resident's frame is the one that asks for a foreign address, which is why
            // this case is used and why cmdL(4) opens the list of countries.
            EXPECT_EQ(Leer(f, "lbl", 26, "Caption").ToStr(), "Atzerriko helbidea");
            D().ExpectModal("F_LISTA", [&](ui::qt::Form& lista) {
                EXPECT_EQ(rt::Trim(lista.CaptionText()), "Herrialdeak");
                D().Close(lista);
            });
            D().Click(D().Find(f, "cmdL", 4));
            D().Click(D().Find(f, "cmd", 1));
        },
        "E");
}

TEST_F(Entrada, AnAcceptThatFailsToMoveTheScreenStoresNothing) {
    rt::CollectionPtr datos = NuevaDeclaracion(kInicioActividad);
    // The instance lacks the bound property: the screen's values cannot all
    // reach it.
    datos->Col("DECLARACION")->Remove("OBSERVACIONES");
    // A second, unrelated change is left pending in datos. If the failed accept stored anything of
    // the declaration, this value would turn up in CABECERA.
    Fijar(datos, "DECLARACION", "EPI_DES", "CAMBIADA");
    const rt::CollectionPtr grabados = MostrarPantalla("F_OBS", datos, [&](ui::qt::Form& f) {
        // Opening the screen without the property may already have shown a box, so the list is
        // emptied and the count below belongs to accept.
        dpx::test::Boxes()->Clear();
        D().Type(D().Find(f, "txt", 0), "TEXTO");
        D().Click(D().Find(f, "cmd", 0));
        EXPECT_GE(dpx::test::Boxes()->Count(), 1u);
        // The failed accept leaves the screen open with its text, so a cancel is still needed to
        // close it, and that makes the result null.
        EXPECT_TRUE(f.Loaded());
        D().Click(D().Find(f, "cmd", 1));
    });
    EXPECT_EQ(grabados, nullptr);
    EXPECT_EQ(Dec("CABECERA", "[EPI_DES]"), "");
}

}  // namespace
}  // namespace escenario
