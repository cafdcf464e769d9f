/*
 * Keeps two check boxes exclusive and presents them to the outside as one text value. Clicks and
 * writes of Text both end in ActualizarCasillas, which decides which box is cleared, which is
 * greyed and whether Cambio is raised. The answer lives in the boxes themselves, so strTexto reads
 * it afresh each time; only the language and the enabled flag are kept here.
 */
#include "hq/chkSiNo.h"

#include <QCheckBox>

#include <functional>

#include "rt/strings.h"
#include "rt/trap.h"
#include "ui/qt/controls.h"

namespace hq {

namespace {

constexpr int kSi = 0;
constexpr int kNo = 1;

}  // namespace

chkSiNo::chkSiNo(QWidget* parent) : UserControl("chkSiNo", parent) {
    for (int i : {kSi, kNo}) {
        chk_[i] = new QCheckBox(this);
        chk_[i]->setObjectName(QStringLiteral("chk_%1").arg(i));
        // The caption stands on the left of its box.
        chk_[i]->setLayoutDirection(Qt::RightToLeft);
        // In twips the yes box covers 0 to 615 and the no box 630 to 1245, which fits the 1260 of
        // sizeHint.
        chk_[i]->setGeometry(ui::qt::TwipsToPixels(630 * i), 0, ui::qt::TwipsToPixels(615),
                             ui::qt::TwipsToPixels(315));
    }
    resize(sizeHint());
    WrapConstituents();
    PonerTextos();
    OnConstituent("chk", "Click", [this](ui::EventArgs&) { ActualizarCasillas(true); });

    ui::Members& m = Declared();
    m.Simple(
        "Enabled", [this] { return rt::Variant(enabled_); },
        [this](const rt::Variant& v) {
            rt::Quietly([&] {
                enabled_ = v.ToBool();
                if (enabled_) {
                    // Enabling goes through the pair's rule instead of enabling both boxes, so the
                    // one opposite a tick stays grey.
                    ActualizarCasillas(false);
                } else {
                    Casilla(kSi).SetEnabled(false);
                    Casilla(kNo).SetEnabled(false);
                }
            });
        });
    m.Simple("strIdioma", {}, [this](const rt::Variant& v) {
        rt::Quietly([&] {
            idioma_ = rt::UCase(rt::Trim(v.ToStr())) == "E" ? "E" : "C";
            PonerTextos();
        });
    });
    m.Simple(
        "Text",
        [this] {
            std::string texto = "_";
            rt::Quietly([&] { texto = strTexto(); });
            return rt::Variant(texto);
        },
        [this](const rt::Variant& v) { rt::Quietly([&] { Escribir(v.ToStr()); }); });
    m.Simple("strToolTipText", {}, [this](const rt::Variant& v) {
        rt::Quietly([&] {
            Casilla(kSi).Let("ToolTipText", v.ToStr());
            Casilla(kNo).Let("ToolTipText", v.ToStr());
        });
    });
    SetDefaultMember("Text");
}

QSize chkSiNo::sizeHint() const {
    return {ui::qt::TwipsToPixels(1260), ui::qt::TwipsToPixels(300)};
}

ui::qt::CheckBox& chkSiNo::Casilla(int indice) {
    return dynamic_cast<ui::qt::CheckBox&>(Constituent("chk", indice));
}

std::string chkSiNo::strTexto() {
    if (Casilla(kNo).Value() == 1) return "N";
    if (Casilla(kSi).Value() == 1) return "S";
    return "_";
}

// Each tick the control changes raises the box's Click, which re-evaluates
// the pair again, as a click of the user would.
void chkSiNo::Escribir(const std::string& p_strValor) {
    const std::string valor = rt::UCase(rt::Trim(p_strValor));
    if (valor == "S") {
        Casilla(kSi).SetValue(1);
        Casilla(kNo).SetValue(0);
    } else if (valor == "N") {
        // Yes is cleared before no is ticked: in the other order the Click of the new tick would
        // find yes still ticked and clear no again.
        Casilla(kSi).SetValue(0);
        Casilla(kNo).SetValue(1);
    } else {
        Casilla(kSi).SetValue(0);
        Casilla(kNo).SetValue(0);
    }
    // Writing "N" over "S" therefore raises Cambio three times: for the cleared box, for the
    // ticked box and here. A handler that reads Text during the first one gets "_".
    ActualizarCasillas(true);
}

void chkSiNo::ActualizarCasillas(bool p_booEvento) {
    bool si = true, no = true;
    rt::Quietly([&] {
        if (Casilla(kSi).Value() == 1) {
            // Clearing a ticked box raises its Click and enters this method again; the nested call
            // finds nothing left to clear, so it ends there.
            Casilla(kNo).SetValue(0);
            no = false;
        } else if (Casilla(kNo).Value() == 1) {
            Casilla(kSi).SetValue(0);
            si = false;
        } else {
            Casilla(kSi).SetValue(0);
            Casilla(kNo).SetValue(0);
        }
    });
    // Trapped apart from the step above, so an error while clearing does not keep the boxes from
    // being enabled or greyed.
    rt::Quietly([&] {
        Casilla(kSi).SetEnabled(enabled_ && si);
        Casilla(kNo).SetEnabled(enabled_ && no);
    });
    if (p_booEvento) RaiseUserEvent("Cambio");
}

void chkSiNo::PonerTextos() {
    const bool euskera = idioma_ == "E";
    Casilla(kSi).SetCaption(euskera ? "Bai" : "Sí");
    Casilla(kNo).SetCaption(euskera ? "Ez" : "No");
}

}  // namespace hq
