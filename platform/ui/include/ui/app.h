#pragma once
// The application-wide services of the windows layer, without Qt types:
// the screen (size in twips, the mouse pointer), DoEvents, the loaded
// forms, and the seams the scenario driver of the tests uses (the runner of
// modal forms and the event tap).

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "ui/form.h"

namespace ui {

// Twips per logical pixel, in both directions, fixed.
inline constexpr int kTwipsPerPixel = 15;

// Colours as the original wrote them: &H00BBGGRR.
constexpr int32_t RGB(int r, int g, int b) {
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}

// Mouse pointers of Screen.MousePointer.
inline constexpr int vbDefault = 0;
inline constexpr int vbHourglass = 11;

class Screen {
  public:
    // The primary screen in twips (0 when the program has no windows).
    static int32_t Width();
    static int32_t Height();
    static int32_t TwipsPerPixelX() { return kTwipsPerPixel; }
    static int32_t TwipsPerPixelY() { return kTwipsPerPixel; }
    // 0 default, 11 hourglass. Setting 11 twice still needs one 0 to restore.
    static int MousePointer();
    static void SetMousePointer(int pointer);
    // The form whose window is active (null when none).
    static Form* ActiveForm();
};

// Sets the hourglass for its lifetime and puts back the pointer it found.
class BusyCursor {
  public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

  private:
    int previous_;
};

// Lets the pending window events run. With `excludeUserInput` only
// painting and the program's own events run, no key or mouse input.
void DoEvents(bool excludeUserInput = false);

// The loaded forms, in the order they were loaded (the original's Forms).
std::vector<Form*> Forms();

// ---- The program's main loop ----------------------------------------------

// Runs the program's event loop until EndProgram is called, and returns the
// code given to it.
int RunProgram();
// Ends the program: the loop of RunProgram stops and returns `code`, even
// while windows are still loaded (their close events are not asked). Where
// no loop of RunProgram runs (a test that drives the windows itself),
// nothing happens.
void EndProgram(int code = 0);

// ---- Seams of the scenario driver ------------------------------------------

// When a runner is installed, Show(vbModal) hands the form to it instead of
// waiting in a local event loop; when the runner returns, a form still
// shown is unloaded, so a modal wait can never block a test.
using ModalRunner = std::function<void(Form&)>;
void SetModalRunner(ModalRunner runner);
bool HasModalRunner();

// Sees every event the layer raises, before its handlers run.
struct EventRecord {
    std::string form;     // the form's name
    std::string control;  // the control's name, or the form's for its own events
    int32_t index = -1;   // the array index, -1 outside an array
    std::string event;
};
using EventTap = std::function<void(const EventRecord&)>;
void SetEventTap(EventTap tap);

// Thrown by the scenario driver when a step cannot be done; event handlers
// let it through without a message box, and the driver raises it again in
// the test once the event delivery has returned.
class ScenarioAbort : public std::exception {
  public:
    const char* what() const noexcept override { return "scenario step failed"; }
};

}  // namespace ui
