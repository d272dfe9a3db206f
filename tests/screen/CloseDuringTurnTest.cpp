// A request to close the game window that arrives while a turn is played waits until the turn's
// handler has returned: the turn goes on with the window and its game after every yield to the
// window system and after the challenge's box, whose event loop runs whatever is queued.
#include "computer/ComputerTurn.h"
#include "tests/rules/TurnFlowSupport.h"
#include "tests/screen/ScreenGrab.h"
#include "tests/window/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/evtloop.h>

#include <dlfcn.h>

namespace {

// Counts the desktop's requests to close a window as the toolkit hands them to it, before the
// window library makes a close of them (which a turn in play holds back). The toolkit's signal
// functions are reached in the toolkit the window library loaded.
class CloseRequestsSeen {
  public:
    explicit CloseRequestsSeen(wxWindow* window) : widget_(window->GetHandle()) {
        using Connect = unsigned long (*)(void*, const char*, void (*)(), void*, void*, int);
        const auto connect =
            reinterpret_cast<Connect>(dlsym(RTLD_DEFAULT, "g_signal_connect_data"));
        disconnect_ =
            reinterpret_cast<Disconnect>(dlsym(RTLD_DEFAULT, "g_signal_handler_disconnect"));
        if (connect && disconnect_)
            // Every event of the window passes the "event" signal first.
            handler_ =
                connect(widget_, "event", reinterpret_cast<void (*)()>(&Seen), &count_, nullptr, 0);
    }
    ~CloseRequestsSeen() {
        if (handler_) disconnect_(widget_, handler_);
    }
    CloseRequestsSeen(const CloseRequestsSeen&) = delete;
    CloseRequestsSeen& operator=(const CloseRequestsSeen&) = delete;
    bool Usable() const { return handler_ != 0; }
    int count() const { return count_; }

  private:
    using Disconnect = void (*)(void*, unsigned long);
    static constexpr int kDelete = 0; // GDK_DELETE, the first field of every GdkEvent
    static int Seen(void*, const int* event, void* count) {
        if (*event == kDelete) ++*static_cast<int*>(count);
        return 0; // the window goes on to handle it
    }
    void* widget_;
    Disconnect disconnect_ = nullptr;
    unsigned long handler_ = 0;
    int count_ = 0;
};
CloseRequestsSeen* closeRequests = nullptr;

// At each box: whether the desktop's request to close had reached the program by then, and
// whether the game window was still there, shown and not closed, when the box was answered.
struct AtTheBox {
    bool requestArrived;
    bool windowThere;
};
std::vector<AtTheBox>& WindowAtEachBox() {
    static std::vector<AtTheBox> seen;
    return seen;
}

// The challenge's box as the window library runs a modal box: its own event loop hands out what
// the window system has queued, runs the program's queued calls and its idle work (where a
// destroyed window is freed), and then the person presses OK.
int AnswerAfterTheBoxLoop(wxDialog&) {
    const bool arrived = closeRequests && closeRequests->count() > 0;
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    for (int round = 0; round < 10; ++round) {
        while (loop.Pending())
            loop.Dispatch();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
    GraFrame* frame = graFrame;
    WindowAtEachBox().push_back(
        {arrived, frame && frame->IsShown() && !wxPendingDelete.Member(frame)});
    return wxID_OK;
}

class CloseDuringTurn : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = SetModalHook(AnswerAfterTheBoxLoop);
        WindowAtEachBox().clear();
    }
    void TearDown() override {
        SetModalHook(previous_);
        turnflow::CloseGameWindow();
    }
    ModalHook previous_ = nullptr;
    FixtureDictionary dictionary_{{"kot"}};
};

} // namespace

// A person lays "kt", the desktop asks to close the window before POŁÓŻ is pressed, and the
// computer to move challenges the move: its box comes and goes over a game window that is still
// there, the computer plays on, and the window closes once POŁÓŻ's handler has returned.
TEST_F(CloseDuringTurn, RequestMadeBeforeAChallengeWaitsForTheWholeTurn) {
    turnflow::NewGameOf(
        {turnflow::MakePlayer(turnflow::kPerson, "Ala"), turnflow::MakePlayer(3, "Komputer III")});
    turnflow::Redeal(gra, 11);
    gra->aktualny = 0;
    gra->widocznyGracz = 0;
    GraFrame* frame = turnflow::OpenGameWindow();
    turnflow::ArrangeRack(gra, gra->gracze[0], "kteeiiu");
    SettleScreen();
    turnflow::LayTiles(frame, {{'k', 8, 8}, {'t', 9, 8}});
    frame->UpdateMoveStatus();

    CloseRequestsSeen seen(frame);
    ASSERT_TRUE(seen.Usable()) << "the toolkit's signal functions were not found";
    closeRequests = &seen;
    AskTheDesktopToClose(frame);
    turnflow::Click(frame, ID_POLOZ);
    closeRequests = nullptr;

    ASSERT_EQ(WindowAtEachBox().size(), 1u) << "the computer did not challenge";
    ASSERT_TRUE(WindowAtEachBox()[0].requestArrived)
        << "the desktop's request had not arrived when the box came";
    EXPECT_TRUE(WindowAtEachBox()[0].windowThere)
        << "the window was closed under the challenge's box";
    ASSERT_EQ(graFrame, frame);
    EXPECT_FALSE(wxPendingDelete.Member(frame)) << "closed before the turn's handler returned";
    // The withdrawn tiles went back, and the computer played its own turn after the box.
    EXPECT_EQ(gra->aktualny, 0);
    EXPECT_EQ(turnflow::TilesInPlay(gra, frame), turnflow::FullBag());

    // Once the event loop runs again, the request is carried out.
    for (int i = 0; i < 50 && graFrame; ++i) {
        DispatchPending();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
    EXPECT_EQ(graFrame, nullptr) << "the request to close was lost";
}
