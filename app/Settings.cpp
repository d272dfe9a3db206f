// The settings file and the style files.
#include "app/Konfiguracja.h"
#include "app/ProgramData.h"
#include "app/StMenu.h"
#include "app/TextWithKeyboard.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/Text.h"
#include "window/Pictures.h"

#include <cstring>
#include <string>

#include <wx/bmpbuttn.h>
#include <wx/colour.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/log.h>

const char kSettingsFile[] = "Program Files\\Tobrel's Pelmora Rideva PL\\Tpelmo.kfg";

namespace {

const char kStyleFolder[] = "Program Files\\Tobrel's Pelmora Rideva PL\\/style";

// Caption and texts of the style chooser's refusals.
const char kStyleCaption[] = "Styl";
const char kStyleDamaged[] = "Plik stylu jest uszkodzony.";
const char kStylePathTooLong[] = "Ścieżka w pliku stylu jest za długa.";
const char kStyleBoardLookTooLong[] = "Nazwa katalogu planszy w pliku stylu jest za długa.";
const char kStyleBoardLookMissing[] = "Katalog planszy z pliku stylu nie istnieje.";
const char kStyleBoardLookIncomplete[] =
    "Brakuje obrazów planszy w katalogu z pliku stylu albo są one uszkodzone.";

// Shown in the window library's error box, as the library reports a file it cannot write: the
// file, then the system's reason.
const char kCannotSaveSettings[] = "Nie można zapisać pliku ustawień '%s'. %s.";

// Reads as much of the layout as the file holds.
size_t ReadRecord(wxFFile& file, unsigned char* buffer, size_t size) {
    size_t total = 0;
    while (total < size) {
        const size_t n = file.Read(buffer + total, size - total);
        if (n == 0) break;
        total += n;
    }
    return total;
}

void ReplaceColour(wxColour** slot, const unsigned char rgb[3]) {
    delete *slot;
    *slot = new wxColour(rgb[0], rgb[1], rgb[2], wxALPHA_OPAQUE);
}

const char* DefaultPath(int which) {
    switch (which) {
    case kPathBackground:
        return kDefaultBackground;
    case kPathDictionary:
        return kDefaultDictionaryFile;
    default:
        return kDefaultBoardLook;
    }
}

char** PathSlot(int which) {
    switch (which) {
    case kPathBackground:
        return &plikTla;
    case kPathDictionary:
        return &plikSlownika;
    default:
        return &katalogPlanszy;
    }
}

// True when a path of the settings file is taken: stored whole and sound, and for the board
// look a folder that holds its pictures (without them every square and tile of every game would
// be drawn black).
bool PathTaken(const ConfigRecord& record, ConfigPath which) {
    if (!PathUsable(record, which)) return false;
    return which != kPathBoardLook || BoardLookComplete(record.path[which]);
}

} // namespace

int ReadConfig() {
    wxFFile file;
    if (!OpenFileForReading(DevicePathToWx(kSettingsFile), &file)) return 1;
    unsigned char buffer[3 * kFieldSize];
    ConfigRecord record;
    ParseConfig(buffer, ReadRecord(file, buffer, sizeof buffer), &record);
    file.Close();
    // A path the file does not hold whole, or cannot hold, and a board look that is not there
    // are not taken: the program goes on with the default in their place.
    for (int i = 0; i < kConfigPaths; ++i) {
        char** slot = PathSlot(i);
        if (PathTaken(record, static_cast<ConfigPath>(i)))
            ReplacePath(slot, record.path[i]);
        else if (!*slot)
            ReplacePath(slot, DefaultPath(i));
    }
    return 0;
}

int StMenu::SaveConfig() {
    Konfiguracja record;
    std::memset(&record, 0, sizeof record);
    // A path too long for its field is left out rather than cut into the name of another
    // file; the readers then keep their default. The choosers refuse such paths anyway.
    PutField(record.plikTla, plikTla);
    PutField(record.plikSlownika, plikSlownika);
    PutField(record.katalogPlanszy, katalogPlanszy);
    for (int s = 0; s < kSeats; ++s)
        PutNameField(record.imie[s], NameToStore(s).c_str());
    for (int s = 0; s < kSeats; ++s)
        record.typGracza[s] = static_cast<signed char>(m_playerType[s]);
    record.liczbaLudzi = static_cast<signed char>(m_humanCount);
    record.liczbaGraczy = static_cast<signed char>(m_playerCount);
    const wxColour* colours[2] = {kolorTekstu, kolorAktywnego};
    unsigned char* targets[2] = {record.kolorTekstu, record.kolorAktywnego};
    for (int c = 0; c < 2; ++c) {
        if (!colours[c]) continue;
        targets[c][0] = colours[c]->Red();
        targets[c][1] = colours[c]->Green();
        targets[c][2] = colours[c]->Blue();
    }
    record.potwierdzanie = potwierdzanieRuchuKomputera ? 1 : 0;

    // Never written in place: an interrupted write would leave an empty file, which resets the
    // seats and paths at the next start.
    const wxString path = DevicePathToWx(kSettingsFile);
    int error = 0;
    if (ReplaceFile(path, &record, sizeof record, &error)) return 0;
    // The old file is whole, but the names and choices of now are not in it: the player must
    // know before relying on them at the next start, and why, to mend it.
    wxLogError(wxString::FromUTF8(kCannotSaveSettings), path, SystemErrorText(error));
    return 1;
}

std::string StMenu::NameToStore(int seat) const {
    const wxString text = m_nameField[seat]->GetLineText(0);
    // A byte without a character in the code page is shown as a stand-in that has no code to go
    // back to: a name the player left as it was shown goes back as the bytes it came from.
    if (text == m_shownName[seat]) return m_storedName[seat];
    return ToCp1250(text);
}

int StMenu::LoadConfig() {
    wxFFile file;
    if (!OpenFileForReading(DevicePathToWx(kSettingsFile), &file)) return 1;
    unsigned char buffer[kConfigSize];
    ConfigRecord record;
    ParseConfig(buffer, ReadRecord(file, buffer, sizeof buffer), &record);
    file.Close();

    for (int i = 0; i < kConfigPaths; ++i)
        if (PathTaken(record, static_cast<ConfigPath>(i))) ReplacePath(PathSlot(i), record.path[i]);

    for (int s = 0; s < kSeats; ++s) {
        if (!record.hasName[s]) continue;
        m_nameField[s]->Clear();
        // The desktop's text field refuses a whole insertion longer than its limit, where the
        // handheld's took it: a longer stored name keeps the characters the field can show.
        m_storedName[s] = record.name[s];
        m_shownName[s] = FromCp1250(record.name[s]).Left(kNameLength);
        m_nameField[s]->AppendText(m_shownName[s]);
    }
    for (int s = 0; s < kSeats; ++s) {
        if (record.hasKind[s]) m_playerType[s] = record.kind[s];
        m_nameField[s]->Enable(m_playerType[s] == 0);
    }
    // The counts always follow the kinds, whatever the file stored: a start must create
    // exactly the players the seats show.
    CountSeats(m_playerType, &m_playerCount, &m_humanCount);

    if (record.hasColour[0]) ReplaceColour(&kolorTekstu, record.colour[0]);
    if (record.hasColour[1]) ReplaceColour(&kolorAktywnego, record.colour[1]);
    if (record.hasConfirm) potwierdzanieRuchuKomputera = record.confirm;

    for (int s = 0; s < kSeats; ++s)
        m_typeButton[s]->SetBitmapLabel(*m_typeBitmap[m_playerType[s]]);
    return 0;
}

void StMenu::OnStyl(wxCommandEvent&) {
    wxFileDialog chooser(this, L"Wybierz plik stylu", DevicePathToWx(kStyleFolder), wxEmptyString,
                         L"*.tmt", wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition,
                         wxDefaultSize, L"filedlg");
    wxString chosen;
    if (ShowFileDialog(chooser, &chosen) != wxID_OK) return;

    m_noPaint = 1;
    wxFFile file;
    if (!OpenFileForReading(chosen, &file)) {
        m_noPaint = 0;
        return;
    }
    unsigned char buffer[kStyleSize];
    ConfigRecord record;
    ParseConfig(buffer, ReadRecord(file, buffer, sizeof buffer), &record);
    file.Close();

    // A style that cannot be applied whole is refused: nothing changes.
    const char* refusal = nullptr;
    switch (CheckStyle(record)) {
    case StyleProblem::None:
        break;
    case StyleProblem::Damaged:
        refusal = kStyleDamaged;
        break;
    case StyleProblem::PathTooLong:
        refusal = kStylePathTooLong;
        break;
    case StyleProblem::BoardLookTooLong:
        refusal = kStyleBoardLookTooLong;
        break;
    }
    if (!refusal && !BoardLookComplete(record.path[kPathBoardLook]))
        refusal = wxDirExists(DevicePathToWx(record.path[kPathBoardLook]))
                      ? kStyleBoardLookIncomplete
                      : kStyleBoardLookMissing;
    if (refusal) {
        m_noPaint = 0;
        ShowMessage(this, wxString::FromUTF8(refusal), wxString::FromUTF8(kStyleCaption));
        return;
    }

    ReplacePath(&plikTla, record.path[kPathBackground]);
    ReplacePath(&katalogPlanszy, record.path[kPathBoardLook]);
    ReplaceColour(&kolorTekstu, record.colour[0]);
    ReplaceColour(&kolorAktywnego, record.colour[1]);

    FreeSquareFileNames();
    BuildSquareFileNames();
    SaveConfig();

    delete m_background;
    m_background = LoadPictureFile(plikTla, true);
    m_noPaint = 0;
    Refresh(true);
}
