/*
 * Wraps one line edit and passes what the user enters through the rules of ReglasCampo. Tecla
 * filters a key press, Editado filters whatever an edit inserted, and Salir limits the finished
 * number when the focus leaves; all three work from the settings in ajustes_, which the members
 * set up in Declarar fill. Editado also depends on anterior_, the text before the edit, which the
 * textChanged connection keeps up to date. Entrar and Salir switch the colours.
 */
#include "hq/ctlTextBox.h"

#include <QLineEdit>
#include <QResizeEvent>

#include <algorithm>
#include <functional>

#include "rt/convert.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "ui/app.h"
#include "ui/qt/controls.h"

namespace hq {

namespace {

constexpr int32_t kBlanco = 0xFFFFFF;
constexpr int32_t kNegro = 0x000000;
constexpr int32_t kAzul = 0xFF0000;  // &H00BBGGRR: blue

// The Windows-1252 code of a character, 0 for one outside the code page
// (and for the halves of a character outside the first plane).
int16_t intCodigo(QChar c) {
    if (c.isSurrogate()) return 0;
    const std::string u = QString(c).toStdString();
    const int codigo = rt::Asc(u);
    // A character without a code of its own does not survive the way through Asc and back through
    // Chr, so a substitute code is never taken for the character.
    return rt::Chr(codigo) == u ? static_cast<int16_t>(codigo) : 0;
}

}  // namespace

ctlTextBox::ctlTextBox(QWidget* parent) : UserControl("ctlTextBox", parent) {
    txt_ = new QLineEdit(this);
    txt_->setObjectName(QStringLiteral("txt"));
    txt_->setFrame(false);
    txt_->setGeometry(0, -1, 179, 19);
    // Focus given to the container lands in the line edit, which is where keys are received.
    setFocusProxy(txt_);
    resize(sizeHint());
    // Caja looks up the wrapped box, so the line edit must be created and named before this call,
    // and Caja used only after it.
    WrapConstituents();
    Caja().SetBackColor(kBlanco);
    Caja().SetForeColor(kNegro);
    anterior_ = txt_->text();
    QObject::connect(txt_, &QLineEdit::textEdited, this, [this] { rt::Quietly([this] { Editado(); }); });
    // Qt emits textEdited before textChanged, so Editado still finds the earlier text in
    // anterior_. The box is read here rather than the signal's argument, because Editado may have
    // replaced the text in between.
    QObject::connect(txt_, &QLineEdit::textChanged, this, [this] { anterior_ = txt_->text(); });
    OnConstituent("txt", "KeyPress", [this](ui::EventArgs& e) { rt::Quietly([&] { Tecla(e); }); });
    OnConstituent("txt", "Change", [this](ui::EventArgs&) { RaiseUserEvent("Change"); });
    OnConstituent("txt", "GotFocus", [this](ui::EventArgs&) { rt::Quietly([this] { Entrar(); }); });
    OnConstituent("txt", "LostFocus", [this](ui::EventArgs&) { rt::Quietly([this] { Salir(); }); });
    Declarar();
    SetDefaultMember("Text");
}

QSize ctlTextBox::sizeHint() const {
    return {ui::qt::TwipsToPixels(2760), ui::qt::TwipsToPixels(345)};
}

void ctlTextBox::resizeEvent(QResizeEvent* event) {
    UserControl::resizeEvent(event);
    txt_->setGeometry(0, -1, width(), height());
}

ui::qt::TextBox& ctlTextBox::Caja() {
    return dynamic_cast<ui::qt::TextBox&>(Constituent("txt"));
}

void ctlTextBox::Tecla(ui::EventArgs& e) {
    const int16_t tecla = e.values.at(0).ToInt();
    // The answer overwrites the key in the event's values, so the filter can change the key as
    // well as refuse it. The length counts selected text too; the last argument tells the filter
    // that a selection will be replaced.
    e.values[0] = ReglasCampo::intFiltrarTecla(ajustes_, tecla, static_cast<int32_t>(txt_->text().size()),
                                               Caja().MaxLength(), txt_->hasSelectedText());
}

// What an edit inserted (a pasted or dropped text as much as a typed key)
// goes through the key filter character by character, as if typed at that
// place: the first character replaces what the edit replaced, every other
// one is refused once the text is at its maximum length. When nothing is
// left the text and its selection are put back as they were.
void ctlTextBox::Editado() {
    // The edit is found by stripping the common start and end of both texts. With "23" selected in
    // "1234" and "a5" pasted, the box holds "1a54": inicio is 1, fin is 1, puesto is "a5" and
    // quitado is 2. If the filter refuses "a" and takes "5", the result is "154".
    const QString antes = anterior_;
    const QString ahora = txt_->text();
    const qsizetype comun = std::min(antes.size(), ahora.size());
    qsizetype inicio = 0;
    while (inicio < comun && antes[inicio] == ahora[inicio]) ++inicio;
    // The end may not reach into the start already counted. Going from "11" to "111", inicio is 2
    // and fin must stay 0; counting the same characters twice would make the inserted length -1.
    qsizetype fin = 0;
    while (fin < comun - inicio && antes[antes.size() - 1 - fin] == ahora[ahora.size() - 1 - fin]) ++fin;
    const QString puesto = ahora.mid(inicio, ahora.size() - inicio - fin);
    // A pure deletion inserts nothing and stands as it is.
    if (puesto.isEmpty()) return;
    const qsizetype quitado = antes.size() - inicio - fin;
    const int32_t maximo = Caja().MaxLength();
    bool seleccion = quitado > 0;
    QString aceptado;
    for (QChar c : puesto) {
        const int16_t codigo = intCodigo(c);
        // Drops control characters and, because intCodigo gives them 0, characters outside the
        // code page, before the filter is asked.
        if (codigo < 32) continue;
        // Until a character is accepted, the replaced text still counts, as it does for a typed
        // key; afterwards it is taken off. In the example above the length is 4 for both "a" and
        // "5", and would be 4 - 2 + 1 = 3 for a further character.
        const int32_t longitud =
            static_cast<int32_t>(antes.size() - (seleccion ? 0 : quitado) + aceptado.size());
        const int16_t queda = ReglasCampo::intFiltrarTecla(ajustes_, codigo, longitud, maximo, seleccion);
        if (queda == 0) continue;
        aceptado += QString::fromStdString(rt::Chr(queda));
        seleccion = false;
    }
    const QString resultado = aceptado.isEmpty() ? antes : antes.left(inicio) + aceptado + antes.right(fin);
    // An edit that passed whole is left alone, since setText would clear the undo history and move
    // the cursor to the end.
    if (resultado == ahora) return;
    // setText does not emit textEdited, so this correction does not start Editado again. It does
    // move the cursor, which is why the lines below place it.
    txt_->setText(resultado);
    if (aceptado.isEmpty() && quitado > 0)
        txt_->setSelection(static_cast<int>(inicio), static_cast<int>(quitado));
    else
        txt_->setCursorPosition(static_cast<int>(inicio + aceptado.size()));
}

void ctlTextBox::Entrar() {
    Caja().SelectAll();
    Caja().SetBackColor(kAzul);
    Caja().SetForeColor(kBlanco);
}

void ctlTextBox::Salir() {
    txt_->deselect();
    txt_->setCursorPosition(0);
    Caja().SetBackColor(kBlanco);
    Caja().SetForeColor(kNegro);
    const std::string texto = Caja().Value();
    const std::string limitado = ReglasCampo::strLimitarNumero(ajustes_, texto);
    // Written only when limiting altered the text, so leaving a field whose number already fits
    // causes no Change from here.
    if (limitado != texto) Caja().SetValue(limitado);
}

void ctlTextBox::Declarar() {
    ui::Members& m = Declared();
    // A property whose steps never let an error out.
    auto propiedad = [&m](const char* nombre, std::function<rt::Variant()> leer,
                          std::function<void(const rt::Variant&)> escribir) {
        // A missing reader or writer is handed on empty. Wrapped, it would look present and throw
        // std::bad_function_call when used. The wrappers copy leer and escribir, because they
        // outlive this call.
        m.Simple(nombre,
                 leer ? std::function<rt::Variant()>([leer] {
                     rt::Variant v;
                     rt::Quietly([&] { v = leer(); });
                     return v;
                 })
                      : std::function<rt::Variant()>(),
                 escribir ? std::function<void(const rt::Variant&)>(
                                [escribir](const rt::Variant& v) { rt::Quietly([&] { escribir(v); }); })
                          : std::function<void(const rt::Variant&)>());
    };
    propiedad(
        "booTabStop", [this] { return Caja().Get("TabStop"); },
        [this](const rt::Variant& v) { Caja().Let("TabStop", v.ToBool()); });
    propiedad("strCaracteresAceptados",
              [this] { return rt::Variant(ReglasCampo::strCaracteresAceptados(ajustes_)); }, {});
    m.Method("Enfocar", [this](const ui::Args&) {
        // Each step is trapped alone, so a failure to set the focus does not stop the rest. Entrar
        // is called directly, which selects and colours the text even if the box already had the
        // focus and no GotFocus comes.
        rt::Quietly([this] {
            if (ui::Control* control = Extender())
                control->SetFocus();
            else
                txt_->setFocus(Qt::OtherFocusReason);
        });
        rt::Quietly([this] { Entrar(); });
        rt::Quietly([] { ui::DoEvents(); });
        return rt::Variant();
    });
    propiedad(
        "strCodigo", [this] { return rt::Variant(strCodigo_); },
        [this](const rt::Variant& v) { strCodigo_ = rt::UCase(rt::Trim(v.ToStr())); });
    propiedad("lngCodigo",
              [this] {
                  int32_t codigo = 0;
                  // The inner trap makes a failed conversion read as 0 instead of the empty
                  // Variant the outer wrapper would return; lngBackColor does the same.
                  rt::Quietly([&] { codigo = rt::CLng(rt::Variant(rt::Val(strCodigo_))); });
                  return rt::Variant(codigo);
              },
              {});
    // This writer applies none of the rules in ajustes_ itself; a number written here is limited
    // by Salir when the field loses the focus.
    propiedad(
        "Text", [this] { return rt::Variant(rt::Trim(Caja().Value())); },
        [this](const rt::Variant& v) { Caja().SetValue(rt::Trim(v.ToStr())); });
    propiedad("lngMaxLength", {}, [this](const rt::Variant& v) { Caja().SetMaxLength(v.ToLng()); });
    propiedad("strToolTipText", {}, [this](const rt::Variant& v) { Caja().Let("ToolTipText", v.ToStr()); });
    propiedad("intAlineacion", {}, [this](const rt::Variant& v) { Caja().SetAlignment(v.ToInt()); });
    propiedad("Enabled", {}, [this](const rt::Variant& v) {
        // Trapped separately so that the box turns white even if the value cannot be converted.
        rt::Quietly([&] { Caja().SetEnabled(v.ToBool()); });
        Caja().SetBackColor(kBlanco);
    });
    propiedad(
        "lngBackColor",
        [this] {
            int32_t color = 0;
            rt::Quietly([&] { color = Caja().BackColor(); });
            return rt::Variant(color);
        },
        [this](const rt::Variant& v) { Caja().SetBackColor(v.ToLng()); });
    propiedad("booSigno", {}, [this](const rt::Variant& v) { ajustes_.booSigno = v.ToBool(); });
    propiedad("strFormato", {}, [this](const rt::Variant& v) {
        ajustes_.strFormato = ReglasCampo::strNormalizarFormato(v.ToStr());
    });
    propiedad("booMayusculas", {}, [this](const rt::Variant& v) { ajustes_.booMayusculas = v.ToBool(); });
    // The plain fields.
    auto entero = [&](const char* nombre, int32_t& campo) {
        // The stored functions refer straight to the field inside ajustes_, so a new value counts
        // from the next key on. The field has to live as long as the declared members do.
        propiedad(
            nombre, [&campo] { return rt::Variant(campo); },
            [&campo](const rt::Variant& v) { campo = v.ToLng(); });
    };
    auto marca = [&](const char* nombre, bool& campo) {
        propiedad(
            nombre, [&campo] { return rt::Variant(campo); },
            [&campo](const rt::Variant& v) { campo = v.ToBool(); });
    };
    auto texto = [&](const char* nombre, std::string& campo) {
        propiedad(
            nombre, [&campo] { return rt::Variant(campo); },
            [&campo](const rt::Variant& v) { campo = v.ToStr(); });
    };
    entero("lngNumeroMaximoDigitos", ajustes_.lngNumeroMaximoDigitos);
    entero("lngDecimales", ajustes_.lngDecimales);
    marca("booCualquierCaracter", ajustes_.booCualquierCaracter);
    marca("booAlfabeticos", ajustes_.booAlfabeticos);
    marca("booDigitos", ajustes_.booDigitos);
    marca("booEspacios", ajustes_.booEspacios);
    texto("strOtrosCaracteres", ajustes_.strOtrosCaracteres);
    texto("strProhibidos", ajustes_.strProhibidos);
}

}  // namespace hq
