// A game of computer players is played inside the handler that starts it, and the window shows
// only what its paint draws: the game must still be watched move by move, from the empty board
// on, and not appear only when it is over.
#include "tests/screen/ComputerGame.h"

#include "tests/screen/ScreenGrab.h"

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/eventfilter.h>
#include <wx/menu.h>

#include <dlfcn.h>

namespace {

// Whether a pixel of the board lies where a pending move's mark may stand on a tile: the
// window shows the last move with its marks while the next computer already thinks.
bool NearAMark(int x, int y) {
    const int dx = (x + 16) % 16, dy = (y + 16) % 16;
    return dx >= 2 && dx <= 6 && dy >= 2 && dy <= 6;
}

// The board as it stands, composed as the window composes it, marks left out.
wxImage BoardNow(GraFrame* frame) {
    wxBitmap board(240, 240);
    const unsigned char marks = frame->m_markPlaced;
    frame->m_markPlaced = 0;
    {
        wxMemoryDC dc(board);
        frame->DrawBoard(dc);
    }
    frame->m_markPlaced = marks;
    return board.ConvertToImage();
}

int TilesOnTheBoard() {
    int tiles = 0;
    for (int x = 1; x <= 15; ++x)
        for (int y = 1; y <= 15; ++y)
            if (plansza[x][y].litera != 0) ++tiles;
    return tiles;
}

// The game window as a display that never paints it: a window minimised, on another workspace,
// or a surface the compositor does not draw. The toolkit's paints of the window are kept from
// it, so that its paint handler never runs.
class PaintsKeptFromTheWindow : public wxEventFilter {
  public:
    explicit PaintsKeptFromTheWindow(wxWindow* window) : window_(window) {
        wxEvtHandler::AddFilter(this);
    }
    ~PaintsKeptFromTheWindow() override { wxEvtHandler::RemoveFilter(this); }
    PaintsKeptFromTheWindow(const PaintsKeptFromTheWindow&) = delete;
    PaintsKeptFromTheWindow& operator=(const PaintsKeptFromTheWindow&) = delete;
    int FilterEvent(wxEvent& event) override {
        return keeping && event.GetEventType() == wxEVT_PAINT && event.GetEventObject() == window_
                   ? Event_Processed
                   : Event_Skip;
    }
    bool keeping = true;

  private:
    wxWindow* window_;
};

// Counts the iterations of the toolkit's main loop: every yield of the game to the window system
// is one or a few. A main-loop source of the test's own, in the GLib that the toolkit loaded: it
// is asked at every iteration whether it has work, and has some once the count passes a ceiling.
class LoopIterations {
  public:
    LoopIterations() {
        using New = void* (*)(Funcs*, unsigned);
        using Attach = unsigned (*)(void*, void*);
        const auto create = reinterpret_cast<New>(dlsym(RTLD_DEFAULT, "g_source_new"));
        const auto attach = reinterpret_cast<Attach>(dlsym(RTLD_DEFAULT, "g_source_attach"));
        destroy_ = reinterpret_cast<Release>(dlsym(RTLD_DEFAULT, "g_source_destroy"));
        unref_ = reinterpret_cast<Release>(dlsym(RTLD_DEFAULT, "g_source_unref"));
        if (!create || !attach || !destroy_ || !unref_) return;
        counting_ = this;
        source_ = create(&funcs_, kSourceSize);
        attach(source_, nullptr);
    }
    ~LoopIterations() {
        if (source_) {
            destroy_(source_);
            unref_(source_);
        }
        counting_ = nullptr;
    }
    LoopIterations(const LoopIterations&) = delete;
    LoopIterations& operator=(const LoopIterations&) = delete;
    bool Usable() const { return source_ != nullptr; }
    long count = 0;
    // Run once from the main loop when the count passes the ceiling.
    long ceiling = LONG_MAX;
    std::function<void()> atCeiling;

  private:
    struct Funcs {
        int (*prepare)(void*, int*);
        int (*check)(void*);
        int (*dispatch)(void*, void*, void*);
        void (*finalize)(void*);
        void* closureCallback;
        void* closureMarshal;
    };
    using Release = void (*)(void*);
    // Room for the library's own source record, which the source begins with.
    static constexpr unsigned kSourceSize = 512;
    static int Prepare(void*, int* timeout) {
        *timeout = -1;
        ++counting_->count;
        return Due();
    }
    static int Check(void*) { return Due(); }
    static int Due() { return counting_->count > counting_->ceiling && counting_->atCeiling; }
    static int Dispatch(void*, void*, void*) {
        std::function<void()> task;
        task.swap(counting_->atCeiling);
        if (task) task();
        return 1; // the source stays
    }
    static inline LoopIterations* counting_ = nullptr;
    Funcs funcs_{&Prepare, &Check, &Dispatch, nullptr, nullptr, nullptr};
    void* source_ = nullptr;
    Release destroy_ = nullptr;
    Release unref_ = nullptr;
};

TEST_F(ComputerGameScreen, EveryMoveIsOnTheDisplayBeforeTheNextIsSearched) {
    struct Seen {
        int tiles;
        int differing;
        wxPoint first;
    };
    std::vector<Seen> seen;
    Searching = [&seen] {
        // The handler has not returned since the game began: what the display shows now is
        // what the game put there on its own.
        GraFrame* frame = graFrame;
        const wxImage shown = GrabClientArea(frame).GetSubImage(wxRect(0, 0, 240, 240));
        const wxImage board = BoardNow(frame);
        Seen s{TilesOnTheBoard(), 0, wxPoint(-1, -1)};
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 240; ++x)
                if (!NearAMark(x, y) &&
                    (shown.GetRed(x, y) != board.GetRed(x, y) ||
                     shown.GetGreen(x, y) != board.GetGreen(x, y) ||
                     shown.GetBlue(x, y) != board.GetBlue(x, y)) &&
                    s.differing++ == 0)
                    s.first = wxPoint(x, y);
        if (s.differing) SaveShot(wxBitmap(shown), "computer-game-behind.png");
        seen.push_back(s);
    };
    Start();

    ASSERT_TRUE(graFrame->m_gameOver);
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen.front().tiles, 0);
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i].differing, 0)
            << "search " << i << " of " << seen.size() << ", " << seen[i].tiles
            << " tiles on the board: the display shows another board, first at (" << seen[i].first.x
            << ", " << seen[i].first.y << ")";
    // Once the handler returns, the end of the game is shown as a full redraw shows it.
    EXPECT_TRUE(ShowsAFullRedraw(graFrame, "the end of a game of computers"));
}

// The caption names the player whose rack is shown ("Gracz: %s") in every frame that the
// display shows while the computers play, from the first frame that shows the board on: it is
// laid out and drawn with the window's drawing, not only once the event loop runs again, and
// it is there before the first move, whoever is to make it.
TEST_F(ComputerGameScreen, TheCaptionShowsItsTextInEveryFrame) {
    struct Case {
        const char* game;
        std::vector<int> kinds;
        int first;
        const char* caption;
        size_t searches; // at least
    };
    const Case cases[] = {
        {"two computers, the first seat to move", {4, 4}, 0, "Gracz: Komputer IV", 4},
        {"two computers, the second seat to move", {4, 4}, 1, "Gracz: Komputer IV", 4},
        {"a person and a computer, the computer to move",
         {turnflow::kPerson, 4},
         1,
         "Gracz: Ala",
         1},
    };
    struct Seen {
        std::string caption;
        wxImage shown;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        turnflow::CloseGameWindow();
        Deal(c.kinds, c.first);
        std::vector<Seen> seen;
        Searching = [&seen] {
            GraFrame* frame = graFrame;
            seen.push_back(
                {frame->m_menuBar->GetMenuLabelText(0).utf8_string(), GrabCaption(frame)});
        };
        StartFromAPress();

        ASSERT_GE(seen.size(), c.searches);
        // The caption as the display shows it once the event loop has laid it out.
        graFrame->SetStatusCaption(wxString::FromUTF8(c.caption));
        SettleScreen();
        const wxImage laidOut = GrabCaption(graFrame);
        ASSERT_TRUE(laidOut.IsOk()) << "the display could not be read";
        int differing = 0;
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].caption, c.caption) << "search " << i;
            const PixelDifference difference = Compare(seen[i].shown, laidOut);
            if (difference.count == 0) continue;
            if (differing++ == 0) {
                SaveShot(wxBitmap(seen[i].shown), "caption-during-the-game.png");
                ADD_FAILURE() << "search " << i << " of " << seen.size()
                              << ": the caption differs from \"" << c.caption << "\" as laid out: "
                              << difference.Describe(seen[i].shown, "shown", laidOut, "laid out");
            }
        }
        EXPECT_EQ(differing, 0) << "of " << seen.size() << " frames";
    }
}

// A game window that the display does not paint holds up a game of computers once: the game
// waits for a frame of it in vain, and then plays on without waiting at each move, to the end.
TEST_F(ComputerGameScreen, AWindowNeverPaintedHoldsUpTheGameOnce) {
    // A move's own yields to the window system are a handful of iterations of the main loop; a
    // wait for a frame that runs out yields at every millisecond of it, for a second.
    constexpr long kWaitedIterations = 30;
    // Far beyond what a wait that ends can make: a wait past it does not end by itself, and the
    // test lets the window be painted so that the game can go on to its end.
    constexpr long kEndlessIterations = 30000;
    graFrame = new GraFrame(L"Tobrel's Pelmora PL", wxPoint(kFrameX, kFrameY),
                            wxSize(kClientWidth, kClientHeight));
    PaintsKeptFromTheWindow display(graFrame);
    LoopIterations loop;
    ASSERT_TRUE(loop.Usable()) << "the main loop's source functions were not found";
    std::vector<long> iterationsBeforeEachSearch;
    long atLastSearch = 0;
    bool endless = false;
    loop.atCeiling = [&] {
        endless = true;
        display.keeping = false;
        graFrame->Refresh(false);
    };
    Searching = [&] {
        iterationsBeforeEachSearch.push_back(loop.count - atLastSearch);
        atLastSearch = loop.count;
        loop.ceiling = atLastSearch + kEndlessIterations;
    };
    // As the start button plays it.
    graFrame->Show(true);
    graFrame->Redraw(true);
    loop.count = 0;
    loop.ceiling = kEndlessIterations;
    ComputerTurn(gra);

    EXPECT_FALSE(endless) << "the game waited for a frame of the window without end";
    ASSERT_TRUE(graFrame->m_gameOver);
    ASSERT_GE(iterationsBeforeEachSearch.size(), 4u);
    if (!endless) {
        EXPECT_EQ(graFrame->m_paintCount, 0u) << "the window was painted";
    }
    int waited = 0;
    std::string counts;
    for (long iterations : iterationsBeforeEachSearch) {
        if (iterations > kWaitedIterations) ++waited;
        counts += " " + std::to_string(iterations);
    }
    EXPECT_LE(waited, 1) << "moves that waited for a frame, of "
                         << iterationsBeforeEachSearch.size()
                         << "; the main loop's iterations before each search:" << counts;
}

} // namespace
