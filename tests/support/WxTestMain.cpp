// Test main for the GUI tests: a wx application that lives for the whole test program, wx
// asserts turned into test failures, the log sent to stderr (never a modal box), and every
// modal dialog answered by the hook a test installs (by default: cancelled).
#include "tests/support/WxTestMain.h"

#include "app/ProgramData.h"
#include "platform/Platform.h"
#ifdef PELMORA_WAYLAND_TESTS
#include "tests/wayland/HeadlessWeston.h"
#endif

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/font.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <X11/Xlib.h>

namespace {

class TestApp : public wxApp {
  public:
    bool OnInit() override { return true; }
};

void AssertHandler(const wxString& file, int line, const wxString& func, const wxString& cond,
                   const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "wx assert in " << func.utf8_str().data() << ": " << cond.utf8_str().data() << " "
        << msg.utf8_str().data();
}

int CancelEveryDialog(wxDialog&) {
    return wxID_CANCEL;
}

class WxEnvironment : public ::testing::Environment {
  public:
    WxEnvironment(int argc, char** argv) : argc_(argc), argv_(argv) {}

    void SetUp() override {
        wxApp::SetInstance(new TestApp);
        Display* held = HoldDisplay();
        started_ = wxEntryStart(argc_, argv_);
        if (held) XCloseDisplay(held);
        ASSERT_TRUE(started_) << "no display: run the GUI tests under xvfb-run";
        wxLog::SetActiveTarget(new wxLogStderr);
        wxSetAssertHandler(AssertHandler);
        wxTheApp->CallOnInit();
        SetModalHook(CancelEveryDialog);
        InitProgramForTests();
    }

    void TearDown() override {
        if (!started_) return;
        wxTheApp->OnExit();
        wxEntryCleanup();
    }

  private:
    // An X server that xvfb-run starts resets itself whenever its last client leaves, and drops
    // a client that connects during the reset: a test program started just then found no
    // display, and gtest reported every test of it skipped. A connection of the test's own,
    // made once the server takes one and held while the toolkit makes its own, keeps the server
    // from resetting in between. None without an X display (the Wayland tests).
    static Display* HoldDisplay() {
        if (!std::getenv("DISPLAY")) return nullptr;
        const wxLongLong bound = wxGetUTCTimeMillis() + 60000;
        Display* held = XOpenDisplay(nullptr);
        while (!held && wxGetUTCTimeMillis() < bound) {
            wxMilliSleep(20);
            held = XOpenDisplay(nullptr);
        }
        return held;
    }

    int argc_;
    char** argv_;
    bool started_ = false;
};

} // namespace

void InitProgramForTests() {
    static bool done = false;
    if (done) return;
    done = true;
    wxFont::SetDefaultEncoding(wxFONTENCODING_CP1250);
    wxImage::AddHandler(new wxJPEGHandler);
    wxImage::AddHandler(new wxICOHandler);
    buforEkranu.Create(kClientWidth, kClientHeight, -1);
    buforPlanszy.Create(240, 240, -1);
    ReplacePath(&katalogPlanszy, kDefaultBoardLook);
    ReplacePath(&plikSlownika, kDefaultDictionaryFile);
    ReplacePath(&plikTla, kDefaultBackground);
    FillBitMasks();
}

void PumpEvents() {
    for (int i = 0; i < 5; ++i) {
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxTheApp->ProcessIdle();
    }
}

bool WaitUntil(const std::function<bool()>& state, long boundMilliseconds) {
    wxGUIEventLoop own;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (!loop) loop = &own;
    wxEventLoopActivator active(loop);
    const wxLongLong bound = wxGetUTCTimeMillis() + boundMilliseconds;
    while (!state()) {
        if (wxGetUTCTimeMillis() > bound) return false;
        // A state of another process or of the display comes without an event of ours: look
        // again at least every 20 ms.
        loop->DispatchTimeout(20);
        wxTheApp->ProcessIdle();
    }
    return state();
}

namespace {

// The toolkit keeps what it remembers (the choosers' sizes, folders and colours, through
// dconf) and its caches in the user's home folders. A test program, and every copy of the
// program it starts, gets folders of its own instead, and the settings stay in memory.
class OwnHome {
  public:
    OwnHome() {
        char dir[] = "/tmp/pelmora-home-XXXXXX";
        if (!mkdtemp(dir)) return;
        path_ = dir;
        const struct {
            const char* variable;
            const char* folder;
        } kFolders[] = {{"HOME", ""},
                        {"XDG_CONFIG_HOME", "/.config"},
                        {"XDG_CACHE_HOME", "/.cache"},
                        {"XDG_DATA_HOME", "/.local/share"},
                        {"XDG_STATE_HOME", "/.local/state"}};
        for (const auto& f : kFolders) {
            const std::string folder = path_ + f.folder;
            std::error_code ignored;
            std::filesystem::create_directories(folder, ignored);
            setenv(f.variable, folder.c_str(), 1);
        }
        setenv("GSETTINGS_BACKEND", "memory", 1);
    }
    ~OwnHome() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    OwnHome(const OwnHome&) = delete;
    OwnHome& operator=(const OwnHome&) = delete;

  private:
    std::string path_;
};

} // namespace

int main(int argc, char** argv) {
    const OwnHome home;
    ::testing::InitGoogleTest(&argc, argv);
#ifdef PELMORA_WAYLAND_TESTS
    // The desktop must be there before the window library looks for a display.
    ::testing::AddGlobalTestEnvironment(new HeadlessWeston);
#endif
    ::testing::AddGlobalTestEnvironment(new WxEnvironment(argc, argv));
    return RUN_ALL_TESTS();
}
