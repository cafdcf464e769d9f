/*
 * Puts each concrete control on top of one Qt widget or menu object, so that named properties,
 * methods and events of a program act on Qt. Declare registers the accessors; Connect then takes
 * over the state the Qt object starts with and ties its signals to Raise. Most accessors fetch the
 * Qt object again through a short typed getter, which raises an error once the control is
 * unloaded. What Qt cannot hold in the same form stays in the control, such as raw captions, the
 * text limit and the last text reported. The two list controls share a base that checks indexes,
 * keeps the order and silences Click while entries change.
 */
#include "ui/qt/controls.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

#include "rt/error.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "rt/text.h"
#include "ui/app.h"
#include "ui/qt/form.h"
#include "layer.h"

namespace ui::qt {

namespace {

using detail::Q;
using detail::S;
using detail::ToQtLines;

// Programs see lines ended by CR LF while Qt holds a single LF, so "a\nb" grows from three
// characters to four.
std::string FromQtLines(const QString& text) {
    QString s = text;
    s.replace(QChar('\n'), QStringLiteral("\r\n"));
    return S(s);
}

// The codes are 0 left, 1 right and 2 centre. Other values fall back to left, so setters check the
// range first; AlignmentCode is the way back.
Qt::Alignment HorizontalOf(int a) {
    switch (a) {
        case 1:
            return Qt::AlignRight;
        case 2:
            return Qt::AlignHCenter;
        default:
            return Qt::AlignLeft;
    }
}
int AlignmentCode(Qt::Alignment a) {
    if (a & Qt::AlignRight) return 1;
    if (a & Qt::AlignHCenter) return 2;
    return 0;
}

// The sorted position of a text among entries, compared as the original's
// sorted lists do: without regard to case.
template <class TextAt>
int SortedPosition(const QString& text, int count, TextAt textAt) {
    // Counts the entries that sort before or equal to the text, so an equal one goes after those
    // already there: "b" among "A", "B", "c" gets position 2. The scan stops at the first greater
    // entry and thus relies on the list being in order.
    const std::string key = rt::FoldKey(S(text));
    int i = 0;
    while (i < count && rt::FoldKey(S(textAt(i))) <= key) ++i;
    return i;
}

}  // namespace

// ---- TextBox -----------------------------------------------------------------------

QLineEdit* TextBox::Line() const {
    // A text box sits on either a QLineEdit or a QPlainTextEdit. The getter for the other kind
    // returns null, and the methods below use that to choose their branch.
    return qobject_cast<QLineEdit*>(O());
}
QPlainTextEdit* TextBox::Plain() const {
    return qobject_cast<QPlainTextEdit*>(O());
}
bool TextBox::MultiLine() const {
    return Plain() != nullptr;
}

QString TextBox::RawText() const {
    if (auto* l = Line()) return l->text();
    if (auto* p = Plain()) return p->toPlainText();
    return {};
}

std::string TextBox::Value() const {
    return MultiLine() ? FromQtLines(RawText()) : S(RawText());
}

void TextBox::SetValue(const std::string& text) {
    const QString q = MultiLine() ? ToQtLines(text) : Q(text);
    // An equal text is not written again, which leaves the cursor alone and raises no Change.
    if (q == RawText()) return;
    // Setting the text runs TextChanged before it returns; the flag tells it that the text comes
    // from code and must not be trimmed.
    byCode_ = true;
    struct Reset {
        bool& b;
        // Clearing the flag in a destructor covers each way out, also an exception; a flag left on
        // would switch the limit off for the user's typing.
        ~Reset() { b = false; }
    } reset{byCode_};
    if (auto* l = Line())
        l->setText(q);
    else if (auto* p = Plain())
        p->setPlainText(q);
}

void TextBox::SetMaxLength(int32_t n) {
    // Zero means no limit. A smaller limit does not cut the text already there.
    if (n < 0) RaiseUi(err::InvalidPropertyValue);
    maxLength_ = n;
}

int TextBox::Alignment() const {
    if (auto* l = Line()) return AlignmentCode(l->alignment());
    return 0;
}

void TextBox::SetAlignment(int a) {
    if (a < 0 || a > 2) RaiseUi(err::InvalidPropertyValue);
    // A multi-line box accepts the same codes but does not apply them, and its Alignment reads 0.
    if (auto* l = Line()) l->setAlignment(HorizontalOf(a) | Qt::AlignVCenter);
}

void TextBox::SelectAll() {
    if (auto* l = Line()) l->selectAll();
    if (auto* p = Plain()) p->selectAll();
}

bool TextBox::RoomForKey() const {
    if (maxLength_ == 0) return true;
    bool selected = false;
    if (auto* l = Line()) selected = l->hasSelectedText();
    if (auto* p = Plain()) selected = p->textCursor().hasSelection();
    // A selection would be replaced by the key, so there is room even at the limit. With a limit
    // of 5 and five characters, none selected, the answer is no.
    return selected || RawText().size() < maxLength_;
}

void TextBox::TextChanged() {
    // Trimming below changes the text and so calls this method again; the inner call must end
    // here.
    if (fixing_) return;
    QString now = RawText();
    // The limit holds for what the user types or pastes; a longer text written
    // by code stays, but nothing more can be added to it.
    const qsizetype allowed = std::max<qsizetype>(maxLength_, last_.size());
    // With a limit of 10 and "abc" in the box, pasting nine characters at the end gives 12: the
    // excess is 2 and the cursor stands at 12, so positions 10 and 11 go. The cut lies just before
    // the cursor, which takes the end of the insertion and spares the text behind it.
    if (!byCode_ && maxLength_ > 0 && now.size() > allowed) {
        const qsizetype excess = now.size() - allowed;
        fixing_ = true;
        if (auto* l = Line()) {
            const int cursor = l->cursorPosition();
            const int from = std::max<int>(0, cursor - static_cast<int>(excess));
            now.remove(from, excess);
            l->setText(now);
            // setText moves the cursor to the end, so it is put back where the cut was made.
            l->setCursorPosition(from);
        } else if (auto* p = Plain()) {
            QTextCursor c = p->textCursor();
            const int cursor = c.position();
            const int from = std::max<int>(0, cursor - static_cast<int>(excess));
            // Selecting the excess and deleting it is an ordinary edit; writing the whole text
            // anew would lose the undo history and the cursor.
            c.setPosition(from);
            c.setPosition(cursor, QTextCursor::KeepAnchor);
            c.removeSelectedText();
            now = p->toPlainText();
        }
        fixing_ = false;
    }
    // A key typed at the limit is trimmed back to the old text and therefore raises no Change.
    if (now == last_) return;
    // The new text is recorded before the event, because a handler may write to the box and come
    // through here again.
    last_ = now;
    Raise("Change");
}

void TextBox::Connect() {
    if (auto* l = Line()) {
        // The limit is the control's own (see TextChanged): Qt's would cut
        // texts written by code.
        if (l->maxLength() != 32767) maxLength_ = l->maxLength();
        // 32767 is the default limit of QLineEdit. A different value found here was set on the
        // widget and has just become the control's own limit.
        l->setMaxLength(32767);
        QObject::connect(l, &QLineEdit::textChanged, l, [this] { TextChanged(); });
    } else if (auto* p = Plain()) {
        // Tab moves on to the next control, as in a single-line box, instead of being typed into
        // the text.
        p->setTabChangesFocus(true);
        QObject::connect(p, &QPlainTextEdit::textChanged, p, [this] { TextChanged(); });
    }
    // The starting text counts as already reported, so the next signal is compared with it.
    last_ = RawText();
}

void TextBox::Declare(Members& m) {
    DeclareCommon(m);
    SetDefaultMember("Text");
    // Text goes through Value and SetValue, which convert line ends in a multi-line box; writing
    // it is exempt from MaxLength.
    m.Simple(
        "Text", [this] { return rt::Variant(Value()); }, [this](const rt::Variant& v) { SetValue(v.ToStr()); });
    m.Simple(
        "MaxLength", [this] { return rt::Variant(maxLength_); },
        [this](const rt::Variant& v) { SetMaxLength(v.ToLng()); });
    m.Simple(
        "Alignment", [this] { return rt::Variant(static_cast<int16_t>(Alignment())); },
        [this](const rt::Variant& v) { SetAlignment(v.ToInt()); });
    m.Simple("MultiLine", [this] { return rt::Variant(MultiLine()); });
    m.Simple(
        "Locked",
        [this] {
            if (auto* l = Line()) return rt::Variant(l->isReadOnly());
            return rt::Variant(Plain()->isReadOnly());
        },
        [this](const rt::Variant& v) {
            if (auto* l = Line()) l->setReadOnly(v.ToBool());
            if (auto* p = Plain()) p->setReadOnly(v.ToBool());
        });
    m.Simple(
        "PasswordChar",
        [this] {
            auto* l = Line();
            // Only whether the input is masked is kept: any non-empty character switches masking
            // on and reads back as "*".
            return rt::Variant(l && l->echoMode() == QLineEdit::Password ? std::string("*") : std::string());
        },
        [this](const rt::Variant& v) {
            if (auto* l = Line()) l->setEchoMode(v.ToStr().empty() ? QLineEdit::Normal : QLineEdit::Password);
        });
    m.Simple(
        "SelStart",
        [this] {
            if (auto* l = Line()) return rt::Variant(l->hasSelectedText() ? l->selectionStart() : l->cursorPosition());
            return rt::Variant(static_cast<int32_t>(Plain()->textCursor().selectionStart()));
        },
        [this](const rt::Variant& v) {
            // A position outside the text is moved to its nearest end. Setting the position also
            // drops the current selection.
            const int pos = std::clamp<int>(v.ToLng(), 0, static_cast<int>(RawText().size()));
            if (auto* l = Line()) l->setCursorPosition(pos);
            if (auto* p = Plain()) {
                QTextCursor c = p->textCursor();
                c.setPosition(pos);
                p->setTextCursor(c);
            }
        });
    m.Simple(
        "SelLength",
        [this] {
            if (auto* l = Line()) return rt::Variant(static_cast<int32_t>(l->selectedText().size()));
            QTextCursor c = Plain()->textCursor();
            return rt::Variant(static_cast<int32_t>(c.selectionEnd() - c.selectionStart()));
        },
        [this](const rt::Variant& v) {
            const int len = std::max<int>(0, v.ToLng());
            if (auto* l = Line()) {
                const int start = l->hasSelectedText() ? l->selectionStart() : l->cursorPosition();
                // The length is cut at the end of the text: with ten characters, start 7 and
                // length 5, three are selected. A negative length counted as 0 above.
                l->setSelection(start, std::min<int>(len, static_cast<int>(l->text().size()) - start));
            }
            if (auto* p = Plain()) {
                QTextCursor c = p->textCursor();
                const int start = c.selectionStart();
                // The first call drops the old selection and sets the anchor; the second, with
                // KeepAnchor, stretches the selection from there.
                c.setPosition(start);
                c.setPosition(std::min<int>(start + len, static_cast<int>(p->toPlainText().size())),
                              QTextCursor::KeepAnchor);
                p->setTextCursor(c);
            }
        });
    m.Simple(
        "SelText",
        [this] {
            if (auto* l = Line()) return rt::Variant(S(l->selectedText()));
            // Qt marks line breaks in selected text with U+2029, which FromQtLines does not know,
            // so they become LF first.
            return rt::Variant(FromQtLines(Plain()->textCursor().selectedText().replace(QChar(0x2029), QChar('\n'))));
        },
        [this](const rt::Variant& v) {
            // This replaces the selection, or inserts at the cursor if there is none. byCode_
            // stays off, so unlike a write to Text the insertion is subject to MaxLength.
            if (auto* l = Line()) l->insert(Q(v.ToStr()));
            if (auto* p = Plain()) p->insertPlainText(ToQtLines(v.ToStr()));
        });
}

// ---- Label ------------------------------------------------------------------------------

QLabel* Label::L() const {
    return qobject_cast<QLabel*>(O());
}

// Gives the caption as shown without an access key: a single "&" goes and a doubled one leaves
// one, so "&Guardar && salir" becomes "Guardar & salir". An "&" at the very end is dropped.
QString Label::DisplayText(const std::string& caption) {
    const QString in = ToQtLines(caption);
    QString out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == QChar('&')) {
            if (i + 1 < in.size() && in[i + 1] == QChar('&')) {
                out += QChar('&');
                ++i;
            }
            continue;
        }
        out += in[i];
    }
    return out;
}

void Label::SetCaption(const std::string& caption) {
    // The caption is kept as written, since the label's text may have lost its "&" marks and could
    // not be read back.
    caption_ = caption;
    ApplyCaption();
}

void Label::ApplyCaption() {
    QLabel* l = L();
    bool accessKey = false;
    // Looks for an "&" that is not doubled. Pairs are stepped over as a whole, so "A && B" has no
    // access key, and an "&" in last place does not count.
    for (size_t i = 0; i + 1 < caption_.size(); ++i)
        if (caption_[i] == '&') {
            if (caption_[i + 1] != '&') {
                accessKey = true;
                break;
            }
            ++i;
        }
    Form* f = Owner() ? Owner()->HostForm() : nullptr;
    // The access key of a label moves the focus to the next control that can take it. Without such
    // a control the marks are removed by DisplayText instead.
    QWidget* buddy = accessKey && f ? f->NextFocusable(*this) : nullptr;
    l->setBuddy(buddy);
    // With a buddy Qt draws the access key and takes the "&" away itself.
    l->setText(buddy ? ToQtLines(caption_) : DisplayText(caption_));
    // A label that sizes itself follows every new caption.
    if (l->property("dpxAutoSize").toBool()) l->adjustSize();
}

void Label::Connect() {
    QLabel* l = L();
    // Captions are shown literally; by default Qt would interpret markup in them.
    l->setTextFormat(Qt::PlainText);
    // Labels of the original are drawn from their top line down.
    l->setAlignment((l->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
    // The text the label starts with is taken as the raw caption, then applied again to find the
    // buddy.
    caption_ = S(l->text());
    ApplyCaption();
}

void Label::Declare(Members& m) {
    // Labels get no TabStop and no SetFocus, but they do have a TabIndex.
    DeclareCommon(m, false);
    SetDefaultMember("Caption");
    m.Simple(
        "Caption", [this] { return rt::Variant(caption_); },
        [this](const rt::Variant& v) { SetCaption(v.ToStr()); });
    m.Simple(
        "Alignment", [this] { return rt::Variant(static_cast<int16_t>(AlignmentCode(L()->alignment()))); },
        [this](const rt::Variant& v) {
            const int a = v.ToInt();
            if (a < 0 || a > 2) RaiseUi(err::InvalidPropertyValue);
            // The vertical part is given again because setAlignment replaces both directions.
            L()->setAlignment(HorizontalOf(a) | Qt::AlignTop);
        });
    m.Simple(
        "WordWrap", [this] { return rt::Variant(L()->wordWrap()); },
        [this](const rt::Variant& v) { L()->setWordWrap(v.ToBool()); });
    m.Simple(
        "AutoSize", [this] { return rt::Variant(L()->property("dpxAutoSize").toBool()); },
        [this](const rt::Variant& v) {
            L()->setProperty("dpxAutoSize", v.ToBool());
            // Switching this on resizes the label at once; switching it off leaves the size as it
            // is.
            if (v.ToBool()) L()->adjustSize();
        });
    m.Simple(
        "BackStyle", [this] { return rt::Variant(static_cast<int16_t>(L()->autoFillBackground() ? 1 : 0)); },
        [this](const rt::Variant& v) { L()->setAutoFillBackground(v.ToInt() != 0); });
}

// ---- CheckBox --------------------------------------------------------------------------

QCheckBox* CheckBox::C() const {
    return qobject_cast<QCheckBox*>(O());
}

// The codes are 0 unchecked, 1 checked and 2 grey; SetValue takes the same three and raises an
// error for others.
int CheckBox::Value() const {
    switch (C()->checkState()) {
        case Qt::Checked:
            return 1;
        case Qt::PartiallyChecked:
            return 2;
        default:
            return 0;
    }
}

void CheckBox::SetValue(int v) {
    if (v < 0 || v > 2) RaiseUi(err::InvalidPropertyValue);
    C()->setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

void CheckBox::Connect() {
    QCheckBox* c = C();
    // Three states are allowed only while the box is grey; otherwise clicks by the user would pass
    // through grey as well.
    c->setTristate(c->checkState() == Qt::PartiallyChecked);
    // The signal follows a change of state from whatever source, so setting Value from code raises
    // Click too, while writing the value it already has does not.
    QObject::connect(c, &QCheckBox::stateChanged, c, [this](int state) {
        // Grey is set by code only: once it is left, a click toggles again.
        if (state != Qt::PartiallyChecked) C()->setTristate(false);
        Raise("Click");
    });
}

void CheckBox::Declare(Members& m) {
    DeclareCommon(m);
    SetDefaultMember("Value");
    m.Simple(
        "Value", [this] { return rt::Variant(static_cast<int16_t>(Value())); },
        [this](const rt::Variant& v) { SetValue(v.ToInt()); });
    m.Simple(
        "Caption", [this] { return rt::Variant(S(C()->text())); },
        [this](const rt::Variant& v) { C()->setText(Q(v.ToStr())); });
}

// ---- OptionButton --------------------------------------------------------------------

QRadioButton* OptionButton::R() const {
    return qobject_cast<QRadioButton*>(O());
}

bool OptionButton::Value() const {
    return R()->isChecked();
}

void OptionButton::SetValue(bool v) {
    QRadioButton* r = R();
    if (v) {
        r->setChecked(true);
        return;
    }
    if (!r->isChecked()) return;
    // Qt keeps one button of a group checked; the original clears it.
    const bool exclusive = r->autoExclusive();
    // While the button is exclusive Qt ignores the request to uncheck it. The earlier setting is
    // put back afterwards so that the group works as before.
    r->setAutoExclusive(false);
    r->setChecked(false);
    r->setAutoExclusive(exclusive);
}

void OptionButton::Connect() {
    // Only the button that goes on raises Click, whether by the user or by code; the one that goes
    // off in exchange stays silent.
    QObject::connect(R(), &QRadioButton::toggled, R(), [this](bool on) {
        if (on) Raise("Click");
    });
}

void OptionButton::Declare(Members& m) {
    DeclareCommon(m);
    SetDefaultMember("Value");
    m.Simple(
        "Value", [this] { return rt::Variant(Value()); }, [this](const rt::Variant& v) { SetValue(v.ToBool()); });
    m.Simple(
        "Caption", [this] { return rt::Variant(S(R()->text())); },
        [this](const rt::Variant& v) { R()->setText(Q(v.ToStr())); });
}

// ---- CommandButton ---------------------------------------------------------------------

QPushButton* CommandButton::B() const {
    return qobject_cast<QPushButton*>(O());
}

// Turning one button on turns the others off through this same method. Those calls pass false and
// skip the loop, so the recursion ends after one step.
void CommandButton::SetDefault(bool on) {
    if (on) {
        // One default button per form.
        if (Form* f = Owner() ? Owner()->HostForm() : nullptr)
            for (const ControlRef& c : f->Controls())
                if (auto* b = dynamic_cast<CommandButton*>(c.get()); b && b != this && b->default_)
                    b->SetDefault(false);
    }
    default_ = on;
    B()->setDefault(on);
}

// Cancel is a flag of the control alone, with no setting made in Qt. At most one button of the
// form keeps it after a write of True.
void CommandButton::SetCancel(bool on) {
    if (on) {
        if (Form* f = Owner() ? Owner()->HostForm() : nullptr)
            for (const ControlRef& c : f->Controls())
                if (auto* b = dynamic_cast<CommandButton*>(c.get()); b && b != this) b->cancel_ = false;
    }
    cancel_ = on;
}

void CommandButton::ClickNow() {
    // A click from code emits the same signal as one by the user, so both reach Click; Qt ignores
    // it on a disabled button.
    B()->click();
}

void CommandButton::Connect() {
    QPushButton* b = B();
    // In a dialog, Qt would otherwise make a button the default when it gets the focus, and
    // default_ would no longer agree with it.
    b->setAutoDefault(false);
    default_ = b->isDefault();
    QObject::connect(b, &QPushButton::clicked, b, [this] { Raise("Click"); });
}

void CommandButton::Declare(Members& m) {
    DeclareCommon(m);
    SetDefaultMember("Value");
    m.Simple(
        "Caption", [this] { return rt::Variant(S(B()->text())); },
        [this](const rt::Variant& v) { B()->setText(Q(v.ToStr())); });
    m.Simple(
        "Default", [this] { return rt::Variant(default_); }, [this](const rt::Variant& v) { SetDefault(v.ToBool()); });
    m.Simple(
        "Cancel", [this] { return rt::Variant(cancel_); }, [this](const rt::Variant& v) { SetCancel(v.ToBool()); });
    // Value is not a state: it reads False, and writing True presses the button.
    m.Simple(
        "Value", [] { return rt::Variant(false); },
        [this](const rt::Variant& v) {
            if (v.ToBool()) ClickNow();
        });
}

// ---- ComboBox and ListBox --------------------------------------------------------

void ListControl::CheckIndex(int index, bool allowEnd) const {
    // Entries count from 0. With three of them 0 to 2 are valid, and 3 is accepted just for
    // inserting at the end.
    const int count = Count();
    if (index < 0 || index > count || (!allowEnd && index == count)) rt::Raise(rt::err::InvalidCall);
}

void ListControl::AddItem(const std::string& text, int index) {
    const QString t = Q(text);
    int at = index;
    // A negative index leaves the place to the list: the sorted position if Sorted is on,
    // otherwise the end. An index given by the caller is used as it is, even in a sorted list.
    if (at < 0)
        at = sorted_ ? SortedPosition(t, Count(), [this](int i) { return EntryText(i); }) : Count();
    else
        CheckIndex(at, true);
    const int before = Current();
    // Inserting above the selected entry shifts its index, which Qt reports as a change; while
    // quiet_ is above 0 the handlers in Connect raise no Click for it.
    ++quiet_;
    InsertEntry(at, t);
    // Qt selects the first entry added to an empty combo; the original
    // leaves the list without selection.
    if (before < 0 && Current() >= 0) SetCurrent(-1);
    --quiet_;
    newIndex_ = at;
}

void ListControl::RemoveItem(int index) {
    CheckIndex(index);
    // The selection is noted before the removal, since Qt may then select a neighbour. If the
    // selected entry itself goes, the list ends up with none selected.
    const int before = Current();
    ++quiet_;
    RemoveEntry(index);
    if (before == index) SetCurrent(-1);
    --quiet_;
}

void ListControl::Clear() {
    ++quiet_;
    ClearEntries();
    --quiet_;
    newIndex_ = -1;
}

void ListControl::SetListIndex(int index) {
    // -1 clears the selection. The change is made without quiet_, so a new index raises Click as a
    // choice by the user does.
    if (index < -1 || index >= Count()) RaiseUi(err::InvalidPropertyValue);
    SetCurrent(index);
}

std::string ListControl::List(int index) const {
    // Reading outside the list gives an empty text, which covers index -1 when nothing is
    // selected; writing through the List property raises an error instead.
    if (index < 0 || index >= Count()) return {};
    return S(EntryText(index));
}

int32_t ListControl::ItemData(int index) const {
    CheckIndex(index);
    // An entry whose data was never set reads 0, because an invalid QVariant converts to that.
    return EntryData(index).toInt();
}

void ListControl::SetItemData(int index, int32_t data) {
    CheckIndex(index);
    SetEntryData(index, data);
}

void ListControl::DeclareEntries(Members& m) {
    m.Simple(
        "ListIndex", [this] { return rt::Variant(static_cast<int16_t>(ListIndex())); },
        [this](const rt::Variant& v) { SetListIndex(v.ToInt()); });
    m.Simple("ListCount", [this] { return rt::Variant(static_cast<int16_t>(ListCount())); });
    m.Simple("NewIndex", [this] { return rt::Variant(static_cast<int16_t>(newIndex_)); });
    // This changes where later entries go; those already in the list are not put in order.
    m.Simple(
        "Sorted", [this] { return rt::Variant(sorted_); }, [this](const rt::Variant& v) { sorted_ = v.ToBool(); });
    // Read without an index, List gives the selected entry; a write must name its index.
    m.Property(
        "List", [this](const Args& i) { return rt::Variant(List(i.empty() ? ListIndex() : i[0].ToLng())); },
        [this](const Args& i, const rt::Variant& v) {
            Members::Need(i, 1);
            CheckIndex(i[0].ToLng());
            SetEntryText(i[0].ToLng(), Q(v.ToStr()));
        });
    m.Indexed(
        "ItemData", 1, [this](const Args& i) { return rt::Variant(ItemData(i[0].ToLng())); },
        [this](const Args& i, const rt::Variant& v) { SetItemData(i[0].ToLng(), v.ToLng()); });
    m.Method("AddItem", [this](const Args& a) {
        Members::Need(a, 1);
        // A position left out or passed as Empty becomes -1, which lets AddItem choose.
        AddItem(a[0].ToStr(), a.size() > 1 && !a[1].IsEmpty() ? a[1].ToLng() : -1);
        return rt::Variant();
    });
    m.Method("RemoveItem", [this](const Args& a) {
        Members::Need(a, 1);
        RemoveItem(a[0].ToLng());
        return rt::Variant();
    });
    m.Method("Clear", [this](const Args&) {
        Clear();
        return rt::Variant();
    });
}

QComboBox* ComboBox::C() const {
    return qobject_cast<QComboBox*>(O());
}
int ComboBox::Count() const {
    return C()->count();
}
QString ComboBox::EntryText(int index) const {
    return C()->itemText(index);
}
void ComboBox::SetEntryText(int index, const QString& text) {
    C()->setItemText(index, text);
}
void ComboBox::InsertEntry(int index, const QString& text) {
    C()->insertItem(index, text);
}
void ComboBox::RemoveEntry(int index) {
    C()->removeItem(index);
}
void ComboBox::ClearEntries() {
    C()->clear();
}
QVariant ComboBox::EntryData(int index) const {
    return C()->itemData(index);
}
void ComboBox::SetEntryData(int index, const QVariant& data) {
    C()->setItemData(index, data);
}
int ComboBox::Current() const {
    return C()->currentIndex();
}
void ComboBox::SetCurrent(int index) {
    C()->setCurrentIndex(index);
}

std::string ComboBox::Value() const {
    return S(C()->currentText());
}

void ComboBox::SetValue(const std::string& text) {
    QComboBox* c = C();
    const QString t = Q(text);
    if (c->isEditable()) {
        // Writing the text already shown raises no Change.
        if (c->currentText() == t) return;
        c->setEditText(t);
        lastText_ = t;
        // Connect listens to textEdited, which Qt emits for typing alone, so a change by code has
        // to raise the event itself. lastText_ is set first so that the text counts as reported.
        Raise("Change");
        return;
    }
    // A combo that cannot be edited accepts just the texts in its list, compared whole and without
    // regard to case. Selecting the match raises Click if it was not already current.
    const int i = c->findText(t, Qt::MatchFixedString);
    if (i < 0) RaiseUi(err::PropertyReadOnly);
    c->setCurrentIndex(i);
}

void ComboBox::Connect() {
    QComboBox* c = C();
    QObject::connect(c, &QComboBox::currentIndexChanged, c, [this](int) {
        if (!Quiet()) Raise("Click");
    });
    if (c->isEditable() && c->lineEdit())
        QObject::connect(c->lineEdit(), &QLineEdit::textEdited, c, [this](const QString& t) {
            // A text already reported is skipped, so one and the same text does not raise Change
            // twice in a row.
            if (t == lastText_) return;
            lastText_ = t;
            Raise("Change");
        });
}

void ComboBox::Declare(Members& m) {
    DeclareCommon(m);
    DeclareEntries(m);
    SetDefaultMember("Text");
    m.Simple(
        "Text", [this] { return rt::Variant(Value()); }, [this](const rt::Variant& v) { SetValue(v.ToStr()); });
    // 0 stands for a combo with an edit field and 2 for a plain list; the widget decides this, so
    // there is no setter.
    m.Simple("Style", [this] { return rt::Variant(static_cast<int16_t>(C()->isEditable() ? 0 : 2)); });
}

QListWidget* ListBox::L() const {
    return qobject_cast<QListWidget*>(O());
}
int ListBox::Count() const {
    return L()->count();
}
QString ListBox::EntryText(int index) const {
    // item returns null for an index outside the list, so callers check the range first, as the
    // methods of ListControl do.
    return L()->item(index)->text();
}
void ListBox::SetEntryText(int index, const QString& text) {
    L()->item(index)->setText(text);
}
void ListBox::InsertEntry(int index, const QString& text) {
    L()->insertItem(index, text);
}
void ListBox::RemoveEntry(int index) {
    // takeItem hands the entry over to the caller, so it has to be deleted here.
    delete L()->takeItem(index);
}
void ListBox::ClearEntries() {
    L()->clear();
}
QVariant ListBox::EntryData(int index) const {
    return L()->item(index)->data(Qt::UserRole);
}
void ListBox::SetEntryData(int index, const QVariant& data) {
    L()->item(index)->setData(Qt::UserRole, data);
}
int ListBox::Current() const {
    return L()->currentRow();
}
void ListBox::SetCurrent(int index) {
    L()->setCurrentRow(index);
    // The current row and the highlighted entries are separate in Qt; without this an entry could
    // stay highlighted while ListIndex reads -1.
    if (index < 0) L()->clearSelection();
}

void ListBox::Connect() {
    QListWidget* l = L();
    // Click follows a change of the current row, by user or code; clicking the row that is already
    // current does not raise it.
    QObject::connect(l, &QListWidget::currentRowChanged, l, [this](int) {
        if (!Quiet()) Raise("Click");
    });
    QObject::connect(l, &QListWidget::itemDoubleClicked, l, [this] { Raise("DblClick"); });
}

void ListBox::Declare(Members& m) {
    DeclareCommon(m);
    DeclareEntries(m);
    SetDefaultMember("Text");
    m.Simple("Text", [this] { return rt::Variant(List(ListIndex())); });
    m.Simple(
        "MultiSelect",
        [this] {
            switch (L()->selectionMode()) {
                case QAbstractItemView::MultiSelection:
                    return rt::Variant(int16_t(1));
                case QAbstractItemView::ExtendedSelection:
                    return rt::Variant(int16_t(2));
                default:
                    return rt::Variant(int16_t(0));
            }
        },
        [this](const rt::Variant& v) {
            const int s = v.ToInt();
            // Codes other than 1 and 2 select single selection instead of raising an error.
            L()->setSelectionMode(s == 1   ? QAbstractItemView::MultiSelection
                                  : s == 2 ? QAbstractItemView::ExtendedSelection
                                           : QAbstractItemView::SingleSelection);
        });
    m.Simple(
        "TopIndex",
        [this] {
            QListWidget* l = L();
            // The top entry is found by looking just inside the upper left corner of the view; if
            // nothing lies there the index is 0.
            QListWidgetItem* it = l->itemAt(2, 2);
            return rt::Variant(static_cast<int16_t>(it ? l->row(it) : 0));
        },
        [this](const rt::Variant& v) {
            CheckIndex(v.ToLng());
            // The entry comes to the top only as far as the list can scroll; near the end it stays
            // lower.
            L()->scrollToItem(L()->item(v.ToLng()), QAbstractItemView::PositionAtTop);
        });
    m.Simple("SelCount", [this] { return rt::Variant(static_cast<int16_t>(L()->selectedItems().size())); });
    m.Indexed(
        "Selected", 1,
        [this](const Args& i) {
            CheckIndex(i[0].ToLng());
            return rt::Variant(L()->item(i[0].ToLng())->isSelected());
        },
        [this](const Args& i, const rt::Variant& v) {
            CheckIndex(i[0].ToLng());
            L()->item(i[0].ToLng())->setSelected(v.ToBool());
        });
}

// ---- Frame ------------------------------------------------------------------------------

void Frame::Declare(Members& m) {
    DeclareCommon(m, false);
    SetDefaultMember("Caption");
    m.Simple(
        "Caption",
        [this] {
            // A group box shows its title. Another kind of widget has no place for one, so the
            // caption is just stored on it for reading back.
            if (auto* g = qobject_cast<QGroupBox*>(O())) return rt::Variant(S(g->title()));
            return rt::Variant(S(O()->property("dpxCaption").toString()));
        },
        [this](const rt::Variant& v) {
            if (auto* g = qobject_cast<QGroupBox*>(O()))
                g->setTitle(Q(v.ToStr()));
            else
                O()->setProperty("dpxCaption", Q(v.ToStr()));
        });
}

// ---- PictureBox ----------------------------------------------------------------------------

PictureBoxWidget::PictureBoxWidget(QWidget* parent) : QFrame(parent) {}

void PictureBoxWidget::ClearPicture() {
    path_.clear();
    raster_ = QPixmap();
    svg_.reset();
    update();
}

// Tries the file as SVG first and then as a raster image. If both fail it returns false with the
// old picture and path untouched; an empty path clears the picture and counts as success.
bool PictureBoxWidget::LoadPicture(const QString& path) {
    if (path.isEmpty()) {
        ClearPicture();
        return true;
    }
    auto svg = std::make_unique<QSvgRenderer>(path);
    if (svg->isValid()) {
        svg_ = std::move(svg);
        raster_ = QPixmap();
    } else {
        QImageReader reader(path);
        // The content decides the format, so a file with the wrong extension still loads.
        reader.setDecideFormatFromContent(true);
        QImage image = reader.read();
        if (image.isNull()) return false;
        raster_ = QPixmap::fromImage(image);
        // At most one of svg_ and raster_ holds a picture. NaturalSize and paintEvent ask svg_
        // first, so a leftover one would hide the new image.
        svg_.reset();
    }
    path_ = path;
    update();
    return true;
}

QSize PictureBoxWidget::NaturalSize() const {
    if (svg_) return svg_->defaultSize();
    return raster_.size();
}

void PictureBoxWidget::SetStretch(bool on) {
    stretch_ = on;
    update();
}

void PictureBoxWidget::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter p(this);
    // Stretched, the picture fills the area inside the frame without keeping its proportions.
    // Otherwise it is drawn from the top left corner at its natural size, and what goes beyond the
    // widget is clipped.
    const QRect area = stretch_ ? contentsRect() : QRect(contentsRect().topLeft(), NaturalSize());
    if (svg_)
        svg_->render(&p, area);
    else if (!raster_.isNull())
        p.drawPixmap(area, raster_);
}

// The destructor stands here because deleting the renderer held by svg_ needs the complete
// QSvgRenderer type.
PictureBoxWidget::~PictureBoxWidget() = default;

PictureBoxWidget* PictureBox::P() const {
    auto* p = dynamic_cast<PictureBoxWidget*>(W());
    if (!p) rt::Raise(rt::err::NoSuchMember);
    return p;
}

// Measures each line on its own and returns the widest in twips: "ab" above "abcd" gives the width
// of "abcd".
double PictureBox::TextWidth(const std::string& text) const {
    const QFontMetricsF fm(W()->font());
    double widest = 0;
    for (const QString& line : ToQtLines(text).split(QChar('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest * ui::kTwipsPerPixel;
}

double PictureBox::TextHeight(const std::string& text) const {
    const QFontMetricsF fm(W()->font());
    // An empty text still splits into one line, so it has the height of one line and not zero.
    const auto lines = ToQtLines(text).split(QChar('\n')).size();
    return fm.height() * static_cast<double>(lines) * ui::kTwipsPerPixel;
}

void PictureBox::Connect() {}

void PictureBox::Declare(Members& m) {
    DeclareCommon(m);
    SetDefaultMember("Picture");
    m.Simple(
        "Picture", [this] { return rt::Variant(S(P()->PicturePath())); },
        [this](const rt::Variant& v) {
            const std::string path = v.ToStr();
            const QString host = Q(rt::HostPathString(path));
            // The empty path is passed on as it is, to clear the picture. A file that cannot be
            // loaded raises error 481 and leaves the former picture in place.
            if (!P()->LoadPicture(path.empty() ? QString() : host)) rt::Raise(481, "Imagen no válida");
        });
    m.Simple(
        "Stretch", [this] { return rt::Variant(P()->Stretch()); },
        [this](const rt::Variant& v) { P()->SetStretch(v.ToBool()); });
    m.Simple(
        "AutoSize", [this] { return rt::Variant(P()->property("dpxAutoSize").toBool()); },
        [this](const rt::Variant& v) {
            P()->setProperty("dpxAutoSize", v.ToBool());
            if (v.ToBool() && P()->NaturalSize().isValid()) P()->resize(P()->NaturalSize());
        });
    m.Simple(
        "BorderStyle", [this] { return rt::Variant(static_cast<int16_t>(P()->frameShape() == QFrame::NoFrame ? 0 : 1)); },
        [this](const rt::Variant& v) {
            // Any code but 0 draws the sunken box and reads back as 1.
            P()->setFrameShape(v.ToInt() == 0 ? QFrame::NoFrame : QFrame::Box);
            P()->setFrameShadow(QFrame::Sunken);
        });
    m.Simple(
        "ScaleMode", [] { return rt::Variant(int16_t(1)); },
        [](const rt::Variant& v) {
            // Twips are the one unit supported: 1 is accepted without effect, and other modes
            // raise an error rather than being ignored.
            if (v.ToInt() != 1) RaiseUi(err::InvalidPropertyValue);
        });
    // The value is kept for reading back; paintEvent does not depend on it.
    m.Simple(
        "AutoRedraw", [this] { return rt::Variant(P()->property("dpxAutoRedraw").toBool()); },
        [this](const rt::Variant& v) { P()->setProperty("dpxAutoRedraw", v.ToBool()); });
    m.Method("TextWidth", [this](const Args& a) {
        Members::Need(a, 1);
        return rt::Variant(static_cast<float>(TextWidth(a[0].ToStr())));
    });
    m.Method("TextHeight", [this](const Args& a) {
        Members::Need(a, 1);
        return rt::Variant(static_cast<float>(TextHeight(a[0].ToStr())));
    });
    m.Method("Cls", [this](const Args&) {
        // Asks for a repaint, which draws the loaded picture again; Cls does not remove it.
        P()->update();
        return rt::Variant();
    });
}

// ---- Menu -------------------------------------------------------------------------------

QAction* Menu::Action() const {
    QObject* o = O();
    // A submenu is a QMenu, whose text and state sit in its own action; going through that action
    // lets submenus and single items share the code below.
    if (auto* menu = qobject_cast<QMenu*>(o)) return menu->menuAction();
    auto* a = qobject_cast<QAction*>(o);
    if (!a) rt::Raise(rt::err::NoSuchMember);
    return a;
}

bool Menu::Checked() const {
    return Action()->isChecked();
}

void Menu::SetChecked(bool on) {
    QAction* a = Action();
    // Qt shows no check mark on an action that is not checkable, so this comes first; items become
    // checkable when Checked is first written.
    a->setCheckable(true);
    a->setChecked(on);
}

void Menu::ShowCaption() {
    // The caption "-" makes the item a separator, drawn as a line only (the
    // style would draw a separator's text beside it).
    QAction* a = Action();
    const bool separator = caption_ == "-";
    a->setSeparator(separator);
    a->setText(separator ? QString() : Q(caption_));
}

void Menu::Connect() {
    QAction* a = Action();
    // The caption is saved before ShowCaption, which empties the action's text for a separator;
    // Caption can then still read "-".
    caption_ = S(a->text());
    ShowCaption();
    // A submenu raises Click just before it opens, which gives a handler the chance to adjust its
    // items; a single item raises it when chosen.
    if (auto* menu = qobject_cast<QMenu*>(O()))
        QObject::connect(menu, &QMenu::aboutToShow, menu, [this] { Raise("Click"); });
    else
        QObject::connect(a, &QAction::triggered, a, [this] { Raise("Click"); });
}

// The common members are declared anew because those of Control work on a widget through W, which
// raises an error for a QAction.
void Menu::Declare(Members& m) {
    m.Simple("Name", [this] { return rt::Variant(Name()); });
    m.Simple("Index", [this] { return rt::Variant(Index()); });
    m.Simple(
        "Tag", [this] { return rt::Variant(S(O()->property("Tag").toString())); },
        [this](const rt::Variant& v) { O()->setProperty("Tag", Q(v.ToStr())); });
    m.Simple(
        "Caption", [this] { return rt::Variant(caption_); },
        [this](const rt::Variant& v) {
            caption_ = v.ToStr();
            ShowCaption();
        });
    m.Simple(
        "Enabled", [this] { return rt::Variant(Action()->isEnabled()); },
        [this](const rt::Variant& v) { Action()->setEnabled(v.ToBool()); });
    m.Simple(
        "Visible", [this] { return rt::Variant(Action()->isVisible()); },
        [this](const rt::Variant& v) { Action()->setVisible(v.ToBool()); });
    m.Simple(
        "Checked", [this] { return rt::Variant(Checked()); }, [this](const rt::Variant& v) { SetChecked(v.ToBool()); });
}

// ---- StatusBar --------------------------------------------------------------------------

QStatusBar* StatusBar::Bar() const {
    auto* s = qobject_cast<QStatusBar*>(O());
    if (!s) rt::Raise(rt::err::NoSuchMember);
    return s;
}

int StatusBar::PanelCount() const {
    return static_cast<int>(panels_.size());
}

void StatusBar::SetPanelCount(int n) {
    if (n < 1 || n > 16) RaiseUi(err::InvalidPropertyValue);
    QStatusBar* s = Bar();
    while (static_cast<int>(panels_.size()) < n) {
        auto* label = new QLabel(s);
        label->setTextFormat(Qt::PlainText);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        // The first panel takes the spare width of the bar; the later ones get just the room they
        // need.
        s->addWidget(label, panels_.empty() ? 1 : 0);
        panels_.push_back(label);
    }
    while (static_cast<int>(panels_.size()) > n) {
        // Panels go from the end, so the remaining ones keep their numbers. The guarded pointer
        // covers a label that Qt has already deleted.
        QPointer<QLabel> last = panels_.back();
        panels_.pop_back();
        if (last) {
            s->removeWidget(last);
            // removeWidget merely hides the label, so it must be deleted as well; this is put off
            // until control returns to the event loop.
            last->deleteLater();
        }
    }
    // New labels need the visibility that belongs to the current style.
    Refresh();
}

std::string StatusBar::PanelText(int panel) const {
    if (panel < 1 || panel > PanelCount()) RaiseUi(err::InvalidPropertyIndex);
    // Panels are numbered from 1: panel 1 is panels_[0], and with three panels 0 and 4 raise an
    // error. If the label is gone the text reads empty.
    const QPointer<QLabel>& l = panels_[static_cast<size_t>(panel - 1)];
    return l ? S(l->text()) : std::string();
}

void StatusBar::SetPanelText(int panel, const std::string& text) {
    if (panel < 1 || panel > PanelCount()) RaiseUi(err::InvalidPropertyIndex);
    const QPointer<QLabel>& l = panels_[static_cast<size_t>(panel - 1)];
    if (l) l->setText(Q(text));
}

void StatusBar::Refresh() {
    QStatusBar* s = Bar();
    // Style 0 shows the panels, style 1 the simple text as a message of the bar. A text set in
    // style 0 is stored and appears when the style changes.
    for (const QPointer<QLabel>& l : panels_)
        if (l) l->setVisible(style_ == 0);
    if (style_ == 1)
        s->showMessage(Q(simpleText_));
    else
        s->clearMessage();
}

void StatusBar::Connect() {
    // The bar starts with one panel, so panel 1 is there before a program sets Panels.
    SetPanelCount(1);
}

void StatusBar::Declare(Members& m) {
    // The parts are declared one by one, since DeclareCommon would add TabIndex, which has no
    // place on a status bar.
    Control::Declare(m);
    DeclareGeometry(m);
    DeclareLook(m);
    SetDefaultMember("SimpleText");
    m.Simple(
        "Panels", [this] { return rt::Variant(static_cast<int16_t>(PanelCount())); },
        [this](const rt::Variant& v) { SetPanelCount(v.ToInt()); });
    m.Indexed(
        "PanelText", 1, [this](const Args& i) { return rt::Variant(PanelText(i[0].ToLng())); },
        [this](const Args& i, const rt::Variant& v) { SetPanelText(i[0].ToLng(), v.ToStr()); });
    m.Simple(
        "SimpleText", [this] { return rt::Variant(simpleText_); },
        [this](const rt::Variant& v) {
            simpleText_ = v.ToStr();
            Refresh();
        });
    m.Simple(
        "Style", [this] { return rt::Variant(static_cast<int16_t>(style_)); },
        [this](const rt::Variant& v) {
            const int s = v.ToInt();
            if (s < 0 || s > 1) RaiseUi(err::InvalidPropertyValue);
            style_ = s;
            Refresh();
        });
}

}  // namespace ui::qt
