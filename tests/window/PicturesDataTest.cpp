// The built data folder holds every picture the program loads, each a JPEG of the size its
// place on the screen needs; the style files and the help page are what the program expects.
#include "window/Pictures.h"

#include "app/ProgramData.h"
#include "game/Letters.h"
#include "platform/Paths.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WxTestMain.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <wx/dir.h>
#include <wx/frame.h>
#include <wx/html/htmlpars.h>
#include <wx/html/htmlwin.h>
#include <wx/image.h>

namespace {

std::string Device(const std::string& name) {
    return std::string(kInstallPrefix) + name;
}

// The picture's size, or (0, 0) when the file is missing or does not decode as JPEG.
wxSize JpegSize(const char* devicePath) {
    wxImage image;
    if (!wxFileExists(DevicePathToWx(devicePath))) return wxSize(0, 0);
    if (!image.LoadFile(DevicePathToWx(devicePath), wxBITMAP_TYPE_JPEG)) return wxSize(0, 0);
    return image.GetSize();
}

// Two pictures agree at a pixel within what JPEG's own error leaves.
bool Near(const wxImage& a, const wxImage& b, int x, int y) {
    const int tolerance = 24;
    return std::abs(a.GetRed(x, y) - b.GetRed(x, y)) <= tolerance &&
           std::abs(a.GetGreen(x, y) - b.GetGreen(x, y)) <= tolerance &&
           std::abs(a.GetBlue(x, y) - b.GetBlue(x, y)) <= tolerance;
}

wxSize JpegSize(const std::string& devicePath) {
    return JpegSize(devicePath.c_str());
}

// Puts the program's board-look folder and square names back as they were.
class BoardLookRestorer {
  public:
    BoardLookRestorer()
        : look_(katalogPlanszy ? katalogPlanszy : ""), squaresBuilt_(nazwyPol[0] != nullptr) {}
    ~BoardLookRestorer() {
        FreeTileFileNames();
        FreeSquareFileNames();
        ReplacePath(&katalogPlanszy, look_.c_str());
        if (squaresBuilt_) BuildSquareFileNames();
    }

  private:
    std::string look_;
    bool squaresBuilt_;
};

void ExpectBoardLook(const std::string& deviceFolder) {
    SCOPED_TRACE(deviceFolder);
    ReplacePath(&katalogPlanszy, deviceFolder.c_str());
    FreeSquareFileNames();
    BuildSquareFileNames();
    for (char* name : nazwyPol)
        EXPECT_EQ(JpegSize(name), wxSize(16, 16)) << name;
    BuildTileFileNames();
    int tiles = 0;
    for (int i = 0; i < kAlphabetSize; ++i) {
        if (LetterTileCount(IndexToLetter(i)) == 0) continue;
        ++tiles;
        EXPECT_EQ(JpegSize(nazwyPlytek[i]), wxSize(14, 14)) << nazwyPlytek[i];
        EXPECT_EQ(JpegSize(nazwyBlankow[i]), wxSize(14, 14)) << nazwyBlankow[i];
    }
    EXPECT_EQ(tiles, 33);
    FreeTileFileNames();
}

// The board marks a tile of a pending move with a 3 x 3 mark two pixels in from the tile's
// top-left corner. A letter's ink in that square or beside it turns the mark into an accent
// ("S" reads "Ś"), so on every letter tile the mark's square and the pixel around it look as
// they do on the plain blank tile: tile pixels 1 to 5 across and down.
void ExpectBareMarkCorners(const std::string& deviceFolder) {
    SCOPED_TRACE(deviceFolder);
    ReplacePath(&katalogPlanszy, deviceFolder.c_str());
    BuildTileFileNames();
    wxImage plain;
    ASSERT_TRUE(
        plain.LoadFile(DevicePathToWx((deviceFolder + "/blank.JPG").c_str()), wxBITMAP_TYPE_JPEG));
    int checked = 0;
    for (int i = 0; i < kAlphabetSize; ++i) {
        const char letter = IndexToLetter(i);
        if (LetterTileCount(letter) == 0 || letter == kBlank) continue;
        for (const char* name : {nazwyPlytek[i], nazwyBlankow[i]}) {
            wxImage tile;
            ASSERT_TRUE(tile.LoadFile(DevicePathToWx(name), wxBITMAP_TYPE_JPEG)) << name;
            ++checked;
            int inked = 0;
            for (int y = 1; y <= 5; ++y)
                for (int x = 1; x <= 5; ++x)
                    if (!Near(tile, plain, x, y)) ++inked;
            EXPECT_EQ(inked, 0) << name;
        }
    }
    EXPECT_EQ(checked, 64);
    FreeTileFileNames();
}

// A background must fill the 240 x 270 window in whole copies of itself.
void ExpectTiles(const std::string& devicePath) {
    const wxSize size = JpegSize(devicePath);
    ASSERT_GT(size.x, 0) << devicePath;
    ASSERT_GT(size.y, 0) << devicePath;
    EXPECT_EQ(kClientWidth % size.x, 0) << devicePath;
    EXPECT_EQ(kClientHeight % size.y, 0) << devicePath;
}

std::string Field(const std::string& record, size_t offset) {
    const std::string field = record.substr(offset, 100);
    return field.substr(0, field.find('\0'));
}

std::vector<std::string> StyleFiles() {
    std::vector<std::string> files;
    const wxString folder = wxString::FromUTF8(DataRoot().c_str()) + L"/style";
    wxArrayString found;
    if (wxDir::Exists(folder)) wxDir::GetAllFiles(folder, &found, L"*.tmt", wxDIR_FILES);
    for (const wxString& file : found)
        files.push_back(file.utf8_string());
    return files;
}

} // namespace

TEST(PicturesData, EveryBoardLookHasAllSquaresAndTiles) {
    BoardLookRestorer restore;
    ExpectBoardLook(kDefaultBoardLook);
    ExpectBoardLook(Device("graf/plansza/klasyk"));
}

TEST(PicturesData, NoLetterInkUnderOrBesideThePendingMoveMark) {
    BoardLookRestorer restore;
    ExpectBareMarkCorners(kDefaultBoardLook);
    ExpectBareMarkCorners(Device("graf/plansza/klasyk"));
}

TEST(PicturesData, FixedPicturesHaveTheSizesOfTheirPlaces) {
    struct Case {
        const char* name;
        int width, height;
    };
    const Case cases[] = {
        {"graf/stojak4.JPG", 120, 26},  {"graf/pzmn.JPG", 16, 16},
        {"graf/btn3tak.JPG", 50, 20},   {"graf/btn3nie.JPG", 50, 20},
        {"graf/btn3pol.JPG", 50, 20},   {"graf/btn3inne.JPG", 50, 20},
        {"graf/btn3wym.JPG", 50, 20},   {"graf/btn3pas.JPG", 50, 20},
        {"graf/btn3go.JPG", 240, 30},   {"graf/btnzamk.JPG", 20, 20},
        {"graf/btn5strt.JPG", 90, 40},  {"graf/btn5opc.JPG", 90, 40},
        {"graf/btn5ok.JPG", 110, 40},   {"graf/btn5tlo.JPG", 110, 40},
        {"graf/btn5slow.JPG", 110, 40}, {"graf/btn5tmt.JPG", 110, 40},
        {"graf/btn5klfn.JPG", 110, 40}, {"graf/btn5klag.JPG", 110, 40},
        {"graf/btn5pom.JPG", 110, 40},  {"graf/czlo.JPG", 40, 40},
        {"graf/nikt.JPG", 40, 40},      {"graf/sswczyt.JPG", 160, 60},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JpegSize(Device(c.name)), wxSize(c.width, c.height)) << c.name;

    // The computer seats are named as the start window names them: one digit per strength.
    std::string cpu = Device("graf/cpu1.JPG");
    const size_t digit = cpu.size() - 5;
    for (char k = '1'; k <= '4'; ++k) {
        cpu[digit] = k;
        EXPECT_EQ(JpegSize(cpu), wxSize(40, 40)) << cpu;
    }

    // The bag stands at (191, 26) of the panel with the tile count drawn at (201, 36): it must
    // reach past the count's corner, stay inside the window and end above the message lines.
    const wxSize bag = JpegSize(Device("graf/worek.JPG"));
    EXPECT_GE(bag.x, 40);
    EXPECT_GE(bag.y, 30);
    EXPECT_LE(191 + bag.x, kClientWidth);
    EXPECT_LE(26 + bag.y, 110);
}

TEST(PicturesData, BackgroundsTileTheWindowAndTheChooserFolderOffersThem) {
    ExpectTiles(kDefaultBackground);
    ExpectTiles(Device("graf/tlo/tlo1.JPG"));
    ExpectTiles(Device("tlo/tlo1.JPG"));
    ExpectTiles(Device("tlo/tlo2.JPG"));
}

TEST(PicturesData, StyleFilesPointAtExistingLooksAndBackgrounds) {
    const std::vector<std::string> files = StyleFiles();
    ASSERT_GE(files.size(), 2u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::string record = ReadFile(file);
        ASSERT_EQ(record.size(), 713u);
        for (size_t field : {0, 100, 200})
            EXPECT_EQ(record[field + 99], '\0') << "field at " << field << " not ended";
        const std::string background = Field(record, 0);
        const std::string look = Field(record, 200);
        EXPECT_EQ(background.compare(0, std::strlen(kInstallPrefix), kInstallPrefix), 0);
        ExpectTiles(background);
        EXPECT_LE(look.size(), size_t(kMaxBoardLookLength));
        EXPECT_EQ(JpegSize(look + "/pblank.JPG"), wxSize(16, 16)) << look;
        // Names, seats, counts and the confirmation byte are not a style's business.
        EXPECT_EQ(record.substr(300, 406), std::string(406, '\0'));
        EXPECT_EQ(record[712], '\0');
    }
}

TEST(PicturesData, HelpPageIsWindows1250AndReadsBackInPolish) {
    const std::string path = MapPath(Device("html/pomoc.htm").c_str());
    const std::string page = ReadFile(path);
    ASSERT_FALSE(page.empty()) << path;
    EXPECT_NE(page.find("charset=windows-1250"), std::string::npos);
    EXPECT_NE(page.find(Cp("słownik")), std::string::npos);
    EXPECT_EQ(page.find("s\xc5\x82ownik"), std::string::npos) << "UTF-8 left in the page";

    // Read the way the HTML view reads a page it takes for HTML: the bytes decoded by the
    // charset the page declares. (Which pages the view takes for HTML depends on the system's
    // MIME table, where ".htm" may come out as XHTML; the help window must not rely on it.)
    const wxString charset = wxHtmlParser::ExtractCharsetInformation(
        wxString(page.data(), wxConvISO8859_1, page.size()));
    EXPECT_EQ(charset.Lower(), L"windows-1250");
    const wxString source(page.data(), wxCSConv(charset), page.size());
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, L"Pomoc", wxPoint(0, 26), wxSize(240, 270));
    wxHtmlWindow* html = new wxHtmlWindow(frame);
    ASSERT_TRUE(html->SetPage(source));
    const wxString text = html->ToText();
    EXPECT_EQ(text.Find(L"<p>"), wxNOT_FOUND) << "not laid out as HTML";
    EXPECT_NE(text.Find(wxString::FromUTF8("Wymiana i pas")), wxNOT_FOUND);
    EXPECT_NE(text.Find(wxString::FromUTF8("50 punktów")), wxNOT_FOUND);
    EXPECT_NE(text.Find(wxString::FromUTF8("Gra kończy się")), wxNOT_FOUND) << text.utf8_string();
    frame->Destroy();
    PumpEvents();
}
