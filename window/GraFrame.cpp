#include "window/GraFrame.h"

#include "app/ProgramData.h"
#include "computer/Search.h"
#include "game/Board.h"
#include "rules/GameTexts.h"
#include "window/PictureButton.h"
#include "window/Pictures.h"
#include "window/WindowDrawing.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>

#include <wx/bitmap.h>
#include <wx/bmpbuttn.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/utils.h>

namespace {

char* NewTextBuffer(const char* text) {
    char* buffer = static_cast<char*>(std::calloc(100, 1));
    std::strncpy(buffer, text, 99);
    return buffer;
}

void FreeText(char*& text) {
    std::free(text);
    text = nullptr;
}

// The colour the window system fills the window with before the window's first paint: the
// game's own drawing, averaged. The toolkit leaves a new window black until its first frame,
// which comes a few tens of milliseconds after the window is shown; the window's background
// colour shows in that time instead. The window library has no call for it, so the toolkit's
// own is looked up in the toolkit that the library has loaded. Only an X display needs it: a
// Wayland compositor shows a window with its first frame, and there the colour would fill the
// margin that the toolkit keeps around the window for its shadow.
void FillBeforeTheFirstPaint(wxWindow& window, const wxBitmap& drawing) {
    if (wxGetDisplayInfo().type != wxDisplayX11) return;
    struct Rgba {
        double red, green, blue, alpha;
    };
    using Realize = void (*)(void*);
    using WindowOf = void* (*)(void*);
    using SetBackground = void (*)(void*, const Rgba*);
    const auto realize = reinterpret_cast<Realize>(dlsym(RTLD_DEFAULT, "gtk_widget_realize"));
    const auto windowOf = reinterpret_cast<WindowOf>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    const auto setBackground =
        reinterpret_cast<SetBackground>(dlsym(RTLD_DEFAULT, "gdk_window_set_background_rgba"));
    if (!realize || !windowOf || !setBackground || !drawing.IsOk()) return;
    const wxImage image = drawing.ConvertToImage();
    double sums[3] = {0, 0, 0};
    const long pixels = static_cast<long>(image.GetWidth()) * image.GetHeight();
    const unsigned char* data = image.GetData();
    for (long i = 0; i < pixels; ++i)
        for (int c = 0; c < 3; ++c)
            sums[c] += data[3 * i + c];
    if (pixels == 0) return;
    const Rgba colour{sums[0] / pixels / 255.0, sums[1] / pixels / 255.0, sums[2] / pixels / 255.0,
                      1.0};
    realize(window.GetHandle());
    if (void* gdkWindow = windowOf(window.GetHandle())) setBackground(gdkWindow, &colour);
}

template <typename T> void DeleteAndClear(T*& p) {
    delete p;
    p = nullptr;
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(GraFrame, wxFrame)
    EVT_MENU(kShellOkCommand, GraFrame::OnZamknij)
    EVT_PAINT(GraFrame::OnPaint)
    EVT_LEFT_DOWN(GraFrame::OnMouse)
    EVT_LEFT_UP(GraFrame::OnMouse)
    EVT_MIDDLE_DOWN(GraFrame::OnMouse)
    EVT_MIDDLE_UP(GraFrame::OnMouse)
    EVT_RIGHT_DOWN(GraFrame::OnMouse)
    EVT_RIGHT_UP(GraFrame::OnMouse)
    EVT_MOTION(GraFrame::OnMouse)
    EVT_LEFT_DCLICK(GraFrame::OnMouse)
    EVT_MIDDLE_DCLICK(GraFrame::OnMouse)
    EVT_RIGHT_DCLICK(GraFrame::OnMouse)
    EVT_LEAVE_WINDOW(GraFrame::OnMouse)
    EVT_ENTER_WINDOW(GraFrame::OnMouse)
    EVT_MOUSEWHEEL(GraFrame::OnMouse)
    EVT_MOUSE_CAPTURE_LOST(GraFrame::OnMouseCaptureLost)
    EVT_BUTTON(ID_PAS, GraFrame::OnPas)
    EVT_BUTTON(ID_POLOZ, GraFrame::OnPoloz)
    EVT_BUTTON(ID_WYMIEN, GraFrame::OnWymien)
    EVT_BUTTON(ID_TAK, GraFrame::OnTak)
    EVT_BUTTON(ID_NIE, GraFrame::OnNie)
    EVT_BUTTON(ID_GO, GraFrame::OnGo)
    EVT_BUTTON(ID_INNE, GraFrame::OnInne)
    EVT_BUTTON(ID_ZAMKNIJ, GraFrame::OnZamknij)
    EVT_CLOSE(GraFrame::OnCloseWindow)
wxEND_EVENT_TABLE();
// clang-format on

GraFrame::GraFrame(const wxString& title, const wxPoint& pos, const wxSize& size) {
    wxFrame::Create(nullptr, wxID_ANY, title, pos, size, kDesktopFrameStyle, L"frame");

    for (wxPoint& p : m_placedPos)
        p = wxPoint(0, 0);
    std::memset(m_placedLetters, 0, sizeof m_placedLetters);
    m_placedCount = 0;
    std::memset(m_exchangeRow, 0, sizeof m_exchangeRow);
    m_exchangeCount = 0;
    m_exchangeTarget = -1;
    m_moveScore = 0;
    m_movePending = 0;
    m_gameOver = 0;
    m_markPlaced = 0;
    m_blanksPlaced = 0;
    m_blanksChosen = 0;
    m_blankPos[0] = m_blankPos[1] = wxPoint(-1, -1);
    m_inputEnabled = (gra->aktualny == gra->widocznyGracz) ? 1 : 0;
    m_game = gra;
    // The panel's texts need the colours even when no start window holds them now.
    RestoreMissingColours();

    m_dragState = 2;
    m_pressPos = wxPoint(0, 0);
    m_rackSlot = -1;
    m_dragPos = wxPoint(0, 0);
    m_hoverSquare = new wxPoint(-1, -1);
    m_dragLetter = 'A';
    m_boardView = 0;
    m_backBuffer = nullptr;
    m_paintCount = 0;
    m_paintsWhenWaitRanOut = UINT32_MAX;

    // A closed game window that the window library has not destroyed yet still holds the
    // game-wide buffers; they pass to this window, and the old one leaves them alone.
    FreeLineBuffer();
    AllocateLineBuffer();

    m_msgLine1 = NewTextBuffer(Cp1250Text(GameText::kOffCentre1));
    m_msgLine2 = NewTextBuffer(Cp1250Text(GameText::kOffCentre2));
    m_prompt = NewTextBuffer("");

    FreeBoardSets();
    InitBoard(kLayoutFile);
    FreeTileFileNames();
    BuildTileFileNames();
    LoadBitmaps();
    // The window's first paint, whenever it comes, shows the game as it stands.
    m_backBuffer = new wxBitmap(kClientWidth, kClientHeight, -1);
    {
        BackBufferDC buffer(*this);
        ComposeWindow(*this, buffer, true);
    }

    auto button = [this](int id, int picture, int x, int y, int w, int h) {
        return new PictureButton(this, id, *m_bmpButtons[picture], wxPoint(x, y), wxSize(w, h));
    };
    m_btnInne = button(ID_INNE, 3, 5, 245, 50, 20);
    m_btnPoloz = button(ID_POLOZ, 2, 65, 245, 50, 20);
    m_btnPas = button(ID_PAS, 5, 5, 215, 50, 20);
    m_btnWymien = button(ID_WYMIEN, 4, 65, 215, 50, 20);
    m_btnTak = button(ID_TAK, 0, 129, 245, 50, 20);
    m_btnNie = button(ID_NIE, 1, 187, 245, 50, 20);
    m_btnGo = button(ID_GO, 6, 0, 240, 240, 30);
    m_btnZamknij = button(ID_ZAMKNIJ, 7, 220, 0, 20, 20);

    if (gra->liczbaLudzi < 2) m_btnGo->Hide();

    // The title of the bar's one menu is the status caption.
    m_menuBar = new wxMenuBar(wxMB_DOCKABLE);
    m_menuBar->Append(new wxMenu, L" ");
    SetMenuBar(m_menuBar);
    // The handheld showed the caption in a tool bar; here the menu bar shows it itself, and an
    // empty tool bar would only be a grey strip. The menu bar takes room of its own: the
    // drawing keeps its 240 x 270.
    KeepClientArea(this);
    FillBeforeTheFirstPaint(*this, *m_backBuffer);
    // The caption names the player whose rack is shown from the window's first frame on. When
    // a computer is to move first, the turn's preparation leaves the caption alone, and the bar
    // would stand empty over the board, and over the computer's first move, until the next turn.
    SetStatusCaption(PlayerCaption(gra->gracze[gra->widocznyGracz]->imie));

    PrepareTurn(false);
}

GraFrame::~GraFrame() {
    // While this window's game is still the running one, the game-wide buffers are its own;
    // once a newer window has taken over they belong to that window.
    const bool current = gra == m_game;
    // A window closed in the middle of a drag still holds the pointer.
    if (HasCapture()) ReleaseMouse();
    if (current) {
        FreeLineBuffer();
        FreeBoardSets();
        FreeTileFileNames();
    }
    FreeText(m_msgLine1);
    FreeText(m_msgLine2);
    FreeText(m_prompt);
    DeleteAndClear(m_bmpBackground);
    DeleteAndClear(m_bmpRack);
    DeleteAndClear(m_bmpExchangeSlot);
    DeleteAndClear(m_bmpBag);
    for (wxBitmap*& b : m_bmpSquares)
        DeleteAndClear(b);
    if (m_game) {
        DeleteGame(m_game);
        m_game = nullptr;
    }
    if (current) gra = nullptr;
    for (wxBitmap*& b : m_bmpButtons)
        DeleteAndClear(b);
    DeleteAndClear(m_hoverSquare);
    DeleteAndClear(m_backBuffer);
    for (int i = 0; i < kAlphabetSize; ++i) {
        DeleteAndClear(m_bmpTiles[i]);
        DeleteAndClear(m_bmpBlankTiles[i]);
    }
    // Nothing may reach the game window through the program-wide pointer once it is gone.
    if (graFrame == this) graFrame = nullptr;
    // A newer game window keeps the screen; the start window comes back only after the game.
    if (current) ShowStartWindow();
}

void GraFrame::OnZamknij(wxCommandEvent&) {
    Close(true);
}

void GraFrame::OnCloseWindow(wxCloseEvent&) {
    // The title bar's close, Alt+F4 and the window's own close button all end the game the
    // same way: the start window comes back at once, before the window library gets round
    // to destroying this one.
    AbandonDrag();
    ShowStartWindow();
    Destroy();
}
