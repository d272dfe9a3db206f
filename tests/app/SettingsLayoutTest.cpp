// The settings layout read from any bytes a file may hold.
#include "app/Konfiguracja.h"
#include "tests/app/AppTestSupport.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

// Passes the string's bytes with its exact length, so cut-short strings and 0 bytes inside reach
// ParseConfig unchanged.
ConfigRecord Parse(const std::string& bytes) {
    ConfigRecord record;
    ParseConfig(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &record);
    return record;
}

// A whole 713-byte record with seat kinds 0, 1, 4 and 5 and the confirm byte set to 1.
std::string FullRecord() {
    Konfiguracja k = MakeSettings("graf/tlo/tlo2.JPG", "slowniki/a.slo", "graf/plansza/rozm");
    const signed char kinds[4] = {0, 1, 4, 5};
    std::memcpy(k.typGracza, kinds, 4);
    k.potwierdzanie = 1;
    return Bytes(k);
}

} // namespace

// In the whole record each item is present. The second seat's kind is 4, its second colour's
// middle byte is 224, and the fourth name is the default "Bezimienny".
TEST(SettingsLayout, WholeRecordGivesEveryItem) {
    const ConfigRecord r = Parse(FullRecord());
    EXPECT_EQ(r.size, 713u);
    EXPECT_STREQ(r.path[kPathDictionary], DevicePath("slowniki/a.slo").c_str());
    for (ConfigPath p : {kPathBackground, kPathDictionary, kPathBoardLook})
        EXPECT_TRUE(PathUsable(r, p));
    EXPECT_STREQ(r.name[3], "Bezimienny");
    EXPECT_EQ(r.kind[2], 4);
    EXPECT_EQ(r.colour[1][1], 224);
    EXPECT_EQ(r.confirm, 1);
}

// A file cut short gives the items it holds whole and marks the others absent.
TEST(SettingsLayout, ShortFileGivesOnlyWholeItems) {
    const std::string full = FullRecord();
    struct Case {
        size_t size;
        int paths;   // whole path fields
        int names;   // whole name fields
        int kinds;   // kind bytes
        int colours; // whole colours
        bool confirm;
    };
    // The record holds three 100-byte paths, then four 100-byte names from byte 300, then four
    // kind bytes from 700, two count bytes, two 3-byte colours from 706, and the confirm byte at
    // 712. So 99 bytes hold no whole path and 150 hold one. At 650 the fourth name is cut, 702
    // holds two kinds, 711 holds one colour, and only 713 reaches the confirm byte.
    const Case cases[] = {
        {0, 0, 0, 0, 0, false},   {99, 0, 0, 0, 0, false},  {150, 1, 0, 0, 0, false},
        {300, 3, 0, 0, 0, false}, {650, 3, 3, 0, 0, false}, {702, 3, 4, 2, 0, false},
        {708, 3, 4, 4, 0, false}, {711, 3, 4, 4, 1, false}, {712, 3, 4, 4, 2, false},
        {713, 3, 4, 4, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const ConfigRecord r = Parse(full.substr(0, c.size));
        EXPECT_EQ(r.size, c.size);
        for (int p = 0; p < kConfigPaths; ++p)
            EXPECT_EQ(r.pathState[p] == PathField::Missing, p >= c.paths);
        for (int s = 0; s < kSeats; ++s) {
            EXPECT_EQ(r.hasName[s], s < c.names);
            EXPECT_EQ(r.hasKind[s], s < c.kinds);
        }
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(r.hasColour[i], i < c.colours);
        EXPECT_EQ(r.hasConfirm, c.confirm);
    }
    // Bytes after the layout are not part of it.
    EXPECT_EQ(Parse(full + std::string(50, '\x7f')).size, 713u);
}

// Every field is damaged in a different way, and each must still parse without reading past its
// field.
TEST(SettingsLayout, DamagedFieldsAreReadSafely) {
    std::string bytes = FullRecord();
    std::memset(&bytes[0], 'a', 100);                // background without its 0 byte
    std::memset(&bytes[100], 0, 100);                // no dictionary
    std::memset(&bytes[300], 'b', 100);              // name without its 0 byte
    const signed char kinds[4] = {-1, 6, 127, -128}; // no valid kind
    std::memcpy(&bytes[700], kinds, 4);
    bytes[712] = 2;
    const ConfigRecord r = Parse(bytes);
    // A path with no 0 byte in its 100 bytes is marked TooLong and left as an empty string, not
    // cut short.
    EXPECT_EQ(r.pathState[kPathBackground], PathField::TooLong);
    EXPECT_STREQ(r.path[kPathBackground], "");
    EXPECT_EQ(r.pathState[kPathDictionary], PathField::Empty);
    EXPECT_FALSE(PathUsable(r, kPathBackground));
    EXPECT_FALSE(PathUsable(r, kPathDictionary));
    // A name with no 0 byte is taken as its first 99 bytes, leaving room for the terminator.
    EXPECT_EQ(std::string(r.name[0]), std::string(99, 'b'));
    for (int s = 0; s < kSeats; ++s)
        EXPECT_EQ(r.kind[s], kEmptySeat);
    EXPECT_EQ(r.confirm, 0); // only exactly 1 is on
}

// The board-square picture names add up to 11 characters to the folder.
TEST(SettingsLayout, BoardLookFolderMustLeaveRoomForPictureNames) {
    // The lengths lie around kMaxBoardLook, plus the field's full 99; only folders within the
    // limit are usable, and a style naming a longer one is refused for that reason.
    for (size_t length : {88u, 89u, 99u}) {
        SCOPED_TRACE(length);
        std::string bytes = FullRecord();
        // Clearing the field first puts a 0 byte after the 'k's, so only the length is under test,
        // not a missing terminator.
        std::memset(&bytes[200], 0, 100);
        std::memset(&bytes[200], 'k', length);
        const ConfigRecord r = Parse(bytes);
        EXPECT_EQ(PathUsable(r, kPathBoardLook), length <= kMaxBoardLook);
        EXPECT_EQ(CheckStyle(r),
                  length <= kMaxBoardLook ? StyleProblem::None : StyleProblem::BoardLookTooLong);
    }
}

// A style needs the background path, the board-look folder and both colours, but not the confirm
// byte. So 712 bytes suffice, 711 cut the second colour, 250 cut the folder, an empty folder is
// Damaged, an unterminated path is PathTooLong, and an empty dictionary does not matter.
TEST(SettingsLayout, StyleNeedsBackgroundFolderAndColours) {
    const std::string full = FullRecord();
    std::string unterminated = full;
    std::memset(&unterminated[0], 'x', 100);
    std::string noFolder = full;
    std::memset(&noFolder[200], 0, 100);
    std::string noDictionary = full; // a style needs no dictionary
    std::memset(&noDictionary[100], 0, 100);
    const struct {
        std::string bytes;
        StyleProblem expected;
    } cases[] = {
        {full, StyleProblem::None},
        {full.substr(0, 712), StyleProblem::None},
        {full.substr(0, 711), StyleProblem::Damaged},
        {full.substr(0, 250), StyleProblem::Damaged},
        {unterminated, StyleProblem::PathTooLong},
        {noFolder, StyleProblem::Damaged},
        {noDictionary, StyleProblem::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckStyle(Parse(c.bytes)), c.expected) << c.bytes.size();
}

// PutField writes a path of up to 99 characters with its 0 byte and zero-fills the rest of the
// field. A longer path is refused and leaves the field all zeros rather than cut.
TEST(SettingsLayout, FieldsAreWrittenWithoutCuttingPaths) {
    char field[kFieldSize];
    const std::string fits(99, 'p');
    EXPECT_TRUE(PutField(field, fits.c_str()));
    EXPECT_EQ(std::string(field, 99), fits);
    EXPECT_EQ(field[99], 0);
    EXPECT_TRUE(PutField(field, "ab"));
    EXPECT_EQ(std::string(field, kFieldSize), std::string("ab") + std::string(98, '\0'));
    EXPECT_FALSE(PutField(field, std::string(100, 'p').c_str()));
    EXPECT_EQ(std::string(field, kFieldSize), std::string(kFieldSize, '\0'));
    // A name is only text: it is cut to what the field holds.
    PutNameField(field, std::string(120, 'n').c_str());
    EXPECT_EQ(std::string(field), std::string(99, 'n'));
}

// Kind 5 is an empty seat and kind 0 a person, so {0, 5, 2, 5} gives 2 players and 1 person; the
// -1 starting values show that both outputs get written.
TEST(SettingsLayout, CountsFollowTheKinds) {
    const int32_t kinds[4] = {0, 5, 2, 5};
    int32_t players = -1;
    int32_t people = -1;
    CountSeats(kinds, &players, &people);
    EXPECT_EQ(players, 2);
    EXPECT_EQ(people, 1);
}
