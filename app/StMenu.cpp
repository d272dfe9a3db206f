#include "app/StMenu.h"

#include "app/PomocFrame.h"
#include "app/ProgramData.h"
#include "app/TextWithKeyboard.h"
#include "platform/Paths.h"
#include "window/PictureButton.h"
#include "window/Pictures.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/menu.h>
#include <wx/panel.h>

char* nazwyTypow[kSeatKinds];

namespace {

// The install prefix followed by a name in the "graf" folder, as a heap copy.
char* GrafPath(const char* name) {
    const std::string path = std::string(kInstallPrefix) + "graf/" + name;
    return strdup(path.c_str());
}

// The check box's label must show whole on the 240-pixel panel. The handheld's system face was
// narrow; a desktop face at the same size runs past the window's edge, so the label goes down
// a point at a time, no smaller than what still reads well.
void FitToPanel(wxWindow* control) {
    constexpr int kSmallestPointSize = 6;
    const int room = kClientWidth - 2 - control->GetPosition().x;
    const wxString label = control->GetLabel();
    // What the box itself and its spacing take besides the text; the toolkit's own size request
    // follows a new font only later, so the text is measured directly.
    const int box = std::max(0, control->GetBestSize().x - control->GetTextExtent(label).x);
    wxFont font = control->GetFont();
    while (control->GetTextExtent(label).x + box > room &&
           font.GetPointSize() > kSmallestPointSize) {
        font.SetPointSize(font.GetPointSize() - 1);
        control->SetFont(font);
    }
    const int width = std::min(room, control->GetTextExtent(label).x + box);
    control->SetSize(width, control->GetBestSize().y);
}

template <typename T> void DeleteAndClear(T*& p) {
    delete p;
    p = nullptr;
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(StMenu, wxFrame)
    EVT_MENU(kMenuClose, StMenu::OnMenuZamknij)
    EVT_MENU(kMenuHelp, StMenu::OnPomoc)
    EVT_PAINT(StMenu::OnPaint)
    EVT_CLOSE(StMenu::OnCloseWindow)
    EVT_BUTTON(ID_GRACZ1, StMenu::OnTypGracza)
    EVT_BUTTON(ID_GRACZ2, StMenu::OnTypGracza)
    EVT_BUTTON(ID_GRACZ3, StMenu::OnTypGracza)
    EVT_BUTTON(ID_GRACZ4, StMenu::OnTypGracza)
    EVT_BUTTON(ID_START, StMenu::OnStart)
    EVT_BUTTON(ID_OPCJE, StMenu::OnOpcje)
    EVT_BUTTON(ID_STMENU_ZAMKNIJ, StMenu::OnZamknij)
    EVT_BUTTON(ID_OPCJE_OK, StMenu::OnOk)
    EVT_BUTTON(ID_TLO, StMenu::OnTlo)
    EVT_BUTTON(ID_SLOWNIK, StMenu::OnSlownik)
    EVT_BUTTON(ID_KOLOR_TEKSTU, StMenu::OnKolorTekstu)
    EVT_BUTTON(ID_KOLOR_AKTYWNEGO, StMenu::OnKolorAktywnego)
    EVT_BUTTON(ID_STYL, StMenu::OnStyl)
    EVT_BUTTON(ID_POMOC, StMenu::OnPomoc)
    EVT_CHECKBOX(ID_POTWIERDZANIE, StMenu::OnPotwierdzanie)
wxEND_EVENT_TABLE();
// clang-format on

wxBitmapButton* StMenu::MakeButton(wxWindow* parent, int id, const char* picture, int x, int y,
                                   int w, int h) {
    char* path = GrafPath(picture);
    m_scratch = LoadPictureFile(path);
    std::free(path);
    auto* button = new PictureButton(parent, id, *m_scratch, wxPoint(x, y), wxSize(w, h));
    DeleteAndClear(m_scratch);
    return button;
}

// The frame's style is the desktop's whatever the caller asks for: the window must be movable
// and closable with the mouse, and must keep the size its controls are placed for.
StMenu::StMenu(const wxString& title, const wxPoint& pos, const wxSize& size, long)
    : wxFrame(nullptr, wxID_ANY, title, pos, size, kDesktopFrameStyle, L"frame") {
    Freeze();
    m_noPaint = 1;
    // An earlier start window of this run released the colours with itself.
    RestoreMissingColours();
    m_scratch = nullptr;

    char* scratch = static_cast<char*>(std::calloc(kPathBuffer, 1));
    char* cpu = GrafPath("cpu1.JPG");
    std::strncpy(scratch, cpu, kPathBuffer - 1);
    std::free(cpu);
    char* digit = std::strstr(scratch, "cpu1") + 3;
    for (int k = 1; k <= 4; ++k) {
        *digit = static_cast<char>('0' + k);
        nazwyTypow[k] = strdup(scratch);
    }
    std::free(scratch);
    nazwyTypow[0] = GrafPath("czlo.JPG");
    nazwyTypow[5] = GrafPath("nikt.JPG");

    m_background = LoadPictureFile(plikTla, true);

    m_startButton = MakeButton(this, ID_START, "btn5strt.JPG", 10, 205, 90, 40);
    m_optionsButton = MakeButton(this, ID_OPCJE, "btn5opc.JPG", 130, 205, 90, 40);
    for (int s = 0; s < kSeats; ++s)
        m_typeButton[s] = MakeButton(this, ID_GRACZ1 + s, "czlo.JPG", 10, 10 + 50 * s, 40, 40);
    m_closeButton = MakeButton(this, ID_STMENU_ZAMKNIJ, "btnzamk.JPG", 220, 0, 20, 20);

    const wxFont font(15, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false,
                      wxEmptyString, wxFONTENCODING_DEFAULT);
    // The library's named "Green" of the handheld; GTK's own "Green" is a darker one.
    const wxColour green(0, 255, 0);
    const wxColour black(0, 0, 0);

    for (int32_t& type : m_playerType)
        type = 0;
    for (int k = 0; k < kSeatKinds; ++k)
        m_typeBitmap[k] = LoadPictureFile(nazwyTypow[k]);
    m_playerCount = 4;
    m_humanCount = 4;

    for (int s = 0; s < kSeats; ++s) {
        TextWithKeyboard* field =
            new TextWithKeyboard(this, ID_IMIE1 + s, L"Bezimienny", wxPoint(60, 10 + 50 * s),
                                 wxSize(160, 40), 0, wxDefaultValidator, L"text");
        field->SetWindowStyleFlag(wxBORDER_SIMPLE);
        field->SetForegroundColour(green);
        field->SetBackgroundColour(black);
        field->SetFont(font);
        field->SetMaxLength(kNameLength);
        m_nameField[s] = field;
    }

    m_optionsPanel = new wxPanel(this, wxID_ANY, wxPoint(0, 0), wxSize(kClientWidth, kClientHeight),
                                 wxBORDER_NONE, L"panel");
    m_optionsPanel->SetBackgroundColour(*kolorPanelu);
    m_optionsPanel->Hide();

    m_okButton = MakeButton(m_optionsPanel, ID_OPCJE_OK, "btn5ok.JPG", 60, 175, 110, 40);
    m_backgroundButton = MakeButton(m_optionsPanel, ID_TLO, "btn5tlo.JPG", 2, 3, 110, 40);
    m_dictionaryButton = MakeButton(m_optionsPanel, ID_SLOWNIK, "btn5slow.JPG", 117, 3, 110, 40);
    m_styleButton = MakeButton(m_optionsPanel, ID_STYL, "btn5tmt.JPG", 2, 46, 110, 40);
    m_textColourButton =
        MakeButton(m_optionsPanel, ID_KOLOR_TEKSTU, "btn5klfn.JPG", 117, 46, 110, 40);
    m_activeColourButton =
        MakeButton(m_optionsPanel, ID_KOLOR_AKTYWNEGO, "btn5klag.JPG", 2, 89, 110, 40);
    m_helpButton = MakeButton(m_optionsPanel, ID_POMOC, "btn5pom.JPG", 117, 89, 110, 40);

    wxCheckBox* confirm = new wxCheckBox(
        m_optionsPanel, ID_POTWIERDZANIE, L"Potwierdzanie ruchu komputera", wxPoint(15, 142),
        wxDefaultSize, wxSUNKEN_BORDER, wxDefaultValidator, L"check");
    confirm->SetBackgroundColour(*kolorPanelu);
    // The desktop's dark grey text reads badly on the panel's green (2.8 to 1); white, as on the
    // panel's buttons, reads well (4.5 to 1).
    confirm->SetForegroundColour(*wxWHITE);
    FitToPanel(confirm);

    LoadConfig();

    m_startButton->Enable(m_playerCount != 0);
    confirm->SetValue(potwierdzanieRuchuKomputera != 0);
    FocusFirstName();
    m_noPaint = 0;

    SetMenuBar(new wxMenuBar(wxMB_DOCKABLE));
    // The handheld's tool bar carried the menu; here it would never get a tool and only show
    // as an empty strip under the seats, so there is none. The seats keep their 240 x 270.
    KeepClientArea(this);
    Thaw();
}

StMenu::~StMenu() {
    m_noPaint = 1;
    DeleteAndClear(kolorTekstu);
    DeleteAndClear(kolorAktywnego);
    DeleteAndClear(kolorPanelu);
    DeleteAndClear(m_background);
    for (wxBitmap*& bitmap : m_typeBitmap)
        DeleteAndClear(bitmap);
    for (char*& name : nazwyTypow) {
        std::free(name);
        name = nullptr;
    }
    FreeSquareFileNames();
    ReplacePath(&katalogPlanszy, nullptr);
    ReplacePath(&plikSlownika, nullptr);
    ReplacePath(&plikTla, nullptr);
    // Nothing may reach this window through the program-wide pointer once it is gone.
    if (stMenu == this) stMenu = nullptr;
}

void StMenu::OnPaint(wxPaintEvent&) {
    // The paint is always acknowledged, so that the window system does not send it again.
    wxPaintDC window(this);
    if (m_noPaint || !buforEkranu.IsOk()) return;
    wxMemoryDC buffer(buforEkranu);
    DrawBackground(buffer);
    window.Blit(0, 0, kClientWidth, kClientHeight, &buffer, 0, 0, wxCOPY, false);
}

void StMenu::DrawBackground(wxDC& dc) {
    int width = 0;
    int height = 0;
    GetClientSize(&width, &height);
    dc.SetClippingRegion(0, 0, kClientWidth, kClientHeight);
    const int stepX = m_background && m_background->IsOk() ? m_background->GetWidth() : 0;
    const int stepY = m_background && m_background->IsOk() ? m_background->GetHeight() : 0;
    if (stepX > 0 && stepY > 0) {
        for (int x = 0; x < width; x += stepX)
            for (int y = 0; y < height; y += stepY)
                dc.DrawBitmap(*m_background, x, y, false);
    } else {
        // No picture to tile: a plain area in the panel's colour rather than whatever the
        // shared buffer held last.
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(kolorPanelu ? *kolorPanelu : *wxBLACK));
        dc.DrawRectangle(0, 0, kClientWidth, kClientHeight);
    }
    dc.DestroyClippingRegion();
}

void StMenu::FocusFirstName() {
    // The keyboard serves the names only; without a person's seat it serves nothing.
    for (TextWithKeyboard* field : m_nameField)
        if (field->IsShown() && field->IsEnabled()) {
            field->SetFocus();
            return;
        }
}

void StMenu::OnZamknij(wxCommandEvent&) {
    if (pomocFrame) {
        pomocFrame->Close(true);
        pomocFrame = nullptr;
    }
    Close(true);
}

void StMenu::OnMenuZamknij(wxCommandEvent&) {
    Close(true);
}

void StMenu::OnCloseWindow(wxCloseEvent& event) {
    // The desktop's close request (the only close that may be refused) ends the program as the
    // close button does, so no help window may outlive it. The forced close of menu command 1
    // leaves an open help window as it is.
    if (event.CanVeto() && pomocFrame) {
        pomocFrame->Close(true);
        pomocFrame = nullptr;
    }
    Destroy();
}

void ShowStartWindow() {
    if (stMenu) stMenu->Show(true);
}
