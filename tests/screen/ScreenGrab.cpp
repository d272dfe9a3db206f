#include "tests/screen/ScreenGrab.h"

#include "tests/window/WindowTestSupport.h"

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

wxImage GrabClientArea(wxWindow* window) {
    Display* display = wxGetX11Display();
    XSync(display, False);
    const wxPoint origin = window->ClientToScreen(wxPoint(0, 0));
    const wxSize size = window->GetClientSize();
    wxImage image(size.x, size.y);
    XImage* grab = XGetImage(display, DefaultRootWindow(display), origin.x, origin.y, size.x,
                             size.y, AllPlanes, ZPixmap);
    if (!grab) return wxImage();
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const unsigned long pixel = XGetPixel(grab, x, y);
            image.SetRGB(x, y, (pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff);
        }
    }
    XDestroyImage(grab);
    return image;
}
