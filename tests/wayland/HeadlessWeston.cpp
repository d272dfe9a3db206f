#include "tests/wayland/HeadlessWeston.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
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

// The desktop shell fades its screen in from black at start and zooms and fades each new
// window in: a grab in the first few hundred milliseconds then differs from the window's pixels
// by a few levels, and how many grabs fall in that time depends on the machine's speed. Without
// the animations every grab shows the windows as they drew themselves.
const char kConfig[] = "[shell]\n"
                       "animation=none\n"
                       "startup-animation=none\n"
                       "close-animation=none\n"
                       "focus-animation=none\n";

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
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
    // The configuration in a folder of our own, named to weston itself, so that neither the
    // machine's nor the user's weston.ini is read.
    const std::string configHome = runtimeDir_ + "/config";
    const std::string config = configHome + "/weston.ini";
    ASSERT_TRUE(std::filesystem::create_directory(configHome));
    {
        std::ofstream out(config, std::ios::binary);
        out << kConfig;
        ASSERT_TRUE(out.good()) << config;
    }

    std::vector<std::string> args = {"weston", "--backend=headless-backend.so", "--use-pixman",
                                     "--socket=" + socket, "--width=800", "--height=600",
                                     "--idle-time=0", "--config=" + config,
                                     // The screenshot protocol is offered only with --debug.
                                     "--debug"};
    weston_ = fork();
    ASSERT_GE(weston_, 0);
    if (weston_ == 0) {
        // A test program that crashes takes its desktop with it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        setenv("XDG_RUNTIME_DIR", runtimeDir_.c_str(), 1);
        setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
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
    // Polled: weston tells nobody. The bound is far beyond a loaded machine's start.
    for (int i = 0; i < 6000 && !std::filesystem::exists(socketPath); ++i) {
        int status = 0;
        if (waitpid(weston_, &status, WNOHANG) == weston_) {
            weston_ = -1;
            FAIL() << "weston ended at its start; its log: " << log;
        }
        usleep(10000);
    }
    ASSERT_TRUE(std::filesystem::exists(socketPath)) << "no weston socket; its log: " << log;
    // weston names the configuration it read in its log before it listens; a weston that
    // read none, or another one, would animate the windows again.
    const std::string named = "Using config file '" + config + "'";
    ASSERT_NE(ReadWhole(log).find(named), std::string::npos)
        << "weston did not read " << config << "; its log: " << log;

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
