/*
 * Translates between device paths that start with kInstallPrefix and host paths under a data
 * folder. The folder is found on first use from the executable's location, then cached in Root();
 * SetDataRoot can replace it. Every mapping function reads it through DataRoot, so it decides
 * where all built-in files resolve.
 */
#include "platform/Paths.h"

#include "platform/Text.h"

#include <cstring>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/string.h>

const char kInstallPrefix[] = "Program Files\\Tobrel's Pelmora Rideva PL\\";

namespace {

// Empty until DataRoot or SetDataRoot fills it; calling SetDataRoot with an empty folder makes the
// next DataRoot search again.
std::string& Root() {
    static std::string root;
    return root;
}

bool IsDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Executable() {
    char exe[PATH_MAX];
    // readlink does not end the name with 0, so one byte is kept free and the terminator is
    // written after the name; an empty result means the location cannot be told.
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return std::string();
    exe[n] = 0;
    return exe;
}

std::string FindRootFromExecutable() {
    std::string dir = Executable();
    if (dir.empty()) return "pelmora-data";
    // Look beside the executable and up to three folders above it, so that the program and
    // the test programs of the build tree find the same data folder.
    for (int up = 0; up < 4; ++up) {
        // The first pass strips the file name. For /a/b/build/pelmora the candidates are
        // /a/b/build/pelmora-data, /a/b/pelmora-data, /a/pelmora-data and /pelmora-data.
        size_t slash = dir.rfind('/');
        if (slash == std::string::npos) break;
        dir.erase(slash);
        std::string candidate = (dir.empty() ? std::string() : dir) + "/pelmora-data";
        if (IsDirectory(candidate)) return candidate;
    }
    return "pelmora-data";
}

} // namespace

std::string DataRoot() {
    if (Root().empty()) Root() = FindRootFromExecutable();
    return Root();
}

void SetDataRoot(const std::string& folder) {
    Root() = folder;
}

bool DataRootFound() {
    return IsDirectory(DataRoot());
}

std::string ProgramFolder() {
    std::string exe = Executable();
    const size_t slash = exe.rfind('/');
    if (slash == std::string::npos) return std::string();
    // An executable at /pelmora gives "/" rather than an empty folder.
    exe.erase(slash == 0 ? 1 : slash);
    return exe;
}

std::string MapPath(const char* devicePath) {
    if (!devicePath) return std::string();
    const size_t prefixLength = sizeof kInstallPrefix - 1;
    // The prefix must match byte for byte, backslashes included. Only the part after it has its
    // backslashes turned into slashes; a path without the prefix keeps its own.
    if (std::strncmp(devicePath, kInstallPrefix, prefixLength) != 0) return devicePath;
    std::string rest(devicePath + prefixLength);
    for (char& c : rest)
        if (c == '\\') c = '/';
    // kLayoutFile becomes DataRoot() + "/dane/normalna.pln".
    return DataRoot() + "/" + rest;
}

std::string UnmapPath(const std::string& hostPath) {
    const std::string root = DataRoot() + "/";
    // Slashes are not turned back into backslashes, so DataRoot() + "/dane/normalna.pln" gives
    // back exactly kLayoutFile. The root itself, without a trailing slash, is left unchanged.
    if (hostPath.compare(0, root.size(), root) != 0) return hostPath;
    return std::string(kInstallPrefix) + hostPath.substr(root.size());
}

wxString DevicePathToWx(const char* devicePath) {
    // The mapped path keeps the Windows-1250 bytes of the device form after the prefix; the
    // data folder itself is a host path in the file system's own encoding.
    const size_t prefixLength = sizeof kInstallPrefix - 1;
    if (devicePath && std::strncmp(devicePath, kInstallPrefix, prefixLength) == 0) {
        std::string rest(devicePath + prefixLength);
        for (char& c : rest)
            if (c == '\\') c = '/';
        // Builds the same path as MapPath, but as wide text for the window library.
        return wxString::FromUTF8(DataRoot().c_str()) + L"/" + FromCp1250(rest.c_str());
    }
    return FromCp1250(devicePath);
}

bool HostPathToDevice(const wxString& hostPath, std::string* devicePath) {
    const wxString root = wxString::FromUTF8(DataRoot().c_str()) + L"/";
    wxString rest;
    bool ok = true;
    // ok is whatever ToCp1250 reports for the part it converts.
    if (hostPath.StartsWith(root, &rest))
        *devicePath = std::string(kInstallPrefix) + ToCp1250(rest, &ok);
    else
        *devicePath = ToCp1250(hostPath, &ok);
    return ok;
}
