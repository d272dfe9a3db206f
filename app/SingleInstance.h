// Only one copy of the program runs for a user. The running copy listens on a UNIX socket in a
// folder that only this user can enter; a second copy asks it to come to the front and ends.
// The channel carries one request, "raise"; anything else that arrives is ignored.
#pragma once

#include <string>

class wxString;

// The private folder of the lock and the socket: $XDG_RUNTIME_DIR/pelmora, or
// /tmp/pelmora-<uid> without a runtime folder. It is created with mode 0700 and used only when
// it is a real folder (not a link) owned by this user with no access for anybody else.
// Empty when no such folder can be had.
std::string InstanceFolder();

// Takes the lock of the folder. False when another copy holds it.
bool ClaimSingleInstance(const std::string& folder);
// Asks the copy that holds the lock to bring its window to the front. True when it answered.
bool AskRunningCopyToRaise(const std::string& folder);
// Listens for raise requests; onRaise runs on the user-interface thread for each of them.
bool StartInstanceChannel(const std::string& folder, void (*onRaise)());
// Stops listening and gives the lock up.
void StopSingleInstance();

// What the channel does with a request: only "raise" on the program's topic is carried out
// (onRaise is called and the result is true); anything else is refused.
bool HandleInstanceRequest(const wxString& topic, const wxString& request, void (*onRaise)());

// The socket of a folder.
std::string InstanceSocket(const std::string& folder);
