// Feeds any bytes to the settings and style readers and checks what they give: every text
// ended within its field, every kind a seat kind, and a record written back from what was
// read reads the same again.
#include "app/Konfiguracja.h"

#include <cstdint>
#include <cstring>

namespace {

// Stops with a trap on a broken rule, which libFuzzer reports as a crash and saves with the input
// that caused it.
void Check(bool condition) {
    if (!condition) __builtin_trap();
}

// A field counts as ended only if a zero byte lies within its first kFieldSize bytes, so strlen
// and strcmp on it stay inside the field.
bool Ended(const char* field) {
    return std::memchr(field, 0, kFieldSize) != nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ConfigRecord record;
    ParseConfig(data, size, &record);
    Check(record.size <= kConfigSize);

    Konfiguracja written;
    // Zeroing gives every field not copied from the record a known value, so the second parse
    // reads the same bytes on every run.
    std::memset(&written, 0, sizeof written);
    // Indexed by ConfigPath, so the order of the three fields must follow that index.
    char* paths[kConfigPaths] = {written.plikTla, written.plikSlownika, written.katalogPlanszy};
    for (int p = 0; p < kConfigPaths; ++p) {
        Check(Ended(record.path[p]));
        const size_t length = std::strlen(record.path[p]);
        // A path's state is Ok exactly when its text is non-empty: an empty path is never Ok, and
        // a non-empty one is never in any other state.
        Check((record.pathState[p] == PathField::Ok) == (length > 0));
        // Only usable paths are written back, and PutField must accept each of them, so a usable
        // path always fits its field.
        if (PathUsable(record, static_cast<ConfigPath>(p)))
            Check(PutField(paths[p], record.path[p]));
    }
    // boardLookTooLong may be set only when the board-look text kept is longer than kMaxBoardLook.
    Check(!record.boardLookTooLong || std::strlen(record.path[kPathBoardLook]) > kMaxBoardLook);
    for (int s = 0; s < kSeats; ++s) {
        Check(Ended(record.name[s]) && std::strlen(record.name[s]) <= kMaxFieldText);
        Check(record.kind[s] >= 0 && record.kind[s] < kSeatKinds);
        PutNameField(written.imie[s], record.name[s]);
        written.typGracza[s] = static_cast<signed char>(record.kind[s]);
    }
    Check(record.confirm <= 1);
    std::memcpy(written.kolorTekstu, record.colour[0], 3);
    std::memcpy(written.kolorAktywnego, record.colour[1], 3);
    written.potwierdzanie = record.confirm;

    // No style problem implies a record long enough for the style part, with the background and
    // board-look paths both usable; the reverse is not checked.
    const StyleProblem problem = CheckStyle(record);
    if (problem == StyleProblem::None) {
        Check(record.size >= kStyleSize && PathUsable(record, kPathBackground) &&
              PathUsable(record, kPathBoardLook));
    }

    ConfigRecord again;
    // The struct is parsed as raw bytes; it is a whole record, so the second parse must report the
    // full kConfigSize.
    ParseConfig(reinterpret_cast<const unsigned char*>(&written), sizeof written, &again);
    Check(again.size == kConfigSize);
    for (int p = 0; p < kConfigPaths; ++p) {
        // Paths that were not usable were left zeroed in written, so only the usable ones must
        // read back the same.
        if (PathUsable(record, static_cast<ConfigPath>(p)))
            Check(std::strcmp(again.path[p], record.path[p]) == 0);
    }
    for (int s = 0; s < kSeats; ++s) {
        Check(std::strcmp(again.name[s], record.name[s]) == 0);
        Check(again.kind[s] == record.kind[s]);
    }
    Check(std::memcmp(again.colour, record.colour, sizeof record.colour) == 0);
    Check(again.confirm == record.confirm);
    return 0;
}
