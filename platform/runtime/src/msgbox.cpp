#include "rt/msgbox.h"

#include <cstdio>

#include "rt/app.h"

namespace rt {

namespace {

class ConsolePresenter : public MessagePresenter {
  public:
    int Show(const MessageBoxRequest& r) override {
        std::fprintf(stderr, "[%s] %s\n", r.title.c_str(), r.prompt.c_str());
        return r.SafeAnswer();
    }
};

std::mutex presenterMutex;
std::shared_ptr<MessagePresenter>& PresenterRef() {
    static std::shared_ptr<MessagePresenter> presenter = std::make_shared<ConsolePresenter>();
    return presenter;
}

int Present(MessageBoxRequest r) {
    std::shared_ptr<MessagePresenter> p = GetMessagePresenter();
    return p->Show(r);
}

}  // namespace

int MessageBoxRequest::DefaultAnswer() const {
    static const int answers[6][3] = {
        {vbOK, vbOK, vbOK},      {vbOK, vbCancel, vbCancel}, {vbAbort, vbRetry, vbIgnore},
        {vbYes, vbNo, vbCancel}, {vbYes, vbNo, vbNo},        {vbRetry, vbCancel, vbCancel},
    };
    int buttons = Buttons();
    if (buttons > 5) buttons = 0;
    int which = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
    return answers[buttons][which];
}

int MessageBoxRequest::SafeAnswer() const {
    switch (Buttons()) {
        case vbOKCancel:
        case vbYesNoCancel:
        case vbRetryCancel:
            return vbCancel;
        case vbAbortRetryIgnore:
            return vbAbort;
        default:
            return DefaultAnswer();
    }
}

void SetMessagePresenter(std::shared_ptr<MessagePresenter> presenter) {
    std::lock_guard<std::mutex> lock(presenterMutex);
    PresenterRef() = presenter ? std::move(presenter) : std::make_shared<ConsolePresenter>();
}

std::shared_ptr<MessagePresenter> GetMessagePresenter() {
    std::lock_guard<std::mutex> lock(presenterMutex);
    return PresenterRef();
}

int MsgBox(std::string_view prompt, int style, std::string_view title) {
    MessageBoxRequest r{std::string(prompt), style, title.empty() ? App().title : std::string(title)};
    return Present(std::move(r));
}

int MsgBoxNoTitle(std::string_view prompt, int style) {
    return Present(MessageBoxRequest{std::string(prompt), style, std::string()});
}

int RecordingPresenter::Show(const MessageBoxRequest& request) {
    std::lock_guard<std::mutex> lock(mutex_);
    boxes_.push_back(request);
    if (!answers_.empty()) {
        const int a = answers_.front();
        answers_.pop_front();
        return a;
    }
    return request.SafeAnswer();
}

void RecordingPresenter::QueueAnswer(int answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    answers_.push_back(answer);
}

std::vector<MessageBoxRequest> RecordingPresenter::Boxes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return boxes_;
}

size_t RecordingPresenter::Count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return boxes_.size();
}

MessageBoxRequest RecordingPresenter::Last() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return boxes_.empty() ? MessageBoxRequest{} : boxes_.back();
}

void RecordingPresenter::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    boxes_.clear();
    answers_.clear();
}

}  // namespace rt
