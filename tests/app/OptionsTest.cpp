// The options panel: switching pages, the file and colour choosers, the confirmation option.
#include "app/Options.h"
#include "app/ProgramData.h"
#include "app/StMenu.h"
#include "app/TextWithKeyboard.h"
#include "dictionary/Dawg.h"
#include "dictionary/DawgBuilder.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/WxTestMain.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/panel.h>
#include <wx/splash.h>

namespace {

// How the colour choosers are answered; other dialogs go to the shared answers.
struct ColourAnswer {
    // This is the value the hook returns. It defaults to cancel, so a colour chooser is dismissed
    // unless a case asks for OK.
    int result = wxID_CANCEL;
    // Written into the chooser's data before returning, so the program reads it as the user's
    // pick.
    wxColour colour;
    // Counts colour choosers shown; each test expects exactly one per click.
    int shown = 0;
    // True when the chooser came up holding the same colour as a freshly made wxColourData,
    // meaning the program preset no starting colour.
    bool openedWithDefault = false;
};

// The function-local static outlives each test; SetUp and each case reset it by assigning a fresh
// ColourAnswer.
ColourAnswer& Colours() {
    static ColourAnswer answer;
    return answer;
}

// Installed as the modal hook in SetUp: colour choosers are answered from Colours(), and every
// other dialog goes to AnswerDialog.
int AnswerWithColour(wxDialog& dialog) {
    if (auto* chooser = dynamic_cast<wxColourDialog*>(&dialog)) {
        ++Colours().shown;
        // The comparison is made before SetColour overwrites the data.
        Colours().openedWithDefault =
            chooser->GetColourData().GetColour() == wxColourData().GetColour();
        // The colour is set even when the answer is cancel, so a program that read it anyway would
        // fail the cancelled cases.
        chooser->GetColourData().SetColour(Colours().colour);
        return Colours().result;
    }
    return AnswerDialog(dialog);
}

// The control with this id sends its event, as a click on it does.
void Click(StMenu* menu, int id, wxEventType type = wxEVT_BUTTON) {
    // Searches the menu's children by id; the assertion names the id and returns from Click when
    // no such control exists.
    wxWindow* control = menu->FindWindow(id);
    ASSERT_NE(control, nullptr) << id;
    wxCommandEvent event(type, id);
    event.SetEventObject(control);
    // A real click flips a check box before its event is sent. Doing the same here means a handler
    // reading either the box or the event's int sees the new state.
    if (auto* box = dynamic_cast<wxCheckBox*>(control)) {
        box->SetValue(!box->GetValue());
        event.SetInt(box->GetValue() ? 1 : 0);
    }
    // Runs the control's handlers synchronously, and a command event then climbs to the menu's
    // handlers, so everything has happened when Click returns.
    control->ProcessWindowEvent(event);
}

// Reads the NUL-terminated text starting at offset; c_str guarantees a terminator at the file's
// end. Offset 0 gives the background path.
std::string Field(const std::string& file, size_t offset) {
    return std::string(file.c_str() + offset);
}

// Splash windows still on screen.
int ShownSplashWindows() {
    // A splash that was destroyed but still waits in the deletion queue is not counted, since
    // Destroy only schedules it.
    int shown = 0;
    for (wxWindow* window : wxTopLevelWindows)
        if (dynamic_cast<wxSplashScreen*>(window) && window->IsShown() &&
            !wxTheApp->IsScheduledForDestruction(window))
            ++shown;
    return shown;
}

// Notes each loading picture as it is shown, and whether the word graph that was in before
// was still loaded at that moment.
class SplashWatch : public wxEventFilter {
  public:
    // The word is converted with Cp, as Dictionary converts its words. The filter is added here
    // and removed in the destructor, so the watch covers only its enclosing scope.
    explicit SplashWatch(const char* oldWord) : oldWord_(Cp(oldWord)) {
        wxEvtHandler::AddFilter(this);
    }
    ~SplashWatch() override { wxEvtHandler::RemoveFilter(this); }
    // Sees every event before its handlers run. Only a splash being shown is recorded, and
    // Event_Skip lets the event go on to its normal handling.
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == wxEVT_SHOW &&
            dynamic_cast<wxSplashScreen*>(event.GetEventObject()) &&
            static_cast<wxShowEvent&>(event).IsShown())
            oldGraphAtShow.push_back(IsDictionaryWord(oldWord_.c_str()) != 0);
        return Event_Skip;
    }
    // One entry per splash shown: whether the old word was still in the graph at that moment.
    std::vector<bool> oldGraphAtShow;

  private:
    std::string oldWord_;
};

// Each test runs with a fresh colour answer and the colour hook in place.
class OptionsTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        // Reset before the hook goes in, so a previous test's colour answers never carry over.
        Colours() = ColourAnswer();
        SetModalHook(AnswerWithColour);
    }

    // The background as the start window draws it now.
    wxColour BackgroundAt(int x, int y) {
        {
            // The braces end the DC before PixelOf reads the bitmap, so the bitmap is no longer
            // selected into it.
            wxMemoryDC dc(buforEkranu);
            menu_->DrawBackground(dc);
        }
        return PixelOf(buforEkranu, x, y);
    }

    // A dictionary file of the test folder holding the words (UTF-8); its device path.
    std::string Dictionary(const std::string& name, const std::vector<std::string>& words) {
        // Words are converted the way the program stores them before building the image. The
        // returned device path is the form later compared with plikSlownika.
        std::vector<std::string> cp;
        for (const std::string& word : words)
            cp.push_back(Cp(word));
        const std::vector<unsigned char> image = BuildDictionaryImage(cp);
        std::filesystem::create_directories(data_.File("slowniki"));
        WriteFile(data_.File("slowniki/" + name), std::string(image.begin(), image.end()));
        return DevicePath("slowniki/" + name);
    }
};

} // namespace

TEST_F(OptionsTest, OptionsAndOkSwitchPagesAndOkWritesTheSettings) {
    // The options page replaces the whole seat page, and OK brings it back and writes the
    // settings.
    StMenu* menu = Open();
    menu->Show();
    std::vector<wxWindow*> seatPage = {menu->m_startButton, menu->m_optionsButton,
                                       menu->m_closeButton};
    for (int s = 0; s < kSeats; ++s) {
        seatPage.push_back(menu->m_typeButton[s]);
        seatPage.push_back(menu->m_nameField[s]);
    }

    Click(menu, ID_OPCJE);
    EXPECT_TRUE(menu->m_optionsPanel->IsShown());
    for (wxWindow* control : seatPage)
        EXPECT_FALSE(control->IsShown()) << control->GetId();
    // Checks that showing the page leaves no freeze pending on the window.
    EXPECT_FALSE(menu->IsFrozen());
    // Opening the options page alone writes nothing.
    EXPECT_FALSE(std::filesystem::exists(SettingsPath()));

    Click(menu, ID_OPCJE_OK);
    EXPECT_FALSE(menu->m_optionsPanel->IsShown());
    for (wxWindow* control : seatPage)
        EXPECT_TRUE(control->IsShown()) << control->GetId();
    EXPECT_FALSE(menu->IsFrozen());
    // 713 bytes is the whole settings record; other tests read the background at 0, the colours at
    // 706 and the confirmation flag at 712.
    EXPECT_EQ(ReadFile(SettingsPath()).size(), 713u);
}

// A picture the program refuses is not taken: the background and the saved settings keep the
// one before, and the refusal is reported.
TEST_F(OptionsTest, BackgroundChooserChangesTheBackgroundOnlyOnOk) {
    WritePicture(data_.File("tlo/zielone.JPG"), 30, 30, wxColour(0, 200, 0));
    // A text file with a picture name, so only its content can make the program refuse it.
    WriteFile(data_.File("tlo/tekst.JPG"), "To nie jest obraz.");
    // A real picture whose frame header claims 16000 x 16000 pixels.
    std::string huge = ReadFile(data_.File("tlo/zielone.JPG"));
    // The baseline JPEG frame marker; the dimensions follow it.
    const size_t sof = huge.find("\xff\xc0");
    ASSERT_NE(sof, std::string::npos);
    // sof + 5 skips the two-byte marker, the two-byte segment length and the one-byte precision,
    // landing on the two-byte height followed by the two-byte width.
    huge.replace(sof + 5, 4, "\x3e\x80\x3e\x80");
    WriteFile(data_.File("tlo/duzy.JPG"), huge);
    const struct {
        const char* what;
        std::string chosen; // empty: cancelled
        std::string background;
        wxColour topLeft;
        const char* refusal; // UTF-8, the chosen file's path put for %s
    } cases[] = {
        {"cancelled", "", kDefaultBackground, *wxRED, nullptr},
        {"chosen", data_.File("tlo/zielone.JPG"), DevicePath("tlo/zielone.JPG"),
         wxColour(0, 200, 0), nullptr},
        {"damaged", data_.File("tlo/tekst.JPG"), kDefaultBackground, *wxRED,
         "Obraz '%s' jest uszkodzony."},
        {"too large", data_.File("tlo/duzy.JPG"), kDefaultBackground, *wxRED,
         "Obraz '%s' jest za duży (16000 x 16000 pikseli)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StMenu* menu = Open();
        Click(menu, ID_OPCJE);
        // The file dialog answers with this host path, and an empty path means cancel.
        Answers().chosenPath = c.chosen;
        // Captures errors logged while it lives, so a refusal shows up in the log and not as a
        // message box; messages stays 0.
        RecordingLog log;
        Click(menu, ID_TLO);
        EXPECT_EQ(Answers().fileDialogs, 1);
        EXPECT_EQ(Answers().fileMessage, "Wybierz plik tła");
        EXPECT_EQ(Answers().fileWildcard, "*.JPG");
        // Only these two style bits are required; other bits may be set.
        EXPECT_EQ(Answers().fileStyle & (wxFD_OPEN | wxFD_FILE_MUST_EXIST),
                  wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        EXPECT_EQ(Answers().messages, 0);
        if (c.refusal) {
            wxString expected = wxString::FromUTF8(c.refusal);
            // The expected refusal names the chosen host path, not the device path.
            expected.Replace(L"%s", wxString::FromUTF8(c.chosen.c_str()));
            EXPECT_EQ(log.errors, std::vector<wxString>{expected});
        } else {
            EXPECT_TRUE(log.errors.empty());
        }
        EXPECT_EQ(std::string(plikTla), c.background);
        // Painting is running again after the chooser, whether or not the picture was taken.
        EXPECT_EQ(menu->m_noPaint, 0);
        // Near allows for small colour shifts from JPEG compression.
        EXPECT_TRUE(Near(BackgroundAt(0, 0), c.topLeft));
        // The choice reaches the settings file with the next write.
        EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
        Click(menu, ID_OPCJE_OK);
        EXPECT_EQ(Field(ReadFile(SettingsPath()), 0), c.background);
        Close();
        // The file is removed so the next case's check that the file is absent holds.
        std::filesystem::remove(SettingsPath());
        Answers() = DialogAnswers();
    }
}

TEST_F(OptionsTest, DictionaryChooserReplacesTheGraph) {
    // Gives the loading picture a file to draw from.
    WritePicture(data_.File("graf/sswczyt.JPG"), 80, 50, *wxWHITE);
    const std::string first = Dictionary("pierwszy.slo", {"kot", "ala"});
    const std::string second = Dictionary("drugi.slo", {"pies", "żółw"});
    WriteFile(data_.File("slowniki/zepsuty.slo"), "abc");
    const struct {
        const char* what;
        std::string chosen; // host path; empty: cancelled
        std::string dictionary;
        std::vector<const char*> words; // UTF-8
        std::vector<const char*> notWords;
    } cases[] = {
        {"cancelled", "", first, {"kot", "ala"}, {"pies"}},
        {"chosen", data_.File("slowniki/drugi.slo"), second, {"pies", "żółw"}, {"kot", "ala"}},
        // A file that is no dictionary leaves an empty graph; the path stays as chosen.
        {"not a dictionary",
         data_.File("slowniki/zepsuty.slo"),
         DevicePath("slowniki/zepsuty.slo"),
         {},
         {"kot", "pies"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StMenu* menu = Open();
        // Every case starts from the first dictionary loaded, and LoadDictionary reports success
        // with 0.
        ReplacePath(&plikSlownika, first.c_str());
        ASSERT_EQ(LoadDictionary(), 0);
        ASSERT_TRUE(IsDictionaryWord("kot"));
        Answers() = DialogAnswers();
        Answers().chosenPath = c.chosen;
        Click(menu, ID_OPCJE);
        // Copied inside the block, since the watch's destructor removes the filter at its end.
        std::vector<bool> oldGraphAtShow;
        {
            SplashWatch watch("kot");
            Click(menu, ID_SLOWNIK);
            oldGraphAtShow = watch.oldGraphAtShow;
        }
        // A chosen file is loaded behind the loading picture: it is shown before the load, while
        // the old graph is still in, and gone once the new one is.
        EXPECT_EQ(oldGraphAtShow, std::vector<bool>(c.chosen.empty() ? 0 : 1, true));

        EXPECT_EQ(Answers().fileDialogs, 1);
        EXPECT_EQ(Answers().fileMessage, "Wybierz plik słownika");
        EXPECT_EQ(Answers().fileWildcard,
                  "Wszystkie słowniki (*.slo)|*.slo|Skompresowany słownik (*.slo)|*.slo");
        // Even a file that is no dictionary stays as the chosen path, though its graph is empty.
        EXPECT_EQ(std::string(plikSlownika), c.dictionary);
        for (const char* word : c.words)
            EXPECT_TRUE(IsDictionaryWord(Cp(word).c_str())) << word;
        for (const char* word : c.notWords)
            EXPECT_FALSE(IsDictionaryWord(Cp(word).c_str())) << word;
        // The loading picture is gone once the dictionary is in.
        EXPECT_EQ(ShownSplashWindows(), 0);
        // Lets the splash's scheduled destruction finish before the window closes.
        PumpEvents();
        Close();
    }
    // Puts the global dictionary path back and zeroes dawgCount, so later tests start without this
    // test's graph.
    ReplacePath(&plikSlownika, kDefaultDictionaryFile);
    dawgCount = 0;
}

// The loading picture stands centred on the start window, drawn from its file, or as a plain
// window when the file is missing.
TEST_F(OptionsTest, LoadingPictureIsCentredOnTheStartWindow) {
    // Runs once with the picture file and once without it.
    for (bool withPicture : {true, false}) {
        SCOPED_TRACE(withPicture ? "picture" : "no picture");
        if (withPicture)
            WritePicture(data_.File("graf/sswczyt.JPG"), 80, 50, wxColour(200, 0, 200));
        else
            std::filesystem::remove(data_.File("graf/sswczyt.JPG"));
        StMenu* menu = Open();
        menu->Show();
        PumpEvents();
        wxSplashScreen* splash = ShowLoadingPicture(menu);
        EXPECT_TRUE(splash->IsShown());
        EXPECT_EQ(splash->GetParent(), menu);
        // A timeout of 0 means the splash stays until the caller destroys it, as this test does
        // below.
        EXPECT_EQ(splash->GetTimeout(), 0);
        const wxBitmap& shown = splash->GetSplashWindow()->GetBitmap();
        // Even without its file the splash has a valid bitmap to show.
        ASSERT_TRUE(shown.IsOk());
        if (withPicture) {
            EXPECT_EQ(shown.GetSize(), wxSize(80, 50));
            // (40, 25) is the centre of the 80 x 50 picture.
            EXPECT_TRUE(Near(PixelOf(shown, 40, 25), wxColour(200, 0, 200)));
        }
        EXPECT_TRUE(menu->IsEnabled()); // the start window is usable again afterwards
        // The centres are the screen origin plus half the size, and the 2-pixel tolerance covers
        // rounding of odd sizes.
        const wxPoint centre = splash->GetScreenRect().GetPosition() +
                               wxPoint(splash->GetSize().x / 2, splash->GetSize().y / 2);
        const wxRect parent = menu->GetScreenRect();
        const wxPoint parentCentre =
            parent.GetPosition() + wxPoint(parent.width / 2, parent.height / 2);
        EXPECT_NEAR(centre.x, parentCentre.x, 2);
        EXPECT_NEAR(centre.y, parentCentre.y, 2);
        splash->Destroy();
        PumpEvents();
        Close();
    }
}

// A path the settings file could not hold is refused with a message; nothing changes.
TEST_F(OptionsTest, PathsTheSettingsFileCannotHoldAreRefused) {
    const std::string prefix = DevicePath("tlo/");
    // The base length makes prefix + base + ".JPG" exactly kMaxFieldText characters as a device
    // path, the longest accepted; tooLong has one character more.
    const std::string base(kMaxFieldText - prefix.size() - 4, 'a');
    WritePicture(data_.File("tlo/" + base + ".JPG"), 10, 10, wxColour(0, 200, 0));
    const std::string longest = data_.File("tlo/" + base + ".JPG");  // 99 characters
    const std::string tooLong = data_.File("tlo/" + base + "a.JPG"); // 100 characters
    // A name holding a character outside Windows-1250.
    const std::string notStorable = data_.File("tlo/\xe4\xb8\xad.JPG");
    const struct {
        const char* what;
        int button;
        std::string chosen;
        const char* message; // UTF-8; empty: taken
    } cases[] = {
        {"background of 99 characters", ID_TLO, longest, ""},
        {"background of 100 characters", ID_TLO, tooLong, "Ścieżka wybranego pliku jest za długa."},
        {"background outside Windows-1250", ID_TLO, notStorable,
         "Ścieżka wybranego pliku zawiera znak, którego nie można zapisać w ustawieniach."},
        {"dictionary of 100 characters", ID_SLOWNIK, tooLong,
         "Ścieżka wybranego pliku jest za długa."},
        {"dictionary outside Windows-1250", ID_SLOWNIK, notStorable,
         "Ścieżka wybranego pliku zawiera znak, którego nie można zapisać w ustawieniach."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StMenu* menu = Open();
        Answers() = DialogAnswers();
        Answers().chosenPath = c.chosen;
        Click(menu, ID_OPCJE);
        Click(menu, c.button);
        // An empty message marks a case where the path is taken.
        const bool taken = c.message[0] == 0;
        EXPECT_EQ(Answers().messages, taken ? 0 : 1);
        EXPECT_EQ(Answers().lastMessage, c.message);
        if (taken) {
            // The taken background fills the field's full kMaxFieldText characters.
            EXPECT_EQ(std::strlen(plikTla), kMaxFieldText);
            EXPECT_EQ(std::string(plikTla), prefix + base + ".JPG");
        } else {
            // A refused background leaves the default in place.
            EXPECT_STREQ(plikTla, kDefaultBackground);
        }
        // The dictionary path never changes, and no splash is left, since a refused dictionary is
        // never loaded.
        EXPECT_STREQ(plikSlownika, kDefaultDictionaryFile);
        EXPECT_EQ(ShownSplashWindows(), 0);
        Close();
    }
}

TEST_F(OptionsTest, ColourChoosersChangeTheColourOnlyOnOk) {
    const struct {
        const char* what;
        int button;
        int result;
        wxColour text;
        wxColour active;
    } cases[] = {
        {"text colour chosen", ID_KOLOR_TEKSTU, wxID_OK, wxColour(10, 20, 30), wxColour(0, 224, 5)},
        {"text colour cancelled", ID_KOLOR_TEKSTU, wxID_CANCEL, wxColour(255, 255, 0),
         wxColour(0, 224, 5)},
        {"active colour chosen", ID_KOLOR_AKTYWNEGO, wxID_OK, wxColour(255, 255, 0),
         wxColour(40, 50, 60)},
        {"active colour cancelled", ID_KOLOR_AKTYWNEGO, wxID_CANCEL, wxColour(255, 255, 0),
         wxColour(0, 224, 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StMenu* menu = Open();
        Colours() = ColourAnswer();
        Colours().result = c.result;
        // The colours carry alpha 128, and the checks below expect opaque colours, so the program
        // must drop the chooser's alpha.
        Colours().colour =
            c.button == ID_KOLOR_TEKSTU ? wxColour(10, 20, 30, 128) : wxColour(40, 50, 60, 128);
        Click(menu, ID_OPCJE);
        Click(menu, c.button);
        EXPECT_EQ(Colours().shown, 1);
        EXPECT_TRUE(Colours().openedWithDefault);
        // Only the chooser answered with OK changes its colour; the other colour and all cancelled
        // cases keep (255, 255, 0) for text and (0, 224, 5) for active.
        EXPECT_EQ(*kolorTekstu, c.text);
        EXPECT_EQ(*kolorAktywnego, c.active);
        EXPECT_EQ(kolorTekstu->Alpha(), wxALPHA_OPAQUE);
        EXPECT_EQ(kolorAktywnego->Alpha(), wxALPHA_OPAQUE);
        Click(menu, ID_OPCJE_OK);
        const std::string file = ReadFile(SettingsPath());
        ASSERT_EQ(file.size(), 713u);
        // Bytes 706 to 711 of the settings file are the text colour's RGB followed by the active
        // colour's RGB.
        const unsigned char expected[6] = {c.text.Red(),   c.text.Green(),   c.text.Blue(),
                                           c.active.Red(), c.active.Green(), c.active.Blue()};
        EXPECT_EQ(file.substr(706, 6), std::string(reinterpret_cast<const char*>(expected), 6));
        Close();
        std::filesystem::remove(SettingsPath());
    }
}

TEST_F(OptionsTest, CheckBoxTogglesTheConfirmationOption) {
    StMenu* menu = Open();
    Click(menu, ID_OPCJE);
    Click(menu, ID_POTWIERDZANIE, wxEVT_CHECKBOX);
    // One click moves the option from 0 to 1.
    EXPECT_EQ(potwierdzanieRuchuKomputera, 1);
    Click(menu, ID_OPCJE_OK);
    // Byte 712 of the settings file holds the confirmation option.
    EXPECT_EQ(ReadFile(SettingsPath())[712], 1);

    // Reopened, the box shows the option; two more clicks leave it as it was.
    Close();
    // The reopened window reads the file OK wrote, so the box starts checked.
    menu = Open();
    auto* box = dynamic_cast<wxCheckBox*>(menu->FindWindow(ID_POTWIERDZANIE));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->GetValue());
    Click(menu, ID_OPCJE);
    // From checked, one click clears the option and a second sets it again.
    Click(menu, ID_POTWIERDZANIE, wxEVT_CHECKBOX);
    EXPECT_EQ(potwierdzanieRuchuKomputera, 0);
    EXPECT_FALSE(box->GetValue());
    Click(menu, ID_POTWIERDZANIE, wxEVT_CHECKBOX);
    EXPECT_EQ(potwierdzanieRuchuKomputera, 1);
    Click(menu, ID_OPCJE_OK);
    EXPECT_EQ(ReadFile(SettingsPath())[712], 1);
}
