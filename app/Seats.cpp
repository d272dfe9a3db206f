// Seats and the start of a game.
#include "app/StMenu.h"
#include "app/TextWithKeyboard.h"
#include "platform/Text.h"

#include <wx/bmpbuttn.h>

namespace {

const char kNobodyName[] = "Bezimienny";
const char* const kComputerNames[5] = {nullptr, "Komputer I", "Komputer II", "Komputer III",
                                       "Komputer IV"};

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
    field->Refresh(true);
    m_typeButton[seat - 1]->SetBitmapLabel(*m_typeBitmap[type]);
    m_typeButton[seat - 1]->Refresh();
}

void StMenu::OnStart(wxCommandEvent&) {}
