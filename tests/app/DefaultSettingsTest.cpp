// The settings file the build lays out for a new installation, and the first start that
// reads it.
#include "platform/Paths.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TestSupport.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace {

// A text field of the settings file: the text, then 0 bytes to 100.
std::string Field(const std::string& text) {
    return text + std::string(100 - text.size(), '\0');
}

// The defaults, typed byte for byte as the settings layout gives them.
std::string DefaultRecord() {
    std::string bytes;
    bytes += Field("Program Files\\Tobrel's Pelmora Rideva PL\\graf/tlo/tlo2.JPG");
    bytes += Field("Program Files\\Tobrel's Pelmora Rideva PL\\slowniki/PL20030923.slo");
    bytes += Field("Program Files\\Tobrel's Pelmora Rideva PL\\graf/plansza/rozm");
    for (int seat = 0; seat < 4; ++seat)
        bytes += Field("Bezimienny");
    bytes += std::string("\0\0\0\0", 4); // four people
    bytes += "\x04\x04";                 // people, then players
    bytes += "\xff\xff";                 // text colour: yellow
    bytes += std::string("\0", 1);
    bytes += std::string("\0\xe0\x05", 3); // colour of the player to move
    bytes += std::string("\0", 1);         // computer moves are not confirmed
    return bytes;
}

} // namespace

TEST(DefaultSettingsFile, HoldsTheDefaultsByteForByte) {
    ASSERT_EQ(DefaultRecord().size(), 713u);
    TempDir data;
    ASSERT_EQ(LayOutDefaultSettings(data.File("Tpelmo.kfg")), 0);
    EXPECT_EQ(ReadFile(data.File("Tpelmo.kfg")), DefaultRecord());
    // Nothing else is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.path()),
                            std::filesystem::directory_iterator()),
              1);
}

// A rebuild keeps the player's settings: whatever lies in the file's place stays as it is.
TEST(DefaultSettingsFile, LeavesAFileInItsPlaceAlone) {
    std::string saved = DefaultRecord();
    saved[300] = 'O';
    saved[712] = 1;
    for (const std::string& bytes : {saved, std::string()}) {
        TempDir data;
        WriteFile(data.File("Tpelmo.kfg"), bytes);
        ASSERT_EQ(LayOutDefaultSettings(data.File("Tpelmo.kfg")), 0);
        EXPECT_EQ(ReadFile(data.File("Tpelmo.kfg")), bytes);
    }
}

TEST(DefaultSettingsFile, IsInTheBuildsDataFolder) {
    const std::filesystem::path file = DataRoot() + "/Tpelmo.kfg";
    ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file;
    EXPECT_EQ(std::filesystem::file_size(file), 713u);
}
