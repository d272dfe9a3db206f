// The texts of the game window (prompt, player rows, bag count, message lines), the blank
// chooser, the three arrangements of the bottom strip and the status caption.
#include "window/GraFrame.h"

#include "app/ProgramData.h"
#include "game/Gra.h"
#include "platform/Text.h"
#include "rules/GameTexts.h"
#include "window/WindowDrawing.h"

#include <cstdio>

#include <wx/bmpbuttn.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/menu.h>

namespace {

// A font is made for each text and released once the context has its own copy.
void UseFont(wxDC& dc, int pointSize, const wxColour& colour) {
    wxFont font(pointSize, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false,
                wxEmptyString, wxFONTENCODING_DEFAULT);
    dc.SetFont(font);
    dc.SetTextForeground(colour);
}

// The handheld's narrow system face fitted every text at its size; a desktop's default face
// is wider. A text that would run past its area is drawn a point smaller, down to the smallest
// size that still reads well.
constexpr int kSmallestPointSize = 6;

int UseFontWithin(wxDC& dc, int pointSize, const wxColour& colour, const wxString& text, int room) {
    UseFont(dc, pointSize, colour);
    while (pointSize > kSmallestPointSize && dc.GetTextExtent(text).x > room)
        UseFont(dc, --pointSize, colour);
    return pointSize;
}

// The height of the font's characters above the baseline.
int Ascent(wxDC& dc, const wxString& text) {
    wxCoord width = 0, height = 0, descent = 0;
    dc.GetTextExtent(text, &width, &height, &descent);
    return height - descent;
}

// The rows of the player list. Each text keeps to its own area, apart from its neighbours: the
// score from x 8 to a little left of the name, the name with its tile count from x 38 to a
// little left of the bag (which also stays clear of the close button above it). A text too
// wide for its area at full size is drawn smaller, on the baseline of the full-size texts.
constexpr int kRowPointSize = 10;
constexpr int kScoreX = 8;
constexpr int kNameX = 38;
constexpr int kRowGap = 3;
constexpr int kBagX = 191;
constexpr int kScoreRoom = kNameX - kRowGap - kScoreX;
constexpr int kNameRoom = kBagX - kRowGap - kNameX;
// The panel's texts and the bag stand in the top strip, which is cleared whole before they are
// drawn: a row or a message line that becomes shorter leaves nothing behind, and a line drawn
// again is never drawn over itself.
constexpr int kPanelTextWidth = 240;
constexpr int kPanelTextHeight = 148;

void DrawRowText(wxDC& dc, const wxString& text, int x, int y, int room, const wxColour& colour) {
    UseFont(dc, kRowPointSize, colour);
    const int fullAscent = Ascent(dc, text);
    UseFontWithin(dc, kRowPointSize, colour, text, room);
    dc.DrawText(text, x, y + fullAscent - Ascent(dc, text));
}

// The prompt stands on the cleared strip, left of the rack (and of the accept button). The
// strip ends where the rack begins: cleared over the rack's first columns, it would show them
// after a full drawing and not after the rack alone is drawn again.
constexpr int kPromptX = 3;
constexpr int kPromptStripWidth = 120;
constexpr int kPromptRoom = kPromptStripWidth - kPromptX;
// The message lines may use the panel's whole width.
constexpr int kMessageX = 10;
constexpr int kMessageRoom = 238 - kMessageX;

// Room the menu bar's own padding takes around a title.
constexpr int kCaptionMargin = 32;

wxString FitCaption(const wxWindow& bar, int room, const wxString& text) {
    // The menu bar here stands above the window and asks for the width of its title: a title
    // wider than the window would widen the whole frame. A long caption is cut to fit, as the
    // handheld's 240-pixel command bar cut it. An "&" stays a character, not a mnemonic.
    wxString fitted = text;
    if (bar.GetTextExtent(fitted).x > room) {
        const wxString ellipsis(L"\u2026");
        while (!fitted.empty() && bar.GetTextExtent(fitted + ellipsis).x > room)
            fitted.RemoveLast();
        fitted += ellipsis;
    }
    fitted.Replace(L"&", L"&&");
    return fitted;
}

} // namespace

void GraFrame::DrawInfoPanel(wxDC& dc) {
    FillWithBackground(*this, dc, 0, 245, kPromptStripWidth, 65);
    const wxString prompt = FromCp1250(m_prompt);
    UseFontWithin(dc, 8, *kolorTekstu, prompt, kPromptRoom);
    dc.DrawText(prompt, kPromptX, 247);
    if (m_boardView) return;

    FillWithBackground(*this, dc, 0, 0, kPanelTextWidth, kPanelTextHeight);
    for (int i = 0; i < gra->liczbaGraczy; ++i) {
        const Gracz* player = gra->gracze[i];
        if (!player) continue;
        const int y = 24 * i;
        const wxColour& colour = i == gra->aktualny ? *kolorAktywnego : *kolorTekstu;
        // A letter in the stylus is still the player's: the row counts it, as it did before the
        // drag, until it lands somewhere.
        const int letters = RackLetterCount(player->stojak) +
                            (i == gra->widocznyGracz && m_dragState == kDragging ? 1 : 0);
        DrawRowText(dc, FromCp1250(player->imie) + wxString::Format(L" (%d)", letters), kNameX, y,
                    kNameRoom, colour);
        DrawRowText(dc, wxString::Format(L"%d", static_cast<int>(player->punkty)), kScoreX, y,
                    kScoreRoom, colour);
    }

    DrawPicture(dc, m_bmpBag, kBagX, 26);
    UseFont(dc, 11, wxTheColourDatabase->Find(L"White"));
    dc.DrawText(wxString::Format(L"%d", static_cast<int>(gra->wWorku)), 201, 36);

    const wxString line1 = FromCp1250(m_msgLine1);
    const wxString line2 = FromCp1250(m_msgLine2);
    UseFontWithin(dc, 8, *kolorTekstu, line1, kMessageRoom);
    dc.DrawText(line1, kMessageX, 110);
    UseFontWithin(dc, 8, *kolorTekstu, line2, kMessageRoom);
    dc.DrawText(line2, kMessageX, 124);
}

void GraFrame::DrawBlankChooser(wxDC& dc) {
    if (m_boardView) return;
    RefreshRect(wxRect(15, 147, 8 * 14, 4 * 14), false);
    int k = 0;
    for (int i = 0; i < kAlphabetSize; ++i) {
        const char letter = IndexToLetter(i);
        if (LetterTileCount(letter) <= 0 || letter == kBlank) continue;
        DrawPicture(dc, m_bmpBlankTiles[i], 15 + 14 * (k % 8), 147 + 14 * (k / 8));
        ++k;
    }
}

void GraFrame::ShowAcceptPrompt() {
    if (!m_boardView) {
        wxCommandEvent none;
        OnInne(none);
    }
    m_btnPoloz->Hide();
    m_btnInne->Hide();
    BackBufferDC dc(*this);
    DrawBoard(dc);
    std::snprintf(m_prompt, 100, "%s", Cp1250Text(GameText::kAcceptPrompt));
    dc.SetClippingRegion(3, 242, 240, 30);
    m_btnTak->Show();
    m_btnNie->Show();
    DrawBackground(dc);
    DrawInfoPanel(dc);
    dc.DestroyClippingRegion();
}

void GraFrame::ShowTurnBar() {
    m_prompt[0] = 0;
    m_btnTak->Hide();
    m_btnNie->Hide();
    BackBufferDC dc(*this);
    dc.SetClippingRegion(3, 242, 240, 30);
    m_btnPoloz->Show();
    m_btnInne->Show();
    DrawBackground(dc);
    DrawInfoPanel(dc);
    DrawRack(dc);
    dc.DestroyClippingRegion();
}

void GraFrame::ShowHandOver() {
    // A game that ended inside a computer's turn hands over to nobody.
    if (m_gameOver) return;
    m_btnTak->Disable();
    m_btnNie->Disable();
    m_btnInne->Disable();
    m_btnTak->Hide();
    m_btnNie->Hide();
    m_btnPoloz->Hide();
    m_btnInne->Hide();
    m_btnGo->Show();
}

void GraFrame::SetStatusCaption(const wxString& text) {
    // The new caption goes in before the old one comes out, so the bar is never empty.
    m_menuBar->Append(new wxMenu, FitCaption(*m_menuBar, GetClientSize().x - kCaptionMargin, text));
    delete m_menuBar->Remove(0);
}
