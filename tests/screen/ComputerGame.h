// A game of two computer players, played inside the handler that starts it as the start button
// plays it, with every search of the computers reported to the test.
#pragma once

#include "app/ProgramData.h"
#include "computer/ComputerTurn.h"
#include "game/Board.h"
#include "game/Gra.h"
#include "tests/rules/TurnFlowSupport.h"
#include "tests/screen/ScreenGrab.h"
#include "tests/window/WindowTestSupport.h"
#include "window/GraFrame.h"
#include "window/Pictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

class ComputerGameScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!LoadDefaultDictionary()) GTEST_SKIP() << kNoDefaultDictionary;
        hadSquareNames_ = nazwyPol[0] != nullptr;
        if (!hadSquareNames_) BuildSquareFileNames();
        Deal({4, 4}, 0);
    }
    // A game of the seats' kinds (turnflow::kPerson "Ala", a computer "Komputer IV" of that
    // strength), dealt from a fixed seed, with seat `first` to move; the rack shown is the one
    // the deal shows.
    void Deal(const std::vector<int>& kinds, int first) {
        // A game dealt before and never given a window is freed here; a window frees its own.
        if (gra && !graFrame) DeleteGame(gra);
        auto searching = [this](turnflow::ObservedKomputer*) { Searching(); };
        std::vector<Gracz*> players;
        for (int kind : kinds)
            players.push_back(kind == turnflow::kPerson
                                  ? turnflow::MakePlayer(kind, "Ala")
                                  : turnflow::MakePlayer(kind, "Komputer IV", searching));
        turnflow::NewGameOf(players);
        turnflow::Redeal(gra, 7);
        gra->aktualny = first;
        gra->widocznyGracz = FirstRackShown(gra);
    }
    void TearDown() override {
        turnflow::CloseGameWindow();
        if (!hadSquareNames_) FreeSquareFileNames();
    }

    // As the start button does it: the window shown and drawn, and the first computer's turn
    // played at once, before the window has reached the display; the whole game is played
    // before this returns.
    void Start() {
        graFrame = new GraFrame(L"Tobrel's Pelmora PL", wxPoint(kFrameX, kFrameY),
                                wxSize(kClientWidth, kClientHeight));
        graFrame->Show(true);
        graFrame->Redraw(true);
        ComputerTurn(gra);
    }

    // As a person starts it: START's press, handed out by the event loop, plays the game.
    void StartFromAPress() {
        wxFrame* starter =
            new wxFrame(nullptr, wxID_ANY, L"start", wxPoint(300, 300), wxSize(120, 60));
        wxButton* start = new wxButton(starter, wxID_ANY, L"START", wxPoint(0, 0), wxSize(120, 60));
        bool over = false;
        start->Bind(wxEVT_BUTTON, [this, &over](wxCommandEvent&) {
            Start();
            over = true;
        });
        starter->Show();
        SettleScreen();
        if (wxGetDisplayInfo().type == wxDisplayWayland) {
            // The test's own desktop has no seat: the press is queued for the event loop.
            start->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_BUTTON, start->GetId()));
        } else {
            wxUIActionSimulator person;
            person.MouseMove(start->GetScreenRect().GetPosition() + wxPoint(60, 30));
            person.MouseClick();
        }
        // A press that never arrives fails the test rather than holding it up for ever.
        wxStopWatch waited;
        while (!over && waited.Time() < 60000) {
            DispatchPending();
            wxTheApp->ProcessPendingEvents();
            wxMilliSleep(1);
        }
        starter->Destroy();
        ASSERT_TRUE(over) << "START's press was not handed out";
    }

    // Called at every search of a computer, while the game is played.
    std::function<void()> Searching = [] {};
    bool hadSquareNames_ = false;
};
