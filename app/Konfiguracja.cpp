#include "app/Konfiguracja.h"

#include <cstddef>
#include <cstring>
#include <initializer_list>

namespace {

// Offsets come from the struct itself: paths at 0, names at 300, kinds at 700, colours at 706 and
// 709, the confirmation byte at 712.
constexpr size_t kOffsetPaths = offsetof(Konfiguracja, plikTla);
constexpr size_t kOffsetNames = offsetof(Konfiguracja, imie);
constexpr size_t kOffsetKinds = offsetof(Konfiguracja, typGracza);
constexpr size_t kOffsetTextColour = offsetof(Konfiguracja, kolorTekstu);
constexpr size_t kOffsetActiveColour = offsetof(Konfiguracja, kolorAktywnego);
constexpr size_t kOffsetConfirm = offsetof(Konfiguracja, potwierdzanie);

// True when the first size bytes cover the range; with size 712, the byte at 712 is not held.
bool Holds(size_t size, size_t offset, size_t length) {
    return size >= offset + length;
}

// Length of the text of a field: up to the first 0 byte, or the whole field when it has none.
size_t FieldLength(const unsigned char* field) {
    const void* zero = std::memchr(field, 0, kFieldSize);
    return zero ? static_cast<size_t>(static_cast<const unsigned char*>(zero) - field) : kFieldSize;
}

} // namespace

void ParseConfig(const unsigned char* data, size_t size, ConfigRecord* out) {
    *out = ConfigRecord();
    // Null data reads as an empty file, so every item comes out absent or Missing.
    if (!data) size = 0;
    if (size > kConfigSize) size = kConfigSize;
    out->size = size;

    for (int i = 0; i < kConfigPaths; ++i) {
        const size_t offset = kOffsetPaths + i * kFieldSize;
        if (!Holds(size, offset, kFieldSize)) {
            out->pathState[i] = PathField::Missing;
            continue;
        }
        const size_t length = FieldLength(data + offset);
        // A full 100 bytes without a 0 byte means the stored path was cut off.
        if (length == kFieldSize) {
            out->pathState[i] = PathField::TooLong;
        } else if (length == 0) {
            out->pathState[i] = PathField::Empty;
        } else {
            out->pathState[i] = PathField::Ok;
            std::memcpy(out->path[i], data + offset, length);
            // 88 characters plus the 11 of a picture name make 99, the most a field holds.
            if (i == kPathBoardLook && length > kMaxBoardLook) out->boardLookTooLong = true;
        }
    }

    for (int s = 0; s < kSeats; ++s) {
        const size_t offset = kOffsetNames + s * kFieldSize;
        if (!Holds(size, offset, kFieldSize)) continue;
        size_t length = FieldLength(data + offset);
        // A name without a 0 byte is 100 long; cutting it to 99 keeps the copy 0-terminated.
        if (length > kMaxFieldText) length = kMaxFieldText;
        out->hasName[s] = true;
        std::memcpy(out->name[s], data + offset, length);
    }

    for (int s = 0; s < kSeats; ++s) {
        if (!Holds(size, kOffsetKinds + s, 1)) continue;
        // The byte is read signed, so 0xFF gives -1 and, like 7, becomes an empty seat.
        const int32_t kind = static_cast<signed char>(data[kOffsetKinds + s]);
        out->hasKind[s] = true;
        out->kind[s] = (kind >= 0 && kind < kSeatKinds) ? kind : kEmptySeat;
    }
    // The two stored counts (people, then players) are not taken: they are recounted from the
    // kinds, so that they always name the seats that hold somebody.

    const size_t colourOffsets[2] = {kOffsetTextColour, kOffsetActiveColour};
    for (int c = 0; c < 2; ++c) {
        if (!Holds(size, colourOffsets[c], 3)) continue;
        out->hasColour[c] = true;
        std::memcpy(out->colour[c], data + colourOffsets[c], 3);
    }

    if (Holds(size, kOffsetConfirm, 1)) {
        out->hasConfirm = true;
        // Any byte other than exactly 1, for example 2, reads as 0.
        out->confirm = data[kOffsetConfirm] == 1 ? 1 : 0;
    }
}

bool PathUsable(const ConfigRecord& record, ConfigPath which) {
    if (record.pathState[which] != PathField::Ok) return false;
    return which != kPathBoardLook || !record.boardLookTooLong;
}

StyleProblem CheckStyle(const ConfigRecord& record) {
    // Below 712 bytes the second colour is not held whole.
    if (record.size < kStyleSize) return StyleProblem::Damaged;
    // The background is checked before the board-look folder, and the first failure found is
    // returned.
    for (ConfigPath p : {kPathBackground, kPathBoardLook}) {
        if (record.pathState[p] == PathField::TooLong) return StyleProblem::PathTooLong;
        if (record.pathState[p] != PathField::Ok) return StyleProblem::Damaged;
    }
    if (record.boardLookTooLong) return StyleProblem::BoardLookTooLong;
    return StyleProblem::None;
}

bool PutField(char* field, const char* text) {
    std::memset(field, 0, kFieldSize);
    if (!text) return true;
    const size_t length = std::strlen(text);
    // A text that is too long leaves the field all zero.
    if (length > kMaxFieldText) return false;
    std::memcpy(field, text, length);
    return true;
}

void PutNameField(char* field, const char* text) {
    std::memset(field, 0, kFieldSize);
    if (!text) return;
    std::strncpy(field, text, kMaxFieldText);
}

void CountSeats(const int32_t kind[kSeats], int32_t* players, int32_t* people) {
    *players = 0;
    *people = 0;
    for (int s = 0; s < kSeats; ++s) {
        // For example, kinds {0,3,5,0} give 3 players and 2 people.
        if (kind[s] != kEmptySeat) ++*players;
        if (kind[s] == 0) ++*people;
    }
}
