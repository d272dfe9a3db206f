// The game window. Its member functions are spread over the subsystems they belong to:
// the move rules and turn flow in rules/, the drawing and input in window/.
#pragma once

#include "game/Letters.h"
#include "window/TurnInPlay.h"

#include <functional>

#include <wx/frame.h>
#include <wx/gdicmn.h>

struct Gra;
class wxBitmap;
class wxBitmapButton;
class wxDC;
class wxMenuBar;
class wxMouseCaptureLostEvent;
class wxMouseEvent;
class wxPaintEvent;

enum {
    ID_TAK = 5019,
    ID_NIE = 5020,
    ID_PAS = 5021,
    ID_WYMIEN = 5022,
    ID_POLOZ = 5023,
    ID_GO = 5024,
    ID_INNE = 5025,
    ID_ZAMKNIJ = 5026,
};

// The states of the stylus in m_dragState.
enum DragState { kDragging = 0, kPressed = 1, kIdle = 2 };

// The command id with which the handheld's shell asked a window to close.
constexpr int kShellOkCommand = 1;

class GraFrame : public wxFrame {
  public:
    GraFrame(const wxString& title, const wxPoint& pos, const wxSize& size);
    ~GraFrame() override;

    // --- Tentative move (rules/) ---
    char m_placedLetters[7];
    wxPoint m_placedPos[7];
    char m_exchangeRow[7];
    int32_t m_exchangeTarget;
    int32_t m_exchangeCount;
    int32_t m_placedCount;
    unsigned char m_movePending;
    unsigned char m_inputEnabled;
    int32_t m_moveScore;
    unsigned char m_gameOver;
    unsigned char m_markPlaced;
    int32_t m_blanksPlaced;
    int32_t m_blanksChosen;
    wxPoint m_blankPos[2];

    // --- Window state (window/) ---
    int32_t m_dragState; // DragState: 2 idle, 1 pressed on a tile, 0 dragging
    wxPoint m_pressPos;
    int32_t m_rackSlot;
    // Where the stylus holds the dragged tile: the paint draws the tile's top-left corner there
    // while it floats (window/StylusInput.cpp).
    wxPoint m_dragPos;
    wxPoint* m_hoverSquare;
    unsigned char m_boardView; // 1 board view, 0 panel view
    // What the window shows beneath its buttons. Every drawing, whole or in part, goes here and
    // marks the part it changed for the next paint; the paint alone puts it on the window.
    wxBitmap* m_backBuffer;
    // The window's paints so far; none means that the window has not reached the display yet.
    uint32_t m_paintCount;
    // The paint count when the game last waited in vain for a paint (ShowDrawingNow): a window
    // that the display does not paint (a minimised one) holds up play once, not at every turn.
    uint32_t m_paintsWhenWaitRanOut;
    char m_dragLetter;
    char* m_msgLine1;
    char* m_msgLine2;
    char* m_prompt;
    wxBitmapButton* m_btnPoloz;
    wxBitmapButton* m_btnWymien;
    wxBitmapButton* m_btnPas;
    wxBitmapButton* m_btnInne;
    wxBitmapButton* m_btnTak;
    wxBitmapButton* m_btnNie;
    wxBitmapButton* m_btnGo;
    wxBitmapButton* m_btnZamknij;
    wxBitmap* m_bmpBackground;
    wxBitmap* m_bmpRack;
    wxBitmap* m_bmpExchangeSlot;
    wxBitmap* m_bmpBag;
    wxBitmap* m_bmpSquares[8];
    wxBitmap* m_bmpButtons[8];
    wxBitmap* m_bmpTiles[kAlphabetSize];
    wxBitmap* m_bmpBlankTiles[kAlphabetSize];
    wxMenuBar* m_menuBar;
    // The game this window was opened for. A start pressed after this window closed but before
    // the window library destroyed it has already put a new game into gra.
    Gra* m_game;

    // --- Tentative move operations (rules/TentativeMove.cpp) ---
    void ResetTurnState();
    int32_t HitRackOrTakeBack(int32_t x, int32_t y);
    bool CanDropAt(int32_t x, int32_t y) const;
    void PutLetterOnBoard(int32_t x, int32_t y);
    bool MoveTileToEnd(int32_t x, int32_t y);
    void ClearBlank(int32_t x, int32_t y);
    void TakeBackLastTile();
    void UnselectExchangeTile(int32_t i);
    void UpdateExchangeButton();

    // --- Placement rules and scoring (rules/Scoring.cpp) ---
    bool TouchesExisting();
    bool TilesInLine();
    bool WordInDictionary(int32_t x, int32_t y, bool alongX);
    bool AllWordsValid();
    uint32_t WordScore(int32_t x, int32_t y, bool alongX);
    uint32_t MoveScore();

    // --- Move status (rules/MoveStatus.cpp) ---
    void UpdateMoveStatus();

    // --- Turn actions (rules/TurnActions.cpp) ---
    void Pass();
    void Exchange();
    void Place();
    void AcceptMove();
    void ChallengeMove();
    void EndGame(int32_t outIndex);
    void PrepareTurn(bool noHandOver);
    // Steps 1 to 3 of handing the turn to the next seat (a computer plays at once).
    void HandOnToNextPlayer();

    // --- Pictures (window/Pictures.cpp) ---
    void LoadBitmaps();

    // --- Board view drawing (window/BoardView.cpp) ---
    void DrawBackground(wxDC& dc);
    void DrawBoard(wxDC& dc);
    void DrawExchangeRow(wxDC& dc);
    void DrawRack(wxDC& dc);
    void RefreshChooserArea(wxDC& dc);
    void DrawDragHover(wxDC& dc, int x, int y);
    void OnPaint(wxPaintEvent& event);
    // Marks a part of the window (all of it without a rectangle) for the next paint, and tells
    // m_markWatcher which.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;
    // When set, told of every part of the window marked for painting: what a change marks can be
    // held against what it drew, on any desktop.
    std::function<void(const wxRect&)> m_markWatcher;
    void Redraw(bool withBackground);
    // Puts what has been drawn on the display before the caller goes on: for the turns that a
    // handler plays without returning to the event loop (window/ShowDrawingNow.cpp).
    void ShowDrawingNow();

    // --- Panel view, prompts and caption (window/PanelView.cpp) ---
    void DrawInfoPanel(wxDC& dc);
    void DrawBlankChooser(wxDC& dc);
    void ShowAcceptPrompt();
    void ShowTurnBar();
    void ShowHandOver();
    void SetStatusCaption(const wxString& text);

    // --- Stylus input (window/StylusInput.cpp) ---
    void OnMouse(wxMouseEvent& event);
    // Ends a drag or a press in progress, the letter back in the rack slot it came from, so
    // that a button's action never sees a letter that is on its way somewhere.
    void AbandonDrag();
    // Whether the dragged tile floats under the stylus, drawn by the paint, rather than standing
    // in the square or exchange slot that would take it.
    bool DragTileFloats() const;
    // Where the paint draws the floating tile; empty while it does not float.
    wxRect FloatingTileArea() const;
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);

    // --- Buttons (window/Buttons.cpp) ---
    void OnPoloz(wxCommandEvent& event);
    void OnPas(wxCommandEvent& event);
    void OnWymien(wxCommandEvent& event);
    void OnTak(wxCommandEvent& event);
    void OnNie(wxCommandEvent& event);
    void OnGo(wxCommandEvent& event);
    void OnInne(wxCommandEvent& event);
    void OnZamknij(wxCommandEvent& event);
    // Every close of the window, the desktop's title bar included.
    void OnCloseWindow(wxCloseEvent& event);

  private:
    wxDECLARE_EVENT_TABLE();
};
