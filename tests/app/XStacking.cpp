/*
 * Answers questions about an X server's windows for the tests: which windows are viewable
 * top-levels, which of them hold a window of a given title (optionally of a given process), where
 * they stand in the stacking order, which one has the focus, and whether a window manager runs. It
 * also reads a window's client origin and screen pixels, maps a cover window and asks a window to
 * close. A top-level here is a direct child of the root; under a window manager that is the frame,
 * so searches by title descend up to three levels. Queries that may meet vanished windows run
 * inside an IgnoringGoneWindows guard.
 */
#include "tests/app/XStacking.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

#include <wx/utils.h>

namespace {

// Other programs' windows, other tests' among them, come and go while they are walked: a window
// gone between the listing and the question about it is no error here, only a window less.
// Xlib's handler is one for the whole process; the toolkit's, put back afterwards, would end
// the process at such an error.
class IgnoringGoneWindows {
  public:
    explicit IgnoringGoneWindows(Display* display) : display_(display) {
        XSync(display_, False); // the errors of earlier requests go to the toolkit's handler
        previous_ = XSetErrorHandler(Ignore);
    }
    // The second sync delivers the errors of this walk's requests while Ignore is still installed,
    // before the earlier handler returns.
    ~IgnoringGoneWindows() {
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }

  private:
    // Returning 0 drops the error. The failed call's own result then tells the caller the window
    // is gone.
    static int Ignore(Display*, XErrorEvent*) { return 0; }
    Display* display_;
    XErrorHandler previous_;
};

// Returns false both for a window that cannot be queried and for one that is mapped but has an
// unmapped ancestor, since only IsViewable passes.
bool Viewable(Display* display, Window w) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, w, &attributes) && attributes.map_state == IsViewable;
}

// Returns 0 when the server has never interned _NET_WM_PID (True asks only for an existing atom)
// or when the property is missing or not a single value. Xlib hands format-32 data back as longs,
// hence the long read.
long PidOf(Display* display, Window w) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None) return 0;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data && count == 1)
        pid = *reinterpret_cast<long*>(data);
    if (data) XFree(data);
    return pid;
}

// The window itself or one below it (a window manager puts the program's window in a frame).
bool Holds(Display* display, Window w, const std::string& title, long pid, int depth) {
    char* name = nullptr;
    bool found = false;
    if (XFetchName(display, w, &name) && name)
        found = title == name && (pid == 0 || PidOf(display, w) == pid);
    if (name) XFree(name);
    // Stops at a match or when the depth runs out; a depth of 3 reaches the great-grandchildren of
    // w.
    if (found || depth == 0) return found;
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, w, &root, &parent, &children, &count)) return false;
    for (unsigned i = 0; i < count && !found; ++i)
        found = Holds(display, children[i], title, pid, depth - 1);
    if (children) XFree(children);
    return found;
}

} // namespace

XDisplay* OpenXDisplay(const std::string& name) {
    return XOpenDisplay(name.c_str());
}

void CloseXDisplay(XDisplay* display) {
    XCloseDisplay(display);
}

XDisplay* ToolkitXDisplay() {
    return static_cast<XDisplay*>(wxGetX11Display());
}

void SyncXDisplay(XDisplay* display) {
    XSync(display, False);
}

// Creates a borderless black window at the root's origin, raises it above the others and syncs, so
// the requests have reached the server when this returns.
XWindowId MapCoverWindow(XDisplay* display, int width, int height) {
    const Window w =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), 0, 0, 0);
    XMapRaised(display, w);
    XSync(display, False);
    return w;
}

// XQueryTree lists the root's children from bottom to top, so the result is in stacking order with
// the lowest window first.
std::vector<XWindowId> ViewableTopLevels(XDisplay* display) {
    IgnoringGoneWindows ignoring(display);
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    std::vector<XWindowId> result;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return result;
    for (unsigned i = 0; i < count; ++i)
        if (Viewable(display, children[i])) result.push_back(children[i]);
    if (children) XFree(children);
    return result;
}

std::vector<XWindowId> TopLevelsTitled(XDisplay* display, const std::string& title, long pid) {
    const std::vector<XWindowId> all = ViewableTopLevels(display);
    // The list is taken under its own guard and the walk under a second one, because windows can
    // vanish between the two.
    IgnoringGoneWindows ignoring(display);
    std::vector<XWindowId> result;
    for (XWindowId w : all)
        if (Holds(display, w, title, pid, 3)) result.push_back(w);
    return result;
}

// Reads up to 8 atoms of _NET_WM_WINDOW_TYPE and answers true if any of them is the dialog type;
// data of any format other than 32 counts as no type.
bool IsDialogWindow(XDisplay* display, XWindowId w) {
    IgnoringGoneWindows ignoring(display);
    const Atom typeAtom = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    bool isDialog = false;
    if (XGetWindowProperty(display, w, typeAtom, 0, 8, False, XA_ATOM, &type, &format, &count,
                           &after, &data) == Success &&
        data && format == 32)
        for (unsigned long i = 0; i < count; ++i)
            isDialog = isDialog || reinterpret_cast<Atom*>(data)[i] == dialog;
    if (data) XFree(data);
    return isDialog;
}

// Sends the WM_DELETE_WINDOW protocol message that a window manager's close box sends; the owning
// program decides whether to close. An empty event mask delivers the message to the client that
// created w.
void AskToClose(XDisplay* display, XWindowId w) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = w;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, w, False, NoEventMask, &event);
    XSync(display, False);
}

// Each place is an index in bottom-to-top order, so a larger place means higher in the stack. A
// window that is not a viewable top-level gets -1.
std::vector<int> StackingPlaces(XDisplay* display, const std::vector<XWindowId>& topLevels) {
    const std::vector<XWindowId> all = ViewableTopLevels(display);
    std::vector<int> places;
    for (XWindowId w : topLevels) {
        const auto at = std::find(all.begin(), all.end(), w);
        places.push_back(at == all.end() ? -1 : static_cast<int>(at - all.begin()));
    }
    return places;
}

// Climbs from the focused window up to the child of the root, which under a window manager is the
// frame, matching the entries of ViewableTopLevels. A failed query returns 0.
XWindowId FocusedTopLevel(XDisplay* display) {
    IgnoringGoneWindows ignoring(display);
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    const Window rootWindow = DefaultRootWindow(display);
    // PointerRoot (1) and None (0) name no window.
    if (focus == None || focus == PointerRoot || focus == rootWindow) return 0;
    for (;;) {
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, focus, &root, &parent, &children, &count)) return 0;
        if (children) XFree(children);
        if (parent == rootWindow) return focus;
        focus = parent;
    }
}

// Per EWMH, a running window manager sets this root property to exactly one window.
bool WindowManagerRunning(XDisplay* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    const bool found =
        XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &after, &data) == Success &&
        data && count == 1;
    if (data) XFree(data);
    return found;
}

namespace {

// The window of the title itself, at most depth levels below w.
Window Titled(Display* display, Window w, const std::string& title, int depth) {
    // Unlike Holds, this returns the titled window itself rather than the top-level holding it,
    // and it ignores the process id.
    char* name = nullptr;
    const bool found = XFetchName(display, w, &name) && name && title == name;
    if (name) XFree(name);
    if (found) return w;
    if (depth == 0) return None;
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, w, &root, &parent, &children, &count)) return None;
    Window inner = None;
    for (unsigned i = 0; i < count && inner == None; ++i)
        inner = Titled(display, children[i], title, depth - 1);
    if (children) XFree(children);
    return inner;
}

} // namespace

// Fails unless exactly one top-level holds the title. The origin is that of the titled window, not
// the frame, so under a window manager it is the client area's top-left in root coordinates.
bool ClientOrigin(XDisplay* display, const std::string& title, int* x, int* y) {
    const std::vector<XWindowId> shown = TopLevelsTitled(display, title);
    if (shown.size() != 1) return false;
    IgnoringGoneWindows ignoring(display);
    const Window w = Titled(display, shown[0], title, 3);
    Window child;
    return w != None &&
           XTranslateCoordinates(display, w, DefaultRootWindow(display), 0, 0, x, y, &child);
}

// Grabs from the root, so the pixels show whatever is on top there. They come row by row (index
// row * width + column), and the result is empty if the grab fails.
std::vector<unsigned long> ScreenPixels(XDisplay* display, int x, int y, int width, int height) {
    std::vector<unsigned long> pixels;
    XImage* grab =
        XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!grab) return pixels;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            pixels.push_back(XGetPixel(grab, column, row) & 0xffffff);
    XDestroyImage(grab);
    return pixels;
}
