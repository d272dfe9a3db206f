// Only one copy of the program runs for a user. The running copy listens on a UNIX socket in a
// folder that only this user can enter; a second copy asks it to come to the front and ends.
// The channel carries one short request of fixed bytes; a peer's bytes are read up to a small
// limit and for a short time only, off the user-interface thread, and anything else is dropped.
#pragma once

#include <cstddef>
#include <string>

// The private folder of the lock and the socket: $XDG_RUNTIME_DIR/pelmora, or
// /tmp/pelmora-<uid> without a runtime folder. It is created with mode 0700 and used only when
// it is a real folder (not a link) owned by this user with no access for anybody else.
// Empty when no such folder can be had.
std::string InstanceFolder();

// What a start finds.
enum class InstanceStart {
    kRun,          // no other copy: this one runs, holding the lock and listening
    kRaised,       // the running copy answered and comes to the front: this copy ends
    kNotAnswering, // a copy holds the lock but does not answer: it runs and hangs, and this
                   // copy ends too, never running beside it
};

// Decides at start whether this copy runs. With kRun it holds the lock and listens for raise
// requests, which onRaise then carries out on the user-interface thread. The lock is held by
// the system for a live process only, so a holder that does not answer within the answer's
// time is this program, running but stopped or hung. Called before the slow start-up, so that
// a copy started meanwhile is answered.
InstanceStart StartSingleInstance(const std::string& folder, void (*onRaise)());

// Takes the lock of the folder. False when another copy holds it.
bool ClaimSingleInstance(const std::string& folder);
// How long a second copy waits for the running one to answer. A copy that holds the lock and
// has not answered by then is taken for one that no longer answers at all.
constexpr int kAnswerMilliseconds = 5000;

// Asks the copy that holds the lock to bring its window to the front. True when it answered
// within the given time.
bool AskRunningCopyToRaise(const std::string& folder, int milliseconds = kAnswerMilliseconds);
// Listens for raise requests; onRaise runs on the user-interface thread for each of them.
bool StartInstanceChannel(const std::string& folder, void (*onRaise)());
// Stops listening and gives the lock up.
void StopSingleInstance();

// The one request of the channel, sent whole, after which the sender closes its side.
extern const char kRaiseRequest[];
// What the channel does with the bytes a peer sent before closing its side: exactly the raise
// request is carried out (onRaise is called and the result is true); anything else is refused.
bool HandleInstanceRequest(const std::string& received, void (*onRaise)());

// The socket of a folder.
std::string InstanceSocket(const std::string& folder);
