// The program speaks Polish on any desktop: the window library's own boxes are Polish whatever
// the locale, the desktop's locale is taken for its dialogs when the system has it, and none of
// the program's own reading, writing and converting changes with it.
#include "app/MyApp.h"
#include "app/ProgramData.h"
#include "app/StMenu.h"
#include "dictionary/DawgBuilder.h"
#include "platform/Files.h"
#include "platform/Language.h"
#include "platform/Platform.h"
#include "platform/Text.h"
#include "rules/GameTexts.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/WxTestMain.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/translation.h>
#include <wx/wxcrt.h>

namespace {

struct Box {
    std::string caption;
    std::string message;
};
std::vector<Box> boxes;
int RecordBox(wxDialog& dialog) {
    if (auto* box = dynamic_cast<wxMessageDialog*>(&dialog))
        boxes.push_back({box->GetTitle().utf8_string(), box->GetMessage().utf8_string()});
    return wxID_OK;
}

// The environment variables that choose a desktop's language, put back at the end.
class DesktopLanguage {
  public:
    DesktopLanguage(const char* lang, const std::string& localeFolder) {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.push_back({name, value != nullptr, value ? value : ""});
            unsetenv(name);
        }
        setenv("LANG", lang, 1);
        setenv("LOCPATH", localeFolder.c_str(), 1);
    }
    ~DesktopLanguage() {
        for (const Saved& s : saved_) {
            if (s.set)
                setenv(s.name, s.value.c_str(), 1);
            else
                unsetenv(s.name);
        }
        wxSetlocale(LC_ALL, "C");
    }

  private:
    static constexpr const char* kNames[] = {"LANG",     "LC_ALL",   "LC_MESSAGES",
                                             "LC_CTYPE", "LANGUAGE", "LOCPATH"};
    struct Saved {
        const char* name;
        bool set;
        std::string value;
    };
    std::vector<Saved> saved_;
};

class Language : public AppTest {
  protected:
    static void SetUpTestSuite() {
        // Polish locales of the test's own, whether or not the system has them generated, and
        // an empty folder standing for a system without them. The locale sources come with
        // the system's locales package.
        locales_ = new TempDir;
        std::filesystem::create_directories(locales_->File("none"));
        std::filesystem::create_directories(locales_->File("pl"));
        for (const char* charset : {"UTF-8", "ISO-8859-2"}) {
            const std::string name = std::string("pl_PL.") + charset;
            const std::string command = "localedef -i pl_PL -f " + std::string(charset) + " " +
                                        locales_->File("pl/" + name) + " >/dev/null 2>&1";
            generated_ = generated_ && std::system(command.c_str()) == 0;
        }
    }
    static void TearDownTestSuite() {
        delete locales_;
        locales_ = nullptr;
    }
    void TearDown() override {
        if (stMenu) {
            stMenu->Destroy();
            PumpEvents();
            stMenu = nullptr;
        }
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxTranslations::Set(nullptr);
        wxTheApp->SetAppDisplayName(wxEmptyString);
        AppTest::TearDown();
    }

    static TempDir* locales_;
    static bool generated_;
};

TempDir* Language::locales_ = nullptr;
bool Language::generated_ = true;

} // namespace

// The box of a settings file that cannot be read, on desktops of each kind; and a file whose
// name holds Polish letters, and the game's Windows-1250 texts, the same on all of them.
TEST_F(Language, LibraryBoxIsPolishAndFilesAndTextsStayAsTheyAreOnEveryDesktop) {
    ASSERT_TRUE(generated_) << "no Polish locale could be made: the system's locale sources "
                               "(Debian's locales package) are missing";
    const struct {
        const char* what;
        const char* lang;
        const char* folder; // of the locales the system has
        const char* locale; // taken for the desktop's dialogs
    } desktops[] = {
        {"no language", "C", "none", "C"},
        {"Polish desktop on a system without its locale", "pl_PL.UTF-8", "none", "C"},
        {"Polish desktop", "pl_PL.UTF-8", "pl", "pl_PL.UTF-8"},
        {"Polish desktop of one-byte letters", "pl_PL.ISO-8859-2", "pl", "pl_PL.ISO-8859-2"},
    };
    // The default dictionary is there: the settings file is the one file missing.
    std::filesystem::create_directories(data_.File("slowniki"));
    const std::vector<unsigned char> dictionary = BuildDictionaryImage({"kot"});
    WriteFile(data_.File("slowniki/PL20030923.slo"),
              std::string(dictionary.begin(), dictionary.end()));
    const std::string polishFolder = data_.File("tło żółwia");
    std::filesystem::create_directories(polishFolder);
    for (const auto& d : desktops) {
        SCOPED_TRACE(d.what);
        DesktopLanguage desktop(d.lang, locales_->File(d.folder));
        UsePolishAndItsBoxes();
        EXPECT_STREQ(std::setlocale(LC_MESSAGES, nullptr), d.locale);

        boxes.clear();
        const ModalHook previous = SetModalHook(RecordBox);
        StartProgram();
        wxLog::FlushActive();
        SetModalHook(previous);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Pelmora PL Błąd");
        EXPECT_EQ(boxes[0].message, "nie można otworzyć pliku '" + SettingsPath() +
                                        "' (błąd 2: Nie ma takiego pliku ani katalogu)");
        stMenu->Destroy();
        PumpEvents();
        stMenu = nullptr;

        // A file named in Polish is still written and read under the name it has on the disk.
        const std::string name = polishFolder + "/ślimak.kfg";
        const wxString wide = wxString::FromUTF8(name.c_str());
        ASSERT_TRUE(ReplaceFile(wide, "abc", 3));
        EXPECT_EQ(ReadFile(name), "abc");
        wxFFile file;
        EXPECT_EQ(OpenRegularFile(wide, &file), OpenResult::kOpened);
        file.Close();
        std::filesystem::remove(name);

        // The game's texts go into its Windows-1250 buffers as they did.
        EXPECT_EQ(std::string(Cp1250Text(GameText::kWinnerLine)), "Zwyci\xea"
                                                                  "zc\xb9 zosta\xb3");
        EXPECT_EQ(FromCp1250("\xb9\xe6\xea\xb3\xf1\xf3\x9c\x9f\xbf").utf8_string(), "ąćęłńóśźż");

        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxTranslations::Set(nullptr);
    }
}

// A folder of missing pictures gave one box naming each of them, 3,889 pixels tall, its button
// out of reach: the box names the first six and says how many more there were.
TEST(ErrorBox, ManyMessagesShowTheFirstSixAndHowManyMore) {
    wxLog* previous = wxLog::SetActiveTarget(NewErrorBoxLog());
    const ModalHook previousHook = SetModalHook(RecordBox);
    const struct {
        int errors;
        std::string message;
    } cases[] = {
        {2, "błąd 1\nbłąd 2"},
        {6, "błąd 1\nbłąd 2\nbłąd 3\nbłąd 4\nbłąd 5\nbłąd 6"},
        {7, "błąd 1\nbłąd 2\nbłąd 3\nbłąd 4\nbłąd 5\nbłąd 6\nPominięto dalsze komunikaty (1)."},
        {73, "błąd 1\nbłąd 2\nbłąd 3\nbłąd 4\nbłąd 5\nbłąd 6\nPominięto dalsze komunikaty (67)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.errors);
        boxes.clear();
        for (int i = 1; i <= c.errors; ++i) {
            wxLogError(wxString::FromUTF8("błąd %d"), i);
            // A message again is named once.
            wxLogError(wxString::FromUTF8("błąd %d"), i);
        }
        wxLog::FlushActive();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].message, c.message);
    }
    SetModalHook(previousHook);
    delete wxLog::SetActiveTarget(previous);
}
