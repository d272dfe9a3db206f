// The start window: seats, names, options.
#pragma once

#include "app/Konfiguracja.h"

#include <cstdint>
#include <string>

#include <wx/frame.h>

class TextWithKeyboard;
class wxBitmap;
class wxBitmapButton;
class wxDC;
class wxPanel;
class wxPaintEvent;

enum {
    ID_GRACZ1 = 6,
    ID_GRACZ2 = 7,
    ID_GRACZ3 = 8,
    ID_GRACZ4 = 9,
    ID_START = 10,
    ID_OPCJE = 11,
    ID_STMENU_ZAMKNIJ = 12,
    ID_IMIE1 = 13,
    ID_IMIE2 = 14,
    ID_IMIE3 = 15,
    ID_IMIE4 = 16,
    ID_OPCJE_OK = 17,
    ID_TLO = 18,
    ID_SLOWNIK = 19,
    ID_KOLOR_TEKSTU = 21,
    ID_KOLOR_AKTYWNEGO = 22,
    ID_STYL = 23,
    ID_POTWIERDZANIE = 24,
    ID_POMOC = 25,
};

// The most characters a name field takes.
constexpr int kNameLength = 12;

// The menu commands the handheld's shell sends: close, and help.
constexpr int kMenuClose = 1;
constexpr int kMenuHelp = 2;

// Paths of the seat pictures, by seat kind (built by the start window, freed with it).
extern char* nazwyTypow[kSeatKinds];

// The settings file, in device form.
extern const char kSettingsFile[];

// Reads the three paths of the settings file: 0 when it was read, 1 when it cannot be opened.
int ReadConfig();

class StMenu : public wxFrame {
  public:
    StMenu(const wxString& title, const wxPoint& pos, const wxSize& size, long style);
    ~StMenu() override;

    int32_t m_playerCount;
    int32_t m_humanCount;
    unsigned char m_noPaint;
    wxBitmap* m_background;
    wxBitmap* m_scratch;
    wxBitmap* m_typeBitmap[kSeatKinds];
    wxBitmapButton* m_typeButton[kSeats];
    wxBitmapButton* m_startButton;
    wxBitmapButton* m_optionsButton;
    wxBitmapButton* m_okButton;
    wxBitmapButton* m_closeButton;
    wxBitmapButton* m_backgroundButton;
    wxBitmapButton* m_dictionaryButton;
    wxBitmapButton* m_textColourButton;
    wxBitmapButton* m_activeColourButton;
    wxBitmapButton* m_styleButton;
    wxBitmapButton* m_helpButton;
    TextWithKeyboard* m_nameField[kSeats];
    wxPanel* m_optionsPanel;
    int32_t m_playerType[kSeats];
    // Each name as the settings file stored it, and as its field showed it then.
    std::string m_storedName[kSeats];
    wxString m_shownName[kSeats];

    // Settings file and style files.
    int SaveConfig();
    int LoadConfig();
    // The Windows-1250 bytes of a seat's name, as they go into the settings file.
    std::string NameToStore(int seat) const;
    void OnStyl(wxCommandEvent& event);

    // Painting and closing.
    void OnPaint(wxPaintEvent& event);
    void DrawBackground(wxDC& dc);
    void OnZamknij(wxCommandEvent& event);
    void OnMenuZamknij(wxCommandEvent& event);
    // A close request of the desktop, or any close of the start window.
    void OnCloseWindow(wxCloseEvent& event);

    // Seats and the start of a game.
    void OnTypGracza(wxCommandEvent& event);
    void ZmienTypGracza(int32_t seat);
    void OnStart(wxCommandEvent& event);

    // Options panel, choosers and help.
    void OnOpcje(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnTlo(wxCommandEvent& event);
    void OnSlownik(wxCommandEvent& event);
    void OnKolorTekstu(wxCommandEvent& event);
    void OnKolorAktywnego(wxCommandEvent& event);
    void OnPotwierdzanie(wxCommandEvent& event);
    void OnPomoc(wxCommandEvent& event);
    // Gives the keyboard to the first name field that takes typing, if any.
    void FocusFirstName();

  private:
    wxBitmapButton* MakeButton(wxWindow* parent, int id, const char* picture, int x, int y, int w,
                               int h);
    wxDECLARE_EVENT_TABLE();
};
