/*
 * Builds two composite controls from plain Qt widgets. Each constructor creates and names its
 * inner boxes, wraps them, and then hooks their events by those names. The handlers adjust the
 * boxes or the typed key and raise the control's own event, while by-name members give outside
 * code its access to the text.
 */
#include "test_usercontrols.h"

#include <QLineEdit>

#include "rt/strings.h"

namespace ui::testforms {

SiNo::SiNo(QWidget* parent) : UserControl("SiNo", parent) {
    si_ = new QCheckBox(QStringLiteral("Sí"), this);
    // The names chk_0 and chk_1 make up the array "chk"; its index tells the handler which box was
    // clicked.
    si_->setObjectName(QStringLiteral("chk_0"));
    si_->setGeometry(0, 0, 41, 21);
    no_ = new QCheckBox(QStringLiteral("No"), this);
    no_->setObjectName(QStringLiteral("chk_1"));
    no_->setGeometry(42, 0, 41, 21);
    resize(84, 20);
    WrapConstituents();
    // A tick on one box clears the other; every change is one Cambio.
    OnConstituent("chk", "Click", [this](ui::EventArgs& e) {
        // Clearing the other box can re-enter this handler; the flag keeps that from raising a
        // second Cambio.
        if (settling_) return;
        settling_ = true;
        QCheckBox* other = e.index == 0 ? no_ : si_;
        QCheckBox* self = e.index == 0 ? si_ : no_;
        if (self->isChecked()) other->setChecked(false);
        settling_ = false;
        RaiseUserEvent("Cambio");
    });
    Declared().Simple(
        "Text", [this] { return rt::Variant(Text()); }, [this](const rt::Variant& v) { SetText(v.ToStr()); });
    // Write-only: it changes the labels, while Text still gives S, N or _.
    Declared().Simple("strIdioma", {}, [this](const rt::Variant& v) {
        idioma_ = rt::UCase(rt::Trim(v.ToStr()));
        si_->setText(idioma_ == "E" ? QStringLiteral("Bai") : QStringLiteral("Sí"));
        no_->setText(idioma_ == "E" ? QStringLiteral("Ez") : QStringLiteral("No"));
    });
    Declared().Simple(
        "Enabled", [this] { return rt::Variant(si_->isEnabled()); },
        [this](const rt::Variant& v) {
            si_->setEnabled(v.ToBool());
            no_->setEnabled(v.ToBool());
        });
    SetDefaultMember("Text");
}

std::string SiNo::Text() const {
    return no_->isChecked() ? "N" : si_->isChecked() ? "S" : "_";
}

// Trims and ignores case, so " s " ticks Sí; any value but S or N clears both boxes. Cambio is
// raised once, even for an unchanged value.
void SiNo::SetText(const std::string& value) {
    const std::string v = rt::UCase(rt::Trim(value));
    settling_ = true;
    si_->setChecked(v == "S");
    no_->setChecked(v == "N");
    settling_ = false;
    RaiseUserEvent("Cambio");
}

Digitos::Digitos(QWidget* parent) : UserControl("Digitos", parent) {
    auto* txt = new QLineEdit(this);
    txt->setObjectName(QStringLiteral("txt"));
    txt->setGeometry(0, 0, 100, 21);
    setFocusProxy(txt);
    resize(100, 21);
    WrapConstituents();
    OnConstituent("txt", "KeyPress", [](ui::EventArgs& e) {
        const int k = e.values[0].ToInt();
        // Code 8 is Backspace; setting the key to 0 drops it.
        if (k != 8 && (k < '0' || k > '9')) e.values[0] = int16_t(0);
    });
    OnConstituent("txt", "Change", [this](ui::EventArgs&) { RaiseUserEvent("Change"); });
    Declared().Simple(
        "Text", [this] { return rt::Variant(rt::Trim(Constituent("txt").Text())); },
        [this](const rt::Variant& v) { Constituent("txt").SetText(rt::Trim(v.ToStr())); });
}

}  // namespace ui::testforms
