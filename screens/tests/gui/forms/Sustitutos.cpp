/*
 * Builds two small Qt controls whose members are declared by name, each with a getter and a setter
 * given as lambdas. A write by name first appends "member=value" to escrituras and then changes
 * the inner widgets or a stored value, so a test can check both the order of the writes and their
 * effect. The text box also keeps a set of members that have no effect on the widget, while the
 * yes/no pair turns a letter into two check boxes and back.
 */
#include "Sustitutos.h"

#include "rt/strings.h"

namespace prueba {

namespace {

// Type code 11 is the Boolean variant, written out as True or False so that the records read the
// same whatever text ToStr gives for it.
std::string Escrito(const rt::Variant& v) {
    if (v.VarTypeCode() == 11) return v.Bool() ? "True" : "False";
    return v.ToStr();
}

}  // namespace

ctlTextBox::ctlTextBox(QWidget* parent) : UserControl("ctlTextBox", parent) {
    txt_ = new QLineEdit(this);
    txt_->setObjectName(QStringLiteral("txt"));
    txt_->setGeometry(0, 0, 120, 21);
    // Focus given to the control goes on to the line edit, which is the widget that takes the
    // typing.
    setFocusProxy(txt_);
    resize(120, 21);
    WrapConstituents();
    // Text is trimmed on the way in and on the way out, but recorded as it came: writing " 12 "
    // records "Text= 12 " and shows "12".
    Declared().Simple(
        "Text", [this] { return rt::Variant(rt::Trim(txt_->text().toStdString())); },
        [this](const rt::Variant& v) {
            escrituras.push_back("Text=" + v.ToStr());
            txt_->setText(QString::fromStdString(rt::Trim(v.ToStr())));
        });
    // Enabling or disabling makes the inner box white again.
    Declared().Simple(
        "Enabled", [this] { return rt::Variant(txt_->isEnabled()); },
        [this](const rt::Variant& v) {
            escrituras.push_back("Enabled=" + Escrito(v));
            txt_->setEnabled(v.ToBool());
            lngBackColor = 0xFFFFFF;
        });
    // Only the number is kept and the box is not painted. Since setting Enabled overwrites it, a
    // caller that wants another colour must write it after Enabled.
    Declared().Simple(
        "lngBackColor", [this] { return rt::Variant(lngBackColor); },
        [this](const rt::Variant& v) {
            escrituras.push_back("lngBackColor=" + Escrito(v));
            lngBackColor = v.ToLng();
        });
    Declared().Simple(
        "lngMaxLength", [this] { return rt::Variant(int32_t{txt_->maxLength()}); },
        [this](const rt::Variant& v) {
            escrituras.push_back("lngMaxLength=" + Escrito(v));
            // Zero or less removes the limit by going back to 32767, the default of QLineEdit; a
            // value of 11 is used as it is.
            txt_->setMaxLength(v.ToLng() > 0 ? v.ToLng() : 32767);
        });
    Declared().Simple(
        "strToolTipText", [this] { return rt::Variant(txt_->toolTip().toStdString()); },
        [this](const rt::Variant& v) {
            escrituras.push_back("strToolTipText=" + Escrito(v));
            txt_->setToolTip(QString::fromStdString(v.ToStr()));
        });
    for (const char* nombre : {"strFormato", "booSigno", "booMayusculas", "lngDecimales", "lngNumeroMaximoDigitos",
                               "intAlineacion", "booCualquierCaracter", "booAlfabeticos", "booDigitos",
                               "booEspacios", "strOtrosCaracteres", "strProhibidos"})
        Guardado(nombre);
    SetDefaultMember("Text");
}

void ctlTextBox::Guardado(const char* nombre) {
    const std::string n = nombre;
    // The entry is made before any write, so Campo finds every member declared here, even one that
    // was not set yet.
    campos_[n] = rt::Variant();
    Declared().Simple(
        n, [this, n] { return campos_[n]; },
        [this, n](const rt::Variant& v) {
            escrituras.push_back(n + "=" + Escrito(v));
            campos_[n] = v;
        });
}

rt::Variant ctlTextBox::Campo(const std::string& nombre) const {
    // at() throws for a name that was not declared, so a misspelt name fails the test instead of
    // reading as empty.
    return campos_.at(nombre);
}

chkSiNo::chkSiNo(QWidget* parent) : UserControl("chkSiNo", parent) {
    si_ = new QCheckBox(QStringLiteral("Sí"), this);
    si_->setObjectName(QStringLiteral("chk_0"));
    si_->setGeometry(0, 0, 44, 21);
    no_ = new QCheckBox(QStringLiteral("No"), this);
    no_->setObjectName(QStringLiteral("chk_1"));
    no_->setGeometry(46, 0, 44, 21);
    resize(92, 21);
    WrapConstituents();
    Declared().Simple(
        "Text", [this] { return rt::Variant(Texto()); },
        [this](const rt::Variant& v) {
            escrituras.push_back("Text=" + v.ToStr());
            const std::string s = rt::UCase(rt::Trim(v.ToStr()));
            // " s " checks the first box and "n" the second, while anything else, the empty text
            // included, unchecks both.
            si_->setChecked(s == "S");
            no_->setChecked(s == "N");
        });
    Declared().Simple("strIdioma", {}, [this](const rt::Variant& v) {
        escrituras.push_back("strIdioma=" + v.ToStr());
        // The comparison ignores case and blanks, so "e" gives "Bai" here, although the window
        // captions take only an exact "E" for Basque. The member can be written but has no getter.
        const bool eus = rt::UCase(rt::Trim(v.ToStr())) == "E";
        si_->setText(eus ? QStringLiteral("Bai") : QStringLiteral("Sí"));
        no_->setText(eus ? QStringLiteral("Ez") : QStringLiteral("No"));
    });
    // Both boxes are always switched together here, so reading the first one answers for the pair.
    Declared().Simple(
        "Enabled", [this] { return rt::Variant(si_->isEnabled()); },
        [this](const rt::Variant& v) {
            escrituras.push_back("Enabled=" + Escrito(v));
            si_->setEnabled(v.ToBool());
            no_->setEnabled(v.ToBool());
        });
    Declared().Simple("strToolTipText", {}, [this](const rt::Variant& v) {
        escrituras.push_back("strToolTipText=" + v.ToStr());
        si_->setToolTip(QString::fromStdString(v.ToStr()));
        no_->setToolTip(QString::fromStdString(v.ToStr()));
    });
    SetDefaultMember("Text");
}

std::string chkSiNo::Texto() const {
    // The two boxes do not exclude each other; if both are checked, "S" wins.
    return si_->isChecked() ? "S" : no_->isChecked() ? "N" : "_";
}

}  // namespace prueba
