#include "tests/screen/ScreenGrab.h"

#include "tests/window/WindowTestSupport.h"
#include "window/GraFrame.h"
#include "window/WindowDrawing.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/evtloop.h>
#include <wx/dcmemory.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

void SettleScreen() {
    // The toolkit draws on its frame clock, a few milliseconds after a change is queued.
    for (int i = 0; i < 25; ++i) {
        DispatchPending();
        wxMilliSleep(8);
    }
    XSync(wxGetX11Display(), False);
}

wxImage GrabScreen(const wxRect& area) {
    Display* display = wxGetX11Display();
    XSync(display, False);
    wxImage image(area.width, area.height);
    XImage* grab = XGetImage(display, DefaultRootWindow(display), area.x, area.y, area.width,
                             area.height, AllPlanes, ZPixmap);
    if (!grab) return wxImage();
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            const unsigned long pixel = XGetPixel(grab, x, y);
            image.SetRGB(x, y, (pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff);
        }
    }
    XDestroyImage(grab);
    return image;
}

wxImage GrabClientArea(wxWindow* window) {
    // The toolkit asks the X server where the client area's origin lies on the root window, so
    // the grab follows the window wherever a window manager has put it.
    const wxPoint origin = window->ClientToScreen(wxPoint(0, 0));
    return GrabScreen(wxRect(origin, window->GetClientSize()));
}

std::vector<wxImage> GrabEveryFrame(wxWindow* window) {
    std::vector<wxImage> frames{GrabClientArea(window)};
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    for (int i = 0; i < 25; ++i) {
        while (loop.Pending()) {
            loop.Dispatch();
            frames.push_back(GrabClientArea(window));
        }
        wxTheApp->ProcessIdle();
        wxMilliSleep(8);
        frames.push_back(GrabClientArea(window));
    }
    return frames;
}

PixelDifference Compare(const wxImage& a, const wxImage& b) {
    PixelDifference difference;
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) {
        difference.count = 1;
        difference.first = wxPoint(0, 0);
        return difference;
    }
    for (int y = 0; y < a.GetHeight(); ++y) {
        for (int x = 0; x < a.GetWidth(); ++x) {
            if (a.GetRed(x, y) == b.GetRed(x, y) && a.GetGreen(x, y) == b.GetGreen(x, y) &&
                a.GetBlue(x, y) == b.GetBlue(x, y))
                continue;
            if (difference.count++ == 0) difference.first = wxPoint(x, y);
        }
    }
    return difference;
}

std::string PixelDifference::Describe(const wxImage& a, const char* aName, const wxImage& b,
                                      const char* bName) const {
    if (count == 0) return "no pixel differs";
    const int x = first.x;
    const int y = first.y;
    char text[300];
    std::snprintf(text, sizeof text,
                  "%d pixels differ, the first at (%d, %d): %s (%d, %d, %d), %s (%d, %d, %d)",
                  count, x, y, aName, a.GetRed(x, y), a.GetGreen(x, y), a.GetBlue(x, y), bName,
                  b.GetRed(x, y), b.GetGreen(x, y), b.GetBlue(x, y));
    return text;
}

namespace {

// A file name made of the action's name: letters and digits kept, anything else a dash.
std::string ShotName(const std::string& action, const char* suffix) {
    static int serial = 0;
    char number[16];
    std::snprintf(number, sizeof number, "%03d-", ++serial);
    std::string name = std::string("redraw-") + number;
    for (char c : action)
        name += (std::isalnum(static_cast<unsigned char>(c)) ? c : '-');
    return name + suffix + ".png";
}

} // namespace

namespace {

// The rectangles of the window's buttons that are shown now.
std::vector<wxRect> ShownButtons(wxWindow* window) {
    std::vector<wxRect> shown;
    for (wxWindow* child : window->GetChildren())
        if (child->IsShown()) shown.push_back(child->GetRect());
    return shown;
}

// Pixels outside every rectangle given, compared.
PixelDifference CompareOutside(const wxImage& a, const wxImage& b,
                               const std::vector<wxRect>& skipped) {
    PixelDifference difference;
    for (int y = 0; y < a.GetHeight(); ++y) {
        for (int x = 0; x < a.GetWidth(); ++x) {
            const bool inside = std::any_of(skipped.begin(), skipped.end(),
                                            [x, y](const wxRect& r) { return r.Contains(x, y); });
            if (inside ||
                (a.GetRed(x, y) == b.GetRed(x, y) && a.GetGreen(x, y) == b.GetGreen(x, y) &&
                 a.GetBlue(x, y) == b.GetBlue(x, y)))
                continue;
            if (difference.count++ == 0) difference.first = wxPoint(x, y);
        }
    }
    return difference;
}

} // namespace

::testing::AssertionResult ShowsAFullRedraw(GraFrame* frame, const std::string& action) {
    // What the program itself has drawn: the window's buffer as the action left it, before the
    // toolkit hands out the paints it has queued. Here a button shown or hidden makes the
    // toolkit paint the whole window again, which would hide any piece that the action drew
    // but did not mark for painting; what the action forgot to draw shows in the buffer.
    // Only the rectangles of the buttons shown before or after the action are the toolkit's.
    static wxWindow* lastWindow = nullptr;
    static std::vector<wxRect> shownBefore;
    if (frame != lastWindow) {
        shownBefore.clear();
        for (wxWindow* child : frame->GetChildren())
            shownBefore.push_back(child->GetRect());
    }
    lastWindow = frame;
    const wxImage drawn = frame->m_backBuffer->ConvertToImage();
    std::vector<wxRect> buttons = ShownButtons(frame);
    buttons.insert(buttons.end(), shownBefore.begin(), shownBefore.end());

    SettleScreen();
    const wxImage shown = GrabClientArea(frame);
    // The whole window composed afresh from the game's state, and all of it painted again with
    // every shown button over it.
    wxBitmap composedBitmap(frame->m_backBuffer->GetSize(), frame->m_backBuffer->GetDepth());
    {
        wxMemoryDC composing(composedBitmap);
        ComposeWindow(*frame, composing, true);
    }
    const wxImage composed = composedBitmap.ConvertToImage();
    frame->Redraw(true);
    frame->Refresh();
    frame->Update();
    SettleScreen();
    const wxImage redrawn = GrabClientArea(frame);
    shownBefore = ShownButtons(frame);
    if (!shown.IsOk() || !redrawn.IsOk())
        return ::testing::AssertionFailure() << action << ": the display could not be read";
    SaveShot(wxBitmap(shown), ShotName(action, "").c_str());
    const PixelDifference difference = Compare(shown, redrawn);
    if (difference.count != 0) {
        SaveShot(wxBitmap(redrawn), ShotName(action, "-full").c_str());
        return ::testing::AssertionFailure()
               << "after \"" << action << "\" the window does not show what a full redraw shows: "
               << difference.Describe(shown, "shown", redrawn, "full redraw");
    }
    const PixelDifference missed = CompareOutside(drawn, composed, buttons);
    if (missed.count != 0) {
        SaveShot(wxBitmap(drawn), ShotName(action, "-drawn").c_str());
        return ::testing::AssertionFailure()
               << "after \"" << action
               << "\" the window's own drawing, outside the buttons, is not what a full "
                  "composition shows: "
               << missed.Describe(drawn, "drawn", composed, "composed");
    }
    return ::testing::AssertionSuccess();
}
