/*
 * Gives the tests a shared recorder of message boxes, error capture, temporary folders,
 * environment changes and a way to run code without super-user rights. The test main installs the
 * one recorder as presenter and clears it before each test, so Boxes and BoxesText show the
 * current test's boxes. TempDir and ScopedEnv undo their work in their destructors, so that also
 * happens when a failed ASSERT leaves a test early.
 */
#include "test_support.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "rt/error.h"

namespace dpx::test {

namespace {
std::shared_ptr<rt::RecordingPresenter>& PresenterRef() {
    // Made on first use and then kept, so the presenter installed by the test main and the one
    // read here are the same object.
    static auto p = std::make_shared<rt::RecordingPresenter>();
    return p;
}
}  // namespace

std::shared_ptr<rt::RecordingPresenter> Boxes() {
    return PresenterRef();
}

std::string BoxesText() {
    std::string out;
    for (const auto& b : PresenterRef()->Boxes()) out += "[" + b.title + "] " + b.prompt + "\n";
    return out;
}

int ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::RuntimeError& e) {
        // Exceptions of other types are not caught and reach the caller.
        return e.number();
    }
    return 0;
}

std::string AsUnprivilegedUser(const std::filesystem::path& tree, const std::function<std::string()>& f) {
    if (::geteuid() != 0) return f();
    constexpr uid_t kNobody = 65534;
    std::error_code ec;
    (void)::lchown(tree.c_str(), kNobody, kNobody);
    for (std::filesystem::recursive_directory_iterator it(tree, ec), end; !ec && it != end; it.increment(ec))
        (void)::lchown(it->path().c_str(), kNobody, kNobody);
    int pipe[2];
    if (::pipe(pipe) != 0) return "(failed)";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        std::string answer = "(failed)";
        // The order matters: after setuid the process no longer has the right to change its
        // groups.
        if (::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0) answer = f();
        for (size_t done = 0; done < answer.size();) {
            const ssize_t n = ::write(pipe[1], answer.data() + done, answer.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipe[1]);
    // Reads to the end before waiting: a child whose answer overfills the pipe would block in
    // write and never exit.
    std::string answer;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return "(failed)";
    return answer;
}

TempDir::TempDir() {
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto candidate = base / ("dpxtest_" + std::to_string(::getpid()) + "_" + std::to_string(rd()));
        // A name already taken makes create_directory answer false, and the loop draws another
        // number.
        std::error_code ec;
        if (std::filesystem::create_directory(candidate, ec)) {
            path_ = candidate;
            break;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied before the change below, which may invalidate the pointer. An empty old_ means the
    // variable was unset, unlike one set to "".
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
        ::setenv(name, value, 1);
    } else {
        ::unsetenv(name);
    }
}

ScopedEnv::~ScopedEnv() {
    if (old_) {
        ::setenv(name_.c_str(), old_->c_str(), 1);
    } else {
        ::unsetenv(name_.c_str());
    }
}

std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace dpx::test
