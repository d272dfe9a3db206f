#include "platform/Files.h"

#include "platform/Language.h"

#include <cerrno>
#include <cstdio>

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

bool ReplaceFile(const wxString& path, const void* data, size_t size) {
    const wxString temporary = path + L".tmp";
    const wxCharBuffer temporaryName = temporary.fn_str();
    // A temporary file left by an interrupted write is of no use any more.
    unlink(temporaryName);
    const int fd = open(temporaryName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    // On disk before it replaces the old file, or a crash could leave an empty file in its place.
    bool written = WriteAll(fd, data, size) && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    if (written && beforeReplace && !beforeReplace(temporary)) written = false;
    if (!written || rename(temporaryName, path.fn_str()) != 0) {
        unlink(temporaryName);
        return false;
    }
    return true;
}
