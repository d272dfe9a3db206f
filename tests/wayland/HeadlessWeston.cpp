#include "tests/wayland/HeadlessWeston.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// weston prints its log here; a test that cannot reach the desktop names it.
std::string LogPath(const std::string& dir) {
    return dir + "/weston.log";
}

} // namespace

void HeadlessWeston::SetUp() {
    // A runtime folder of our own, mode 0700 as the Wayland libraries demand, so that neither
    // the socket nor its lock meets another program's desktop.
    char dir[] = "/tmp/pelmora-weston-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    runtimeDir_ = dir;
    const std::string socket = "pelmora-" + std::to_string(getpid());
    const std::string log = LogPath(runtimeDir_);

    // The desktop shell zooms and fades each new window in; a grab then differs from the
    // window's pixels for a few hundred milliseconds.
    const std::string config = runtimeDir_ + "/weston.ini";
    if (FILE* ini = std::fopen(config.c_str(), "w")) {
        std::fputs("[shell]\nanimation=none\nstartup-animation=none\nclose-animation=none\n", ini);
        std::fclose(ini);
    }
    std::vector<std::string> args = {
        "weston", "--config=" + config, "--backend=headless-backend.so", "--use-pixman",
        "--socket=" + socket, "--width=800", "--height=600", "--idle-time=0",
        // The screenshot protocol is offered only with --debug.
        "--debug"};
    weston_ = fork();
    ASSERT_GE(weston_, 0);
    if (weston_ == 0) {
        // A test program that crashes takes its desktop with it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        setenv("XDG_RUNTIME_DIR", runtimeDir_.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp("weston", argv.data());
        _exit(127);
    }

    // Ready when its socket is there.
    const std::string socketPath = runtimeDir_ + "/" + socket;
    for (int i = 0; i < 1000 && !std::filesystem::exists(socketPath); ++i) {
        int status = 0;
        if (waitpid(weston_, &status, WNOHANG) == weston_) {
            weston_ = -1;
            FAIL() << "weston ended at its start; its log: " << log;
        }
        usleep(10000);
    }
    ASSERT_TRUE(std::filesystem::exists(socketPath)) << "no weston socket; its log: " << log;

    setenv("XDG_RUNTIME_DIR", runtimeDir_.c_str(), 1);
    setenv("WAYLAND_DISPLAY", socket.c_str(), 1);
    setenv("GDK_BACKEND", "wayland", 1);
    unsetenv("DISPLAY");
}

void HeadlessWeston::TearDown() {
    if (weston_ > 0) {
        kill(weston_, SIGTERM);
        int status = 0;
        waitpid(weston_, &status, 0);
        weston_ = -1;
    }
    if (!runtimeDir_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(runtimeDir_, ignored);
    }
}
