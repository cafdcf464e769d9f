// The keyboard on every registered form, shown in the running program as
// its screenshot shows it: the focus first on the first control of the tab
// order that can take it (in the widget a user control gives its focus to),
// and Tab from each control to the next enabled one of the tab order, round
// to the first again.
#include <QApplication>
#include <QRadioButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Montado.h"
#include "ui/qt/form.h"
#include "ui/qt/usercontrol.h"
#include "ui/registry.h"
#include "ui/testing/driver.h"

namespace {

using ui::test::D;

// An option button that Tab passes over: another of its group (its
// container) is the chosen one.
bool OpcionNoElegida(QWidget* w) {
    auto* r = qobject_cast<QRadioButton*>(w);
    if (!r || !r->autoExclusive() || r->isChecked()) return false;
    for (QRadioButton* otra : r->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (otra->isChecked()) return true;
    return false;
}

// The widgets that take the focus from the keyboard for one control, in
// their order: the control's own widget, or the widgets a user control is
// made of.
std::vector<QWidget*> Tabulables(ui::qt::Control& c) {
    QWidget* w = c.Widget();
    if (!w || !w->isVisible() || !w->isEnabled()) return {};
    std::vector<QWidget*> todos{w};
    if (dynamic_cast<ui::qt::UserControl*>(w)) {
        const QList<QWidget*> hechos = w->findChildren<QWidget*>();
        todos.assign(hechos.begin(), hechos.end());
    }
    std::vector<QWidget*> salida;
    for (QWidget* t : todos)
        if ((t->focusPolicy() & Qt::TabFocus) && t->isVisible() && t->isEnabled() && !t->focusProxy() &&
            !OpcionNoElegida(t))
            salida.push_back(t);
    return salida;
}

// "txt(3)", or "txt(3)/txt" for a widget of a user control.
std::string Nombre(ui::qt::Form& f, QWidget* w) {
    if (!w) return "(none)";
    ui::qt::Control* c = f.ControlOf(w);
    if (!c) return "(" + w->objectName().toStdString() + ")";
    return c->DisplayName() + (c->Widget() == w ? "" : "/" + w->objectName().toStdString());
}

// What the keyboard meets on one form: its first focus and where each Tab
// goes, "txt(0)/txt > txt(1)/txt > ...", and the same as its tab order
// says it should be.
struct Recorrido {
    std::string visto, esperado;
};

Recorrido Recorrer(ui::qt::Form& form) {
    std::vector<ui::qt::Control*> orden;
    for (const auto& c : form.Controls())
        if (auto* q = dynamic_cast<ui::qt::Control*>(c.get())) orden.push_back(q);
    std::stable_sort(orden.begin(), orden.end(),
                     [&](auto* a, auto* b) { return form.TabIndexOf(*a) < form.TabIndexOf(*b); });
    std::vector<QWidget*> paradas;
    for (auto* c : orden)
        for (QWidget* w : Tabulables(*c)) paradas.push_back(w);
    Recorrido r;
    r.visto = Nombre(form, QApplication::focusWidget());
    r.esperado = paradas.empty() ? "(none)" : Nombre(form, paradas[0]);
    for (size_t i = 1; i <= paradas.size() && form.Loaded(); ++i) {
        D().Key(ui::test::Key::Tab);
        r.visto += " > " + Nombre(form, QApplication::focusWidget());
        r.esperado += " > " + Nombre(form, paradas[i % paradas.size()]);
    }
    return r;
}

using Teclado = programatest::ProgramaMontado;

TEST_F(Teclado, TheFirstFocusAndTabOnEveryRegisteredForm) {
    Arrancar();
    for (const ui::FormEntry& entry : ui::RegisteredForms()) {
        if (entry.name == "Mdi") continue;
        SCOPED_TRACE(entry.name);
        auto form = std::dynamic_pointer_cast<ui::qt::Form>(Mostrar(entry));
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(form->Loaded());
        const Recorrido r = Recorrer(*form);
        EXPECT_EQ(r.visto, r.esperado);
        ui::qt::ForceUnload(*form);
        form.reset();
        D().Settle();
    }
}

}  // namespace
