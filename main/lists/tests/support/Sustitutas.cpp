/*
 * Provides an empty window that takes a real screen's place under its registered name. Its fields
 * are declared as named members, so code that hands over Datos and reads DatosGrabados by name
 * works on them directly. A script gets the window through De, or from Abiertas, and picks how it
 * closes.
 */
#include "Sustitutas.h"

#include <gtest/gtest.h>

#include "FormularioDatos.h"
#include "hq/clsDeclaracion.h"
#include "ui/app.h"
#include "ui/registry.h"

namespace escenario {

Sustituta::Sustituta(std::string p_strNombre) : Form(std::move(p_strNombre)) {
    ui::Members& m = Declared();
    m.Simple(
        "Datos", [this] { return hq::FormularioDatos::Valor(Datos); },
        [this](const rt::Variant& v) { Datos = v.Col(); });
    m.Simple("DatosGrabados", [this] { return hq::FormularioDatos::Valor(DatosGrabados); });
    m.Simple(
        "strIdioma", [this] { return rt::Variant(strIdioma); },
        [this](const rt::Variant& v) { strIdioma = v.ToStr(); });
    m.Simple(
        "strTitCabecera", [this] { return rt::Variant(strTitCabecera); },
        [this](const rt::Variant& v) { strTitCabecera = v.ToStr(); });
}

QWidget* Sustituta::CreateWindow() {
    auto* window = new ui::qt::FormWindow<QWidget>(*this);
    window->setObjectName(QString::fromStdString(Name()));
    window->resize(200, 100);
    return window;
}

void Sustituta::Registrar(const std::string& p_strNombre) {
    // The factory holds its own copy of the name because it runs after this call has returned.
    ui::RegisterForm({p_strNombre, "pruebas", [p_strNombre] { return ui::qt::New<Sustituta>(p_strNombre); }, {}});
}

Sustituta& Sustituta::De(ui::Form& p_Form) {
    auto* s = dynamic_cast<Sustituta*>(&p_Form);
    // A form of another class throws with its name, since a reference cannot report a miss.
    if (!s) throw std::runtime_error(p_Form.Name() + " is no stand-in");
    return *s;
}

std::vector<Sustituta*> Sustituta::Abiertas() {
    std::vector<Sustituta*> abiertas;
    for (ui::Form* f : ui::Forms())
        if (auto* s = dynamic_cast<Sustituta*>(f)) abiertas.push_back(s);
    return abiertas;
}

void Sustituta::GrabarYCerrar() {
    // Cleared first, so a failed store closes the window with a null result, the same as Cerrar.
    DatosGrabados = nullptr;
    if (hq::clsDeclaracion().booMEM_BAS(Datos, false, strIdioma)) DatosGrabados = Datos;
    Unload();
}

void Sustituta::Devolver() {
    DatosGrabados = Datos;
    Unload();
}

void Sustituta::Cerrar() {
    DatosGrabados = nullptr;
    Unload();
}

}  // namespace escenario
