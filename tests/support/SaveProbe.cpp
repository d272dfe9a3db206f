// Saves a settings record with the program's own save, as whatever user runs it, and prints the
// system's reason when the save fails. The tests run it as an ordinary user: the administrator
// may write any file, so a refusal the system makes to players is never seen by a test run as
// root. Usage: save_probe FILE; exit status 0 saved, 1 refused (the reason on standard output),
// 2 wrong use.
#include "platform/Files.h"

#include <cstdio>
#include <string>

#include <wx/init.h>
#include <wx/string.h>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    wxInitializer library;
    if (!library.IsOk()) return 2;
    const std::string record(713, 'n');
    int error = 0;
    if (ReplaceFile(wxString::FromUTF8(argv[1]), record.data(), record.size(), &error)) return 0;
    std::fputs(SystemErrorText(error).utf8_str().data(), stdout);
    return 1;
}
