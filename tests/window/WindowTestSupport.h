// Shared set-up of the game-window tests: a folder of plain one-colour pictures that stands in
// for the artwork, a dealt game with chosen seats, and reading pixels back from a bitmap.
#pragma once

#include "tests/support/TestSupport.h"

#include <string>
#include <vector>

#include <wx/colour.h>
#include <wx/image.h>

class GraFrame;
class wxBitmap;

// The colours of the stand-in pictures. Each picture is one colour, so the pixel read back
// names the picture that was drawn there (within the JPEG's small error).
namespace shade {
wxColour Square(int kind); // 0 plain, 1..4 letter premium 1, 2, 3, 5, 5 word x2, 6 x3, 7 start
wxColour Tile(int index);
wxColour BlankTile(int index);
// The game buttons: 0 tak, 1 nie, 2 poloz, 3 inne, 4 wymien, 5 pas, 6 go, 7 zamknij.
wxColour Button(int picture);
extern const wxColour kBackground;
extern const wxColour kRack;
extern const wxColour kExchangeSlot;
extern const wxColour kBag;
} // namespace shade

// Writes the stand-in pictures into a temporary install folder and points the program's
// paths (install folder, board look, background) at it; the old paths come back afterwards.
class StandInPictures {
  public:
    // withBackground false leaves the background file missing.
    explicit StandInPictures(bool withBackground = true);
    ~StandInPictures();
    StandInPictures(const StandInPictures&) = delete;
    StandInPictures& operator=(const StandInPictures&) = delete;
    const std::string& root() const { return dir_.path(); }

  private:
    TempDir dir_;
    std::string oldRoot_;
    std::string oldBoardLook_;
    std::string oldBackground_;
    bool hadSquareNames_ = false;
};

struct Seat {
    const char* name; // Windows-1250
    bool computer;
};

// Creates gra with the given seats and deals; then makes seat `toMove` the player to move
// and the first person at or after it the shown one, as the deal itself would.
void DealGame(const std::vector<Seat>& seats, int toMove);
// A game window as the start button builds it, shown and drawn.
GraFrame* OpenGameWindow();
// Destroys the window the way the window library does after a close, and lets it go.
void CloseGameWindow(GraFrame* frame);

// Hands out what the display has queued for the windows (paints above all).
void DispatchPending();

wxImage Snapshot(const wxBitmap& bitmap);
bool Near(const wxColour& a, const wxColour& b, int tolerance = 12);
wxColour PixelAt(const wxImage& image, int x, int y);
// Number of pixels in the rectangle within the tolerance of colour.
int CountNear(const wxImage& image, const wxRect& r, const wxColour& colour, int tolerance = 12);
// Saves the bitmap as PNG into the folder named by PELMORA_SHOTS_DIR, when it is set.
void SaveShot(const wxBitmap& bitmap, const char* name);
