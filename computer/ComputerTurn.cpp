#include "computer/ComputerTurn.h"

#include "app/ProgramData.h"
#include "computer/Search.h"
#include "computer/SearchState.h"
#include "game/Board.h"
#include "game/Gra.h"
#include "game/Letters.h"
#include "window/GraFrame.h"

#include <cstdint>

namespace {

bool IsBlankTile(int tile) {
    for (int k = 0; k < bestBlanks && k < 2; ++k)
        if (bestBlankIdx[k] == tile) return true;
    return false;
}

// Makes the best move of the search the tentative move of the game window and rebuilds the
// mover's rack from what the move leaves, in alphabet order.
void TakeBestMove(GraFrame* frame, Gracz* mover) {
    frame->m_placedCount = bestCount;
    for (int i = 0; i < bestCount; ++i) {
        const char letter = static_cast<char>(bestLetters[i]);
        const wxPoint square = bestPos[i];
        Pole& pole = plansza[square.x][square.y];
        frame->m_placedPos[i] = square;
        if (IsBlankTile(i) && frame->m_blanksPlaced < 2) {
            pole.litera = kBlank;
            pole.literaBlanka = letter;
            frame->m_placedLetters[i] = kBlank;
            frame->m_blankPos[frame->m_blanksPlaced] = square;
            ++frame->m_blanksPlaced;
            ++frame->m_blanksChosen;
        } else {
            pole.litera = letter;
            pole.literaBlanka = 0;
            frame->m_placedLetters[i] = letter;
        }
    }
    // The search weighs a blank at the value of the letter it stands for, which serves the
    // choice of a move; the move itself is credited as a person's move of the same tiles would
    // be, a blank worth nothing.
    frame->m_moveScore = static_cast<int32_t>(frame->MoveScore());

    char* rack = mover->stojak;
    for (int i = 0; i < kRackSize; ++i)
        rack[i] = 0;
    int slot = 0;
    for (int index = 1; index < kAlphabetSize; ++index)
        for (int n = 0; n < bestRackLeft[index] && slot < kRackSize; ++n)
            rack[slot++] = IndexToLetter(index);

    bestCount = 0;
    bestBlanks = 0;
    bestRaw = 0;
}

// Gives up the letters worth more than one point; when that is fewer than two, also the tiles
// of the first four slots.
void ChooseExchange(GraFrame* frame, Gracz* mover) {
    char* rack = mover->stojak;
    int taken = 0;
    auto take = [&](int slot) {
        int place = 0;
        while (place < kRackSize && frame->m_exchangeRow[place] != 0)
            ++place;
        if (place == kRackSize) return;
        frame->m_exchangeRow[place] = rack[slot];
        rack[slot] = 0;
        ++taken;
    };
    for (int slot = 0; slot < kRackSize; ++slot)
        if (rack[slot] != 0 && LetterPoints(rack[slot]) > 1) take(slot);
    if (taken < 2)
        for (int slot = 0; slot < 4; ++slot)
            if (rack[slot] != 0) take(slot);
    frame->m_exchangeCount = taken;
}

} // namespace

void ComputerTurn(Gra* game) {
    // Also the first turn of a game, which the start button plays.
    TurnInPlay turn;
    GraFrame* frame = graFrame;
    // The turn is played inside the handler that handed it over; the player watches the game
    // as it stands while the computer thinks.
    frame->ShowDrawingNow();
    if (frame->m_placedCount > 0) {
        if (frame->AllWordsValid())
            frame->AcceptMove();
        else
            frame->ChallengeMove();
    }
    if (frame->m_gameOver) return;

    Gracz* mover = game->gracze[game->aktualny];
    if (mover->FindMove() == 0) {
        TakeBestMove(frame, mover);
        frame->Place();
    } else if (mover->wymiany < kMaxExchanges && game->wWorku >= 7) {
        ChooseExchange(frame, mover);
        frame->Exchange();
    } else {
        frame->Pass();
    }
}
