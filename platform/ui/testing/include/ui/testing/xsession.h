#pragma once
// An X session of a test's own, and real input into it: an Xvfb server that
// picks a free display itself and says when it accepts clients
// (-displayfd), a small window manager on it, programs started on it as
// separate processes, and a driver that finds their windows by title and
// sends keys and clicks through the XTEST extension, as a user's keyboard
// and mouse would. Every wait is a bounded poll.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

struct _XDisplay;

namespace xsession {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Calls `done` every few milliseconds until it answers true or `timeout`
// has passed; answers its last answer.
bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

// A program started as a separate process. The environment is the test's
// own with `env` applied: a value sets the variable, nullopt removes it.
// Its standard output and error go to `output` when one is given. The
// process is ended (SIGTERM, then SIGKILL) when the object goes, unless it
// has been waited for; it is also ended when the test process dies.
class Process {
  public:
    struct Options {
        std::map<std::string, std::optional<std::string>> env;
        std::string output;
        std::string workingDir;
        // A descriptor of the child's that is the write end of a pipe whose
        // read end the parent keeps (readFd()).
        int pipeFd = -1;
    };
    Process(const std::vector<std::string>& argv, const Options& options);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }
    bool started() const { return pid_ > 0; }
    int readFd() const { return readFd_; }
    // The exit status once the process has ended within `timeout`: the
    // exit code, or 128 + the signal that ended it.
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    bool Running();
    void Stop();

  private:
    pid_t pid_ = -1;
    int readFd_ = -1;
    std::optional<int> status_;
};

// An Xvfb server of one screen. Start() answers null, with the reason in
// `error`, when it did not come up within `timeout`.
class Server {
  public:
    static std::unique_ptr<Server> Start(std::string& error, const std::string& screen = "1280x1024x24",
                                         std::chrono::milliseconds timeout = 60s);
    // ":N"
    const std::string& display() const { return display_; }

  private:
    std::unique_ptr<Process> process_;
    std::string display_;
};

// The window manager "openbox" on a display, running once it holds the
// display's window manager selection.
std::unique_ptr<Process> StartWindowManager(const std::string& display, std::string& error,
                                            std::chrono::milliseconds timeout = 60s);

using Window = unsigned long;

// A client connection to a display that sends input and reads windows.
class Driver {
  public:
    explicit Driver(const std::string& display);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;
    bool connected() const { return display_ != nullptr; }

    // The title of a window (_NET_WM_NAME, else WM_NAME).
    std::string Title(Window w);
    // The viewable windows that carry a title, top-level windows of the
    // window manager's frames included, in stacking order.
    std::vector<Window> TitledWindows();
    // The titles of those windows, for messages.
    std::vector<std::string> Titles();
    // The first viewable window whose title `matches`, 0 when none.
    Window Find(const std::function<bool(const std::string&)>& matches);
    // Waits for such a window; 0 when none came within `timeout`.
    Window WaitFor(const std::function<bool(const std::string&)>& matches, std::chrono::milliseconds timeout);
    // Waits until no window's title matches.
    bool WaitGone(const std::function<bool(const std::string&)>& matches, std::chrono::milliseconds timeout);
    // Waits until `w` (or a window inside it) has the keyboard focus.
    bool WaitFocus(Window w, std::chrono::milliseconds timeout);
    // The window inside which the keyboard focus is, 0 when none.
    Window FocusedTopLevel();
    // Waits until the program that owns `w` has read every event sent
    // before: it answers the window manager's ping (_NET_WM_PING), which a
    // program reads in order with its input. A Qt program answers it as it
    // reads it and hands the input read with it on to its widgets after
    // the answer: what that input does (a copy, say) may come just after
    // Sync, and is waited for where it shows. Key presses sent after a
    // window shows go to it only once its program has taken the focus in.
    bool Sync(Window w, std::chrono::milliseconds timeout);
    // The names of the atoms a property of a window lists
    // ("_NET_WM_ALLOWED_ACTIONS"), empty when it has none.
    std::vector<std::string> Atoms(Window w, const std::string& property);
    // The windows the window manager manages, from the bottom of its stack
    // to the top (_NET_CLIENT_LIST_STACKING).
    std::vector<Window> Stacking();
    // Position and size of a window on the screen.
    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
    };
    Box Geometry(Window w);

    // Types the text key by key (printable ASCII); false for a character
    // the keyboard map has no key for.
    bool Type(const std::string& text);
    // Presses and releases a key with its modifiers held: "Tab",
    // "shift+Tab", "Return", "alt+d", "ctrl+F4"; keysym names as X
    // spells them.
    bool Key(const std::string& combination);
    // Moves the pointer to a point of the window and clicks the left button;
    // waits until the window manager has handed the click on to the
    // program, so that input sent afterwards reaches the program after it.
    bool Click(Window w, int x, int y, std::chrono::milliseconds timeout);

    // The whole screen as a PNG file.
    bool Screenshot(const std::string& file);

  private:
    ::_XDisplay* display_ = nullptr;
    bool KeyOf(unsigned long keysym, unsigned& keycode, bool& shift);
    void SendKey(unsigned keycode, bool press);
};

}  // namespace xsession
