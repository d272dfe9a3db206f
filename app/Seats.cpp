// Seats and the start of a game.
#include "app/StMenu.h"
#include "app/DefaultSettings.h"
#include "app/ProgramData.h"
#include "app/TextWithKeyboard.h"
#include "computer/ComputerTurn.h"
#include "game/Gra.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/Text.h"
#include "window/GraFrame.h"
#include "window/Pictures.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/weakref.h>

namespace {

const char kNobodyName[] = "Bezimienny";
const char* const kComputerNames[5] = {nullptr, "Komputer I", "Komputer II", "Komputer III",
                                       "Komputer IV"};

const char kBoardLookCaption[] = "Plansza";
const char kBoardLookGone[] =
    "Brakuje obrazów planszy albo są one uszkodzone. Gra użyje domyślnego wyglądu planszy.";

// The board look was whole when it was chosen or read from the settings file, but its pictures
// may have gone since: a game without them would draw its board black, and the library's box
// would name every missing file. One box says it, and the game takes the default look, as a
// start with such a settings file does. False when the start window went while the box was
// open.
bool KeepBoardLookWhole(StMenu* menu) {
    if (!katalogPlanszy || std::strcmp(katalogPlanszy, kDefaultBoardLook) == 0 ||
        BoardLookComplete(katalogPlanszy))
        return true;
    ReplacePath(&katalogPlanszy, kDefaultBoardLook);
    FreeSquareFileNames();
    BuildSquareFileNames();
    const wxWeakRef<StMenu> alive(menu);
    ShowMessage(menu, wxString::FromUTF8(kBoardLookGone), wxString::FromUTF8(kBoardLookCaption));
    return alive && !wxTheApp->IsScheduledForDestruction(menu);
}

} // namespace

void StMenu::OnTypGracza(wxCommandEvent& event) {
    switch (event.GetId()) {
    case ID_GRACZ1:
        ZmienTypGracza(1);
        break;
    case ID_GRACZ2:
        ZmienTypGracza(2);
        break;
    case ID_GRACZ3:
        ZmienTypGracza(3);
        break;
    case ID_GRACZ4:
        ZmienTypGracza(4);
        break;
    default:
        break;
    }
}

void StMenu::ZmienTypGracza(int32_t seat) {
    if (seat < 1 || seat > kSeats) return;
    int32_t& type = m_playerType[seat - 1];
    TextWithKeyboard* field = m_nameField[seat - 1];

    // The cycle: person, computer I to IV, empty seat, person again.
    type = (type >= 0 && type < kEmptySeat) ? type + 1 : 0;
    switch (type) {
    case kEmptySeat:
        --m_playerCount;
        field->Disable();
        field->Clear();
        break;
    case 0:
        ++m_humanCount;
        ++m_playerCount;
        field->Enable();
        field->Clear();
        field->AppendText(FromCp1250(kNobodyName));
        break;
    case 1:
        --m_humanCount;
        field->Clear();
        field->AppendText(FromCp1250(kComputerNames[1]));
        field->Disable();
        break;
    default:
        field->Clear();
        field->AppendText(FromCp1250(kComputerNames[type]));
        field->Disable();
        break;
    }
    m_startButton->Enable(m_playerCount != 0);
    // A field that had the keyboard and takes no typing now would keep it, and every key
    // pressed would go nowhere; a seat that became a person's takes it when nothing has it.
    wxWindow* focus = FindFocus();
    const bool typing =
        std::any_of(std::begin(m_nameField), std::end(m_nameField),
                    [focus](TextWithKeyboard* name) { return name == focus && name->IsEnabled(); });
    if (!typing) FocusFirstName();
    field->Refresh(true);
    m_typeButton[seat - 1]->SetBitmapLabel(*m_typeBitmap[type]);
    m_typeButton[seat - 1]->Refresh();
}

void StMenu::OnStart(wxCommandEvent&) {
    // The counts were stored with the seats and a damaged settings file may disagree with the
    // kinds; a game record must never name players that were not created. The kinds decide.
    m_playerCount = 0;
    m_humanCount = 0;
    for (int32_t type : m_playerType) {
        if (type < 0 || type >= kEmptySeat) continue;
        ++m_playerCount;
        if (type == 0) ++m_humanCount;
    }
    if (m_playerCount == 0) {
        m_startButton->Enable(false);
        return;
    }

    if (!KeepBoardLookWhole(this)) return;
    SaveConfig();

    Gracz* seated[kSeats] = {};
    int count = 0;
    char* name = static_cast<char*>(std::calloc(kFieldSize, 1));
    for (int k = 0; k < kSeats; ++k) {
        const int32_t type = m_playerType[k];
        if (type < 0 || type >= kEmptySeat) continue;
        // The name as the settings file keeps it, so that a byte without a character in the
        // code page reaches the game as it reached the field; the field shows at most
        // kNameLength of it.
        const std::string text = NameToStore(k).substr(0, kNameLength);
        std::strncpy(name, text.c_str(), kMaxFieldText);
        name[kMaxFieldText] = 0;
        if (type == 0)
            seated[count++] = new Gracz(name, 0, 0);
        else
            seated[count++] = new Komputer(name, type);
    }
    std::free(name);

    gra = new Gra();
    for (int i = 0; i < count; ++i)
        gra->gracze[i] = seated[i];
    NewGame(gra, m_playerCount, m_humanCount);

    graFrame = new GraFrame(L"Tobrel's Pelmora PL", wxPoint(kFrameX, kFrameY),
                            wxSize(kClientWidth, kClientHeight));
    graFrame->Show(true);
    graFrame->Redraw(true);
    // A computer drawn to move first plays at once, and so does every computer after it; in a
    // game without people the whole game is played here.
    if (gra->gracze[gra->aktualny]->komputer) ComputerTurn(gra);
    Hide();
}
