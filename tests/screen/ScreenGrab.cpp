#include "tests/screen/ScreenGrab.h"

#include "tests/app/XStacking.h"
#include "tests/window/WindowTestSupport.h"
#include "window/GraFrame.h"
#include "window/WindowDrawing.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/time.h>
#include <wx/utils.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// How long a window is looked for on the Wayland screen: far beyond the few frames it takes.
constexpr long kFindBoundMs = 60000;

bool OnWayland() {
    return wxGetDisplayInfo().type == wxDisplayWayland;
}

// The whole screen of the Wayland desktop, as weston-screenshooter writes it into the folder
// it runs in.
wxImage WaylandScreen() {
    char dir[] = "/tmp/pelmora-shot-XXXXXX";
    if (!mkdtemp(dir)) return wxImage();
    const pid_t shooter = fork();
    if (shooter == 0) {
        if (chdir(dir) == 0) execlp("weston-screenshooter", "weston-screenshooter", nullptr);
        _exit(127);
    }
    int status = 0;
    if (shooter > 0) waitpid(shooter, &status, 0);
    wxImage screen;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".png")
            screen.LoadFile(wxString::FromUTF8(entry.path().c_str()), wxBITMAP_TYPE_PNG);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return screen;
}

// A Wayland client cannot learn where the desktop put its window. The game window's client
// area stands where the screen agrees with what the window has drawn (its buffer) at nearly
// every sampled point: a fault on the screen, a button or the dragged tile is a small part of
// the window and does not move the place.
std::map<GraFrame*, wxPoint>& KnownPlaces() {
    static std::map<GraFrame*, wxPoint> known;
    return known;
}

wxPoint FindOnScreen(const wxImage& screen, GraFrame* frame) {
    // The desktop places a window once and keeps it there: once found, a window is looked
    // for no more, whatever it shows by then.
    std::map<GraFrame*, wxPoint>& known = KnownPlaces();
    const auto found = known.find(frame);
    if (found != known.end()) return found->second;
    const wxImage drawn = frame->m_backBuffer->ConvertToImage();
    std::vector<wxPoint> samples;
    for (int y = 1; y < drawn.GetHeight(); y += 6)
        for (int x = 1; x < drawn.GetWidth(); x += 6)
            samples.push_back(wxPoint(x, y));
    const int allowed = static_cast<int>(samples.size()) / 8;
    // A few points spread over the window first, so that most places are given up at once.
    std::vector<wxPoint> firstLook;
    for (size_t i = 0; i < samples.size(); i += samples.size() / 40)
        firstLook.push_back(samples[i]);
    auto missesAmong = [&](const std::vector<wxPoint>& points, wxPoint at, int bound) {
        int missed = 0;
        for (const wxPoint& p : points) {
            const int sx = at.x + p.x, sy = at.y + p.y;
            if (screen.GetRed(sx, sy) != drawn.GetRed(p.x, p.y) ||
                screen.GetGreen(sx, sy) != drawn.GetGreen(p.x, p.y) ||
                screen.GetBlue(sx, sy) != drawn.GetBlue(p.x, p.y))
                if (++missed > bound) break;
        }
        return missed;
    };
    auto misses = [&](wxPoint at) {
        if (missesAmong(firstLook, at, static_cast<int>(firstLook.size()) / 8) >
            static_cast<int>(firstLook.size()) / 8)
            return allowed + 1;
        return missesAmong(samples, at, allowed);
    };
    const wxRect places(0, 0, screen.GetWidth() - drawn.GetWidth() + 1,
                        screen.GetHeight() - drawn.GetHeight() + 1);
    wxPoint best(-1, -1);
    int fewest = allowed + 1;
    for (int y = 0; y < places.height; ++y)
        for (int x = 0; x < places.width; ++x) {
            const int missed = misses(wxPoint(x, y));
            if (missed < fewest) fewest = missed, best = wxPoint(x, y);
        }
    if (best.x < 0) return best;
    known[frame] = best;
    frame->Bind(wxEVT_DESTROY, [frame](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == frame) KnownPlaces().erase(frame);
        event.Skip();
    });
    return best;
}

} // namespace

namespace {

// The toolkit paints on the frame clock of each top-level window: a change marked for painting
// is drawn at the clock's next cycle, which on Wayland waits for the compositor to have shown
// the frame before. The clock's functions are reached in the toolkit the window library
// loaded; the test programs do not build against it.
class FrameClocks {
  public:
    FrameClocks() {
        getClock_ = Find<GetClock>("gtk_widget_get_frame_clock");
        request_ = Find<Request>("gdk_frame_clock_request_phase");
        connect_ = Find<Connect>("g_signal_connect_data");
        disconnect_ = Find<Disconnect>("g_signal_handler_disconnect");
        defaultDisplay_ = Find<DefaultDisplay>("gdk_display_get_default");
        waylandDisplay_ = Find<WaylandDisplay>("gdk_wayland_display_get_wl_display");
        flush_ = Find<Flush>("wl_display_flush");
    }
    bool Usable() const { return getClock_ && request_ && connect_ && disconnect_; }

    // What one cycle of the clocks did.
    struct Cycle {
        bool completed = false; // every clock came round
        bool worked = false;    // some clock laid out or painted a window
    };

    // Runs the event loop until every shown top-level window's clock has gone through one
    // whole cycle begun after this call: whatever was marked for painting before it has then
    // been painted and handed to the display. Not completed when a clock did not come round
    // within the bound, which only a window the display never lets draw again reaches.
    Cycle RunACycle() const {
        struct Waiting {
            void* clock;
            unsigned long handlers[3];
            bool done;
        };
        bool worked = false;
        std::vector<Waiting> waiting;
        waiting.reserve(wxTopLevelWindows.size());
        for (wxWindow* window : wxTopLevelWindows) {
            if (!window->IsShown() || !window->GetHandle()) continue;
            void* clock = getClock_(window->GetHandle());
            if (!clock) continue;
            waiting.push_back(Waiting{clock, {0, 0, 0}, false});
        }
        for (Waiting& w : waiting) {
            // The layout and paint phases run only when something asked for them.
            w.handlers[0] = connect_(w.clock, "layout", reinterpret_cast<void (*)()>(&Flag),
                                     &worked, nullptr, 0);
            w.handlers[1] = connect_(w.clock, "paint", reinterpret_cast<void (*)()>(&Flag), &worked,
                                     nullptr, 0);
            // After every other handler: on Wayland the toolkit's own hands the frame over.
            w.handlers[2] = connect_(w.clock, "after-paint", reinterpret_cast<void (*)()>(&Flag),
                                     &w.done, nullptr, kConnectAfter);
            request_(w.clock, kAfterPaint);
        }
        auto allDone = [&waiting] {
            return std::all_of(waiting.begin(), waiting.end(),
                               [](const Waiting& w) { return w.done; });
        };
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        const wxLongLong bound = wxGetUTCTimeMillis() + kBoundMs;
        while (!allDone() && wxGetUTCTimeMillis() < bound)
            loop.DispatchTimeout(100);
        Cycle cycle;
        cycle.completed = allDone();
        cycle.worked = worked;
        for (Waiting& w : waiting)
            for (unsigned long handler : w.handlers)
                disconnect_(w.clock, handler);
        return cycle;
    }

    // Sends what the toolkit has written for the Wayland compositor now, so that a client
    // started after this (the screenshooter) is served after it.
    void FlushWayland() const {
        if (!defaultDisplay_ || !waylandDisplay_ || !flush_) return;
        if (void* display = waylandDisplay_(defaultDisplay_())) flush_(display);
    }

  private:
    using GetClock = void* (*)(void* widget);
    using Request = void (*)(void* clock, int phases);
    using Connect = unsigned long (*)(void* instance, const char* signal, void (*handler)(),
                                      void* data, void* destroy, int flags);
    using Disconnect = void (*)(void* instance, unsigned long handler);
    using DefaultDisplay = void* (*)();
    using WaylandDisplay = void* (*)(void* display);
    using Flush = int (*)(void* display);

    static constexpr int kAfterPaint = 1 << 6; // GDK_FRAME_CLOCK_PHASE_AFTER_PAINT
    static constexpr int kConnectAfter = 1;    // G_CONNECT_AFTER
    // Far beyond any cycle of a loaded machine: the compositor's frames come 60 times a second.
    static constexpr long kBoundMs = 30000;

    template <typename F> static F Find(const char* name) {
        return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
    }
    static void Flag(void*, void* flag) { *static_cast<bool*>(flag) = true; }

    GetClock getClock_;
    Request request_;
    Connect connect_;
    Disconnect disconnect_;
    DefaultDisplay defaultDisplay_;
    WaylandDisplay waylandDisplay_;
    Flush flush_;
};

const FrameClocks& Clocks() {
    static const FrameClocks clocks;
    return clocks;
}

} // namespace

void SettleScreen() {
    const FrameClocks& clocks = Clocks();
    EXPECT_TRUE(clocks.Usable()) << "the toolkit's frame clock functions were not found";
    // Settled: a whole cycle of the clocks that had nothing to lay out or paint, with nothing
    // of the program's queued after it. A change can lead to more (a new size, the program's
    // queued calls and idle work), each drawn at a later cycle.
    for (int round = 0; round < 200; ++round) {
        DispatchPending();
        if (!clocks.Usable()) break;
        const FrameClocks::Cycle cycle = clocks.RunACycle();
        if (!cycle.completed) {
            ADD_FAILURE() << "a window's frame clock stood still";
            break;
        }
        if (!cycle.worked && !wxTheApp->HasPendingEvents()) break;
    }
    if (OnWayland())
        clocks.FlushWayland();
    else
        XSync(wxGetX11Display(), False);
}

wxImage GrabScreen(const wxRect& area) {
    if (OnWayland()) {
        const wxImage screen = WaylandScreen();
        if (!screen.IsOk() || !wxRect(screen.GetSize()).Contains(area)) return wxImage();
        return screen.GetSubImage(area);
    }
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
    if (OnWayland()) {
        auto* frame = dynamic_cast<GraFrame*>(window);
        if (!frame) return wxImage();
        // A new window reaches the compositor's screen only after the compositor has asked
        // for its first frame and the toolkit has drawn it, each in its own turn: until the
        // window is found there, the toolkit's next frames are let through and the screen
        // read again. A window whose drawing never matches is given up at the bound.
        const wxLongLong bound = wxGetUTCTimeMillis() + kFindBoundMs;
        for (;;) {
            const wxImage screen = WaylandScreen();
            const wxPoint origin = screen.IsOk() ? FindOnScreen(screen, frame) : wxPoint(-1, -1);
            if (origin.x >= 0) return screen.GetSubImage(wxRect(origin, window->GetClientSize()));
            if (wxGetUTCTimeMillis() > bound) return wxImage();
            SettleScreen();
        }
    }
    // The toolkit asks the X server where the client area's origin lies on the root window, so
    // the grab follows the window wherever a window manager has put it.
    const wxPoint origin = window->ClientToScreen(wxPoint(0, 0));
    return GrabScreen(wxRect(origin, window->GetClientSize()));
}

wxImage GrabCaption(GraFrame* frame) {
    wxWindow* bar = frame->m_menuBar;
    // Where the bar lies from the client area's origin: the toolkit knows that much of its own
    // window on any display.
    const wxPoint offset = bar->GetScreenPosition() - frame->ClientToScreen(wxPoint(0, 0));
    if (OnWayland()) {
        const wxImage screen = WaylandScreen();
        if (!screen.IsOk()) return wxImage();
        const wxPoint origin = FindOnScreen(screen, frame);
        if (origin.x < 0) return wxImage();
        const wxRect area(origin + offset, bar->GetSize());
        if (!wxRect(screen.GetSize()).Contains(area)) return wxImage();
        return screen.GetSubImage(area);
    }
    return GrabScreen(wxRect(frame->ClientToScreen(wxPoint(0, 0)) + offset, bar->GetSize()));
}

void AskTheDesktopToClose(wxTopLevelWindow* topLevel) {
    Display* display = wxGetX11Display();
    XSync(display, False);
    const wxPoint at = topLevel->GetScreenPosition();
    const std::string title = topLevel->GetTitle().utf8_string();
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return;
    Window target = 0;
    for (unsigned i = 0; i < count && !target; ++i) {
        XWindowAttributes attributes;
        char* name = nullptr;
        if (XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable && attributes.x == at.x && attributes.y == at.y &&
            XFetchName(display, children[i], &name) && name && title == name)
            target = children[i];
        if (name) XFree(name);
    }
    if (children) XFree(children);
    if (target) AskToClose(display, target);
}

std::vector<wxImage> GrabEveryFrame(wxWindow* window) {
    std::vector<wxImage> frames{GrabClientArea(window)};
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    for (int i = 0; i < 25; ++i) {
        bool handed = false;
        while (loop.Pending()) {
            loop.Dispatch();
            frames.push_back(GrabClientArea(window));
            handed = true;
        }
        wxTheApp->ProcessIdle();
        wxMilliSleep(8);
        if (handed) frames.push_back(GrabClientArea(window));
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

namespace {

// What the window is to show now: its back buffer, and the floating tile that its paint draws
// over it.
wxImage ToBeShown(GraFrame& frame) {
    wxImage image = frame.m_backBuffer->ConvertToImage();
    const wxRect floating = frame.FloatingTileArea();
    const wxBitmap* tile = TilePicture(frame, frame.m_dragLetter);
    if (!floating.IsEmpty() && tile && tile->IsOk())
        image.Paste(tile->ConvertToImage(), floating.x, floating.y);
    return image;
}

} // namespace

MarkWatch::~MarkWatch() {
    if (!frame_) return;
    frame_->m_markWatcher = nullptr;
    frame_->Unbind(wxEVT_PAINT, &MarkWatch::OnPaint, this);
}

void MarkWatch::Watch(GraFrame* frame) {
    if (frame_) {
        frame_->m_markWatcher = nullptr;
        frame_->Unbind(wxEVT_PAINT, &MarkWatch::OnPaint, this);
    }
    frame_ = frame;
    marks_.clear();
    frame->m_markWatcher = [this](const wxRect& marked) { marks_.push_back(marked); };
    frame->Bind(wxEVT_PAINT, &MarkWatch::OnPaint, this);
}

void MarkWatch::OnPaint(wxPaintEvent& event) {
    if (acting_) Look(" until a paint in the middle of it");
    // The window's own paint runs next.
    event.Skip();
}

void MarkWatch::Look(const char* when) {
    if (!frame_) return;
    const wxImage now = ToBeShown(*frame_);
    if (fault_.empty() && before_.IsOk()) {
        PixelDifference unmarked;
        for (int y = 0; y < now.GetHeight(); ++y)
            for (int x = 0; x < now.GetWidth(); ++x) {
                if (before_.GetRed(x, y) == now.GetRed(x, y) &&
                    before_.GetGreen(x, y) == now.GetGreen(x, y) &&
                    before_.GetBlue(x, y) == now.GetBlue(x, y))
                    continue;
                if (std::any_of(marks_.begin(), marks_.end(),
                                [x, y](const wxRect& r) { return r.Contains(x, y); }))
                    continue;
                if (unmarked.count++ == 0) unmarked.first = wxPoint(x, y);
            }
        if (unmarked.count != 0)
            fault_ = action_ + when +
                     " changed what the window shows outside every part it marked for painting: " +
                     unmarked.Describe(before_, "before", now, "after");
    }
    before_ = now;
    marks_.clear();
}

void MarkWatch::Action(const std::string& what, const std::function<void()>& action) {
    if (!frame_) {
        action();
        return;
    }
    action_ = what;
    before_ = ToBeShown(*frame_);
    marks_.clear();
    acting_ = true;
    action();
    acting_ = false;
    Look("");
}

::testing::AssertionResult MarkWatch::EveryChangeMarked(const std::string& step) {
    std::string fault;
    fault.swap(fault_);
    if (fault.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "by \"" << step << "\": " << fault;
}
