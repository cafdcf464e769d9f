/*
 * Lets a program choose a file through a Qt file chooser placed inside a modal form, and hands the
 * result to a control that takes no room on its form. Run clears the result in the shared
 * FileChoice, shows a CommonDialogForm and reads the outcome from that same struct once Show
 * returns. The embedded chooser writes the outcome there and unloads the form instead of closing
 * itself. The declared properties also work on this struct, so they must be set before ShowOpen or
 * ShowSave.
 */
#include "ui/qt/commondialog.h"

#include <QDir>
#include <QFileInfo>
#include <QVBoxLayout>

#include "layer.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/msgbox.h"

namespace ui::qt {

using detail::Q;
using detail::S;

CommonDialogWidget::CommonDialogWidget(QWidget* parent) : QWidget(parent) {
    setFixedSize(0, 0);
    setFocusPolicy(Qt::NoFocus);
}

// The file chooser inside the modal form: its accept runs the checks of the
// flags; a folder typed as the name is opened instead.
class ChooserWidget : public QFileDialog {
  public:
    ChooserWidget(CommonDialogForm& form, QWidget* parent) : QFileDialog(parent), form_(&form) {
        // QFileDialog is a top-level window by default; as a plain widget it can sit in the layout
        // that CreateWindow builds.
        setWindowFlags(Qt::Widget);
        setOption(QFileDialog::DontUseNativeDialog, true);
        // The overwrite question belongs to Check, which asks it under cdlOFNOverwritePrompt; Qt's
        // own prompt would ask regardless of the flags.
        setOption(QFileDialog::DontConfirmOverwrite, true);
        // Names of files that do not exist must get through, both for saving and so that Check can
        // judge them by the flags.
        setFileMode(QFileDialog::AnyFile);
    }
    // After this, a late accept or reject returns at its first test instead of reaching a form
    // that is finished.
    void Detach() { form_ = nullptr; }
    void Accept() { accept(); }
    void Reject() { reject(); }

    void accept() override {
        if (!form_) return;
        const QStringList files = selectedFiles();
        const QString path = files.isEmpty() ? QString() : files.front();
        if (path.isEmpty()) return;
        if (QFileInfo(path).isDir()) {
            setDirectory(path);
            selectFile(QString());
            return;
        }
        // A refused name leaves the chooser open, so the user can correct it.
        if (!form_->Check(path)) return;
        form_->choice_->accepted = true;
        // The stored path has its dots resolved: "/a/b/../c.dpx" is kept as "/a/c.dpx".
        form_->choice_->chosen = S(QDir::cleanPath(path));
        form_->Unload();
    }
    void reject() override {
        if (!form_) return;
        form_->choice_->accepted = false;
        form_->Unload();
    }

  private:
    CommonDialogForm* form_;
};

namespace {

// "Copias (*.DPX)|*.DPX|Todos (*.*)|*.*" in the filters of the chooser.
QStringList NameFilters(const std::string& filter) {
    QStringList out;
    const QStringList parts = Q(filter).split(QChar('|'));
    // The parts are taken in pairs, so a last description without patterns is dropped: "A|*.a|B"
    // gives just "A (*.a)". An empty filter gives an empty list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        // Qt separates patterns with spaces: "*.a;*.b" becomes "(*.a *.b)".
        patterns.replace(QChar(';'), QChar(' '));
        out << parts[i] + QStringLiteral(" (") + patterns + QStringLiteral(")");
    }
    return out;
}

}  // namespace

// The form keeps a pointer to the caller's struct, which must outlive it.
CommonDialogForm::CommonDialogForm(FileChoice& choice) : Form("CommonDialog"), choice_(&choice) {}

QWidget* CommonDialogForm::CreateWindow() {
    auto* w = new FormWindow<QWidget>(*this);
    w->setObjectName(QStringLiteral("CommonDialog"));
    w->setProperty("BorderStyle", 3);
    w->setProperty("StartUpPosition", 1);
    const std::string title = !choice_->title.empty() ? choice_->title : choice_->save ? "Guardar como" : "Abrir";
    w->setWindowTitle(Q(title));
    w->resize(600, 400);
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* d = new ChooserWidget(*this, w);
    d->setObjectName(QStringLiteral("dpxChooser"));
    d->setAcceptMode(choice_->save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d->setLabelText(QFileDialog::Accept, choice_->save ? QStringLiteral("&Guardar") : QStringLiteral("&Abrir"));
    d->setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
    d->setLabelText(QFileDialog::LookIn, QStringLiteral("Buscar en:"));
    d->setLabelText(QFileDialog::FileName, QStringLiteral("Nombre:"));
    d->setLabelText(QFileDialog::FileType, QStringLiteral("Tipo:"));
    const QStringList filters = NameFilters(choice_->filter);
    if (!filters.isEmpty()) {
        d->setNameFilters(filters);
        // filterIndex counts from 1 and is forced into range: with two filters, 0 selects the
        // first and 5 the second. The list must not be empty here, or the clamp bounds would
        // cross.
        d->selectNameFilter(filters.value(std::clamp(choice_->filterIndex, 1, static_cast<int>(filters.size())) - 1));
    }
    if (!choice_->defaultExt.empty()) d->setDefaultSuffix(Q(choice_->defaultExt));
    QString dir = choice_->initDir.empty() ? QString() : Q(rt::HostPathString(choice_->initDir));
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = QDir::currentPath();
    d->setDirectory(dir);
    // This follows setDirectory so that a name without a path is taken in the folder just set.
    if (!choice_->fileName.empty()) d->selectFile(Q(choice_->fileName));
    layout->addWidget(d);
    dialog_ = d;
    return w;
}

bool CommonDialogForm::Check(const QString& path) {
    const QFileInfo info(path);
    const std::string name = S(info.fileName());
    const std::string title = S(Window() ? Window()->windowTitle() : QString());
    const int flags = choice_->flags;
    // cdlOFNFileMustExist also tests the folder, so a wrong path is reported as such before the
    // file itself is looked for.
    if ((flags & (cdlOFNPathMustExist | cdlOFNFileMustExist)) && !info.dir().exists()) {
        rt::MsgBox(name + "\r\nLa ruta de acceso no existe.\r\nCompruebe que la ruta de acceso es correcta.",
                   rt::vbExclamation, title);
        return false;
    }
    if (!choice_->save && (flags & cdlOFNFileMustExist) && !info.exists()) {
        rt::MsgBox(name + "\r\nNo se encuentra el archivo.\r\nCompruebe que el nombre del archivo es correcto.",
                   rt::vbExclamation, title);
        return false;
    }
    // The second button is the default, so pressing Enter does not replace the file; any answer
    // but vbYes keeps the chooser open.
    if (choice_->save && (flags & cdlOFNOverwritePrompt) && info.exists()) {
        if (rt::MsgBox(name + " ya existe.\r\n¿Desea reemplazarlo?",
                       rt::vbYesNo | rt::vbExclamation | rt::vbDefaultButton2, title) != rt::vbYes)
            return false;
    }
    return true;
}

// Selects a path from code and accepts it as the user would, with the same folder handling and
// Check. The cast holds because CreateWindow stores a ChooserWidget in dialog_.
void CommonDialogForm::Choose(const std::string& path) {
    if (!dialog_) return;
    dialog_->selectFile(Q(path));
    static_cast<ChooserWidget*>(dialog_.data())->Accept();
}

void CommonDialogForm::Cancel() {
    if (dialog_) static_cast<ChooserWidget*>(dialog_.data())->Reject();
}

// ---- The control ------------------------------------------------------------------------------

bool CommonDialog::Run(bool save) {
    choice_.save = save;
    // The struct lives on between calls. Clearing the result first makes a form closed without
    // accept count as cancelled.
    choice_.accepted = false;
    choice_.chosen.clear();
    auto form = New<CommonDialogForm>(choice_);
    form->Show(vbModal);
    if (auto* chooser = dynamic_cast<ChooserWidget*>(form->Dialog())) chooser->Detach();
    if (choice_.accepted) {
        // FileName changes on acceptance alone; after a cancel it keeps its former value.
        choice_.fileName = choice_.chosen;
        return true;
    }
    if (cancelError_) RaiseUi(err::CancelError);
    return false;
}

void CommonDialog::Declare(Members& m) {
    m.Simple("Name", [this] { return rt::Variant(Name()); });
    m.Simple("Index", [this] { return rt::Variant(Index()); });
    m.Simple(
        "Tag", [this] { return rt::Variant(S(O()->property("Tag").toString())); },
        [this](const rt::Variant& v) { O()->setProperty("Tag", Q(v.ToStr())); });
    auto text = [&m](const char* name, std::string& field) {
        m.Simple(
            name, [&field] { return rt::Variant(field); }, [&field](const rt::Variant& v) { field = v.ToStr(); });
    };
    text("FileName", choice_.fileName);
    text("Filter", choice_.filter);
    text("DialogTitle", choice_.title);
    text("InitDir", choice_.initDir);
    text("DefaultExt", choice_.defaultExt);
    m.Simple("FileTitle", [this] { return rt::Variant(S(QFileInfo(Q(choice_.fileName)).fileName())); });
    // Any number is stored as given; CreateWindow brings it into range when the dialog opens.
    m.Simple(
        "FilterIndex", [this] { return rt::Variant(static_cast<int16_t>(choice_.filterIndex)); },
        [this](const rt::Variant& v) { choice_.filterIndex = v.ToInt(); });
    m.Simple(
        "Flags", [this] { return rt::Variant(static_cast<int32_t>(choice_.flags)); },
        [this](const rt::Variant& v) { choice_.flags = v.ToLng(); });
    m.Simple(
        "CancelError", [this] { return rt::Variant(cancelError_); },
        [this](const rt::Variant& v) { cancelError_ = v.ToBool(); });
    m.Simple(
        "MaxFileSize", [] { return rt::Variant(int16_t(260)); }, [](const rt::Variant&) {});
    // The result of Run is dropped here, so a program notices a cancel by the raised error if
    // CancelError is set, or by an unchanged FileName.
    m.Method("ShowOpen", [this](const Args&) {
        Run(false);
        return rt::Variant();
    });
    m.Method("ShowSave", [this](const Args&) {
        Run(true);
        return rt::Variant();
    });
}

}  // namespace ui::qt
