#pragma once
// Message boxes. Every box of the system goes through one presenter: the
// programs install a windowed one, tests a recorder that answers from a script
// and keeps what was shown. Without a presenter a box is written to the
// standard error stream. A presenter that has no person to ask gives the
// box's safe answer (see SafeAnswer), so nothing ever waits for a person who
// is not there and no Retry loop runs on without one.

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Buttons, icons and default button of a box, as the original style flags.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
    vbApplicationModal = 0,
    vbSystemModal = 4096,
};

enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7
};

struct MessageBoxRequest {
    std::string prompt;
    int style = vbOKOnly;
    std::string title;  // already resolved: the application title when none was given

    int Buttons() const { return style & 7; }
    int Icon() const { return style & 0x70; }
    // The answer of the default button of the style.
    int DefaultAnswer() const;
    // The answer given when nobody can choose: Cancel on a box that has a
    // Cancel button (OK/Cancel, Yes/No/Cancel, Retry/Cancel), Abort on
    // Abort/Retry/Ignore, otherwise the default button (OK; Yes/No keep
    // their default). It never asks to try again.
    int SafeAnswer() const;
};

class MessagePresenter {
  public:
    virtual ~MessagePresenter() = default;
    virtual int Show(const MessageBoxRequest& request) = 0;
};

// Installs the presenter (nullptr restores the default one).
void SetMessagePresenter(std::shared_ptr<MessagePresenter> presenter);
std::shared_ptr<MessagePresenter> GetMessagePresenter();

// MsgBox(prompt[, style[, title]]): an empty title means the application's
// title (App title).
int MsgBox(std::string_view prompt, int style = vbOKOnly, std::string_view title = {});
// A box with an explicitly empty title bar (the rare "" title).
int MsgBoxNoTitle(std::string_view prompt, int style = vbOKOnly);

// The presenter of tests: records every box and answers from a queue of
// scripted answers, then with the box's safe answer.
class RecordingPresenter : public MessagePresenter {
  public:
    int Show(const MessageBoxRequest& request) override;

    void QueueAnswer(int answer);
    std::vector<MessageBoxRequest> Boxes() const;
    size_t Count() const;
    // The last box (an empty request when none was shown).
    MessageBoxRequest Last() const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<MessageBoxRequest> boxes_;
    std::deque<int> answers_;
};

}  // namespace rt
