#pragma once
// The scenario driver of the GUI tests: acts on forms as a user would, with
// Qt's real event delivery (key presses and mouse clicks go through the
// application, so "LostFocus before Click" really runs and no handler is
// ever called directly), answers message boxes through the recording
// presenter, and runs modal forms only as a test scripted them beforehand:
//
//     auto& d = ui::test::D();
//     d.ExpectModal("F_LISTA", [&](ui::qt::Form& lista) {
//         d.DoubleClick(d.Find(lista, "grdLista"), 2);
//     });
//     d.Click(d.Find(*form, "cmd", 3));        // opens F_LISTA modally
//
// A step that cannot be done (a disabled or hidden control, a control that
// is not there, a modal form nobody expected) fails the test at once and
// stops it: no test can wait for a window.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/msgbox.h"
#include "rt/variant.h"
#include "ui/app.h"
#include "ui/qt/form.h"

namespace ui::test {

enum class Key {
    Enter,
    Esc,
    Tab,
    BackTab,
    Backspace,
    Delete,
    Space,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PageUp,
    PageDown,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Alt,  // pressed and released alone
};
// Shift states of Key, as the original's Shift argument.
inline constexpr int kShift = 1;
inline constexpr int kCtrl = 2;
inline constexpr int kAlt = 4;

// The events the layer raised, one line each: "txt(1).Change",
// "cmdAceptar.Click", "F_PRUEBA.Load".
class EventLog {
  public:
    void Add(const EventRecord& r);
    std::vector<std::string> Lines() const { return lines_; }
    // The lines of the named events only ("Click", "LostFocus").
    std::vector<std::string> Of(std::initializer_list<std::string_view> events) const;
    void Clear() { lines_.clear(); records_.clear(); }

  private:
    std::vector<std::string> lines_;
    std::vector<EventRecord> records_;
};

class Driver {
  public:
    static Driver& Get();

    // ---- Finding ----
    // A control by name and index ("txt", 3), or by its layout name ("txt_3").
    qt::Control& Find(ui::Form& form, std::string_view name, int32_t index = -1);
    // A loaded form by name.
    qt::Form& FindForm(std::string_view name);

    // ---- Acting as the user ----
    // Moves the focus to the control as Tab would.
    void Focus(ui::Control& control);
    // Focuses the control and types the text key by key (KeyDown, KeyPress,
    // KeyUp for each character); a text box takes it at the end of its text.
    void Type(ui::Control& control, std::string_view text);
    // A key to the control that has the focus (in the active window).
    void Key(ui::test::Key key, int shift = 0);
    // Alt and a letter or digit, as the user presses an access key.
    void AccessKey(char letter);
    // Pastes the text into the control with the focus (no KeyPress).
    void Paste(ui::Control& control, std::string_view text);
    // A mouse click: the control takes the focus first when it can.
    void Click(ui::Control& control);
    // A click on a cell, and a double click on a row (the row is scrolled into
    // view first), of a flex grid or a list (a list view counts its rows and
    // columns from 1; row 0 is the column titles).
    void Click(ui::Control& grid, int32_t row, int32_t col);
    void DoubleClick(ui::Control& control, int32_t row = -1, int32_t col = -1);
    // Chooses an entry of a combo box or list box by its text or index.
    void Select(ui::Control& list, std::string_view text);
    void Select(ui::Control& list, int32_t index);
    // The close box (a child window without control box has none).
    void Close(ui::Form& form);
    // Resizes the window to an outer size in twips.
    void Resize(ui::Form& form, double width, double height);
    rt::Variant Read(ui::Control& control, std::string_view member);
    // Lets what is queued run: keys sent with keybd_event, deletions put off.
    void Settle();

    // ---- Modal forms ----
    // The next modal form to show is `form`; the script runs while it is up
    // and should close it (a form still shown afterwards fails the test and
    // is unloaded).
    void ExpectModal(std::string_view form, std::function<void(qt::Form&)> script);
    size_t PendingModals() const { return modals_.size(); }
    // The next file chooser of a common dialog: the user types the path (or a
    // name in the folder it shows) and accepts; or cancels.
    void ExpectFileDialog(std::string path);
    void ExpectFileDialogCancel();

    // ---- Message boxes ----
    std::shared_ptr<rt::RecordingPresenter> Boxes();
    void AnswerBox(int answer);

    EventLog& Log() { return log_; }

    // Between tests: unexpected leftovers fail the test; every form still
    // loaded is taken down without running its handlers.
    void EndOfTest();
    // Fails the test with the message and stops it.
    [[noreturn]] void Fail(const std::string& message);

  private:
    Driver();
    void Install();
    void RunModal(ui::Form& form);
    void AfterDelivery();
    qt::Control& Qt(ui::Control& c, std::string_view action);
    void CheckUsable(qt::Control& c, std::string_view action);
    bool ClickCell(qt::Control& c, int32_t row, int32_t col, bool twice);

    struct Expectation {
        std::string form;
        std::function<void(qt::Form&)> script;
    };
    std::deque<Expectation> modals_;
    EventLog log_;
};

inline Driver& D() {
    return Driver::Get();
}

}  // namespace ui::test
