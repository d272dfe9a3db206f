// One copy of the program at a time: the private folder, the channel, and real second starts.
#include "app/MyApp.h"
#include "app/SingleInstance.h"
#include "platform/Platform.h"
#include "tests/app/RealProgram.h"
#include "tests/app/XStacking.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WxTestMain.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/process.h>
#include <wx/utils.h>

namespace fs = std::filesystem;

namespace {

int raises = 0;
void CountRaise() {
    ++raises;
}

unsigned Mode(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 01000;
}

// Connects to the channel and sends bytes; the connection stays open until closed.
int SendBytes(const std::string& socketPath, const std::string& bytes) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    EXPECT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    return fd;
}

// Sends bytes that are no request of the channel.
void SendGarbage(const std::string& socketPath) {
    close(SendBytes(socketPath, std::string("\x07\xff\xffquit\nraise\n\x00\x01", 16)));
}

// The window library's IPC connect code and then a topic length of about 4 GiB: the bytes that
// made a copy listening through the library allocate gigabytes and freeze.
const std::string kHostile("\x0a\xf0\xff\xff\xff", 5);

// How long a start may take to give up on a copy that does not answer: the 5 s that a person
// is kept waiting at most, and 2 s for a loaded machine to run the start's last retry.
constexpr std::chrono::milliseconds kGiveUpBound(5000 + 2000);

// True when the other side closes the connection within the given time (with bytes of ours
// left unread there, the close shows as a reset).
bool DroppedWithin(int fd, int milliseconds) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, milliseconds) != 1) return false;
    char c;
    return read(fd, &c, 1) <= 0;
}

} // namespace

TEST(SingleInstance, FolderIsPrivateOrRefused) {
    {
        RuntimeFolder runtime;
        EXPECT_EQ(InstanceFolder(), runtime.Instance());
        EXPECT_EQ(Mode(runtime.Instance()), 0700u);
    }
    {
        RuntimeFolder runtime; // made by somebody else with access for all: taken back
        fs::create_directory(runtime.Instance());
        chmod(runtime.Instance().c_str(), 0777);
        EXPECT_EQ(InstanceFolder(), runtime.Instance());
        EXPECT_EQ(Mode(runtime.Instance()), 0700u);
    }
    {
        RuntimeFolder runtime; // a link could lead anywhere
        fs::create_directory(runtime.path() + "/elsewhere");
        fs::create_directory_symlink(runtime.path() + "/elsewhere", runtime.Instance());
        EXPECT_EQ(InstanceFolder(), "");
    }
    {
        RuntimeFolder runtime;
        WriteFile(runtime.Instance(), "not a folder");
        EXPECT_EQ(InstanceFolder(), "");
    }
}

TEST(SingleInstance, ChannelCarriesOnlyTheRaiseRequest) {
    const struct {
        std::string request;
        bool raised;
    } cases[] = {
        {"pelmora raise\n", true},
        {"pelmora quit\n", false},
        {"", false},
        {"pelmora raise", false},
        {"pelmora raise\n\n", false},
        {"other raise\n", false},
        {std::string("pelmora raise\n\0", 15), false},
        {kHostile, false},
    };
    for (const auto& c : cases) {
        raises = 0;
        EXPECT_EQ(HandleInstanceRequest(c.request, CountRaise), c.raised) << c.request;
        EXPECT_EQ(raises, c.raised ? 1 : 0);
    }
}

// A peer that sends too much, or sends part of something and then nothing, is dropped soon;
// the channel then serves the next peer, and nothing of it runs on the user-interface thread.
TEST(SingleInstance, HostilePeersAreDroppedAndTheChannelAnswers) {
    RuntimeFolder runtime;
    const std::string folder = InstanceFolder();
    ASSERT_FALSE(folder.empty());
    ASSERT_TRUE(ClaimSingleInstance(folder));
    ASSERT_TRUE(StartInstanceChannel(folder, CountRaise));
    const std::string socketPath = InstanceSocket(folder);
    raises = 0;

    const int hostile = SendBytes(socketPath, kHostile); // and then silence, the socket open
    EXPECT_TRUE(DroppedWithin(hostile, 3000));
    close(hostile);
    const int flood = SendBytes(socketPath, std::string(4096, '\xff'));
    EXPECT_TRUE(DroppedWithin(flood, 3000));
    close(flood);
    const int silent = SendBytes(socketPath, ""); // connects and sends nothing
    const int waiting = SendBytes(socketPath, kRaiseRequest);
    shutdown(waiting, SHUT_WR);
    EXPECT_TRUE(DroppedWithin(silent, 3000));
    close(silent);
    char answer[8] = {};
    pollfd p{waiting, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 3000), 1);
    EXPECT_EQ(read(waiting, answer, sizeof answer), 3);
    EXPECT_STREQ(answer, "ok\n");
    close(waiting);
    // The channel hands the raise to the user-interface thread after it answered.
    WaitUntil([] { return raises == 1; });
    EXPECT_EQ(raises, 1);

    SendGarbage(socketPath);
    EXPECT_TRUE(AskRunningCopyToRaise(folder));
    WaitUntil([] { return raises == 2; });
    EXPECT_EQ(raises, 2);
    StopSingleInstance();
    EXPECT_FALSE(AskRunningCopyToRaise(folder));
}

// This test program plays the running copy; the real program, started again, hands over.
TEST(SingleInstance, SecondStartRaisesTheRunningCopyAndEnds) {
    ASSERT_TRUE(fs::exists(Program())) << "build the program first: " << Program();
    RuntimeFolder runtime;
    const std::string folder = InstanceFolder();
    ASSERT_FALSE(folder.empty());
    ASSERT_TRUE(ClaimSingleInstance(folder));
    ASSERT_TRUE(StartInstanceChannel(folder, CountRaise));
    EXPECT_EQ(Mode(InstanceSocket(folder)) & 077, 0u);
    raises = 0;

    SendGarbage(InstanceSocket(folder));
    Wait(200);
    EXPECT_EQ(raises, 0);

    const long status = StartProgramCopy(runtime.path(), wxEXEC_SYNC);
    // Ended without a window of its own; bringing the running copy forward is a success.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(raises, 1);
    StopSingleInstance();
    EXPECT_FALSE(fs::exists(InstanceSocket(folder)));
}

TEST(SingleInstance, TwoRealStartsLeaveOneCopyRunning) {
    ASSERT_TRUE(fs::exists(Program())) << "build the program first: " << Program();
    RuntimeFolder runtime;
    // Kept until the copy has ended: the window library reports the end to it.
    Copy* first = new Copy;
    const long pid =
        StartProgramCopy(runtime.path(), wxEXEC_ASYNC | wxEXEC_MAKE_GROUP_LEADER, first);
    ASSERT_GT(pid, 0);
    const std::string socketPath = runtime.Instance() + "/raise.sock";
    for (int t = 0; t < 600 && !fs::exists(socketPath) && !first->ended; ++t)
        Wait(100);
    EXPECT_TRUE(fs::exists(socketPath)) << "the first copy did not come up";
    if (fs::exists(socketPath)) {
        // The hostile bytes leave the copy answering.
        const int hostile = SendBytes(socketPath, kHostile);
        Wait(300);
        EXPECT_TRUE(AskRunningCopyToRaise(runtime.Instance()));
        close(hostile);
        EXPECT_EQ(StartProgramCopy(runtime.path(), wxEXEC_SYNC), 0);
        Wait(200);
        EXPECT_FALSE(first->ended); // the first copy still runs
    }

    EndCopy(first, pid);
}

// A lock file left by a copy that crashed, naming a process number now used by another
// program: the program starts all the same, and a second start raises it and ends.
TEST(SingleInstance, LockNamingAnotherProgramDoesNotStopTheStart) {
    ASSERT_TRUE(fs::exists(Program())) << "build the program first: " << Program();
    OwnDisplay screen;
    ASSERT_NE(screen.display(), nullptr) << "no X server of the test's own";
    RuntimeFolder runtime;
    const std::string folder = InstanceFolder();
    ASSERT_FALSE(folder.empty());
    {
        std::ofstream lock(folder + "/instance.lock");
        lock << getppid() << "\n"; // alive, and not the program
    }
    chmod((folder + "/instance.lock").c_str(), 0600);

    Copy* first = new Copy;
    const long pid = screen.Start(runtime, first);
    ASSERT_GT(pid, 0);
    screen.WaitForStartWindow(first);
    EXPECT_FALSE(first->ended) << "the copy ended without a window";
    EXPECT_EQ(screen.StartWindows().size(), 1u);

    if (screen.StartWindows().size() == 1) {
        // Another window over it; the second start must bring it back above.
        MapCoverWindow(screen.display(), 400, 400);
        const XWindowId start = screen.StartWindows()[0];
        EXPECT_FALSE(screen.OnTop(start));
        EXPECT_EQ(StartProgramCopy(runtime.path(), wxEXEC_SYNC, nullptr, screen.name()), 0);
        for (int t = 0; t < 100 && !screen.OnTop(start); ++t)
            Wait(50);
        EXPECT_TRUE(screen.OnTop(start));
        EXPECT_EQ(screen.StartWindows().size(), 1u);
        EXPECT_FALSE(first->ended);
    }

    EndCopy(first, pid);
}

// A second copy started while the first one loads its dictionary is answered: it ends, and the
// first one comes up alone, its window in front.
TEST(SingleInstance, CopyStartedDuringStartUpIsAnsweredAndOneWindowComesUp) {
    ASSERT_TRUE(fs::exists(Program())) << "build the program first: " << Program();
    OwnDisplay screen;
    ASSERT_NE(screen.display(), nullptr) << "no X server of the test's own";
    RuntimeFolder runtime;
    Copy* first = new Copy;
    const long pid = screen.Start(runtime, first);
    ASSERT_GT(pid, 0);
    const std::string socketPath = runtime.Instance() + "/raise.sock";
    for (int t = 0; t < 6000 && !fs::exists(socketPath) && !first->ended; ++t) {
        wxMilliSleep(10);
        wxTheApp->Yield(true);
    }
    ASSERT_TRUE(fs::exists(socketPath)) << "the first copy did not come up";
    // The channel listens before the start-up's slow part: no window is shown yet.
    EXPECT_TRUE(screen.StartWindows().empty());

    EXPECT_EQ(StartProgramCopy(runtime.path(), wxEXEC_SYNC, nullptr, screen.name()), 0);
    for (int t = 0; t < 600 && screen.StartWindows().empty() && !first->ended; ++t)
        Wait(100);
    const std::vector<XWindowId> shown = screen.StartWindows();
    EXPECT_EQ(shown.size(), 1u);
    if (!shown.empty()) {
        // The window is shown first and raised after; on a loaded machine the server may be
        // asked in between.
        for (int t = 0; t < 100 && !screen.OnTop(shown[0]); ++t)
            Wait(50);
        EXPECT_TRUE(screen.OnTop(shown[0]));
    }
    EXPECT_FALSE(first->ended);

    EndCopy(first, pid);
}

namespace {

std::vector<wxString> boxes;
// Told when the next box is asked for.
std::promise<void>* boxAskedFor = nullptr;
int RecordBox(wxDialog& dialog) {
    if (auto* box = dynamic_cast<wxMessageDialog*>(&dialog)) boxes.push_back(box->GetMessage());
    if (boxAskedFor) boxAskedFor->set_value();
    boxAskedFor = nullptr;
    return wxID_OK;
}

// Stops or resumes a copy started as the leader of its process group, with all its processes.
void SignalCopy(long pid, int signal) {
    kill(-static_cast<pid_t>(pid), signal);
}

// The dialogs on the display titled as the program's windows are.
std::vector<XWindowId> Boxes(const OwnDisplay& screen) {
    std::vector<XWindowId> found;
    for (XWindowId w : screen.StartWindows())
        if (IsDialogWindow(screen.display(), w)) found.push_back(w);
    return found;
}

} // namespace

// A copy that holds the lock and does not answer (stopped here, as Ctrl+Z stops it) is still
// the running copy: a second start gives up on it within the answer's time, says so in a box
// and ends, and the stopped copy keeps its channel and answers once it goes on.
TEST(SingleInstance, StoppedCopyIsNamedInABoxAndNoCopyRunsBesideIt) {
    ASSERT_TRUE(fs::exists(Program())) << "build the program first: " << Program();
    OwnDisplay screen;
    ASSERT_NE(screen.display(), nullptr) << "no X server of the test's own";
    RuntimeFolder runtime;
    Copy* first = new Copy;
    const long pid = screen.Start(runtime, first);
    ASSERT_GT(pid, 0);
    screen.WaitForStartWindow(first);
    ASSERT_EQ(screen.StartWindows().size(), 1u) << "the first copy did not come up";
    const std::string folder = InstanceFolder();
    ASSERT_TRUE(AskRunningCopyToRaise(folder));
    SignalCopy(pid, SIGSTOP);
    // Until each of its threads has come to the signal, the copy still answers.
    EXPECT_TRUE(WaitUntil([pid] { return ProcessGroupStopped(pid); })) << "the copy never stopped";

    // This test program starts as a second copy would. Should it wait for the stopped copy
    // past the bound, the copy goes on, answers, and the wait is seen to have outlasted it.
    // The start has given up once it asks for its box: making and unmaking the box's window
    // takes more, the first window of a process loading the toolkit's theme (2 s in the
    // sanitizer build here, and twice that on a loaded machine).
    std::promise<void> decided;
    std::future<void> decision = decided.get_future();
    boxAskedFor = &decided;
    std::atomic<bool> outlasted{false};
    std::thread watch([&] {
        if (decision.wait_for(kGiveUpBound) == std::future_status::ready) return;
        outlasted = true;
        SignalCopy(pid, SIGCONT);
    });
    boxes.clear();
    const ModalHook previous = SetModalHook(RecordBox);
    const bool runs = StartAsTheOnlyCopy();
    if (boxAskedFor) decided.set_value(); // decided without a box
    boxAskedFor = nullptr;
    watch.join();
    SetModalHook(previous);
    if (runs) StopSingleInstance();
    EXPECT_FALSE(outlasted) << "the stopped copy was waited for past the answer's time";
    EXPECT_FALSE(runs) << "a second copy ran beside the stopped one";
    EXPECT_EQ(boxes.size(), outlasted || runs ? 0u : 1u);
    if (!boxes.empty()) {
        EXPECT_EQ(boxes[0], wxString::FromUTF8("Pelmora PL już działa, ale nie odpowiada."));
    }

    // The real program, started again, shows its box and ends when it is closed, without a
    // window of its own. (Nothing here may end the test early: the stopped copy must go on.)
    Copy* second = outlasted ? nullptr : new Copy;
    const long secondPid = second ? screen.Start(runtime, second) : 0;
    if (second && secondPid <= 0) {
        ADD_FAILURE() << "the second copy did not start";
        delete second;
    } else if (second) {
        // Its box is titled as the start windows are, and one more such window shows.
        for (int t = 0; t < 1200 && screen.StartWindows().size() < 2 && !second->ended; ++t)
            Wait(100);
        const std::vector<XWindowId> shown = Boxes(screen);
        EXPECT_EQ(shown.size(), 1u) << "no box from the second start";
        EXPECT_EQ(screen.StartWindows().size(), 1 + shown.size()) << "a second start window";
        for (XWindowId box : shown)
            AskToClose(screen.display(), box);
        // Once its box is closed the start has nothing left to do but end.
        for (int t = 0; t < 600 && !second->ended; ++t)
            Wait(100);
        const bool ended = second->ended;
        const int status = second->status;
        if (!ended) SignalCopy(pid, SIGCONT); // an answer ends a second start, too
        EndCopy(second, secondPid);
        EXPECT_TRUE(ended) << "the second start did not end";
        // Refused beside a copy that does not answer, the start failed of itself, and says so:
        // the -1 that the window library's start ends with when the application's start-up
        // fails, not a success nor the end of a signal.
        EXPECT_EQ(status, -1) << "the status of the second start's end";
    }
    SignalCopy(pid, SIGCONT);

    // Going on, the first copy answers on its own channel and is the one copy there is.
    EXPECT_TRUE(AskRunningCopyToRaise(folder));
    EXPECT_FALSE(first->ended);
    EXPECT_EQ(screen.StartWindows().size(), 1u);
    EndCopy(first, pid);
}

namespace {

// A copy that took the lock, listens and then stopped: a child process that does only that,
// so that the lock and the socket are another process's, as they are for a second start.
struct StoppedHolder {
    pid_t pid = -1;
    ~StoppedHolder() { End(); }
    void End() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
};

} // namespace

// A stopped copy's queue of waiting connections fills up with the starts that asked it in vain;
// a start after that must still give up on it within the answer's time, not wait for room in
// the queue for ever.
TEST(SingleInstance, StoppedCopyWithAFullQueueIsGivenUpOn) {
    RuntimeFolder runtime;
    const std::string folder = InstanceFolder();
    ASSERT_FALSE(folder.empty());
    const std::string lockPath = folder + "/instance.lock";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", InstanceSocket(folder).c_str());

    StoppedHolder holder;
    holder.pid = fork();
    ASSERT_GE(holder.pid, 0);
    if (holder.pid == 0) {
        // Only calls that are safe after a fork: the lock, the socket, and the stop.
        const int lock = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (lock < 0 || flock(lock, LOCK_EX | LOCK_NB) != 0 || listener < 0 ||
            bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener, 4) != 0)
            _exit(1);
        // The kernel continues the stopped members of a process group that loses its last tie
        // to a parent outside it (the shell that started the run ending), after a hang-up: the
        // holder outlives both and keeps the lock until the test ends it.
        signal(SIGHUP, SIG_IGN);
        raise(SIGSTOP);
        for (;;)
            pause();
    }
    // Stopped is the state it reaches once it holds the lock and listens.
    int status = 0;
    ASSERT_EQ(waitpid(holder.pid, &status, WUNTRACED), holder.pid);
    ASSERT_TRUE(WIFSTOPPED(status)) << "the holder could not take the lock or listen";

    // The queue filled as the starts before left it: connections that nobody accepts.
    std::vector<int> waiting;
    for (int i = 0; i < 64; ++i) {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        ASSERT_GE(fd, 0);
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            EXPECT_EQ(errno, EAGAIN);
            close(fd);
            break;
        }
        waiting.push_back(fd);
    }
    ASSERT_FALSE(waiting.empty());
    ASSERT_LT(waiting.size(), 64u) << "the stopped holder's queue never filled";

    // The start, on a thread of its own: should it wait for room in the queue, the holder is
    // ended after the bound, which frees the start, and the test fails instead of hanging.
    std::promise<InstanceStart> decided;
    std::future<InstanceStart> decision = decided.get_future();
    std::thread starting(
        [&decided, &folder] { decided.set_value(StartSingleInstance(folder, CountRaise)); });
    const bool gaveUp = decision.wait_for(kGiveUpBound) == std::future_status::ready;
    if (!gaveUp) holder.End();
    starting.join();
    const InstanceStart start = decision.get();
    for (int fd : waiting)
        close(fd);
    EXPECT_TRUE(gaveUp) << "the start waited for the stopped copy past the answer's time";
    if (gaveUp) {
        EXPECT_EQ(start, InstanceStart::kNotAnswering);
    }
    if (start == InstanceStart::kRun) StopSingleInstance();
}
