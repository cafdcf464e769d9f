// Where the section and annex screens of model 036 put their texts, shown
// over a declaration of the installation's data in both languages: the
// header's captions level with their values, the declarant's longest name
// shown whole, and what a titled frame holds below its title and inside its
// border.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <string>

#include "Escenario.h"
#include "ui/testing/driver.h"

namespace escenario {
namespace {

using ui::test::D;

// A business name as long as the declarant's name may be (60 characters).
const std::string kNombreLargo = "COMERCIAL DE MAQUINARIA Y SUMINISTROS INDUSTRIALES DEL NORTE";

// Each screen listed here must carry lbl(0) to lbl(2) and lblDat(0), (2), (3) and (4), because the
// header tests look those up on it. A screen without them goes in through sinCabecera, as
// F_OTR_DAT_CEN does.
const char* const kConCabecera[] = {"F_IRPF",   "F_IVA1",       "F_IVA2",     "F_SOC",
                                    "F_RETEN",  "F_OTR_IMP",    "F_OBS",      "F_OP_INTR",
                                    "F_EXPORT", "F_CAMBIO_DOM", "F_ACT_ECON", "F_ATR_REN"};

class Disposicion : public Entorno {
  protected:
    // Shows each screen over a company's declaration in both languages and
    // runs `mirar` on it.
    template <class Mirar>
    void Recorrer(std::initializer_list<const char*> sinCabecera, Mirar mirar) {
        // A shorter name would let the width test pass without proving anything about the longest
        // one.
        ASSERT_EQ(kNombreLargo.size(), 60u);
        rt::CollectionPtr datos = NuevaDeclaracion(
            Con(kInicioActividad, {{"DECLARANTE.NIF", "B48000004"}, {"DECLARANTE.NOM", kNombreLargo}}));
        std::vector<const char*> pantallas(std::begin(kConCabecera), std::end(kConCabecera));
        // With an empty list the walk makes 24 showings, twelve screens in two languages, all over
        // the same declaration.
        pantallas.insert(pantallas.end(), sinCabecera);
        for (const char* pantalla : pantallas)
            for (const char* idioma : {"C", "E"}) {
                SCOPED_TRACE(std::string(pantalla) + " " + idioma);
                MostrarPantalla(
                    pantalla, datos,
                    [&](ui::qt::Form& f) {
                        // A failed ASSERT inside mirar returns from mirar alone, so the lines
                        // after it still close the screen and the walk goes on.
                        mirar(f);
                        if (f.HasControl("cmd", 1))
                            D().Click(D().Find(f, "cmd", 1));
                        else
                            f.Unload();
                    },
                    idioma);
            }
    }

    // The result is null when the control's widget is not a QLabel, so callers assert it before
    // use.
    static QLabel* Rotulo(ui::qt::Form& f, const char* control, int indice) {
        return qobject_cast<QLabel*>(D().Find(f, control, indice).Widget());
    }
};

TEST_F(Disposicion, HeaderCaptionsAreLevelWithTheirValues) {
    Recorrer({}, [](ui::qt::Form& f) {
        // Caption 2 heads two values, 3 and 4, and so appears in two pairs.
        for (auto [rotulo, valor] : {std::pair{0, 0}, {1, 2}, {2, 3}, {2, 4}}) {
            QLabel* l = Rotulo(f, "lbl", rotulo);
            QLabel* v = Rotulo(f, "lblDat", valor);
            ASSERT_TRUE(l && v);
            // y() is measured from the parent widget, so equal values mean level labels only when
            // both share a parent.
            EXPECT_EQ(l->y(), v->y()) << "lbl(" << rotulo << ") and lblDat(" << valor << ")";
            EXPECT_EQ(l->font(), v->font()) << "lbl(" << rotulo << ") and lblDat(" << valor << ")";
        }
    });
}

TEST_F(Disposicion, TheDeclarantsLongestNameShowsWhole) {
    Recorrer({}, [](ui::qt::Form& f) {
        QLabel* v = Rotulo(f, "lblDat", 0);
        ASSERT_NE(v, nullptr);
        // The exact text comes first, since a shortened one would fit and pass below: 9 characters
        // of number, 2 spaces and 60 of name, 71 in all.
        ASSERT_EQ(v->text().toStdString(), "B48000004  " + kNombreLargo);
        // The text is laid out in the label's own width with height to spare. A label that wraps
        // can then fail by height, and one that does not by width.
        const QRect necesita = v->fontMetrics().boundingRect(
            QRect(0, 0, v->width(), 1000),
            Qt::AlignLeft | Qt::AlignTop | (v->wordWrap() ? Qt::TextWordWrap : 0), v->text());
        EXPECT_LE(necesita.width(), v->width());
        EXPECT_LE(necesita.height(), v->height());
    });
}

TEST_F(Disposicion, FramesHoldTheirControlsBelowTheirTitleAndInsideTheirBorder) {
    Recorrer({"F_OTR_DAT_CEN"}, [](ui::qt::Form& f) {
        for (QGroupBox* marco : f.Window()->findChildren<QGroupBox*>()) {
            if (marco->title().isEmpty()) continue;
            // The option is filled by hand because QGroupBox keeps its own initStyleOption
            // protected.
            QStyleOptionGroupBox opcion;
            opcion.initFrom(marco);
            opcion.text = marco->title();
            opcion.lineWidth = 1;
            opcion.textAlignment = marco->alignment();
            opcion.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            const QRect dentro = marco->style()->subControlRect(QStyle::CC_GroupBox, &opcion,
                                                                QStyle::SC_GroupBoxContents, marco);
            // Only direct children are compared, since their geometry is in the frame's
            // coordinates, the same as those of dentro.
            for (QWidget* w : marco->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (w->isHidden()) continue;
                EXPECT_GE(w->y(), dentro.top())
                    << w->objectName().toStdString() << " in " << marco->objectName().toStdString();
                // QRect::bottom() is the last row inside the rectangle, so a control ending
                // exactly on that row still passes.
                EXPECT_LE(w->geometry().bottom(), dentro.bottom())
                    << w->objectName().toStdString() << " in " << marco->objectName().toStdString();
            }
        }
    });
}

}  // namespace
}  // namespace escenario
