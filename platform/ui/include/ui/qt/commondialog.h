#pragma once
// The common dialog control: invisible on its form; ShowOpen and ShowSave
// open a modal file chooser (the form "CommonDialog", which the scenario
// driver scripts like any modal form) and leave the chosen path in FileName.
//
//   FileName (host path of the chosen file, or the proposed name), FileTitle
//   (its name alone), Filter ("Copias (*.DPX)|*.DPX|Todos (*.*)|*.*"),
//   FilterIndex (from 1), Flags (&H1000 the file must exist, &H800 the
//   folder must exist, &H2 ask before replacing a file; others are taken and
//   have no effect), DialogTitle, InitDir, DefaultExt (added to a name
//   without extension), CancelError (a cancel then raises 32755).
//
// The checks of the flags ask through the message box presenter, so a test
// answers them as any other box.

#include <QFileDialog>
#include <QWidget>

#include <string>

#include "ui/qt/form.h"

namespace ui::qt {

inline constexpr int cdlOFNOverwritePrompt = 0x2;
inline constexpr int cdlOFNHideReadOnly = 0x4;
inline constexpr int cdlOFNPathMustExist = 0x800;
inline constexpr int cdlOFNFileMustExist = 0x1000;

// The placeholder of the control on a layout.
class CommonDialogWidget : public QWidget {
  public:
    explicit CommonDialogWidget(QWidget* parent = nullptr);
};

struct FileChoice {
    bool save = false;
    std::string title, initDir, fileName, filter, defaultExt;
    int filterIndex = 1;
    int flags = 0;
    // out
    bool accepted = false;
    std::string chosen;
};

// The modal chooser.
class CommonDialogForm : public Form {
  public:
    explicit CommonDialogForm(FileChoice& choice);
    // What the user does: type a name (a path, or a name in the current
    // folder) and accept; or cancel.
    void Choose(const std::string& path);
    void Cancel();
    QFileDialog* Dialog() const { return dialog_; }
    const FileChoice& Choice() const { return *choice_; }

  protected:
    QWidget* CreateWindow() override;

  private:
    friend class ChooserWidget;
    bool Check(const QString& path);
    FileChoice* choice_;
    QPointer<QFileDialog> dialog_;
};

class CommonDialog : public Control {
  public:
    using Control::Control;
    std::string TypeName() const override { return "CommonDialog"; }
    // ShowOpen / ShowSave: true when a file was chosen.
    bool Run(bool save);

  protected:
    void Declare(Members& m) override;

  private:
    FileChoice choice_;
    bool cancelError_ = false;
};

template <>
struct WrapperOf<CommonDialogWidget> {
    using type = CommonDialog;
};

}  // namespace ui::qt
