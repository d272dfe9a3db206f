// The settings file and the style files through the start window.
#include "app/ProgramData.h"
#include "app/StMenu.h"
#include "app/TextWithKeyboard.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/WxTestMain.h"
#include "window/Pictures.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/panel.h>

namespace {

wxString Utf8(const char* text) {
    return wxString::FromUTF8(text);
}

std::string Field(const std::string& file, size_t offset) {
    return std::string(file.c_str() + offset); // up to the field's 0 byte
}

void Click(StMenu* menu, int id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    menu->ProcessWindowEvent(event);
}

} // namespace

TEST_F(AppTest, SettingsRoundTripKeepsEveryByte) {
    StMenu* menu = Open();
    const std::string longPath = DevicePath(std::string(99 - DevicePath("").size(), 't'));
    ReplacePath(&plikTla, longPath.c_str());
    menu->m_nameField[0]->ChangeValue(Utf8("Żółć Ąę"));
    menu->m_nameField[1]->ChangeValue(L"Komputer I");
    const int32_t kinds[4] = {0, 1, 0, 5};
    std::memcpy(menu->m_playerType, kinds, sizeof kinds);
    menu->m_playerCount = 3;
    menu->m_humanCount = 2;
    *kolorTekstu = wxColour(1, 2, 3);
    *kolorAktywnego = wxColour(4, 5, 6);
    potwierdzanieRuchuKomputera = 1;

    ASSERT_EQ(menu->SaveConfig(), 0);
    std::string file = ReadFile(SettingsPath());
    ASSERT_EQ(file.size(), 713u);
    EXPECT_EQ(std::string(file, 0, 99), longPath); // 99 characters fill the field...
    EXPECT_EQ(file[99], 0);                        // ...up to its 0 byte
    EXPECT_EQ(Field(file, 100), kDefaultDictionaryFile);
    EXPECT_EQ(std::string(file, 100 + std::strlen(kDefaultDictionaryFile),
                          100 - std::strlen(kDefaultDictionaryFile)),
              std::string(100 - std::strlen(kDefaultDictionaryFile), '\0'));
    EXPECT_EQ(Field(file, 200), kDefaultBoardLook);
    EXPECT_EQ(Field(file, 300), "\xaf\xf3\xb3\xe6 \xa5\xea"); // Windows-1250
    EXPECT_EQ(Field(file, 400), "Komputer I");
    EXPECT_EQ(file.substr(700, 13),
              std::string("\x00\x01\x00\x05\x02\x03\x01\x02\x03\x04\x05\x06\x01", 13));
    ASSERT_EQ(menu->SaveConfig(), 0); // nothing changed: the same bytes again
    EXPECT_EQ(ReadFile(SettingsPath()), file);

    // Byte 712 holding anything but 1 loads as off; saving then writes 0.
    file[712] = 2;
    WriteFile(SettingsPath(), file);
    Close();
    menu = Open();
    EXPECT_EQ(menu->m_nameField[0]->GetValue(), Utf8("Żółć Ąę"));
    EXPECT_EQ(menu->m_nameField[1]->GetValue(), L"Komputer I");
    EXPECT_STREQ(plikTla, longPath.c_str());
    EXPECT_EQ(*kolorAktywnego, wxColour(4, 5, 6));
    EXPECT_EQ(potwierdzanieRuchuKomputera, 0);
    menu->SaveConfig();
    EXPECT_EQ(ReadFile(SettingsPath())[712], 0);
}

namespace {
int interruptions = 0;
bool Interrupt(const wxString& temporaryPath) {
    ++interruptions;
    // The new contents are whole in the temporary file at this moment.
    EXPECT_EQ(ReadFile(std::string(temporaryPath.fn_str())).size(), 713u);
    return false;
}
} // namespace

// A write cut off between writing and taking the old file's place leaves the old file whole.
TEST_F(AppTest, InterruptedSettingsWriteLeavesTheOldFile) {
    StMenu* menu = Open();
    menu->m_nameField[0]->ChangeValue(L"Stary");
    ASSERT_EQ(menu->SaveConfig(), 0);
    const std::string old = ReadFile(SettingsPath());
    ASSERT_EQ(old.size(), 713u);

    menu->m_nameField[0]->ChangeValue(L"Nowy");
    interruptions = 0;
    const BeforeReplaceHook previous = SetBeforeReplaceHook(Interrupt);
    EXPECT_EQ(menu->SaveConfig(), 1);
    SetBeforeReplaceHook(previous);
    EXPECT_EQ(interruptions, 1);
    EXPECT_EQ(ReadFile(SettingsPath()), old);

    ASSERT_EQ(menu->SaveConfig(), 0);
    const std::string now = ReadFile(SettingsPath());
    ASSERT_EQ(now.size(), 713u);
    EXPECT_EQ(Field(now, 300), "Nowy");
    EXPECT_FALSE(std::filesystem::exists(SettingsPath() + ".tmp"));
}

namespace {
// The error box's text for a settings file that cannot be written, and the system's reason.
wxString CannotSave(const std::string& path, const char* reason) {
    return Utf8(("Nie można zapisać pliku ustawień '" + path + "'. " + reason + ".").c_str());
}
} // namespace

// A write that fails is reported in the error box, naming the file and the reason, and leaves
// the old file whole; the next write that can be made puts everything in.
TEST_F(AppTest, FailedSettingsWriteIsReportedAndLeavesTheOldFile) {
    StMenu* menu = Open();
    ASSERT_EQ(menu->SaveConfig(), 0);
    const std::string old = ReadFile(SettingsPath());
    ASSERT_EQ(old.size(), 713u);
    menu->m_nameField[0]->ChangeValue(L"Nowy");
    {
        SCOPED_TRACE("options closed with OK, no room for the new file");
        // A folder where the new contents would be written: the write cannot even begin.
        std::filesystem::create_directory(SettingsPath() + ".tmp");
        RecordingLog log;
        Click(menu, ID_OPCJE);
        Click(menu, ID_OPCJE_OK);
        EXPECT_EQ(log.errors, std::vector<wxString>{CannotSave(SettingsPath(), "Plik istnieje")});
        EXPECT_EQ(ReadFile(SettingsPath()), old);
        EXPECT_FALSE(menu->m_optionsPanel->IsShown());
        std::filesystem::remove(SettingsPath() + ".tmp");
    }
    {
        SCOPED_TRACE("cut off before the new file takes the old one's place");
        RecordingLog log;
        const BeforeReplaceHook previous =
            SetBeforeReplaceHook([](const wxString&) { return false; });
        EXPECT_EQ(menu->SaveConfig(), 1);
        SetBeforeReplaceHook(previous);
        EXPECT_EQ(log.errors, std::vector<wxString>{
                                  CannotSave(SettingsPath(), "Przerwane wywołanie systemowe")});
        EXPECT_EQ(ReadFile(SettingsPath()), old);
    }
    RecordingLog log;
    ASSERT_EQ(menu->SaveConfig(), 0);
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(Field(ReadFile(SettingsPath()), 300), "Nowy");
}

namespace {

// What the settings file leads to.
enum class Target {
    kFile,
    kFullDevice, // a character device that is always full, as the system's /dev/full is
    kFifo,       // a FIFO that a reader holds open
    kLoneFifo,   // a FIFO that nobody reads
};

// Makes a device node that is always full (the numbers of the system's /dev/full) inside the
// test's folder: a save that goes wrong with it replaces only the test's own node. Only the
// administrator may make device nodes, and a container may still refuse to open them; false
// when the node cannot be had or used.
bool MakeFullDevice(const std::string& path) {
    if (mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 7)) != 0) return false;
    const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    const bool full = fd >= 0 && write(fd, "x", 1) < 0 && errno == ENOSPC;
    if (fd >= 0) close(fd);
    if (!full) unlink(path.c_str());
    return full;
}

// The names in a folder, in order.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// The save writes the file as an editor does: a link is followed and stays a link, a file keeps
// its permissions, and what the player cannot write is reported with the system's reason. What
// is no regular file (a device, a FIFO) is written where it is and stays what it was.
TEST_F(AppTest, SaveWritesThroughLinksAndKeepsPermissions) {
    // The system lets the administrator write a read-only file; anybody else it refuses.
    const bool readOnlyWritable = geteuid() == 0;
    namespace fs = std::filesystem;
    const std::string settings = SettingsPath();
    const std::string real = data_.File("moje/ustawienia.kfg");
    // A settings file linked into another file system: a folder of the test's own on the
    // shared-memory tmpfs, where the machine has one apart from the test folder's.
    const bool sharedMemory = access("/dev/shm", W_OK | X_OK) == 0;
    const TempDir elsewhere(sharedMemory ? "/dev/shm" : "/tmp");
    struct stat here {};
    struct stat there {};
    ASSERT_EQ(stat(data_.path().c_str(), &here), 0);
    ASSERT_EQ(stat(elsewhere.path().c_str(), &there), 0);
    if (here.st_dev == there.st_dev)
        std::printf("[  NOTE    ] no other file system for a link's target here: the row of one "
                    "runs with the target in another folder of the same file system\n");
    const struct {
        const char* what;
        std::string link; // what Tpelmo.kfg links to; empty: a plain file
        unsigned mode;    // of the file written through
        bool saved;
        const char* reason; // when not saved
        Target target = Target::kFile;
    } cases[] = {
        {"a link to a file elsewhere", "moje/ustawienia.kfg", 0644, true, nullptr},
        {"a link by its full path", real, 0600, true, nullptr},
        {"a link to a link", "Tpelmo2.kfg", 0644, true, nullptr},
        {"a link to a file on another file system", elsewhere.File("ustawienia.kfg"), 0644, true,
         nullptr},
        {"a private file", "", 0600, true, nullptr},
        {"a file the group may read", "", 0640, true, nullptr},
        {"a read-only file", "", 0400, readOnlyWritable, "Brak dostępu"},
        {"a read-only file through a link", "moje/ustawienia.kfg", 0400, readOnlyWritable,
         "Brak dostępu"},
        {"a link to a full device", "pelne", 0, false, "Brak miejsca na urządzeniu",
         Target::kFullDevice},
        {"a link to a FIFO that is read", "kolejka", 0, true, nullptr, Target::kFifo},
        {"a link to a FIFO that nobody reads", "kolejka", 0, false,
         "Nie ma takiego urządzenia ani adresu", Target::kLoneFifo},
    };
    StMenu* menu = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data_.File("moje"));
        fs::remove(settings);
        fs::remove(data_.File("Tpelmo2.kfg"));
        fs::create_directories(data_.File("moje"));
        const std::string old(713, 'o');
        std::string file = settings;
        const std::string node = data_.File(c.link);
        int reader = -1;
        if (c.target == Target::kFullDevice && !MakeFullDevice(node)) {
            std::printf("[  NOTE    ] %s: no device node can be made here; row left out\n", c.what);
            continue;
        }
        if (c.target == Target::kFifo || c.target == Target::kLoneFifo) {
            ASSERT_EQ(mkfifo(node.c_str(), 0600), 0);
            if (c.target == Target::kFifo) {
                reader = open(node.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                ASSERT_GE(reader, 0);
            }
        }
        if (!c.link.empty()) {
            fs::create_symlink(c.link, settings);
            if (c.link == "Tpelmo2.kfg")
                fs::create_symlink("moje/ustawienia.kfg", data_.File(c.link));
            if (c.link[0] != '/') file = c.target == Target::kFile ? real : node;
        }
        if (c.mode) {
            WriteFile(file, old);
            ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
        }
        struct stat before {};
        if (c.target != Target::kFile) {
            ASSERT_EQ(lstat(node.c_str(), &before), 0);
        }
        // The new contents are written beside the file they replace, never beside the link:
        // a rename cannot cross file systems, and the link's folder need not be writable.
        const std::string targetFolder = fs::canonical(settings).parent_path().string();
        const std::vector<std::string> beside = Entries(data_.path());
        const std::vector<std::string> besideTarget = Entries(targetFolder);
        menu->m_nameField[0]->ChangeValue(L"Nowy");
        RecordingLog log;
        EXPECT_EQ(menu->SaveConfig(), c.saved ? 0 : 1);
        EXPECT_EQ(Entries(data_.path()), beside);
        EXPECT_EQ(Entries(targetFolder), besideTarget);
        if (c.saved) {
            EXPECT_TRUE(log.errors.empty());
            std::string written;
            if (reader >= 0) {
                // Written into the FIFO itself: its reader has the whole record.
                char buffer[2048];
                const ssize_t n = read(reader, buffer, sizeof buffer);
                if (n > 0) written.assign(buffer, static_cast<size_t>(n));
                EXPECT_EQ(written.size(), 713u);
            } else {
                written = ReadFile(file);
            }
            EXPECT_EQ(Field(written, 300), "Nowy");
        } else {
            EXPECT_EQ(log.errors, std::vector<wxString>{CannotSave(settings, c.reason)});
            if (c.mode) {
                EXPECT_EQ(ReadFile(file), old);
            }
        }
        if (reader >= 0) close(reader);
        if (!c.link.empty()) {
            ASSERT_TRUE(fs::is_symlink(settings));
            EXPECT_EQ(fs::read_symlink(settings).string(), c.link);
        }
        if (c.mode) {
            struct stat st;
            ASSERT_EQ(stat(file.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, c.mode);
        }
        if (c.target != Target::kFile) {
            // Still the very node it was, not a file put in its place.
            struct stat after {};
            ASSERT_EQ(lstat(node.c_str(), &after), 0);
            EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_rdev, before.st_rdev);
            EXPECT_FALSE(fs::exists(node + ".tmp"));
            fs::remove(node);
        }
        EXPECT_FALSE(fs::exists(settings + ".tmp"));
        EXPECT_FALSE(fs::exists(real + ".tmp"));
        fs::remove(settings);
    }
}

namespace {

// Who saves in the test below: this process's user, or nobody when the tests run as the
// administrator, whom the system lets write anything.
struct OrdinaryUser {
    bool found = false;
    bool switched = false; // nobody, not this process's user
    uid_t uid = 0;
    gid_t gid = 0;
};

OrdinaryUser TheOrdinaryUser() {
    OrdinaryUser user;
    if (geteuid() != 0) {
        user.found = true;
        user.uid = geteuid();
        user.gid = getegid();
        return user;
    }
    if (const passwd* nobody = getpwnam("nobody")) {
        user.found = true;
        user.switched = true;
        user.uid = nobody->pw_uid;
        user.gid = nobody->pw_gid;
    }
    return user;
}

struct ProbeResult {
    int status = -1; // the probe's exit status; -1 when it did not end normally
    std::string reason;
};

// Runs the program's save of one file in a child process as the user, by the save probe: the
// child only changes its user and starts the probe, nothing else of this program runs there.
ProbeResult SaveAs(const OrdinaryUser& user, const std::string& file) {
    ProbeResult result;
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return result;
    const char* probe = PELMORA_SAVE_PROBE;
    const pid_t child = fork();
    if (child == 0) {
        if (dup2(out[1], 1) < 0) _exit(126);
        if (user.switched &&
            (setgroups(0, nullptr) != 0 || setgid(user.gid) != 0 || setuid(user.uid) != 0))
            _exit(125);
        execl(probe, probe, file.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    if (child < 0) {
        close(out[0]);
        return result;
    }
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        result.reason.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    return result;
}

} // namespace

// A player may not save over what the system does not let him write, even through a link, and
// is told why in Polish; what he may write he saves. Run as an ordinary user, as players run
// the program: as the administrator the system refuses nothing.
TEST(SettingsAsAPlayer, ReadOnlyFilesAndFoldersAreRefusedWithTheReason) {
    namespace fs = std::filesystem;
    const OrdinaryUser user = TheOrdinaryUser();
    if (!user.found) GTEST_SKIP() << "no ordinary user to save as";
    TempDir outer;
    // The player's folder inside the test's own: the administrator's test folder lets the
    // player through to it, and nowhere else.
    ASSERT_EQ(chmod(outer.path().c_str(), 0711), 0);
    const std::string home = outer.File("gracz");
    const std::string settings = home + "/Tpelmo.kfg";
    const std::string real = home + "/moje/ustawienia.kfg";
    const std::string old(713, 'o');
    const struct {
        const char* what;
        bool link;       // Tpelmo.kfg links to moje/ustawienia.kfg
        unsigned mode;   // of the file written (through the link); 0: none there
        unsigned folder; // the mode of the folder the file lies in
        bool saved;
        unsigned linkFolder = 0700; // the mode of the folder the link lies in
    } cases[] = {
        {"a file the player may write", false, 0644, 0700, true},
        {"a file the player may write, through a link", true, 0600, 0700, true},
        {"a read-only file", false, 0400, 0700, false},
        {"a read-only file through a link", true, 0400, 0700, false},
        {"no file, in a folder that may not be written", false, 0, 0500, false},
        // The file is written, not the link: only the file's own folder needs to be writable.
        {"a file the player may write, through a link in a folder that may not be written", true,
         0600, 0700, true, 0500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(home);
        ASSERT_TRUE(fs::create_directories(home + "/moje"));
        const std::string file = c.link ? real : settings;
        if (c.link) fs::create_symlink("moje/ustawienia.kfg", settings);
        if (c.mode) {
            WriteFile(file, old);
            ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
        }
        for (const std::string& path : {home, home + "/moje", file}) {
            if (fs::exists(path)) {
                ASSERT_EQ(chown(path.c_str(), user.uid, user.gid), 0);
            }
        }
        if (c.link) {
            ASSERT_EQ(lchown(settings.c_str(), user.uid, user.gid), 0);
        }
        const std::string folder = c.link ? home + "/moje" : home;
        ASSERT_EQ(chmod(folder.c_str(), c.folder), 0);
        if (c.link) {
            ASSERT_EQ(chmod(home.c_str(), c.linkFolder), 0);
        }

        const ProbeResult saved = SaveAs(user, settings);
        ASSERT_NE(saved.status, -1) << "the save probe did not end";
        ASSERT_LT(saved.status, 2) << "the save probe could not run as the player";
        EXPECT_EQ(saved.status == 0, c.saved) << saved.reason;
        if (c.saved) {
            EXPECT_EQ(ReadFile(file), std::string(713, 'n'));
        } else {
            EXPECT_EQ(saved.reason, "Brak dostępu");
            if (c.mode) {
                EXPECT_EQ(ReadFile(file), old);
            } else {
                EXPECT_FALSE(fs::exists(file));
            }
        }
        ASSERT_EQ(chmod(folder.c_str(), 0700), 0);
        ASSERT_EQ(chmod(home.c_str(), 0700), 0);
        if (c.link) {
            EXPECT_TRUE(fs::is_symlink(settings));
        }
        if (c.mode) {
            struct stat st;
            ASSERT_EQ(stat(file.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, c.mode);
            EXPECT_EQ(st.st_uid, user.uid);
        }
        EXPECT_FALSE(fs::exists(file + ".tmp"));
        EXPECT_FALSE(fs::exists(settings + ".tmp"));
    }
}

// Each of these leaves nothing that can be written where the settings file is: the reason is
// the system's, in Polish.
TEST_F(AppTest, FailedSaveNamesTheSystemsReason) {
    namespace fs = std::filesystem;
    StMenu* menu = Open();
    {
        SCOPED_TRACE("a folder in the file's place");
        fs::create_directory(SettingsPath());
        RecordingLog log;
        EXPECT_EQ(menu->SaveConfig(), 1);
        EXPECT_EQ(log.errors, std::vector<wxString>{CannotSave(SettingsPath(), "Jest katalogiem")});
        EXPECT_TRUE(fs::is_directory(SettingsPath()));
        fs::remove(SettingsPath());
    }
    {
        SCOPED_TRACE("a link that goes round in a circle");
        fs::create_symlink("Tpelmo.kfg", SettingsPath());
        RecordingLog log;
        EXPECT_EQ(menu->SaveConfig(), 1);
        EXPECT_EQ(log.errors, std::vector<wxString>{CannotSave(
                                  SettingsPath(), "Za duże zagnieżdżenie dowiązań symbolicznych")});
        EXPECT_TRUE(fs::is_symlink(SettingsPath()));
        fs::remove(SettingsPath());
    }
    if (geteuid() != 0) {
        SCOPED_TRACE("a folder that may not be written");
        ASSERT_EQ(chmod(data_.path().c_str(), 0500), 0);
        RecordingLog log;
        EXPECT_EQ(menu->SaveConfig(), 1);
        ASSERT_EQ(chmod(data_.path().c_str(), 0700), 0);
        EXPECT_EQ(log.errors, std::vector<wxString>{CannotSave(SettingsPath(), "Brak dostępu")});
        EXPECT_FALSE(fs::exists(SettingsPath()));
    }
}

// A save cut off before the rename leaves its temporary file behind; the next save must not
// stumble on it, nor write through it where it is a link.
TEST_F(AppTest, LeftoverTemporaryFileDoesNotStopTheNextSave) {
    StMenu* menu = Open();
    const std::string temporary = SettingsPath() + ".tmp";
    const std::string other = data_.File("inny.txt");
    const struct {
        const char* what;
        bool link;
    } cases[] = {{"a half-written file", false}, {"a link to another file", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(other, "cudzy plik");
        if (c.link) {
            std::filesystem::create_symlink(other, temporary);
        } else {
            WriteFile(temporary, std::string(300, 'x'));
            ASSERT_EQ(chmod(temporary.c_str(), 0400), 0);
        }
        RecordingLog log;
        EXPECT_EQ(menu->SaveConfig(), 0);
        EXPECT_TRUE(log.errors.empty());
        EXPECT_EQ(ReadFile(SettingsPath()).size(), 713u);
        EXPECT_FALSE(std::filesystem::exists(temporary));
        EXPECT_FALSE(std::filesystem::is_symlink(temporary));
        EXPECT_EQ(ReadFile(other), "cudzy plik");
    }
}

// Bytes that name no character in Windows-1250 show as a stand-in character, which has no
// code to go back to: a name nobody edited goes back byte for byte, an edited one is converted
// as it reads.
TEST_F(AppTest, UneditedNamesAreSavedByteForByte) {
    const std::string longName = "Bo\x90" + Cp("żena-Katarzyna"); // more than the field shows
    const std::string stored[kSeats] = {"\x81\x83\x88\x90\x98", "Ala\x98", "Ola\x81", longName};
    Konfiguracja k = MakeSettings("graf/tlo/tlo2.JPG", "slowniki/a.slo", "graf/plansza/rozm");
    for (int s = 0; s < kSeats; ++s)
        PutNameField(k.imie[s], stored[s].c_str());
    WriteFile(SettingsPath(), Bytes(k));
    StMenu* menu = Open();
    EXPECT_EQ(menu->m_nameField[0]->GetValue(), wxString(5, wxUniChar(0xFFFD)));
    EXPECT_EQ(menu->m_nameField[3]->GetValue(), FromCp1250(longName.c_str()).Left(kNameLength));

    ASSERT_EQ(menu->SaveConfig(), 0);
    EXPECT_EQ(ReadFile(SettingsPath()), Bytes(k));

    // Seat 2 gets a new name; seat 3's gains a letter behind its stand-in.
    menu->m_nameField[1]->ChangeValue(Utf8("Żółw"));
    menu->m_nameField[2]->ChangeValue(menu->m_nameField[2]->GetValue() + L"x");
    ASSERT_EQ(menu->SaveConfig(), 0);
    const std::string file = ReadFile(SettingsPath());
    EXPECT_EQ(Field(file, 300), stored[0]);
    EXPECT_EQ(Field(file, 400), "\xaf\xf3\xb3w");
    EXPECT_EQ(Field(file, 500), "Ola?x");
    EXPECT_EQ(Field(file, 600), longName);
}

TEST_F(AppTest, SeatKindsSetFieldsPicturesAndCounts) {
    Konfiguracja k = MakeSettings("graf/tlo/tlo2.JPG", "slowniki/a.slo", "graf/plansza/rozm");
    const signed char kinds[4] = {0, 5, 2, 5};
    std::memcpy(k.typGracza, kinds, 4);
    // The stored counts disagree with the kinds; the kinds decide.
    k.liczbaLudzi = 4;
    k.liczbaGraczy = 4;
    WriteFile(SettingsPath(), Bytes(k));
    StMenu* menu = Open();
    for (int s = 0; s < kSeats; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(menu->m_playerType[s], kinds[s]);
        EXPECT_EQ(menu->m_nameField[s]->IsEnabled(), s == 0);
        EXPECT_TRUE(
            Near(PixelOf(menu->m_typeButton[s]->GetBitmapLabel(), 20, 20), kSeatColours[kinds[s]]));
    }
    EXPECT_EQ(menu->m_playerCount, 2);
    EXPECT_EQ(menu->m_humanCount, 1);
    EXPECT_TRUE(menu->m_startButton->IsEnabled());

    const signed char none[4] = {5, 5, 5, 5};
    std::memcpy(k.typGracza, none, 4);
    WriteFile(SettingsPath(), Bytes(k));
    menu = Open();
    EXPECT_EQ(menu->m_playerCount, 0);
    EXPECT_FALSE(menu->m_startButton->IsEnabled());
}

// Damaged settings files: whatever is whole and sound is taken, the rest keeps its value.
TEST_F(AppTest, DamagedSettingsFilesAreReadSafely) {
    const Konfiguracja good = MakeSettings("graf/tlo/x.JPG", "slowniki/x.slo", "graf/plansza/x");
    {
        SCOPED_TRACE("cut after the background");
        WriteFile(SettingsPath(), Bytes(good).substr(0, 150));
        StMenu* menu = Open();
        EXPECT_EQ(std::string(plikTla), DevicePath("graf/tlo/x.JPG"));
        EXPECT_STREQ(plikSlownika, kDefaultDictionaryFile);
        EXPECT_STREQ(katalogPlanszy, kDefaultBoardLook);
        EXPECT_EQ(menu->m_nameField[0]->GetValue(), L"Bezimienny");
        EXPECT_EQ(menu->m_playerCount, 4);
        EXPECT_EQ(menu->m_humanCount, 4);
        EXPECT_EQ(*kolorTekstu, wxColour(255, 255, 0));
        EXPECT_TRUE(menu->m_startButton->IsEnabled());
    }
    {
        SCOPED_TRACE("cut inside the kinds");
        Konfiguracja k = good;
        const signed char kinds[4] = {1, 5, 5, 5};
        std::memcpy(k.typGracza, kinds, 4);
        WriteFile(SettingsPath(), Bytes(k).substr(0, 702));
        StMenu* menu = Open();
        EXPECT_EQ(menu->m_playerType[0], 1);
        EXPECT_EQ(menu->m_playerType[1], 5);
        EXPECT_EQ(menu->m_playerType[2], 0); // not in the file: as built
        EXPECT_EQ(menu->m_playerCount, 3);
        EXPECT_EQ(menu->m_humanCount, 2);
        EXPECT_EQ(*kolorAktywnego, wxColour(0, 224, 5));
    }
    {
        SCOPED_TRACE("kinds out of range, unterminated fields, a folder too long");
        Konfiguracja k = good;
        const signed char kinds[4] = {9, -3, 2, 0};
        std::memcpy(k.typGracza, kinds, 4);
        k.liczbaLudzi = 0;
        k.liczbaGraczy = 0;
        std::memset(k.plikTla, 'a', kFieldSize);
        std::memset(k.katalogPlanszy, 0, kFieldSize);
        std::memset(k.katalogPlanszy, 'k', 89);
        std::memset(k.imie[3], 'b', kFieldSize);
        k.potwierdzanie = 0xff;
        WriteFile(SettingsPath(), Bytes(k));
        StMenu* menu = Open();
        const int32_t expected[4] = {5, 5, 2, 0};
        for (int s = 0; s < kSeats; ++s) {
            EXPECT_EQ(menu->m_playerType[s], expected[s]);
            EXPECT_EQ(menu->m_nameField[s]->IsEnabled(), s == 3);
            EXPECT_TRUE(Near(PixelOf(menu->m_typeButton[s]->GetBitmapLabel(), 20, 20),
                             kSeatColours[expected[s]]));
        }
        EXPECT_EQ(menu->m_playerCount, 2);
        EXPECT_EQ(menu->m_humanCount, 1);
        EXPECT_STREQ(plikTla, kDefaultBackground);
        EXPECT_STREQ(katalogPlanszy, kDefaultBoardLook);
        EXPECT_EQ(std::string(plikSlownika), DevicePath("slowniki/x.slo"));
        // The name is read up to its 0 byte or 99 bytes; the field keeps what it can hold.
        EXPECT_EQ(menu->m_nameField[3]->GetValue(), wxString(kNameLength, L'b'));
        EXPECT_EQ(potwierdzanieRuchuKomputera, 0);
    }
}

TEST_F(AppTest, ReadConfigTakesOnlySoundPaths) {
    for (char** slot : {&plikTla, &plikSlownika, &katalogPlanszy})
        ReplacePath(slot, nullptr);
    EXPECT_EQ(ReadConfig(), 1); // no file: nothing changes
    EXPECT_EQ(plikTla, nullptr);

    Konfiguracja k = MakeSettings("graf/tlo/x.JPG", "slowniki/x.slo", "graf/plansza/x");
    std::memset(k.katalogPlanszy, 'k', kFieldSize);
    WriteFile(SettingsPath(), Bytes(k).substr(0, 250));
    EXPECT_EQ(ReadConfig(), 0);
    EXPECT_EQ(std::string(plikTla), DevicePath("graf/tlo/x.JPG"));
    EXPECT_EQ(std::string(plikSlownika), DevicePath("slowniki/x.slo"));
    EXPECT_STREQ(katalogPlanszy, kDefaultBoardLook);

    CopyBoardLook("c");
    WriteFile(SettingsPath(), Bytes(MakeSettings("a.JPG", "b.slo", "c")));
    EXPECT_EQ(ReadConfig(), 0);
    EXPECT_EQ(std::string(katalogPlanszy), DevicePath("c"));

    // A board look that is not there would draw every square and tile black: the default.
    WriteFile(SettingsPath(), Bytes(MakeSettings("a.JPG", "b.slo", "brak")));
    ReplacePath(&katalogPlanszy, nullptr);
    EXPECT_EQ(ReadConfig(), 0);
    EXPECT_STREQ(katalogPlanszy, kDefaultBoardLook);
    EXPECT_EQ(std::string(plikTla), DevicePath("a.JPG"));
}

// A board look must hold every picture of the board, each one loading: a settings file naming
// one that is missing, empty or spoilt keeps the default look, when the paths are read at the
// start and when the start window reads the whole record.
TEST_F(AppTest, SettingsNamingABoardLookNotThereWholeKeepTheDefault) {
    const std::string look = "graf/plansza/inna";
    WriteFile(SettingsPath(),
              Bytes(MakeSettings("graf/tlo/x.JPG", "slowniki/x.slo", look.c_str())));
    CopyBoardLook(look);
    Open();
    EXPECT_EQ(std::string(katalogPlanszy), DevicePath(look));

    // A real picture whose frame header claims 16000 x 16000 pixels.
    std::string huge = ReadFile(data_.File(look + "/p3r.JPG"));
    const size_t sof = huge.find("\xff\xc0");
    ASSERT_NE(sof, std::string::npos);
    huge.replace(sof + 5, 4, "\x3e\x80\x3e\x80");
    // Real pictures one pixel wider or taller than the window, and one that lost its last 30
    // bytes.
    WritePicture(data_.File("szeroki.JPG"), 241, 20, *wxGREEN);
    WritePicture(data_.File("wysoki.JPG"), 20, 271, *wxGREEN);
    const std::string cut = ReadFile(data_.File(look + "/plA.JPG"));
    const struct {
        const char* what;
        const char* file; // spoilt in the copy, or removed when bytes is empty
        std::string bytes;
        bool empty; // the folder is there, but nothing in it
    } cases[] = {
        {"missing", nullptr, "", false},
        {"empty", nullptr, "", true},
        {"a square's picture missing", "pstrt.JPG", "", false},
        {"a tile's picture damaged", "p_Z.JPG", "to nie jest obraz", false},
        {"a blank tile's picture too large", "plbW.JPG", huge, false},
        {"a square's picture wider than the window", "p2r.JPG", ReadFile(data_.File("szeroki.JPG")),
         false},
        {"a tile's picture taller than the window", "plK.JPG", ReadFile(data_.File("wysoki.JPG")),
         false},
        {"a tile's picture cut short", "plA.JPG", cut.substr(0, cut.size() - 30), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Close();
        std::filesystem::remove_all(data_.File(look));
        if (c.empty) std::filesystem::create_directories(data_.File(look));
        if (c.file) {
            CopyBoardLook(look);
            const std::string file = data_.File(look + "/" + c.file);
            if (c.bytes.empty())
                std::filesystem::remove(file);
            else
                WriteFile(file, c.bytes);
        }
        RecordingLog log;
        ReplacePath(&katalogPlanszy, nullptr);
        EXPECT_EQ(ReadConfig(), 0);
        EXPECT_STREQ(katalogPlanszy, kDefaultBoardLook);
        ResetProgramData();
        Open();
        EXPECT_STREQ(katalogPlanszy, kDefaultBoardLook);
        EXPECT_EQ(std::string(plikSlownika), DevicePath("slowniki/x.slo"));
        // Falling back is no error of the player's: no box about the folder's pictures.
        for (const wxString& error : log.errors)
            EXPECT_FALSE(error.Contains(L"plansza")) << error;
    }
}

class StyleTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        WritePicture(data_.File("graf/tlo/inne.JPG"), 60, 60, wxColour(0, 200, 0));
        CopyBoardLook("graf/plansza/inna");
        style_ = MakeSettings("graf/tlo/inne.JPG", "slowniki/obcy.slo", "graf/plansza/inna");
        for (auto& name : style_.imie)
            PutNameField(name, "Obcy");
        std::memset(style_.typGracza, 5, 4);
        style_.liczbaLudzi = 0;
        style_.liczbaGraczy = 0;
        const unsigned char colours[6] = {10, 20, 30, 40, 50, 60};
        std::memcpy(style_.kolorTekstu, colours, 3);
        std::memcpy(style_.kolorAktywnego, colours + 3, 3);
        style_.potwierdzanie = 1;
    }

    // Writes the style file and chooses it in the style chooser.
    void Choose(const std::string& bytes) {
        std::filesystem::create_directories(data_.File("style"));
        WriteFile(data_.File("style/wybrany.tmt"), bytes);
        Answers().chosenPath = data_.File("style/wybrany.tmt");
        Click(menu_, ID_STYL);
    }

    // The background as the start window draws it now.
    wxColour BackgroundAt(int x, int y) {
        {
            wxMemoryDC dc(buforEkranu);
            menu_->DrawBackground(dc);
        }
        return PixelOf(buforEkranu, x, y);
    }

    Konfiguracja style_;
};

TEST_F(StyleTest, StyleChangesBackgroundLookAndColoursOnly) {
    StMenu* menu = Open();
    menu->m_nameField[0]->ChangeValue(L"Ala");
    EXPECT_TRUE(Near(BackgroundAt(0, 0), *wxRED));
    Choose(Bytes(style_));

    EXPECT_EQ(Answers().fileDialogs, 1);
    EXPECT_EQ(Answers().fileMessage, "Wybierz plik stylu");
    EXPECT_EQ(Answers().fileWildcard, "*.tmt");
    EXPECT_EQ(Answers().fileStyle & (wxFD_OPEN | wxFD_FILE_MUST_EXIST),
              wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    EXPECT_EQ(Answers().messages, 0);

    EXPECT_EQ(std::string(plikTla), DevicePath("graf/tlo/inne.JPG"));
    EXPECT_EQ(std::string(katalogPlanszy), DevicePath("graf/plansza/inna"));
    EXPECT_EQ(*kolorTekstu, wxColour(10, 20, 30));
    EXPECT_EQ(*kolorAktywnego, wxColour(40, 50, 60));
    EXPECT_EQ(std::string(nazwyPol[0]), DevicePath("graf/plansza/inna/pblank.JPG"));
    // Everything else stays.
    EXPECT_STREQ(plikSlownika, kDefaultDictionaryFile);
    EXPECT_EQ(menu->m_nameField[0]->GetValue(), L"Ala");
    EXPECT_EQ(menu->m_playerType[0], 0);
    EXPECT_EQ(menu->m_playerCount, 4);
    EXPECT_EQ(potwierdzanieRuchuKomputera, 0);
    EXPECT_EQ(menu->m_noPaint, 0);
    // The new background shows at once, and the settings file is written.
    EXPECT_TRUE(Near(BackgroundAt(0, 0), wxColour(0, 200, 0)));
    EXPECT_TRUE(Near(BackgroundAt(70, 70), wxColour(0, 200, 0)));
    const std::string file = ReadFile(SettingsPath());
    ASSERT_EQ(file.size(), 713u);
    EXPECT_EQ(Field(file, 0), DevicePath("graf/tlo/inne.JPG"));
    EXPECT_EQ(Field(file, 100), kDefaultDictionaryFile);
    EXPECT_EQ(Field(file, 300), "Ala");
    EXPECT_EQ(file.substr(704, 9), std::string("\x04\x04\x0a\x14\x1e\x28\x32\x3c\x00", 9));
}

// Every refusal leaves everything as it was, and a chooser closed without a file too.
TEST_F(StyleTest, StylesThatCannotBeAppliedChangeNothing) {
    Konfiguracja unterminated = style_;
    std::memset(unterminated.plikTla, 'a', kFieldSize);
    Konfiguracja longFolder = style_;
    std::memset(longFolder.katalogPlanszy, 0, kFieldSize);
    std::memset(longFolder.katalogPlanszy, 'k', 89);
    Konfiguracja missingFolder = style_;
    PutField(missingFolder.katalogPlanszy, DevicePath("graf/plansza/brak").c_str());
    Konfiguracja emptyFolder = style_;
    std::filesystem::create_directories(data_.File("graf/plansza/pusta"));
    PutField(emptyFolder.katalogPlanszy, DevicePath("graf/plansza/pusta").c_str());
    Konfiguracja brokenPicture = style_;
    CopyBoardLook("graf/plansza/zepsuta");
    WriteFile(data_.File("graf/plansza/zepsuta/p2pkt.JPG"), "to nie jest obraz");
    PutField(brokenPicture.katalogPlanszy, DevicePath("graf/plansza/zepsuta").c_str());
    Konfiguracja widePicture = style_;
    CopyBoardLook("graf/plansza/szeroka");
    WritePicture(data_.File("graf/plansza/szeroka/p3r.JPG"), 241, 16, *wxGREEN);
    PutField(widePicture.katalogPlanszy, DevicePath("graf/plansza/szeroka").c_str());
    Konfiguracja cutPicture = style_;
    CopyBoardLook("graf/plansza/ucieta");
    const std::string tile = data_.File("graf/plansza/ucieta/p_L.JPG");
    const std::string whole = ReadFile(tile);
    WriteFile(tile, whole.substr(0, whole.size() - 30));
    PutField(cutPicture.katalogPlanszy, DevicePath("graf/plansza/ucieta").c_str());
    const struct {
        const char* what;
        std::string bytes;
        const char* message; // UTF-8; empty: no file chosen
    } cases[] = {
        {"cancelled", "", ""},
        {"short", Bytes(style_).substr(0, 500), "Plik stylu jest uszkodzony."},
        {"unterminated", Bytes(unterminated), "Ścieżka w pliku stylu jest za długa."},
        {"folder too long", Bytes(longFolder),
         "Nazwa katalogu planszy w pliku stylu jest za długa."},
        {"board look missing", Bytes(missingFolder), "Katalog planszy z pliku stylu nie istnieje."},
        {"board look empty", Bytes(emptyFolder),
         "Brakuje obrazów planszy w katalogu z pliku stylu albo są one uszkodzone."},
        {"board look with a broken picture", Bytes(brokenPicture),
         "Brakuje obrazów planszy w katalogu z pliku stylu albo są one uszkodzone."},
        {"board look with a picture wider than the window", Bytes(widePicture),
         "Brakuje obrazów planszy w katalogu z pliku stylu albo są one uszkodzone."},
        {"board look with a picture cut short", Bytes(cutPicture),
         "Brakuje obrazów planszy w katalogu z pliku stylu albo są one uszkodzone."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        Answers() = DialogAnswers();
        if (c.bytes.empty())
            Click(menu_, ID_STYL);
        else
            Choose(c.bytes);
        EXPECT_EQ(Answers().fileDialogs, 1);
        EXPECT_EQ(Answers().messages, c.message[0] ? 1 : 0);
        EXPECT_EQ(Answers().lastMessage, c.message);
        EXPECT_STREQ(plikTla, kDefaultBackground);
        EXPECT_STREQ(katalogPlanszy, kDefaultBoardLook);
        EXPECT_EQ(*kolorTekstu, wxColour(255, 255, 0));
        EXPECT_EQ(menu_->m_noPaint, 0);
        EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
        EXPECT_TRUE(Near(BackgroundAt(0, 0), *wxRED));
    }
}

// A FIFO chosen as the style is not opened: the chooser returns at once and nothing changes.
TEST_F(StyleTest, FifoChosenAsStyleChangesNothing) {
    Open();
    Answers() = DialogAnswers();
    std::filesystem::create_directories(data_.File("style"));
    ASSERT_EQ(mkfifo(data_.File("style/fifo.tmt").c_str(), 0600), 0);
    Answers().chosenPath = data_.File("style/fifo.tmt");
    Click(menu_, ID_STYL); // before, the open waited for a writer for ever
    EXPECT_EQ(Answers().fileDialogs, 1);
    EXPECT_STREQ(plikTla, kDefaultBackground);
    EXPECT_STREQ(katalogPlanszy, kDefaultBoardLook);
    EXPECT_EQ(menu_->m_noPaint, 0);
    EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
}

// A file picked in a chooser is stored the way the settings file keeps paths.
TEST_F(AppTest, ChosenPathsAreStoredInDeviceForm) {
    const struct {
        wxString host;
        bool ok;
        std::string device;
    } cases[] = {
        {wxString::FromUTF8((data_.path() + "/tlo/łąka.JPG").c_str()), true,
         DevicePath("tlo/\xb3\xb9ka.JPG")},
        {L"/home/ala/tlo.JPG", true, "/home/ala/tlo.JPG"},
        {wxString::FromUTF8("/home/ala/\xe4\xb8\xad.JPG"), false, ""},
    };
    for (const auto& c : cases) {
        std::string device;
        EXPECT_EQ(HostPathToDevice(c.host, &device), c.ok) << c.host.utf8_string();
        if (c.ok) {
            EXPECT_EQ(device, c.device);
        }
    }
}
