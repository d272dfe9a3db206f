#include "app/SingleInstance.h"

#include <cerrno>
#include <cstdlib>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

#include <wx/ipc.h>
#include <wx/snglinst.h>

namespace {

const wchar_t kTopic[] = L"pelmora";
const wchar_t kRaise[] = L"raise";

std::unique_ptr<wxSingleInstanceChecker> checker;

class RaiseConnection : public wxConnection {
  public:
    explicit RaiseConnection(void (*onRaise)()) : onRaise_(onRaise) {}
    bool OnExec(const wxString& topic, const wxString& data) override {
        return HandleInstanceRequest(topic, data, onRaise_);
    }

  private:
    void (*onRaise_)();
};

class RaiseServer : public wxServer {
  public:
    explicit RaiseServer(void (*onRaise)()) : onRaise_(onRaise) {}
    wxConnectionBase* OnAcceptConnection(const wxString& topic) override {
        if (topic != kTopic) return nullptr;
        return new RaiseConnection(onRaise_);
    }

  private:
    void (*onRaise_)();
};

std::unique_ptr<RaiseServer> server;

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
    checker = std::make_unique<wxSingleInstanceChecker>();
    if (!checker->Create(L"instance.lock", wxString::FromUTF8(folder.c_str()))) {
        // Without a lock there is nothing to check against: this copy runs.
        checker.reset();
        return true;
    }
    if (!checker->IsAnotherRunning()) return true;
    checker.reset();
    return false;
}

bool AskRunningCopyToRaise(const std::string& folder) {
    wxClient client;
    std::unique_ptr<wxConnectionBase> connection(client.MakeConnection(
        L"localhost", wxString::FromUTF8(InstanceSocket(folder).c_str()), kTopic));
    if (!connection) return false;
    const bool done = connection->Execute(kRaise);
    connection->Disconnect();
    return done;
}

bool StartInstanceChannel(const std::string& folder, void (*onRaise)()) {
    server = std::make_unique<RaiseServer>(onRaise);
    if (server->Create(wxString::FromUTF8(InstanceSocket(folder).c_str()))) return true;
    server.reset();
    return false;
}

void StopSingleInstance() {
    server.reset();
    checker.reset();
}

bool HandleInstanceRequest(const wxString& topic, const wxString& request, void (*onRaise)()) {
    if (topic != kTopic || request != kRaise) return false;
    if (onRaise) onRaise();
    return true;
}
