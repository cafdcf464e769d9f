#pragma once
// The standard controls over Qt Widgets. A form's layout file uses the
// plain Qt classes; the form wraps each widget in the control of its class:
//
//   QLineEdit, QPlainTextEdit  TextBox        QComboBox     ComboBox
//   QLabel                     Label          QListWidget   ListBox
//   QCheckBox                  CheckBox       QPushButton   CommandButton
//   QRadioButton               OptionButton   QGroupBox, QFrame  Frame
//   QAction, QMenu             Menu           QStatusBar    StatusBar
//   ui::qt::PictureBoxWidget   PictureBox
//
// Each control has the members of the original class that the system uses
// and raises its events with the original's rules (see ui/control.h).

#include <QFrame>
#include <QPixmap>
#include <QPointer>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/qt/control.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QSvgRenderer;

namespace ui::qt {

// ---- TextBox ------------------------------------------------------------------
// Text (Change only on a real change), MaxLength (0: no limit; typing and
// pasting stop at the limit, code may write longer texts), Alignment (0
// left, 1 right, 2 centre), Locked, SelStart, SelLength, SelText,
// PasswordChar. A multi-line box keeps CR LF line ends in Text.
class TextBox : public FieldControl {
  public:
    using FieldControl::FieldControl;
    std::string TypeName() const override { return "TextBox"; }

    std::string Value() const;  // Text
    void SetValue(const std::string& text);
    int32_t MaxLength() const { return maxLength_; }
    void SetMaxLength(int32_t n);
    int Alignment() const;
    void SetAlignment(int a);
    bool MultiLine() const;
    void SelectAll();
    // Whether one more typed character fits (MaxLength, selection).
    bool RoomForKey() const;

  protected:
    void Declare(Members& m) override;
    void Connect() override;

  private:
    QLineEdit* Line() const;
    QPlainTextEdit* Plain() const;
    QString RawText() const;
    void TextChanged();
    int32_t maxLength_ = 0;
    QString last_;
    bool fixing_ = false;
    bool byCode_ = false;
};

// ---- Label ----------------------------------------------------------------------
// Caption as plain text: "&" marks the access key and is not shown ("&&" is
// one "&"), CR LF breaks the line; Alignment, WordWrap, BackStyle (0
// transparent, 1 opaque), AutoSize. Click and DblClick.
class Label : public Control {
  public:
    using Control::Control;
    std::string TypeName() const override { return "Label"; }
    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    // The text shown for a caption.
    static QString DisplayText(const std::string& caption);
    // Shows the caption; its access key takes the focus to the next control
    // of the tab order, as the original's did.
    void ApplyCaption();

  protected:
    void Declare(Members& m) override;
    void Connect() override;

  private:
    QLabel* L() const;
    std::string caption_;
};

// ---- CheckBox --------------------------------------------------------------------
// Value 0 unticked, 1 ticked, 2 grey; Click on every change of Value, by the
// user or by code. A click of the user never makes it grey.
class CheckBox : public Control {
  public:
    using Control::Control;
    std::string TypeName() const override { return "CheckBox"; }
    int Value() const;
    void SetValue(int v);

  protected:
    void Declare(Members& m) override;
    void Connect() override;

  private:
    QCheckBox* C() const;
};

// ---- OptionButton ----------------------------------------------------------------
// Value True selects it, clears the others of its container and raises
// Click (when it was not selected); Value False clears it, even when it is
// the selected one, and raises nothing.
class OptionButton : public Control {
  public:
    using Control::Control;
    std::string TypeName() const override { return "OptionButton"; }
    bool Value() const;
    void SetValue(bool v);

  protected:
    void Declare(Members& m) override;
    void Connect() override;

  private:
    QRadioButton* R() const;
};

// ---- CommandButton --------------------------------------------------------------
// Caption, Default (Enter anywhere on the form clicks it), Cancel (Esc
// clicks it), Value (True clicks it). Click.
class CommandButton : public Control {
  public:
    using Control::Control;
    std::string TypeName() const override { return "CommandButton"; }
    bool IsDefault() const { return default_; }
    bool IsCancel() const { return cancel_; }
    void SetDefault(bool on);
    void SetCancel(bool on);
    // Clicks the button as Enter, Esc, Space or a mouse click would.
    void ClickNow();

  protected:
    void Declare(Members& m) override;
    void Connect() override;
    QPalette::ColorRole BackRole() const override { return QPalette::Button; }
    QPalette::ColorRole ForeRole() const override { return QPalette::ButtonText; }

  private:
    QPushButton* B() const;
    bool default_ = false;
    bool cancel_ = false;
};

// ---- ComboBox and ListBox ---------------------------------------------------------
// Entries with item data: AddItem(text[, index]) (in its sorted place when
// Sorted), RemoveItem, Clear, ListCount, ListIndex (-1 none; setting it
// raises Click when it changes), List(i), ItemData(i), NewIndex. Adding and
// removing entries select nothing and raise no Click.
class ListControl : public FieldControl {
  public:
    using FieldControl::FieldControl;
    void AddItem(const std::string& text, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return Count(); }
    int ListIndex() const { return Current(); }
    void SetListIndex(int index);
    std::string List(int index) const;
    int32_t ItemData(int index) const;
    void SetItemData(int index, int32_t data);

  protected:
    // The members of the entries, declared by both classes.
    void DeclareEntries(Members& m);
    // Whether the current change of selection comes from the entry
    // operations (and raises no Click).
    bool Quiet() const { return quiet_ > 0; }
    void CheckIndex(int index, bool allowEnd = false) const;
    // What each widget does.
    virtual int Count() const = 0;
    virtual QString EntryText(int index) const = 0;
    virtual void SetEntryText(int index, const QString& text) = 0;
    virtual void InsertEntry(int index, const QString& text) = 0;
    virtual void RemoveEntry(int index) = 0;
    virtual void ClearEntries() = 0;
    virtual QVariant EntryData(int index) const = 0;
    virtual void SetEntryData(int index, const QVariant& data) = 0;
    virtual int Current() const = 0;
    virtual void SetCurrent(int index) = 0;

  private:
    int newIndex_ = -1;
    bool sorted_ = false;
    int quiet_ = 0;
};

// Text and Style (0 drop-down combo, 2 drop-down list) beside the entries;
// Change when the user edits the text of a drop-down combo.
class ComboBox : public ListControl {
  public:
    using ListControl::ListControl;
    std::string TypeName() const override { return "ComboBox"; }
    std::string Value() const;  // Text
    void SetValue(const std::string& text);

  protected:
    void Declare(Members& m) override;
    void Connect() override;
    int Count() const override;
    QString EntryText(int index) const override;
    void SetEntryText(int index, const QString& text) override;
    void InsertEntry(int index, const QString& text) override;
    void RemoveEntry(int index) override;
    void ClearEntries() override;
    QVariant EntryData(int index) const override;
    void SetEntryData(int index, const QVariant& data) override;
    int Current() const override;
    void SetCurrent(int index) override;

  private:
    QComboBox* C() const;
    QString lastText_;
};

// Selected(i), MultiSelect, TopIndex and SelCount beside the entries;
// DblClick.
class ListBox : public ListControl {
  public:
    using ListControl::ListControl;
    std::string TypeName() const override { return "ListBox"; }

  protected:
    void Declare(Members& m) override;
    void Connect() override;
    int Count() const override;
    QString EntryText(int index) const override;
    void SetEntryText(int index, const QString& text) override;
    void InsertEntry(int index, const QString& text) override;
    void RemoveEntry(int index) override;
    void ClearEntries() override;
    QVariant EntryData(int index) const override;
    void SetEntryData(int index, const QVariant& data) override;
    int Current() const override;
    void SetCurrent(int index) override;

  private:
    QListWidget* L() const;
};

// ---- Frame ------------------------------------------------------------------------
// A container with a caption (QGroupBox) or without (QFrame); option buttons
// inside it form one group.
class Frame : public Control {
  public:
    using Control::Control;
    std::string TypeName() const override { return "Frame"; }

  protected:
    void Declare(Members& m) override;
};

// ---- PictureBox --------------------------------------------------------------------
// The picture box widget of the layout files: a container that shows a
// picture (SVG, PNG or BMP) at its natural size or stretched, and measures
// text in its font.
class PictureBoxWidget : public QFrame {
  public:
    explicit PictureBoxWidget(QWidget* parent = nullptr);
    ~PictureBoxWidget() override;
    // Loads a picture file; an empty path removes the picture. False when the
    // file is missing or no picture.
    bool LoadPicture(const QString& path);
    void ClearPicture();
    QString PicturePath() const { return path_; }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool on);
    // The picture's own size in pixels (invalid without a picture).
    QSize NaturalSize() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString path_;
    QPixmap raster_;
    std::unique_ptr<QSvgRenderer> svg_;
    bool stretch_ = false;
};

// Picture (a file path; error 481 when it is no picture), Stretch,
// AutoRedraw, TextWidth(text) and TextHeight(text) in twips, Cls. Click.
class PictureBox : public Control {
  public:
    using Control::Control;
    std::string TypeName() const override { return "PictureBox"; }
    double TextWidth(const std::string& text) const;
    double TextHeight(const std::string& text) const;

  protected:
    void Declare(Members& m) override;
    void Connect() override;

  private:
    PictureBoxWidget* P() const;
};

// ---- Menu -----------------------------------------------------------------------
// A menu entry (a QAction, or the entry of a QMenu): Caption ("-" makes it a
// separator), Enabled, Checked, Visible, Tag. Click.
class Menu : public Control {
  public:
    using Control::Control;
    std::string TypeName() const override { return "Menu"; }
    QAction* Action() const;
    bool Checked() const;
    void SetChecked(bool on);

  protected:
    void Declare(Members& m) override;
    void Connect() override;

  private:
    void ShowCaption();
    std::string caption_;
};

// ---- StatusBar -----------------------------------------------------------------
// A status bar with panels (the dynamic property "Panels" of the layout
// file gives their number, 1 when absent): Panels(i).Text through
// PanelText(i), SimpleText, Style (0 panels, 1 simple text).
class StatusBar : public Control {
  public:
    using Control::Control;
    std::string TypeName() const override { return "StatusBar"; }
    int PanelCount() const;
    void SetPanelCount(int n);
    std::string PanelText(int panel) const;  // panels from 1
    void SetPanelText(int panel, const std::string& text);

  protected:
    void Declare(Members& m) override;
    void Connect() override;

  private:
    QStatusBar* Bar() const;
    void Refresh();
    std::vector<QPointer<QLabel>> panels_;
    std::string simpleText_;
    int style_ = 0;
};

}  // namespace ui::qt
