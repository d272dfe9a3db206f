/*
 * Helpers for tests that run the built program as a separate process. RuntimeFolder points
 * XDG_RUNTIME_DIR at a temporary folder for the test's lifetime. StartProgramCopy launches the
 * program under a 120-second timeout, either on a given display or on one from xvfb-run.
 * OwnDisplay starts a private Xvfb, which a test can optionally give an openbox window manager,
 * watches its top-level windows and sends clicks and keys through XTest. OwnInstall gives a copy
 * its own program and data folder with default settings. The intended order is OwnDisplay, then
 * optionally StartWindowManager, then Start, then WaitForStartWindow, and EndCopy last, which
 * deletes the Copy only once it has ended.
 */
#include "tests/app/RealProgram.h"

#include "tests/app/AppTestSupport.h"

#include "tests/support/WxTestMain.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <dlfcn.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/utils.h>

#include <X11/Xlib.h>

namespace {

// The server's input extension, from the library the window library itself loads.
struct XTest {
    using Motion = int (*)(Display*, int, int, int, unsigned long);
    using Button = int (*)(Display*, unsigned, int, unsigned long);
    using Key = int (*)(Display*, unsigned, int, unsigned long);
    // Each pointer stays null unless both dlopen and its dlsym succeed, and Usable requires all
    // three, so a missing library makes Click and PressKey return false instead of crashing.
    Motion motion = nullptr;
    Button button = nullptr;
    Key key = nullptr;

    XTest() {
        void* library = dlopen("libXtst.so.6", RTLD_NOW | RTLD_GLOBAL);
        if (!library) return;
        motion = reinterpret_cast<Motion>(dlsym(library, "XTestFakeMotionEvent"));
        button = reinterpret_cast<Button>(dlsym(library, "XTestFakeButtonEvent"));
        key = reinterpret_cast<Key>(dlsym(library, "XTestFakeKeyEvent"));
    }
    bool Usable() const { return motion && button && key; }
};

// Built once, on first use, and shared by every OwnDisplay.
const XTest& Input() {
    static const XTest input;
    return input;
}

} // namespace

// The old value is saved here so the destructor can restore it, or unset the variable if it was
// absent.
RuntimeFolder::RuntimeFolder() {
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    hadOld_ = old != nullptr;
    if (old) old_ = old;
    setenv("XDG_RUNTIME_DIR", dir_.path().c_str(), 1);
}

RuntimeFolder::~RuntimeFolder() {
    if (hadOld_)
        setenv("XDG_RUNTIME_DIR", old_.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
}

std::string Program() {
    namespace fs = std::filesystem;
    // /proc/self/exe is the running test binary; the program is expected in the parent of that
    // binary's folder.
    return (fs::canonical("/proc/self/exe").parent_path().parent_path() / "pelmora").string();
}

long StartProgramCopy(const std::string& runtime, int flags, wxProcess* process,
                      const std::string& display, const std::string& program) {
    wxExecuteEnv env;
    wxGetEnvMap(&env.env);
    env.env[L"XDG_RUNTIME_DIR"] = wxString::FromUTF8(runtime.c_str());
    // Turns off leak reporting in the copy for sanitizer builds, since copies are often ended by a
    // signal.
    env.env[L"ASAN_OPTIONS"] = L"detect_leaks=0";
    if (!display.empty()) env.env[L"DISPLAY"] = wxString::FromUTF8(display.c_str());
    // The timeout ends a stray copy after 120 seconds; xvfb-run -a picks a free server number when
    // no display is given.
    const char* withServer[] = {"timeout", "120", "xvfb-run", "-a", program.c_str(), nullptr};
    const char* onDisplay[] = {"timeout", "120", program.c_str(), nullptr};
    return wxExecute(display.empty() ? withServer : onDisplay, flags, process, &env);
}

OwnDisplay::OwnDisplay() {
    int ready[2];
    // Xvfb's -displayfd writes the display number, ending in a newline, to the pipe's write end
    // once it accepts connections.
    if (pipe(ready) != 0) return;
    server_ = fork();
    if (server_ == 0) {
        close(ready[0]);
        const std::string fd = std::to_string(ready[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten",
               "tcp", static_cast<char*>(nullptr));
        // This is reached only if exec fails; _exit keeps the child from running the test's exit
        // handlers. The closed pipe then gives the parent an empty number.
        _exit(127);
    }
    close(ready[1]);
    // The server writes its display number once it takes connections.
    std::string number;
    char c;
    pollfd p{ready[0], POLLIN, 0};
    // Each byte gets up to 20 s; the read stops at a newline, at end of file or on a timeout.
    while (poll(&p, 1, 20000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(ready[0]);
    if (number.empty()) return;
    name_ = ":" + number;
    display_ = OpenXDisplay(name_);
}

OwnDisplay::~OwnDisplay() {
    // The teardown order is the window manager, then this process's connection, then the server it
    // depends on.
    if (windowManager_ > 0) {
        kill(windowManager_, SIGTERM);
        waitpid(windowManager_, nullptr, 0);
    }
    if (display_) CloseXDisplay(display_);
    if (server_ > 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
}

bool OwnDisplay::StartWindowManager() {
    if (!display_) return false;
    windowManager_ = fork();
    if (windowManager_ == 0) {
        setenv("DISPLAY", name_.c_str(), 1);
        execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        _exit(127);
    }
    if (windowManager_ < 0) return false;
    // The loop ends on either outcome. For example, when openbox is not installed the child exits
    // with 127, WNOHANG reaps it and ended becomes true.
    bool ended = false;
    WaitUntil([&] {
        ended = ended || waitpid(windowManager_, nullptr, WNOHANG) == windowManager_;
        return ended || WindowManagerRunning(display_);
    });
    // Setting -1 keeps the destructor from signalling or waiting on a pid already reaped.
    if (ended) windowManager_ = -1;
    return !ended && WindowManagerRunning(display_);
}

long OwnDisplay::Start(const RuntimeFolder& runtime, Copy* copy, const std::string& program) const {
    // Making the copy a group leader lets EndCopy's wxKILL_CHILDREN reach both timeout and the
    // program under it.
    return StartProgramCopy(runtime.path(), wxEXEC_ASYNC | wxEXEC_MAKE_GROUP_LEADER, copy, name_,
                            program);
}

OwnInstall::OwnInstall() {
    namespace fs = std::filesystem;
    const fs::path built = fs::path(Program()).parent_path();
    // The data folder is copied in full, then its settings file is replaced by the default layout.
    fs::copy_file(Program(), program());
    fs::copy(built / "pelmora-data", dir_.File("pelmora-data"), fs::copy_options::recursive);
    const std::string settings = dir_.File("pelmora-data/Tpelmo.kfg");
    fs::remove(settings);
    LayOutDefaultSettings(settings);
}

void OwnDisplay::WaitForStartWindow(const Copy* copy) const {
    // At most 600 waits of 100 ms, which is 60 s, and the loop stops early when a start window
    // appears or the copy ends.
    for (int t = 0; t < 600 && StartWindows().empty() && !copy->ended; ++t)
        Wait(100);
}

std::vector<XWindowId> OwnDisplay::StartWindows() const {
    return TopLevelsTitled(display_, "Tobrel's Pelmora PL");
}

bool OwnDisplay::OnTop(XWindowId w) const {
    const std::vector<XWindowId> all = ViewableTopLevels(display_);
    // The last entry of ViewableTopLevels is taken as the topmost window; an empty list means no
    // window is on top.
    return !all.empty() && all.back() == w;
}

bool OwnDisplay::Click(int x, int y) const {
    if (!display_ || !Input().Usable()) return false;
    // Moves the pointer, then presses and releases button 1. XSync makes sure the server has the
    // events before the call returns.
    Input().motion(display_, -1, x, y, CurrentTime);
    Input().button(display_, 1, True, CurrentTime);
    Input().button(display_, 1, False, CurrentTime);
    XSync(display_, False);
    return true;
}

bool OwnDisplay::PressKey(const char* keyName) const {
    if (!display_ || !Input().Usable()) return false;
    // The code is 0 when the key name is unknown or no key produces it.
    const unsigned code = XKeysymToKeycode(display_, XStringToKeysym(keyName));
    if (code == 0) return false;
    Input().key(display_, code, True, CurrentTime);
    Input().key(display_, code, False, CurrentTime);
    XSync(display_, False);
    return true;
}

namespace {

// The fields of /proc/<pid>/stat after the command's closing parenthesis: state first.
std::string StatFields(const std::filesystem::path& stat) {
    std::ifstream in(stat);
    std::string line;
    std::getline(in, line);
    // rfind is used because the command name in parentheses may itself contain ')' or spaces. end
    // + 2 skips ") ", and a line too short for that gives an empty string.
    const size_t end = line.rfind(')');
    return end == std::string::npos || end + 2 >= line.size() ? std::string()
                                                              : line.substr(end + 2);
}

} // namespace

bool ProcessGroupStopped(long group) {
    namespace fs = std::filesystem;
    int members = 0;
    std::error_code error;
    for (const fs::directory_entry& process : fs::directory_iterator("/proc", error)) {
        const std::string name = process.path().filename().string();
        // Only all-digit entries of /proc are processes.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        // state ppid pgrp ...
        std::istringstream fields(StatFields(process.path() / "stat"));
        char state = 0;
        long parent = 0, processGroup = 0;
        // Unreadable entries and processes of other groups are skipped.
        if (!(fields >> state >> parent >> processGroup) || processGroup != group) continue;
        ++members;
        std::error_code gone;
        for (const fs::directory_entry& task :
             fs::directory_iterator(process.path() / "task", gone)) {
            const std::string fieldsOfTask = StatFields(task.path() / "stat");
            // A thread that ended meanwhile has nothing to say; every other must be stopped.
            if (!fieldsOfTask.empty() && fieldsOfTask[0] != 'T' && fieldsOfTask[0] != 't')
                return false;
        }
    }
    // A group with no processes left counts as not stopped.
    return members > 0;
}

void Wait(int milliseconds) {
    // Sleeps in 10 ms steps, running the event loop each time so process-end notifications and
    // window events arrive. For example, Wait(100) takes ten steps.
    for (int t = 0; t < milliseconds; t += 10) {
        wxMilliSleep(10);
        wxTheApp->Yield(true);
        PumpEvents();
    }
}

void EndCopy(Copy* copy, long pid) {
    // SIGTERM is sent only to a copy still running, and then the loop waits up to 100 times 100 ms
    // for it to end. The Copy is freed only once ended, never while its process may still report.
    if (!copy->ended) wxProcess::Kill(pid, wxSIGTERM, wxKILL_CHILDREN);
    for (int t = 0; t < 100 && !copy->ended; ++t)
        Wait(100);
    EXPECT_TRUE(copy->ended);
    if (copy->ended) delete copy;
}
