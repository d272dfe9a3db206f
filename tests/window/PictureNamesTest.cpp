/*
 * Tests the picture file names built from the board-look folder in katalogPlanszy: for squares,
 * for letter tiles and for blank tiles. The fixture's Use points the folder elsewhere and builds
 * the name lists again. SetUp records the old folder and whether square names already existed.
 * TearDown frees both lists and restores the folder, and builds square names again only if they
 * were built before. The cases check which name each letter index gets, the order of the square
 * names, and that a long folder is cut to 99 characters.
 */
#include "app/ProgramData.h"
#include "window/Pictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Builds the names from a chosen board-look folder and puts everything back afterwards.
class PictureNames : public ::testing::Test {
  protected:
    void Use(const std::string& folder) {
        ReplacePath(&katalogPlanszy, folder.c_str());
        // Square names are freed before they are built from the new folder.
        FreeSquareFileNames();
        BuildSquareFileNames();
        BuildTileFileNames();
    }
    void SetUp() override {
        oldFolder_ = katalogPlanszy ? katalogPlanszy : "";
        // A non-null first square name is taken to mean the square list had been built.
        hadSquareNames_ = nazwyPol[0] != nullptr;
    }
    void TearDown() override {
        FreeTileFileNames();
        FreeSquareFileNames();
        ReplacePath(&katalogPlanszy, oldFolder_.c_str());
        // The names are built against the restored folder, so they match the look in use before
        // the test.
        if (hadSquareNames_) BuildSquareFileNames();
    }

  private:
    std::string oldFolder_;
    bool hadSquareNames_ = false;
};

TEST_F(PictureNames, TileAndBlankTileNamesFollowTheLetterAndItsBase) {
    Use("K");
    struct Case {
        int index;
        const char* tile;
        const char* blank;
    };
    // Plain letters take "pl" and their capital, and Polish letters take "p_" and their base's
    // capital; a blank tile adds "b" after that prefix. Index 34 (ź) uses X because ż already has
    // Z, and index 35 gives blank.JPG for both lists.
    const Case cases[] = {
        {1, "K/plA.JPG", "K/plbA.JPG"},     // a
        {2, "K/p_A.JPG", "K/p_bA.JPG"},     // ą
        {5, "K/p_C.JPG", "K/p_bC.JPG"},     // ć
        {8, "K/p_E.JPG", "K/p_bE.JPG"},     // ę
        {15, "K/plL.JPG", "K/plbL.JPG"},    // l
        {16, "K/p_L.JPG", "K/p_bL.JPG"},    // ł
        {19, "K/p_N.JPG", "K/p_bN.JPG"},    // ń
        {21, "K/p_O.JPG", "K/p_bO.JPG"},    // ó
        {26, "K/p_S.JPG", "K/p_bS.JPG"},    // ś
        {32, "K/plZ.JPG", "K/plbZ.JPG"},    // z
        {33, "K/p_Z.JPG", "K/p_bZ.JPG"},    // ż
        {34, "K/p_X.JPG", "K/p_bX.JPG"},    // ź
        {35, "K/blank.JPG", "K/blank.JPG"}, // the blank, twice the same picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ASSERT_NE(nazwyPlytek[c.index], nullptr);
        ASSERT_NE(nazwyBlankow[c.index], nullptr);
        EXPECT_STREQ(nazwyPlytek[c.index], c.tile);
        EXPECT_STREQ(nazwyBlankow[c.index], c.blank);
    }
}

TEST_F(PictureNames, SquareNamesInTheirOrder) {
    // The folder is used verbatim, backslashes, spaces and apostrophe included, with "/" and the
    // name appended.
    Use("Program Files\\Tobrel's Pelmora Rideva PL\\graf/plansza/rozm");
    const char* const expected[8] = {"/pblank.JPG", "/p1pkt.JPG", "/p2pkt.JPG", "/p3pkt.JPG",
                                     "/p5pkt.JPG",  "/p2r.JPG",   "/p3r.JPG",   "/pstrt.JPG"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(std::string(nazwyPol[i]),
                  std::string("Program Files\\Tobrel's Pelmora Rideva PL\\graf/plansza/rozm") +
                      expected[i]);
}

TEST_F(PictureNames, AFolderTooLongForTheBuffersIsCutNotOverrun) {
    // 95 characters: every name would need more than the 99 a path may hold.
    Use(std::string(95, 'd'));
    // For example, 95 characters plus "/pblank.JPG" would be 106, so the stored names must be
    // shorter than the folder and name joined.
    for (int i = 0; i < 8; ++i)
        EXPECT_LE(std::strlen(nazwyPol[i]), 99u);
    // Letter indices 1 to 37 are checked; index 0 is not.
    for (int i = 1; i < 38; ++i) {
        EXPECT_LE(std::strlen(nazwyPlytek[i]), 99u);
        EXPECT_LE(std::strlen(nazwyBlankow[i]), 99u);
    }
}

} // namespace
