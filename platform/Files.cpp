#include "platform/Files.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/ffile.h>
#include <wx/intl.h>
#include <wx/string.h>
#include <wx/utils.h>
#include <wx/log.h>

namespace {
// In the window library's own words, as its file class reports a file it cannot open, with
// the system's reason.
void ReportCannotOpen(const wxString& path, int error) {
    const wxString text = wxString::Format(wxGetTranslation(L"can't open file '%s'"), path) +
                          wxString::Format(wxGetTranslation(L" (error %ld: %s)"),
                                           static_cast<long>(error), SystemErrorText(error));
    wxLogError(L"%s", text);
}
} // namespace

OpenResult OpenRegularFile(const wxString& path, wxFFile* file) {
    // Without O_NONBLOCK the open itself waits for a FIFO's writer.
    const int fd = open(path.fn_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        ReportCannotOpen(path, errno);
        return OpenResult::kCannotOpen;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return OpenResult::kNotAFile;
    }
    // Reads of a regular file never wait; the flag only matters for what was refused above.
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    FILE* fp = fdopen(fd, "rb");
    if (!fp) {
        ReportCannotOpen(path, errno);
        close(fd);
        return OpenResult::kCannotOpen;
    }
    file->Attach(fp, path);
    return OpenResult::kOpened;
}

bool OpenFileForReading(const wxString& path, wxFFile* file) {
    switch (OpenRegularFile(path, file)) {
    case OpenResult::kOpened:
        return true;
    case OpenResult::kNotAFile:
        ReportCannotOpen(path, EINVAL);
        return false;
    case OpenResult::kCannotOpen:
        break;
    }
    return false;
}

namespace {
BeforeReplaceHook beforeReplace = nullptr;

bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}
} // namespace

BeforeReplaceHook SetBeforeReplaceHook(BeforeReplaceHook hook) {
    const BeforeReplaceHook old = beforeReplace;
    beforeReplace = hook;
    return old;
}

namespace {

// The file a write to path reaches: path itself, or the end of its chain of symbolic links
// (which need not exist yet). False, with errno set, when the chain cannot be followed.
bool WriteTarget(const std::string& path, std::string* target) {
    // The system's own bound on a chain of links.
    constexpr int kMaxLinks = 40;
    std::string at = path;
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat st;
        if (lstat(at.c_str(), &st) != 0) {
            if (errno != ENOENT) return false;
            *target = at;
            return true;
        }
        if (!S_ISLNK(st.st_mode)) {
            *target = at;
            return true;
        }
        std::vector<char> buffer(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
        const ssize_t n = readlink(at.c_str(), buffer.data(), buffer.size());
        if (n < 0) return false;
        if (static_cast<size_t>(n) >= buffer.size()) {
            errno = ENAMETOOLONG;
            return false;
        }
        const std::string link(buffer.data(), static_cast<size_t>(n));
        const size_t slash = at.rfind('/');
        at = link[0] == '/' || slash == std::string::npos ? link : at.substr(0, slash + 1) + link;
    }
    errno = ELOOP;
    return false;
}

// Writes a target that is no regular file (a device, a FIFO) in place: there is nothing to
// keep whole, and replacing it by a file would put a file where the player put a device.
bool WriteInPlace(const std::string& target, const void* data, size_t size) {
    // Without O_NONBLOCK the open waits for a FIFO's reader.
    const int fd = open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, data, size);
    const int saved = errno;
    close(fd);
    errno = saved;
    return written;
}

bool Replace(const std::string& path, const void* data, size_t size) {
    std::string target;
    if (!WriteTarget(path, &target)) return false;
    struct stat old;
    const bool exists = stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) return WriteInPlace(target, data, size);
    // A file the player may not write is not written, as the system refuses an editor's write;
    // a file that may be written keeps its permissions in its new contents.
    if (exists && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return false;

    const std::string temporary = target + ".tmp";
    // A temporary file left by an interrupted write is of no use any more.
    unlink(temporary.c_str());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    // On disk before it replaces the old file, or a crash could leave an empty file in its place.
    bool written = (!exists || fchmod(fd, old.st_mode & 07777) == 0) && WriteAll(fd, data, size) &&
                   fsync(fd) == 0;
    int saved = errno;
    if (close(fd) != 0 && written) {
        written = false;
        saved = errno;
    }
    if (written && beforeReplace && !beforeReplace(wxString(temporary.c_str(), *wxConvFileName))) {
        written = false;
        saved = EINTR;
    }
    if (written && rename(temporary.c_str(), target.c_str()) == 0) return true;
    if (written) saved = errno;
    unlink(temporary.c_str());
    errno = saved;
    return false;
}

} // namespace

bool ReplaceFile(const wxString& path, const void* data, size_t size, int* error) {
    const wxCharBuffer name = path.fn_str();
    errno = 0;
    if (Replace(std::string(name.data()), data, size)) return true;
    if (error) *error = errno;
    return false;
}

wxString SystemErrorText(int error) {
    // The texts of the system's own Polish catalogue: the program cannot ask for them when the
    // system's language is another.
    static const struct {
        int error;
        const char* text;
    } kTexts[] = {
        {EACCES, "Brak dostępu"},
        {EPERM, "Operacja niedozwolona"},
        {ENOSPC, "Brak miejsca na urządzeniu"},
        {EDQUOT, "Przekroczony limit dyskowy"},
        {EROFS, "System plików wyłącznie do odczytu"},
        {EIO, "Błąd wejścia/wyjścia"},
        {ENOENT, "Nie ma takiego pliku ani katalogu"},
        {ENOTDIR, "Nie jest katalogiem"},
        {EISDIR, "Jest katalogiem"},
        {ELOOP, "Za duże zagnieżdżenie dowiązań symbolicznych"},
        {ENAMETOOLONG, "Za długa nazwa pliku"},
        {EEXIST, "Plik istnieje"},
        {EMFILE, "Za dużo otwartych plików"},
        {ENFILE, "Za dużo otwartych plików w systemie"},
        {EBUSY, "Urządzenie lub zasoby zajęte"},
        {EFBIG, "Plik zbyt duży"},
        {ENXIO, "Nie ma takiego urządzenia ani adresu"},
        {ENODEV, "Nie ma takiego urządzenia"},
        {ETXTBSY, "Plik wykonywalny zajęty"},
        {EINVAL, "Zły argument"},
        {EINTR, "Przerwane wywołanie systemowe"},
        {EAGAIN, "Zasoby chwilowo niedostępne"},
        {ENOMEM, "Nie można przydzielić pamięci"},
        {ESTALE, "Nieaktualny uchwyt pliku"},
        {EXDEV, "Błędne dowiązanie między urządzeniami"},
        {EPIPE, "Przerwany potok"},
    };
    for (const auto& t : kTexts)
        if (t.error == error) return wxString::FromUTF8(t.text);
    return wxString::Format(wxString::FromUTF8("Błąd systemu nr %d"), error);
}
