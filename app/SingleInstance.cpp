#include "app/SingleInstance.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <wx/app.h>

const char kRaiseRequest[] = "pelmora raise\n";

namespace {

constexpr size_t kRequestLength = sizeof kRaiseRequest - 1;
const char kAnswer[] = "ok\n";
constexpr size_t kAnswerLength = sizeof kAnswer - 1;
// How long a peer may take to send its request once connected; the channel serves one peer at
// a time, so a silent peer holds up the next one no longer than this.
constexpr int kPeerMilliseconds = 1000;
// How often a copy that finds the lock held asks again: the holder listens a moment after it
// took the lock.
constexpr int kRetryMilliseconds = 50;

// The lock: a file of the private folder locked with flock for as long as this copy runs. The
// system lets go of it when the process ends in any way, so no lock outlives its copy, and what
// the file holds (a process number left by an older lock) means nothing.
int lockFd = -1;

bool SocketAddress(const std::string& path, sockaddr_un* address) {
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    if (path.size() >= sizeof address->sun_path) return false;
    std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Milliseconds left before deadline, 0 once it has passed.
int Left(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Reads what a peer sends until it closes its side, but never more than limit bytes and never
// longer than the deadline. False when the peer sent more, or did not finish in time.
bool ReadBounded(int fd, size_t limit, int milliseconds, std::string* received) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    char buffer[32];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, Left(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        const ssize_t n = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (received->size() + static_cast<size_t>(n) > limit) return false;
        received->append(buffer, static_cast<size_t>(n));
    }
}

void SendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = send(fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n <= 0) return;
        data += n;
        size -= static_cast<size_t>(n);
    }
}

// The listening side: a thread of its own accepts one peer at a time, so that no peer's bytes
// are ever waited for on the user-interface thread.
class Channel {
  public:
    Channel(int listener, std::string path, void (*onRaise)())
        : listener_(listener), path_(std::move(path)), onRaise_(onRaise) {}
    ~Channel() {
        stop_ = true;
        const char wake = 0;
        if (write(wake_[1], &wake, 1) < 0) {
            // the thread also ends at its next wake-up; nothing else can be done here
        }
        if (thread_.joinable()) thread_.join();
        close(listener_);
        close(wake_[0]);
        close(wake_[1]);
        // Only the socket this copy bound goes: whatever else lies there now is not ours.
        struct stat st;
        if (lstat(path_.c_str(), &st) == 0 && st.st_dev == bound_.st_dev &&
            st.st_ino == bound_.st_ino)
            unlink(path_.c_str());
    }
    bool Start() {
        if (lstat(path_.c_str(), &bound_) != 0) return false;
        if (pipe2(wake_, O_CLOEXEC) != 0) {
            wake_[0] = wake_[1] = -1;
            return false;
        }
        thread_ = std::thread([this] { Serve(); });
        return true;
    }

  private:
    void Serve() {
        while (!stop_) {
            pollfd p[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
            if (poll(p, 2, -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (stop_ || (p[1].revents & POLLIN)) return;
            const int peer = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (peer < 0) continue;
            std::string received;
            const bool whole = ReadBounded(peer, kRequestLength, kPeerMilliseconds, &received);
            if (whole && received == kRaiseRequest) {
                SendAll(peer, kAnswer, kAnswerLength);
                void (*onRaise)() = onRaise_;
                if (wxTheApp)
                    wxTheApp->CallAfter(
                        [onRaise] { HandleInstanceRequest(kRaiseRequest, onRaise); });
            }
            close(peer);
        }
    }

    int listener_;
    int wake_[2] = {-1, -1};
    std::string path_;
    struct stat bound_ {};
    void (*onRaise_)();
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

std::unique_ptr<Channel> channel;

} // namespace

std::string InstanceFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string folder = (runtime && runtime[0] == '/')
                                   ? std::string(runtime) + "/pelmora"
                                   : "/tmp/pelmora-" + std::to_string(getuid());
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::string();
    struct stat st;
    if (lstat(folder.c_str(), &st) != 0) return std::string();
    if (!S_ISDIR(st.st_mode) || st.st_uid != getuid()) return std::string();
    if ((st.st_mode & 077) != 0 && chmod(folder.c_str(), 0700) != 0) return std::string();
    return folder;
}

std::string InstanceSocket(const std::string& folder) {
    return folder + "/raise.sock";
}

bool ClaimSingleInstance(const std::string& folder) {
    if (lockFd >= 0) return true;
    const std::string path = folder + "/instance.lock";
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // Without a lock there is nothing to check against: this copy runs.
    if (fd < 0) return true;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        close(fd);
        return !held;
    }
    lockFd = fd;
    return true;
}

bool AskRunningCopyToRaise(const std::string& folder, int milliseconds) {
    sockaddr_un address;
    if (!SocketAddress(InstanceSocket(folder), &address)) return false;
    // Not blocking: a holder that no longer accepts lets its queue of waiting connections fill
    // up, and a blocking connect would then wait for it for ever.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    bool answered = false;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        SendAll(fd, kRaiseRequest, kRequestLength);
        shutdown(fd, SHUT_WR);
        std::string answer;
        answered = ReadBounded(fd, kAnswerLength, milliseconds, &answer) && answer == kAnswer;
    }
    close(fd);
    return answered;
}

bool StartInstanceChannel(const std::string& folder, void (*onRaise)()) {
    channel.reset();
    const std::string path = InstanceSocket(folder);
    sockaddr_un address;
    if (!SocketAddress(path, &address)) return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // Only the lock's holder listens: a socket left there belongs to a copy that has ended.
    unlink(path.c_str());
    // The folder admits nobody else already; the socket itself is kept to this user too.
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        chmod(path.c_str(), 0600) != 0 || listen(fd, 4) != 0) {
        close(fd);
        return false;
    }
    channel = std::make_unique<Channel>(fd, path, onRaise);
    if (channel->Start()) return true;
    channel.reset();
    return false;
}

void StopSingleInstance() {
    channel.reset();
    if (lockFd >= 0) close(lockFd);
    lockFd = -1;
}

InstanceStart StartSingleInstance(const std::string& folder, void (*onRaise)()) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerMilliseconds);
    for (;;) {
        if (AskRunningCopyToRaise(folder, std::max(Left(deadline), kRetryMilliseconds)))
            return InstanceStart::kRaised;
        if (ClaimSingleInstance(folder)) break;
        // The holder of the lock has not begun to listen yet, or it does not answer at all:
        // stopped, hung, or unable to listen. Either way it runs, and a copy beside it would
        // share its settings file.
        if (Left(deadline) == 0) return InstanceStart::kNotAnswering;
        std::this_thread::sleep_for(std::chrono::milliseconds(kRetryMilliseconds));
    }
    StartInstanceChannel(folder, onRaise);
    return InstanceStart::kRun;
}

bool HandleInstanceRequest(const std::string& received, void (*onRaise)()) {
    if (received != kRaiseRequest) return false;
    if (onRaise) onRaise();
    return true;
}
