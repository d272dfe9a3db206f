// The texts the game window shows: the message lines, the prompt, the captions and the boxes
// of a challenge. They are kept readable here and handed out in Windows-1250, the encoding of
// the game's text buffers.
#pragma once

enum class GameText {
    kGameOver,
    kExchange1,
    kExchange2,
    kNoMoreExchanges1,
    kNoMoreExchanges2,
    kPlayerCaption, // format: the shown player's name
    kChooseBlank1,
    kChooseBlank2,
    kNotInLine1,
    kNotInLine2,
    kNotInLineCaption,
    kNotTouching1,
    kNotTouching2,
    kNotTouchingCaption,
    kOffCentre1,
    kOffCentre2,
    kOffCentreCaption,
    kTwoLetters1,
    kTwoLetters2,
    kPlaceable1,
    kPlaceable2,   // followed by the score
    kScoreCaption, // format: the score
    kAcceptPrompt,
    kUpheldCaption,
    kUpheldMessage,
    kWithdrawnCaption,
    kWithdrawnMessage,
    kWinnerLine,
    kDrawLine,
    kCount
};

// The text in Windows-1250, 0-terminated; it lives as long as the program.
const char* Cp1250Text(GameText id);

class wxString;
// The caption that names a player ("Gracz: %s"), given the player's Windows-1250 name.
wxString PlayerCaption(const char* name);
