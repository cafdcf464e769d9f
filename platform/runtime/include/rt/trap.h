#pragma once
// The error trap of the system's procedures: "trap a run-time error, show its
// description in an information box titled with the procedure's name, go on
// with the next step, answer False". A procedure reads as a list of steps:
//
//     bool clsX::booHacer() {
//         rt::Trap trap("Hacer");
//         trap.Step([&] { PrimerPaso(); });
//         trap.Then([&] { SegundoPaso(); });   // only while nothing failed
//         return trap.Ok();
//     }

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "rt/error.h"
#include "rt/msgbox.h"

namespace rt {

class Trap {
  public:
    // `title` titles the boxes; an empty title gives the application's title.
    explicit Trap(std::string title, int style = vbInformation);

    // Runs `fn`; a run-time error shows its box and marks the procedure failed.
    // Answers whether this step succeeded.
    template <class F>
    bool Step(F&& fn) {
        try {
            fn();
            return true;
        } catch (...) {
            Report(std::current_exception());
            return false;
        }
    }
    // Runs `fn` only while no earlier step failed.
    template <class F>
    bool Then(F&& fn) {
        if (failed_) return false;
        return Step(std::forward<F>(fn));
    }
    // Runs `fn`; a run-time error marks the procedure failed without a box.
    template <class F>
    bool Quiet(F&& fn) {
        try {
            fn();
            return true;
        } catch (...) {
            last_ = CurrentError(std::current_exception());
            failed_ = true;
            return false;
        }
    }

    // Shows the box of an error caught elsewhere and marks the failure.
    void Report(std::exception_ptr e);
    void Fail() { failed_ = true; }

    bool Ok() const { return !failed_; }
    bool Failed() const { return failed_; }
    const ErrInfo& LastError() const { return last_; }
    const std::string& Title() const { return title_; }

  private:
    std::string title_;
    int style_;
    bool failed_ = false;
    ErrInfo last_;
};

// One-shot form: runs `fn`, showing the box titled `title` on failure.
// Answers whether it succeeded.
template <class F>
bool Trapped(std::string_view title, F&& fn) {
    Trap t{std::string(title)};
    return t.Step(std::forward<F>(fn));
}

// Runs `fn` and drops the run-time error it raises, without a box: a step
// whose failure the procedure passes over. Answers whether it succeeded.
template <class F>
bool Quietly(F&& fn) {
    try {
        fn();
        return true;
    } catch (...) {
        return false;
    }
}

// Shows the box of the error in flight (inside a catch block).
void ShowErrorBox(std::string_view title, std::exception_ptr e = std::current_exception());

}  // namespace rt
