// Lays out the settings file a new installation starts from, as an installed program ships
// one: without it the first start would greet the player with an error about a missing file.
// A settings file already in place is the player's own and is never touched, so a rebuild
// keeps whatever was saved.
//
//   defaultsettings <settings file>
#include "app/DefaultSettings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <settings file>\n", argv[0]);
        return 2;
    }
    const std::string target = argv[1];
    struct stat st;
    if (lstat(target.c_str(), &st) == 0) return 0;

    Konfiguracja record;
    DefaultSettings(&record);
    // Written whole beside the target and then linked into place: an interrupted build leaves
    // no short file, and a file that appeared meanwhile is not replaced.
    const std::string part = target + ".part";
    std::FILE* file = std::fopen(part.c_str(), "wb");
    bool written = file && std::fwrite(&record, sizeof record, 1, file) == 1 &&
                   std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    if (file) written = std::fclose(file) == 0 && written;
    if (!written) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", argv[0], part.c_str(),
                     std::strerror(errno));
        unlink(part.c_str());
        return 1;
    }
    const bool linked = link(part.c_str(), target.c_str()) == 0 || errno == EEXIST;
    const int error = errno;
    unlink(part.c_str());
    if (!linked) {
        std::fprintf(stderr, "%s: cannot lay out %s: %s\n", argv[0], target.c_str(),
                     std::strerror(error));
        return 1;
    }
    return 0;
}
