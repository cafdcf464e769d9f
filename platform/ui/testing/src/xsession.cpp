/*
 * Runs programs as child processes on a private X display and drives them from outside, as a user
 * at the screen would. Server::Start launches Xvfb and learns its display through a pipe,
 * StartWindowManager adds openbox, and a Driver then opens its own connection to find windows by
 * title and send input through XTest. Since the other side is a separate process, state is awaited
 * with PollUntil, and windows may vanish between two requests, which IgnoredErrors covers.
 * Failures are reported by return values and error strings, and owned processes are stopped when
 * their Process object goes.
 */
#include "ui/testing/xsession.h"

// Qt before Xlib, whose macros (Status, None, ...) clash with Qt's names.
#include <QImage>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace xsession {

// The condition is tested at least once, even with a zero timeout, which Process::Running relies
// on. It is tested once more after the deadline, so a change during the last 20 ms sleep still
// counts.
bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = Clock::now() + timeout;
    for (;;) {
        if (done()) return true;
        if (Clock::now() >= end) return done();
        std::this_thread::sleep_for(20ms);
    }
}

// ---- Processes ------------------------------------------------------------------------------

Process::Process(const std::vector<std::string>& argv, const Options& options) {
    // The child gets the parent's environment except for the names in options.env. Those are added
    // back with their new value, or left out when the entry has none, which is how a variable is
    // removed.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        const std::string name = v.substr(0, v.find('='));
        if (!options.env.count(name)) env.push_back(v);
    }
    for (const auto& [name, value] : options.env)
        if (value) env.push_back(name + "=" + *value);
    // These arrays are made before the fork, because the child of a process with threads must not
    // allocate memory before exec. They point into `argv` and `env`, which have to stay unchanged
    // until then.
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    int pipeFds[2] = {-1, -1};
    if (options.pipeFd >= 0 && ::pipe2(pipeFds, O_CLOEXEC) != 0) return;
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
        // Ended with the test, however the test ends.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may have died between the fork and the prctl, and then no death signal would
        // come. A changed parent process id reveals this.
        if (::getppid() != parent) ::_exit(127);
        ::setpgid(0, 0);
        if (options.pipeFd >= 0) {
            // dup2 clears close-on-exec, but not when the descriptor is
            // already the one asked for.
            if (pipeFds[1] == options.pipeFd)
                ::fcntl(pipeFds[1], F_SETFD, 0);
            else
                ::dup2(pipeFds[1], options.pipeFd);
        }
        if (!options.output.empty()) {
            // The pipe was put in place first, so open cannot be handed the descriptor number the
            // program expects for it. If the file cannot be opened, the child runs on with the
            // parent's output.
            const int out = ::open(options.output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            if (out >= 0) {
                ::dup2(out, 1);
                ::dup2(out, 2);
                ::close(out);
            }
        }
        // Reading standard input gives end of file at once, so the program cannot wait for the
        // test's terminal.
        const int in = ::open("/dev/null", O_RDONLY);
        if (in >= 0) ::dup2(in, 0);
        // Like a failed exec, this ends the child with 127, the status shells give for a command
        // not found. The parent has a valid process id by then and learns of it through Wait.
        if (!options.workingDir.empty() && ::chdir(options.workingDir.c_str()) != 0) ::_exit(127);
        ::execvpe(args[0], args.data(), envp.data());
        ::_exit(127);
    }
    // The parent must close its copy of the writing end, or reading would not report end of file
    // when the child dies, and Server::Start depends on that.
    if (options.pipeFd >= 0) {
        ::close(pipeFds[1]);
        if (pid_ > 0)
            readFd_ = pipeFds[0];
        else
            ::close(pipeFds[0]);
    }
}

// The child is stopped before the pipe is closed, so it does not lose its reader while it still
// runs.
Process::~Process() {
    Stop();
    if (readFd_ >= 0) ::close(readFd_);
}

// Returns the exit status, or nothing when the time is up. The status is kept because waitpid
// delivers it once; later calls answer from the stored value.
std::optional<int> Process::Wait(std::chrono::milliseconds timeout) {
    if (status_ || pid_ <= 0) return status_;
    PollUntil(
        [&] {
            int s = 0;
            const pid_t r = ::waitpid(pid_, &s, WNOHANG);
            // A normal exit gives its code; a signal gives 128 plus its number, so SIGKILL, which
            // is 9, reads as 137.
            if (r == pid_) status_ = WIFEXITED(s) ? WEXITSTATUS(s) : 128 + WTERMSIG(s);
            // An error other than an interruption will not get better by waiting, so it ends the
            // polling without a status.
            return status_.has_value() || (r < 0 && errno != EINTR);
        },
        timeout);
    return status_;
}

// Also collects the status of a child that has ended, through Wait with no waiting time.
bool Process::Running() {
    return pid_ > 0 && !Wait(0ms);
}

// Asks politely, then kills after five seconds; the second wait collects the killed child so that
// no zombie stays. Checking Running first keeps a signal from going to a process id that was
// already collected and may belong to another process.
void Process::Stop() {
    if (!Running()) return;
    ::kill(pid_, SIGTERM);
    if (!Wait(5s)) {
        ::kill(pid_, SIGKILL);
        Wait(5s);
    }
}

// ---- The server and the window manager ---------------------------------------------------------

std::unique_ptr<Server> Server::Start(std::string& error, const std::string& screen,
                                      std::chrono::milliseconds timeout) {
    // An early return below destroys this object and with it the Process, which stops Xvfb.
    auto server = std::unique_ptr<Server>(new Server);
    // The server writes the number of the display it took, and a new line,
    // into descriptor 3 once it accepts clients. It never resets: a server
    // that resets when its last client goes refuses the next one for a
    // while (a test's probe connection closing before the program connects).
    Process::Options options;
    options.pipeFd = 3;
    // It tells of every display it found taken.
    options.output = "/dev/null";
    server->process_ =
        std::make_unique<Process>(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-noreset", "-nolisten",
                                                           "tcp", "-screen", "0", screen},
                                  options);
    if (!server->process_->started()) {
        error = "Xvfb could not be started";
        return nullptr;
    }
    std::string number;
    const auto end = Clock::now() + timeout;
    // The number can arrive in pieces, "1" and then "2\n" for display 12, so reading goes on until
    // the line end.
    while (number.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0) {
            error =
                "Xvfb did not say which display it took within " + std::to_string(timeout.count()) + " ms";
            return nullptr;
        }
        pollfd p{server->process_->readFd(), POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(left.count()));
        if (r < 0 && errno == EINTR) continue;
        // A timeout or error of poll goes back to the deadline check above, which decides whether
        // to give up.
        if (r <= 0) continue;
        char buf[32];
        const ssize_t n = ::read(p.fd, buf, sizeof buf);
        // End of file means that the last writing end was closed, which happens when the server
        // exits.
        if (n <= 0) {
            error = "Xvfb ended before it took a display";
            return nullptr;
        }
        number.append(buf, static_cast<size_t>(n));
    }
    server->display_ = ":" + number.substr(0, number.find('\n'));
    // The server said it accepts clients: one must get through before the
    // display is handed out.
    Display* d = nullptr;
    // Also ends when the server has died, in which case `d` is still null and the error below is
    // reported. At least one second is allowed, even if waiting for the number used up the
    // timeout.
    PollUntil(
        [&] {
            return (d = XOpenDisplay(server->display_.c_str())) != nullptr || !server->process_->Running();
        },
        std::max(std::chrono::milliseconds(1000),
                 std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now())));
    if (!d) {
        error = "Xvfb took display " + server->display_ + " but no client could connect to it";
        return nullptr;
    }
    XCloseDisplay(d);
    return server;
}

std::unique_ptr<Process> StartWindowManager(const std::string& display, std::string& error,
                                            std::chrono::milliseconds timeout) {
    Display* d = XOpenDisplay(display.c_str());
    if (!d) {
        error = "cannot connect to " + display;
        return nullptr;
    }
    Process::Options options;
    options.env["DISPLAY"] = display;
    options.output = "/dev/null";
    auto wm = std::make_unique<Process>(std::vector<std::string>{"openbox", "--sm-disable"}, options);
    // By convention the window manager of screen n owns the selection WM_Sn, WM_S0 for screen 0,
    // so an owner shows that one is in charge.
    const Atom selection = XInternAtom(d, ("WM_S" + std::to_string(DefaultScreen(d))).c_str(), False);
    const bool up =
        PollUntil([&] { return !wm->Running() || XGetSelectionOwner(d, selection) != None; }, timeout);
    // The polling also succeeds when openbox has exited, so `up` alone does not prove success and
    // the process is asked again.
    const bool running = wm->Running();
    XCloseDisplay(d);
    if (!up || !running) {
        error = running ? "openbox did not take the display within " + std::to_string(timeout.count()) + " ms"
                        : "openbox could not be started";
        return nullptr;
    }
    return wm;
}

// ---- The driver -------------------------------------------------------------------------------

Driver::Driver(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}

Driver::~Driver() {
    if (display_) XCloseDisplay(display_);
}

namespace {

std::string Property(Display* d, Window w, Atom property, Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string value;
    // The length counts units of 32 bits, so up to 4096 bytes are read and a longer text is cut
    // there.
    if (XGetWindowProperty(d, w, property, 0, 1024, False, type, &actual, &format, &count, &after, &data) ==
            Success &&
        data) {
        // Another type or format than the one asked for gives an empty string; the buffer is freed
        // in either case.
        if (actual == type && format == 8) value.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return value;
}

// The items of a property in 32-bit format (atoms, windows) when it has the
// type asked for; Xlib hands them over as longs.
std::vector<unsigned long> Items(Display* d, Window w, Atom property, Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    // Reads up to 65536 items; a missing property gives an empty list.
    if (XGetWindowProperty(d, w, property, 0, 65536, False, type, &actual, &format, &count, &after, &data) ==
            Success &&
        data) {
        if (actual == type && format == 32) {
            const auto* list = reinterpret_cast<const unsigned long*>(data);
            items.assign(list, list + count);
        }
        XFree(data);
    }
    return items;
}

// A window that went away while it was being read makes Xlib report an
// error; the driver reads windows of other processes, so these are
// expected and ignored.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

// While it lives, the errors of the requests made are ignored; at its end
// the requests sent are settled, so that an error of one of them (a window
// that went meanwhile) is not reported later, outside it, where Xlib's own
// handler would end the test's process.
class IgnoredErrors {
  public:
    // The error handler belongs to the whole process, not to one connection. Objects may nest, as
    // when TitledWindows calls Title, and work as long as they end in reverse order, each putting
    // back the handler it found.
    explicit IgnoredErrors(Display* d) : display_(d), old_(XSetErrorHandler(IgnoreErrors)) {}
    ~IgnoredErrors() {
        XSync(display_, False);
        XSetErrorHandler(old_);
    }
    IgnoredErrors(const IgnoredErrors&) = delete;
    IgnoredErrors& operator=(const IgnoredErrors&) = delete;

  private:
    Display* display_;
    int (*old_)(Display*, XErrorEvent*);
};

}  // namespace

// Prefers the UTF-8 name that modern toolkits set and falls back to the older WM_NAME when that is
// missing or empty. A window that has gone gives an empty title.
std::string Driver::Title(Window w) {
    if (!display_) return {};
    IgnoredErrors ignored(display_);
    std::string t = Property(display_, w, XInternAtom(display_, "_NET_WM_NAME", False),
                             XInternAtom(display_, "UTF8_STRING", False));
    if (t.empty()) t = Property(display_, w, XA_WM_NAME, XA_STRING);
    return t;
}

std::vector<Window> Driver::TitledWindows() {
    std::vector<Window> found;
    if (!display_) return found;
    IgnoredErrors ignored(display_);
    // Lists parents before their children. The depth starts at 0 for the root and recursion stops
    // at 3, so windows up to four levels below the root are looked at.
    const std::function<void(Window, int)> walk = [&](Window w, int depth) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, w, &root, &parent, &children, &count)) return;
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes a{};
            // A window that is not viewable is skipped together with everything inside it.
            if (!XGetWindowAttributes(display_, children[i], &a) || a.map_state != IsViewable) continue;
            if (!Title(children[i]).empty()) found.push_back(children[i]);
            // Client windows sit at most a few levels under the frames.
            if (depth < 3) walk(children[i], depth + 1);
        }
        if (children) XFree(children);
    };
    walk(DefaultRootWindow(display_), 0);
    return found;
}

std::vector<std::string> Driver::Titles() {
    std::vector<std::string> titles;
    // The title is read a second time here, so it can be empty if the window went away since the
    // search.
    for (Window w : TitledWindows()) titles.push_back(Title(w));
    return titles;
}

// Returns the first match in the order of TitledWindows; 0 is not a valid window id and stands for
// none.
Window Driver::Find(const std::function<bool(const std::string&)>& matches) {
    for (Window w : TitledWindows())
        if (matches(Title(w))) return w;
    return 0;
}

Window Driver::WaitFor(const std::function<bool(const std::string&)>& matches,
                       std::chrono::milliseconds timeout) {
    Window found = 0;
    PollUntil([&] { return (found = Find(matches)) != 0; }, timeout);
    return found;
}

bool Driver::WaitGone(const std::function<bool(const std::string&)>& matches,
                      std::chrono::milliseconds timeout) {
    // Also true at once when no such window was ever there, so a caller that means "closed" has to
    // see it open first.
    return PollUntil([&] { return Find(matches) == 0; }, timeout);
}

Window Driver::FocusedTopLevel() {
    if (!display_) return 0;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    // X reports None or PointerRoot when no particular window has the focus, and both become 0. A
    // real result may be a window inside a top-level one, which is why WaitFocus climbs from it.
    return focus == None || focus == PointerRoot ? 0 : focus;
}

bool Driver::WaitFocus(Window w, std::chrono::milliseconds timeout) {
    return PollUntil(
        [&] {
            IgnoredErrors ignored(display_);
            // The focus is on `w` or on a window inside it.
            for (Window f = FocusedTopLevel(); f;) {
                if (f == w) return true;
                Window root = 0, parent = 0, *children = nullptr;
                unsigned count = 0;
                // The window may have gone since the focus was read; this round then counts as a
                // miss and the next poll starts afresh.
                if (!XQueryTree(display_, f, &root, &parent, &children, &count)) break;
                if (children) XFree(children);
                f = parent == root ? 0 : parent;
            }
            return false;
        },
        timeout);
}

// Pings the program through the window manager protocol and waits for the reply. The program
// answers from its event loop, so a reply shows that the loop is running and has reached this
// message.
bool Driver::Sync(Window w, std::chrono::milliseconds timeout) {
    if (!display_) return false;
    // A window that went away never answers; the error of the ping sent to
    // it is ignored.
    IgnoredErrors ignored(display_);
    const Window root = DefaultRootWindow(display_);
    const Atom protocols = XInternAtom(display_, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display_, "_NET_WM_PING", False);
    // The answer goes to the root window, to those who listen there.
    XSelectInput(display_, root, StructureNotifyMask);
    static long counter = 0;
    // Each ping has its own stamp, so a late reply to one that timed out is not taken for this
    // one: a reply stamped 4 is dropped while 5 is awaited.
    const long stamp = ++counter;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = protocols;
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(ping);
    e.xclient.data.l[1] = stamp;
    e.xclient.data.l[2] = static_cast<long>(w);
    // With an empty event mask the server delivers the message to the client that created the
    // window.
    XSendEvent(display_, w, False, NoEventMask, &e);
    XFlush(display_);
    bool answered = false;
    PollUntil(
        [&] {
            // XNextEvent blocks on an empty queue, so XPending is asked first. Other events are
            // discarded along the way.
            while (!answered && XPending(display_)) {
                XEvent r{};
                XNextEvent(display_, &r);
                answered = r.type == ClientMessage && r.xclient.message_type == protocols &&
                           static_cast<Atom>(r.xclient.data.l[0]) == ping && r.xclient.data.l[1] == stamp;
            }
            return answered;
        },
        timeout);
    // Stops listening, so that events of the root window do not pile up unread on this connection.
    XSelectInput(display_, root, NoEventMask);
    return answered;
}

std::vector<std::string> Driver::Atoms(Window w, const std::string& property) {
    std::vector<std::string> names;
    if (!display_) return names;
    IgnoredErrors ignored(display_);
    // A property that no one has set gives an empty list, and its name is simply registered with
    // the server.
    for (unsigned long atom : Items(display_, w, XInternAtom(display_, property.c_str(), False), XA_ATOM))
        if (char* name = XGetAtomName(display_, atom)) {
            names.emplace_back(name);
            XFree(name);
        }
    return names;
}

// The window manager maintains this list from bottom to top, so the last entry is the topmost
// window; without a manager it is empty.
std::vector<Window> Driver::Stacking() {
    if (!display_) return {};
    return Items(display_, DefaultRootWindow(display_),
                 XInternAtom(display_, "_NET_CLIENT_LIST_STACKING", False), XA_WINDOW);
}

Driver::Box Driver::Geometry(Window w) {
    Box b;
    if (!display_) return b;
    IgnoredErrors ignored(display_);
    XWindowAttributes a{};
    if (!XGetWindowAttributes(display_, w, &a)) return b;
    Window child = 0;
    // The attributes give a position relative to the parent, usually the manager's frame.
    // Translating the window's origin gives screen coordinates: a window at 1, 20 in a frame at
    // 100, 50 is at 101, 70.
    XTranslateCoordinates(display_, w, DefaultRootWindow(display_), 0, 0, &b.x, &b.y, &child);
    b.width = a.width;
    b.height = a.height;
    return b;
}

bool Driver::KeyOf(unsigned long keysym, unsigned& keycode, bool& shift) {
    keycode = XKeysymToKeycode(display_, keysym);
    if (!keycode) return false;
    // Level 0 is the key alone and level 1 the key with Shift. On a US keyboard 'A' sits at level
    // 1 of the key for 'a', so it needs Shift, while 'a' does not.
    shift = XkbKeycodeToKeysym(display_, static_cast<KeyCode>(keycode), 0, 0) != keysym &&
            XkbKeycodeToKeysym(display_, static_cast<KeyCode>(keycode), 0, 1) == keysym;
    return true;
}

// The server treats these as real input, unlike events from XSendEvent, which are marked as sent.
// The request may stay buffered, so callers finish with XSync.
void Driver::SendKey(unsigned keycode, bool press) {
    XTestFakeKeyEvent(display_, keycode, press ? True : False, CurrentTime);
}

bool Driver::Type(const std::string& text) {
    if (!display_) return false;
    const unsigned shiftKey = XKeysymToKeycode(display_, XK_Shift_L);
    for (unsigned char c : text) {
        // Latin-1 keysyms are the characters' own codes.
        unsigned keycode = 0;
        bool shift = false;
        // Accepts printable ASCII that the keyboard has. A false result can come after earlier
        // characters were already queued.
        if (c < 0x20 || c > 0x7e || !KeyOf(c, keycode, shift)) return false;
        if (shift) SendKey(shiftKey, true);
        SendKey(keycode, true);
        SendKey(keycode, false);
        if (shift) SendKey(shiftKey, false);
    }
    XSync(display_, False);
    return true;
}

bool Driver::Key(const std::string& combination) {
    if (!display_) return false;
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        // "+" alone, or as the last part, is the plus key.
        const size_t plus = combination.find('+', start + 1);
        parts.push_back(
            combination.substr(start, plus == std::string::npos ? std::string::npos : plus - start));
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    std::vector<unsigned> held;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        const std::string& m = parts[i];
        const KeySym s = m == "ctrl"    ? XK_Control_L
                         : m == "alt"   ? XK_Alt_L
                         : m == "shift" ? XK_Shift_L
                                        : NoSymbol;
        const unsigned k = s == NoSymbol ? 0 : XKeysymToKeycode(display_, s);
        // Every part is resolved before the first key is sent, so a bad combination leaves no
        // modifier held down.
        if (!k) return false;
        held.push_back(k);
    }
    const KeySym sym = XStringToKeysym(parts.back().c_str());
    unsigned keycode = 0;
    bool shift = false;
    if (sym == NoSymbol || !KeyOf(sym, keycode, shift)) return false;
    const unsigned shiftKey = XKeysymToKeycode(display_, XK_Shift_L);
    // A key that needs Shift by itself adds it: "ctrl+A" holds Control and Shift around the key
    // for 'a'.
    if (shift) held.push_back(shiftKey);
    for (unsigned k : held) SendKey(k, true);
    SendKey(keycode, true);
    SendKey(keycode, false);
    // Modifiers are released in reverse order of pressing, so none stays down for later input.
    for (auto k = held.rbegin(); k != held.rend(); ++k) SendKey(*k, false);
    XSync(display_, False);
    return true;
}

bool Driver::Click(Window w, int x, int y, std::chrono::milliseconds timeout) {
    if (!display_) return false;
    IgnoredErrors ignored(display_);
    int rx = 0, ry = 0;
    Window child = 0;
    // XTest moves the pointer in screen coordinates, so the point inside `w` is translated first.
    // The click goes to whatever window is on top there.
    XTranslateCoordinates(display_, w, DefaultRootWindow(display_), x, y, &rx, &ry, &child);
    XTestFakeMotionEvent(display_, DefaultScreen(display_), rx, ry, CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
    // The window manager takes a press in a program's window with a grab
    // that freezes the pointer, and replays it to the program once it has
    // seen it; the release waits behind it. Until then no other client can
    // grab the pointer. The grab is on the window under the pointer, so
    // that it sends the program no crossing events.
    return PollUntil(
        [&] {
            // Success shows that no other client holds the pointer, and the test grab is given up
            // at once. Any other answer is tried again; running out of time means the pointer
            // stayed taken, not that no click was sent.
            if (XGrabPointer(display_, w, False, 0, GrabModeAsync, GrabModeAsync, None, None, CurrentTime) !=
                GrabSuccess)
                return false;
            XUngrabPointer(display_, CurrentTime);
            XSync(display_, False);
            return true;
        },
        timeout);
}

bool Driver::Screenshot(const std::string& file) {
    if (!display_) return false;
    const Window root = DefaultRootWindow(display_);
    XWindowAttributes a{};
    XGetWindowAttributes(display_, root, &a);
    XImage* image = XGetImage(display_, root, 0, 0, static_cast<unsigned>(a.width),
                              static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
    if (!image) return false;
    QImage shot(a.width, a.height, QImage::Format_RGB32);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            // The low 24 bits are used as red, green and blue, and the top byte is set to opaque:
            // 0x336699 becomes 0xff336699. This needs a screen whose pixels have that layout.
            shot.setPixel(x, y, static_cast<QRgb>(0xff000000u | (p & 0xffffffu)));
        }
    XDestroyImage(image);
    return shot.save(QString::fromStdString(file), "PNG");
}

}  // namespace xsession
