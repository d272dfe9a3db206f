/*
 * Gives the window tests a throwaway data folder and ways to check what the game window drew.
 * Every picture the window loads is written as a flat one-colour JPEG taken from shade, so a pixel
 * read back tells which picture landed there. StandInPictures saves the data root, board-look
 * folder and background path, then fills a temporary folder and points all three at it. It also
 * rebuilds the square file names, and its destructor puts everything back. DealGame and
 * OpenGameWindow set up a game and its window, DispatchPending lets queued paints run, and Near,
 * PixelAt and CountNear compare the pixels.
 */
#include "tests/window/WindowTestSupport.h"

#include "app/ProgramData.h"
#include "game/Gra.h"
#include "platform/Paths.h"
#include "tests/support/WxTestMain.h"
#include "window/GraFrame.h"
#include "window/Pictures.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <wx/bitmap.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/gdicmn.h>

namespace shade {
wxColour Square(int kind) {
    static const wxColour kinds[8] = {
        wxColour(200, 190, 150), wxColour(120, 200, 240), wxColour(40, 120, 220),
        wxColour(20, 40, 160),   wxColour(150, 40, 200),  wxColour(250, 150, 150),
        wxColour(220, 30, 30),   wxColour(250, 200, 0),
    };
    // kind indexes the table directly, so only 0 to 7 are valid; the order matches the square
    // files pblank to pstrt written by the constructor.
    return kinds[kind];
}
wxColour Tile(int index) {
    // Green carries the index, so index 3 gives (230, 28, 30); red against blue keeps real tiles
    // apart from blanks.
    return wxColour(230, static_cast<unsigned char>(10 + 6 * index), 30);
}
wxColour BlankTile(int index) {
    return wxColour(30, static_cast<unsigned char>(10 + 6 * index), 230);
}
wxColour Button(int picture) {
    // Far enough apart that no button's picture passes for another's.
    static const wxColour pictures[8] = {
        wxColour(90, 90, 200),  wxColour(90, 170, 230), wxColour(170, 90, 200),
        wxColour(200, 200, 90), wxColour(90, 200, 170), wxColour(210, 140, 60),
        wxColour(90, 200, 90),  wxColour(200, 90, 90),
    };
    return pictures[picture];
}
const wxColour kBackground(60, 90, 60);
const wxColour kRack(130, 80, 30);
const wxColour kExchangeSlot(240, 240, 240);
const wxColour kBag(100, 60, 140);
} // namespace shade

namespace {

// Quality 100 keeps the JPEG error small, so each pixel reads back close to the colour written.
void WritePicture(const std::string& path, int w, int h, const wxColour& colour) {
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w, h), colour.Red(), colour.Green(), colour.Blue());
    image.SetOption(wxIMAGE_OPTION_QUALITY, 100);
    image.SaveFile(wxString::FromUTF8(path.c_str()), wxBITMAP_TYPE_JPEG);
}

std::string TileFace(int index) {
    static const char* const names[kAlphabetSize] = {
        "",   "A", "_A", "B",  "C", "_C", "D",  "E",  "_E", "F", "G", "H", "I",
        "J",  "K", "L",  "_L", "M", "N",  "_N", "O",  "_O", "P", "",  "R", "S",
        "_S", "T", "U",  "W",  "",  "Y",  "Z",  "_Z", "_X", "",  "",  "",
    };
    // An empty name means no tile picture for that index, and a leading '_' marks a letter with a
    // diacritic.
    return names[index];
}

} // namespace

// A null board-look or background path is saved as an empty string.
StandInPictures::StandInPictures(bool withBackground)
    : oldRoot_(DataRoot()), oldBoardLook_(katalogPlanszy ? katalogPlanszy : ""),
      oldBackground_(plikTla ? plikTla : "") {
    namespace fs = std::filesystem;
    const std::string root = dir_.path();
    fs::create_directories(root + "/dane");
    fs::create_directories(root + "/graf");
    fs::create_directories(root + "/look");
    // The board layout is taken from the old root, so it must exist there;
    // std::filesystem::copy_file throws if it is missing.
    fs::copy_file(oldRoot_ + "/dane/normalna.pln", root + "/dane/normalna.pln");

    const char* const squares[8] = {"pblank", "p1pkt", "p2pkt", "p3pkt",
                                    "p5pkt",  "p2r",   "p3r",   "pstrt"};
    for (int k = 0; k < 8; ++k)
        WritePicture(root + "/look/" + squares[k] + ".JPG", 16, 16, shade::Square(k));
    for (int i = 1; i < kAlphabetSize; ++i) {
        const std::string face = TileFace(i);
        if (face.empty()) continue;
        const bool polish = face[0] == '_';
        const std::string base = polish ? face.substr(1) : face;
        // "_A" gives /look/p_A.JPG and /look/p_bA.JPG, while "B" gives /look/plB.JPG and
        // /look/plbB.JPG.
        const std::string tile = std::string("/look/p") + (polish ? "_" : "l") + base + ".JPG";
        const std::string blank =
            std::string("/look/p") + (polish ? "_" : "l") + "b" + base + ".JPG";
        WritePicture(root + tile, 14, 14, shade::Tile(i));
        WritePicture(root + blank, 14, 14, shade::BlankTile(i));
    }
    WritePicture(root + "/look/blank.JPG", 14, 14, shade::Tile(kBlankIndex));

    WritePicture(root + "/graf/stojak4.JPG", 120, 26, shade::kRack);
    WritePicture(root + "/graf/pzmn.JPG", 16, 16, shade::kExchangeSlot);
    WritePicture(root + "/graf/worek.JPG", 40, 40, shade::kBag);
    const char* const buttons[] = {"btn3tak",  "btn3nie", "btn3pol",
                                   "btn3inne", "btn3wym", "btn3pas"};
    for (int b = 0; b < 6; ++b)
        WritePicture(root + "/graf/" + buttons[b] + ".JPG", 50, 20, shade::Button(b));
    // Button colours 6 and 7 go to the wide go button and the close button, matching the order in
    // the header.
    WritePicture(root + "/graf/btn3go.JPG", 240, 30, shade::Button(6));
    WritePicture(root + "/graf/btnzamk.JPG", 20, 20, shade::Button(7));
    // Smaller than the window, so that it has to be tiled to cover it.
    if (withBackground) WritePicture(root + "/tlo.JPG", 50, 35, shade::kBackground);

    SetDataRoot(root);
    // Recorded so that the destructor rebuilds the names only if they existed before.
    hadSquareNames_ = nazwyPol[0] != nullptr;
    const std::string look = root + "/look";
    const std::string background = root + "/tlo.JPG";
    ReplacePath(&katalogPlanszy, look.c_str());
    ReplacePath(&plikTla, background.c_str());
    // The names are freed and built again only after the look folder has been repointed.
    FreeSquareFileNames();
    BuildSquareFileNames();
}

StandInPictures::~StandInPictures() {
    SetDataRoot(oldRoot_);
    ReplacePath(&katalogPlanszy, oldBoardLook_.c_str());
    ReplacePath(&plikTla, oldBackground_.c_str());
    FreeSquareFileNames();
    // Restoring runs the constructor's steps in reverse, with the saved paths.
    if (hadSquareNames_) BuildSquareFileNames();
}

void DealGame(const std::vector<Seat>& seats, int toMove) {
    gra = new Gra();
    int people = 0;
    for (size_t s = 0; s < seats.size(); ++s) {
        gra->gracze[s] =
            seats[s].computer ? new Komputer(seats[s].name, 3) : new Gracz(seats[s].name, 0, 0);
        // people counts only the seats that are not computers, and NewGame receives it together
        // with the seat count.
        if (!seats[s].computer) ++people;
    }
    NewGame(gra, static_cast<int>(seats.size()), people);
    gra->aktualny = toMove;
    // Set after aktualny, so the rack shown follows the player chosen to move.
    gra->widocznyGracz = FirstRackShown(gra);
}

GraFrame* OpenGameWindow() {
    GraFrame* frame = new GraFrame(L"Tobrel's Pelmora PL", wxPoint(0, 26), wxSize(240, 270));
    // graFrame is set before Show and Redraw run.
    graFrame = frame;
    frame->Show();
    frame->Redraw(true);
    DispatchPending();
    return frame;
}

void CloseGameWindow(GraFrame* frame) {
    // Destroy only schedules the deletion of a top-level window; PumpEvents lets it take place.
    frame->Destroy();
    PumpEvents();
}

void DispatchPending() {
    // The test main runs no event loop, and the library hands out paints only through one.
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    // Each of the five rounds drains the queue and then runs idle handlers, which may queue
    // further events.
    for (int i = 0; i < 5; ++i) {
        while (loop.Pending())
            loop.Dispatch();
        wxTheApp->ProcessIdle();
    }
}

wxImage Snapshot(const wxBitmap& bitmap) {
    return bitmap.ConvertToImage();
}

bool Near(const wxColour& a, const wxColour& b, int tolerance) {
    return std::abs(a.Red() - b.Red()) <= tolerance &&
           std::abs(a.Green() - b.Green()) <= tolerance &&
           std::abs(a.Blue() - b.Blue()) <= tolerance;
}

wxColour PixelAt(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

int CountNear(const wxImage& image, const wxRect& r, const wxColour& colour, int tolerance) {
    int n = 0;
    // The bottom and right edges are inclusive, so wxRect(0, 0, 16, 16) checks 256 pixels.
    for (int y = r.GetTop(); y <= r.GetBottom(); ++y)
        for (int x = r.GetLeft(); x <= r.GetRight(); ++x)
            if (Near(PixelAt(image, x, y), colour, tolerance)) ++n;
    return n;
}

void SaveShot(const wxBitmap& bitmap, const char* name) {
    const char* folder = std::getenv("PELMORA_SHOTS_DIR");
    // An unset or empty variable skips saving.
    if (!folder || !*folder) return;
    // The PNG handler is added only once, on the first save.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    const std::string path = std::string(folder) + "/" + name;
    bitmap.ConvertToImage().SaveFile(wxString::FromUTF8(path.c_str()), wxBITMAP_TYPE_PNG);
}
