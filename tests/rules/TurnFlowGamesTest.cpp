// Whole games of four computer players, one of each strength, played inside one call as the
// start button plays them, over a table of deals.
#include "tests/rules/TurnFlowSupport.h"

#include "computer/ComputerTurn.h"

using namespace turnflow;

namespace {

class WholeComputerGame : public ::testing::TestWithParam<unsigned> {
  protected:
    static void SetUpTestSuite() {
        ReplacePath(&plikSlownika, kDefaultDictionaryFile);
        ASSERT_EQ(LoadDictionary(), 0) << "the default dictionary is missing";
    }
    static void TearDownTestSuite() { dawgCount = 0; }
    void TearDown() override { CloseGameWindow(); }
    MessageBoxAnswer boxes_;
};

TEST_P(WholeComputerGame, RunsToTheEndWithEveryTileAndTheFinalSums) {
    GameWatch watch;
    NewComputerGame(&watch, GetParam());
    OpenGameWindow();
    ASSERT_TRUE(gra->gracze[gra->aktualny]->komputer);
    ComputerTurn(gra);

    ExpectFinishedGame(watch);
    // Computers lay dictionary words only: nobody challenges.
    EXPECT_TRUE(SeenBoxes().empty());
    EXPECT_FALSE(graFrame->m_btnGo->IsShown());
    EXPECT_EQ(graFrame->m_boardView, 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeComputerGame, ::testing::Values(1u, 2u, 3u, 20261214u));

} // namespace
