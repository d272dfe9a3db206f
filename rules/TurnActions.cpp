// The turn actions: pass, exchange, place, accept, challenge, the end of the game and the
// preparation of the controls for the player to move. A computer player's turn is played inside
// the action that hands the turn to it, so a run of computer turns is one chain of nested calls.
#include "window/GraFrame.h"

#include "app/ProgramData.h"
#include "computer/ComputerTurn.h"
#include "game/Board.h"
#include "game/Gra.h"
#include "game/Letters.h"
#include "platform/Platform.h"
#include "platform/Text.h"
#include "rules/GameTexts.h"

#include "window/WindowDrawing.h"
#include <cstdint>
#include <cstring>
#include <limits>

#include <wx/bmpbuttn.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace {

// Pause between two computer moves of a game without people, so that the moves can be followed.
constexpr unsigned long kComputerPauseMs = 50;

int SeatBefore(const Gra* game, int seat) {
    return seat == 0 ? game->liczbaGraczy - 1 : seat - 1;
}

int SeatAfter(const Gra* game, int seat) {
    return seat + 1 >= game->liczbaGraczy ? 0 : seat + 1;
}

void PutIntoRack(char* rack, char letter) {
    int slot = FirstEmptySlot(rack);
    if (slot >= 0) rack[slot] = letter;
}

// Every letter of the exchange row goes back to the first empty slot of the rack.
void EmptyExchangeRowInto(GraFrame& frame, char* rack) {
    for (char& slot : frame.m_exchangeRow) {
        if (slot == 0) continue;
        PutIntoRack(rack, slot);
        slot = 0;
        --frame.m_exchangeCount;
    }
}

// The end of a pass or an exchange: the next player moves (a computer plays at once), the
// turn's state is reset and the controls are set for whoever is to move now.
void HandOnAndPrepare(GraFrame& frame) {
    frame.HandOnToNextPlayer();
    frame.ResetTurnState();
    frame.m_exchangeTarget = -1;
    frame.PrepareTurn(false);
    frame.Redraw(false);
}

// Fills the empty slots of a rack from the end of the bag, in slot order.
void RefillRack(Gra* game, char* rack) {
    for (int i = 0; i < kRackSize; ++i) {
        if (game->wWorku <= 0) break;
        if (rack[i] != 0) continue;
        rack[i] = game->worek[game->wWorku - 1];
        game->worek[game->wWorku - 1] = 0;
        --game->wWorku;
    }
}

bool RackIsEmpty(const char* rack) {
    return RackLetterCount(rack) == 0;
}

void SetText(char* buffer, const char* text) {
    std::strncpy(buffer, text, 99);
    buffer[99] = 0;
}

// The message box that reports a challenge: the verdict and what follows from it. The verdict
// is the box's caption, as the player knows it, and its main text too: a title bar may cut a
// caption short, and without a window manager there is no title bar at all. The consequence
// stands under it. The box belongs to the game window: a desktop keeps only a box with a parent
// above the window it answers for, and a box hidden behind it would leave the game waiting
// with no way on. The box goes through ShowModalDialog so that a test can answer it.
void ShowChallengeResult(wxWindow* window, const char* verdict, const char* consequence) {
    wxMessageDialog* box = new wxMessageDialog(window, FromCp1250(verdict), FromCp1250(verdict),
                                               wxOK, wxPoint(10, 10));
    box->SetExtendedMessage(FromCp1250(consequence));
    ShowModalDialog(*box);
    delete box;
}

} // namespace

void GraFrame::HandOnToNextPlayer() {
    gra->aktualny = SeatAfter(gra, gra->aktualny);
    Gracz* next = gra->gracze[gra->aktualny];
    if (!next->komputer) {
        gra->widocznyGracz = gra->aktualny;
        return;
    }
    // The computer's turn puts the drawing on the display as it begins.
    if (gra->gracze[SeatBefore(gra, gra->aktualny)]->komputer && gra->liczbaLudzi == 0) {
        Redraw(false);
        wxMilliSleep(kComputerPauseMs);
    }
    ComputerTurn(gra);
}

void GraFrame::Pass() {
    EmptyExchangeRowInto(*this, gra->gracze[gra->widocznyGracz]->stojak);
    while (m_placedCount > 0)
        TakeBackLastTile();
    m_movePending = 0;

    ++gra->ruchyBezPunktow;
    if (gra->ruchyBezPunktow == 2 * gra->liczbaGraczy) {
        EndGame(-1);
        return;
    }

    HandOnAndPrepare(*this);
}

void GraFrame::Exchange() {
    Gracz* player = gra->gracze[gra->aktualny];
    if (player->wymiany >= kMaxExchanges || gra->wWorku < 7) return;

    gra->ruchyBezPunktow = 0;
    ++player->wymiany;

    for (char& slot : m_exchangeRow) {
        if (slot == 0) continue;
        char givenUp = slot;
        slot = gra->worek[gra->wWorku - 1];
        gra->worek[gra->wWorku - 1] = givenUp;
        ShuffleBag(gra);
    }
    EmptyExchangeRowInto(*this, player->stojak);
    while (m_placedCount > 0)
        TakeBackLastTile();
    m_movePending = 0;

    HandOnAndPrepare(*this);
}

void GraFrame::Place() {
    EmptyExchangeRowInto(*this, gra->gracze[gra->widocznyGracz]->stojak);
    m_markPlaced = 1;
    m_movePending = 1;

    // Only the level of the chain that hands a computer's move to a person may accept it at once.
    const bool nextIsPerson = !gra->gracze[SeatAfter(gra, gra->aktualny)]->komputer;
    HandOnToNextPlayer();
    ResetTurnState();
    m_exchangeTarget = -1;
    // A game that ended further down the chain keeps its result lines.
    if (!m_gameOver) {
        m_msgLine1[0] = 0;
        m_msgLine2[0] = 0;
    }

    if (nextIsPerson && m_movePending && gra->gracze[SeatBefore(gra, gra->aktualny)]->komputer &&
        !potwierdzanieRuchuKomputera)
        AcceptMove();

    PrepareTurn(false);
    Redraw(false);
}

void GraFrame::AcceptMove() {
    m_movePending = 0;
    m_markPlaced = 0;
    Gracz* mover = gra->gracze[SeatBefore(gra, gra->aktualny)];
    mover->punkty += m_moveScore;
    if (RackIsEmpty(mover->stojak) && gra->wWorku == 0) {
        EndGame(SeatBefore(gra, gra->aktualny));
        return;
    }
    gra->pierwszyRuch = 0;
    m_moveScore = 0;
    m_placedCount = 0;
    gra->ruchyBezPunktow = 0;
    RefillRack(gra, mover->stojak);

    {
        BackBufferDC dc(*this);
        DrawBoard(dc);
        DrawInfoPanel(dc);
    }
    PrepareTurn(true);
    UpdateMoveStatus();
}

void GraFrame::ChallengeMove() {
    TurnInPlay turn;
    m_movePending = 0;
    m_markPlaced = 0;
    const int moverSeat = SeatBefore(gra, gra->aktualny);
    Gracz* mover = gra->gracze[moverSeat];
    // The verdict is read over the board that holds the challenged move.
    ShowDrawingNow();

    if (AllWordsValid()) {
        ShowChallengeResult(this, Cp1250Text(GameText::kUpheldCaption),
                            Cp1250Text(GameText::kUpheldMessage));
        mover->punkty += m_moveScore;
        if (RackIsEmpty(mover->stojak) && gra->wWorku == 0) {
            EndGame(moverSeat);
            return;
        }
        gra->pierwszyRuch = 0;
        m_moveScore = 0;
        RefillRack(gra, mover->stojak);
        m_placedCount = 0;
        gra->ruchyBezPunktow = 0;

        HandOnToNextPlayer();
        ResetTurnState();
        {
            BackBufferDC dc(*this);
            DrawBoard(dc);
            DrawRack(dc);
            DrawExchangeRow(dc);
            DrawInfoPanel(dc);
        }
        if (gra->liczbaLudzi >= 2 && !m_gameOver) ShowHandOver();
        PrepareTurn(false);
        return;
    }

    ShowChallengeResult(this, Cp1250Text(GameText::kWithdrawnCaption),
                        Cp1250Text(GameText::kWithdrawnMessage));
    gra->aktualny = moverSeat;
    if (!mover->komputer) gra->widocznyGracz = gra->aktualny;

    // The tiles go back to the rack of the player who laid them, which need not be the rack on
    // the screen: a person may withdraw a computer's move.
    while (m_placedCount > 0) {
        --m_placedCount;
        const wxPoint square = m_placedPos[m_placedCount];
        const char letter = m_placedLetters[m_placedCount];
        if (letter == kBlank) {
            ClearBlank(square.x, square.y);
            if (m_blanksPlaced > 0) --m_blanksPlaced;
        }
        PutIntoRack(mover->stojak, letter);
        plansza[square.x][square.y].litera = 0;
    }
    m_moveScore = 0;
    m_placedCount = 0;

    ++gra->ruchyBezPunktow;
    if (gra->ruchyBezPunktow == 2 * gra->liczbaGraczy) {
        EndGame(-1);
        return;
    }

    // The challenger plays; a computer challenger is in the middle of its own turn.
    gra->aktualny = SeatAfter(gra, moverSeat);
    if (!gra->gracze[gra->aktualny]->komputer) gra->widocznyGracz = gra->aktualny;
    ResetTurnState();
    m_exchangeTarget = -1;
    {
        BackBufferDC dc(*this);
        DrawBoard(dc);
        DrawRack(dc);
        DrawExchangeRow(dc);
        DrawInfoPanel(dc);
    }
    if (gra->liczbaLudzi >= 2) ShowHandOver();
    PrepareTurn(false);
}

void GraFrame::EndGame(int32_t outIndex) {
    int32_t total = 0;
    for (int s = 0; s < gra->liczbaGraczy; ++s) {
        Gracz* player = gra->gracze[s];
        int32_t rackValue = 0;
        for (int i = 0; i < kRackSize; ++i)
            if (player->stojak[i] != 0) rackValue += LetterPoints(player->stojak[i]);
        player->punkty -= rackValue;
        total += rackValue;
    }
    if (outIndex >= 0) gra->gracze[outIndex]->punkty += total;

    m_prompt[0] = 0;
    SetText(m_msgLine1, Cp1250Text(GameText::kWinnerLine));

    int32_t best = std::numeric_limits<int32_t>::min();
    int winner = 0;
    bool drawn = false;
    for (int s = 0; s < gra->liczbaGraczy; ++s) {
        const int32_t score = gra->gracze[s]->punkty;
        if (score > best) {
            best = score;
            winner = s;
            drawn = false;
        } else if (score == best) {
            drawn = true;
        }
    }
    if (drawn) {
        SetText(m_msgLine1, Cp1250Text(GameText::kDrawLine));
        m_msgLine2[0] = 0;
    } else {
        SetText(m_msgLine2, gra->gracze[winner]->imie);
    }

    m_gameOver = 1;
    UpdateMoveStatus();

    m_btnPas->Disable();
    m_btnNie->Disable();
    m_btnTak->Disable();
    m_btnWymien->Disable();
    m_btnPoloz->Disable();
    // Nothing is left to accept or challenge. The two buttons stand over the rack: shown, even
    // greyed, they would hide the letters left on it, which the final scores count.
    m_btnTak->Hide();
    m_btnNie->Hide();
    // A hand-over screen put up before the end would cover the result and answer no press.
    m_btnGo->Hide();
    m_btnInne->Show();
    m_btnInne->Enable();
    Redraw(true);
}

void GraFrame::PrepareTurn(bool noHandOver) {
    m_inputEnabled = (gra->aktualny == gra->widocznyGracz) ? 1 : 0;
    if (m_movePending) {
        ShowAcceptPrompt();
        // The caption reads as whose turn it is: while a person is asked to accept or
        // challenge, it names that person, as it names the person to move at any other turn.
        // Left alone it would still name the previous person, or show the score of a move
        // already judged.
        const Gracz* asked = gra->gracze[gra->aktualny];
        if (!asked->komputer && !m_gameOver) SetStatusCaption(PlayerCaption(asked->imie));
    } else if (!m_gameOver) {
        ShowTurnBar();
    }
    if (!m_boardView) {
        wxCommandEvent none;
        OnInne(none);
    }
    if (m_gameOver) {
        m_btnPoloz->Disable();
        m_btnPas->Disable();
        m_btnWymien->Disable();
        m_btnTak->Disable();
        m_btnNie->Disable();
        return;
    }
    const bool severalPeople = gra->liczbaLudzi >= 2;
    if (m_inputEnabled && !m_movePending) {
        m_btnPas->Enable();
        UpdateMoveStatus();
        if (severalPeople && !noHandOver) ShowHandOver();
        return;
    }
    m_btnPoloz->Disable();
    m_btnPas->Disable();
    m_btnWymien->Disable();
    if (severalPeople) ShowHandOver();
}
