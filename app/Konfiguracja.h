// The settings record and the style files: 713 bytes of fixed layout, read and written here
// without any window, so that the readers can be checked against any bytes a file may hold.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kFieldSize = 100;   // every text field: at most 99 bytes and a 0 byte
constexpr size_t kMaxFieldText = 99; // the longest text a field can hold
constexpr int kSeats = 4;
constexpr int kSeatKinds = 6; // 0 person, 1..4 computer strength, 5 empty seat
constexpr int32_t kEmptySeat = 5;
// The board-square picture names add up to 11 characters to the board-look folder.
constexpr size_t kMaxBoardLook = 88;

enum ConfigPath { kPathBackground = 0, kPathDictionary = 1, kPathBoardLook = 2, kConfigPaths = 3 };

// The file image, byte for byte.
struct Konfiguracja {
    char plikTla[kFieldSize];
    char plikSlownika[kFieldSize];
    char katalogPlanszy[kFieldSize];
    char imie[kSeats][kFieldSize];
    signed char typGracza[kSeats];
    signed char liczbaLudzi;
    signed char liczbaGraczy;
    unsigned char kolorTekstu[3];
    unsigned char kolorAktywnego[3];
    unsigned char potwierdzanie;
};
static_assert(sizeof(Konfiguracja) == 713, "the settings file is 713 bytes");

constexpr size_t kConfigSize = sizeof(Konfiguracja);
// A style file is read up to the second colour; the confirmation byte is not part of a style.
constexpr size_t kStyleSize = 712;

enum class PathField : uint8_t {
    Missing, // the file ends before the field does
    Empty,   // no text: nothing stored
    TooLong, // no 0 byte in the field: the path was cut off and would name the wrong file
    Ok,
};

// What a settings or style file holds, checked item by item. An item the file does not hold
// whole is marked absent, so that the caller keeps what it had.
struct ConfigRecord {
    size_t size = 0; // bytes of the layout the file held
    PathField pathState[kConfigPaths] = {};
    char path[kConfigPaths][kFieldSize] = {}; // 0-terminated; empty unless its state is Ok
    bool boardLookTooLong = false;            // the folder is longer than kMaxBoardLook
    bool hasName[kSeats] = {};
    char name[kSeats][kFieldSize] = {}; // the text before the first 0 byte, at most 99 bytes
    bool hasKind[kSeats] = {};
    int32_t kind[kSeats] = {}; // 0..5; a stored value outside that range is an empty seat
    bool hasColour[2] = {};
    unsigned char colour[2][3] = {};
    bool hasConfirm = false;
    unsigned char confirm = 0; // 1 only when the byte is exactly 1
};

// Reads size bytes of a settings or style file (more than the layout is ignored).
void ParseConfig(const unsigned char* data, size_t size, ConfigRecord* out);

// True when the path can be taken: stored whole and, for the board-look folder, short
// enough for the picture names built from it.
bool PathUsable(const ConfigRecord& record, ConfigPath which);

enum class StyleProblem { None, Damaged, PathTooLong, BoardLookTooLong };
// Whether a style file can be applied: it must hold the layout up to the second colour, and a
// background and a board-look folder that can be used.
StyleProblem CheckStyle(const ConfigRecord& record);

// Puts text into a field: its bytes, then 0 bytes to the end. False (and an empty field)
// when the text does not fit, so that a path is never cut into the name of another file.
bool PutField(char* field, const char* text);
// The same for a name, which is cut to 99 bytes when it is longer.
void PutNameField(char* field, const char* text);

// Seat counts as the kinds give them.
void CountSeats(const int32_t kind[kSeats], int32_t* players, int32_t* people);
