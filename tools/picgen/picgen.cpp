// Draws every picture the program loads (board looks, tiles, buttons, seats, backgrounds) and
// writes the style files, all into the data folder given on the command line.
//
// Everything is drawn into wxImage objects through the cairo graphics context, which needs no
// display, so the build can run this tool on a machine without X.
#include <wx/brush.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

// The tool's own sanitizer settings: libraries below the toolkit keep memory until exit, and a
// leak report must not fail the build.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {

std::string g_root;
int g_failures = 0;

wxString U(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

void MakeDirs(const std::string& path) {
    std::string partial;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            if (!partial.empty()) mkdir(partial.c_str(), 0755);
        }
        if (i < path.size()) partial += path[i];
    }
}

void Save(wxImage& image, const std::string& relative) {
    const std::string full = g_root + "/" + relative;
    MakeDirs(full.substr(0, full.rfind('/')));
    image.SetOption(wxIMAGE_OPTION_QUALITY, 98);
    if (!image.SaveFile(wxString::FromUTF8(full.c_str()), wxBITMAP_TYPE_JPEG)) {
        std::fprintf(stderr, "picgen: cannot write %s\n", full.c_str());
        ++g_failures;
    }
}

// A picture being drawn: the image and a graphics context on it. Finish() writes the drawing
// back into the image (the context does so when it is deleted).
class Canvas {
  public:
    Canvas(int w, int h, const wxColour& fill) : image_(w, h) {
        image_.SetRGB(wxRect(0, 0, w, h), fill.Red(), fill.Green(), fill.Blue());
        gc_ = wxGraphicsContext::Create(image_);
        gc_->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    }
    ~Canvas() { delete gc_; }
    wxGraphicsContext* gc() { return gc_; }
    wxImage& Finish() {
        delete gc_;
        gc_ = nullptr;
        return image_;
    }
    void SaveAs(const std::string& relative) { Save(Finish(), relative); }

  private:
    wxImage image_;
    wxGraphicsContext* gc_;
};

// ---- Text placed by its ink -------------------------------------------------------------

struct Ink {
    double left = 0, top = 0, right = 0, bottom = 0; // relative to the drawing point
    bool any = false;
    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
};

// DejaVu Sans comes with the toolkit's own font package, so every build machine draws the
// same pictures.
wxFont MakeFont(double points) {
    return wxFont(wxFontInfo(points).FaceName(L"DejaVu Sans").Bold());
}

// Where a text's pixels fall when drawn at (0, 0): drawn once into a scratch image and scanned.
Ink MeasureInk(const wxString& text, const wxFont& font) {
    const int size = 400, origin = 100;
    wxImage scratch(size, size);
    scratch.SetRGB(wxRect(0, 0, size, size), 255, 255, 255);
    {
        wxGraphicsContext* gc = wxGraphicsContext::Create(scratch);
        gc->SetFont(font, *wxBLACK);
        gc->DrawText(text, origin, origin);
        delete gc;
    }
    Ink ink;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (scratch.GetRed(x, y) > 200) continue;
            double fx = x - origin, fy = y - origin;
            if (!ink.any) {
                ink.left = ink.right = fx;
                ink.top = ink.bottom = fy;
                ink.any = true;
            }
            ink.left = std::min(ink.left, fx);
            ink.right = std::max(ink.right, fx + 1);
            ink.top = std::min(ink.top, fy);
            ink.bottom = std::max(ink.bottom, fy + 1);
        }
    return ink;
}

// The largest font (in half points, from maxPoints down) whose ink fits w x h.
wxFont FitFont(const wxString& text, double maxPoints, double w, double h) {
    for (double pt = maxPoints; pt > 4; pt -= 0.5) {
        wxFont font = MakeFont(pt);
        Ink ink = MeasureInk(text, font);
        if (ink.Width() <= w && ink.Height() <= h) return font;
    }
    return MakeFont(4);
}

// Draws text with the middle of its ink at (cx, cy); an optional shadow one pixel down-right.
void DrawCentred(wxGraphicsContext* gc, const wxString& text, const wxFont& font,
                 const wxColour& colour, double cx, double cy, const wxColour* shadow = nullptr) {
    Ink ink = MeasureInk(text, font);
    double x = std::round(cx - (ink.left + ink.right) / 2);
    double y = std::round(cy - (ink.top + ink.bottom) / 2);
    if (shadow) {
        gc->SetFont(font, *shadow);
        gc->DrawText(text, x + 1, y + 1);
    }
    gc->SetFont(font, colour);
    gc->DrawText(text, x, y);
}

// ---- Small pixel glyphs for the labels of squares and the points of tiles ------------------

const std::map<char, std::vector<const char*>>& SmallGlyphs() {
    static const std::map<char, std::vector<const char*>> glyphs = {
        {'1', {".#.", "##.", ".#.", ".#.", "###"}},
        {'2', {"##.", "..#", ".#.", "#..", "###"}},
        {'3', {"##.", "..#", ".#.", "..#", "##."}},
        {'5', {"###", "#..", "##.", "..#", "##."}},
    };
    return glyphs;
}

const std::map<char, std::vector<const char*>>& LabelGlyphs() {
    static const std::map<char, std::vector<const char*>> glyphs = {
        {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
        {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
        {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
        {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
        {'x', {".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
    };
    return glyphs;
}

void SetPixel(wxImage& image, int x, int y, const wxColour& c) {
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight()) return;
    image.SetRGB(x, y, c.Red(), c.Green(), c.Blue());
}

// Whether a pixel is nearer to the ink colour than to the background.
bool Near(const wxImage& image, int x, int y, const wxColour& ink, const wxColour& background) {
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight()) return false;
    auto distance = [&](const wxColour& c) {
        return std::abs(image.GetRed(x, y) - c.Red()) + std::abs(image.GetGreen(x, y) - c.Green()) +
               std::abs(image.GetBlue(x, y) - c.Blue());
    };
    return distance(ink) < distance(background);
}

void DrawGlyph(wxImage& image, const std::vector<const char*>& rows, int x, int y,
               const wxColour& c) {
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t k = 0; rows[r][k]; ++k)
            if (rows[r][k] == '#') SetPixel(image, x + int(k), y + int(r), c);
}

// Width of a label in pixel glyphs, one blank column between glyphs.
int LabelWidth(const std::string& text) {
    int w = -1;
    for (char ch : text)
        w += int(std::strlen(LabelGlyphs().at(ch)[0])) + 1;
    return w;
}

void DrawLabel(wxImage& image, const std::string& text, int x, int y, const wxColour& c) {
    for (char ch : text) {
        DrawGlyph(image, LabelGlyphs().at(ch), x, y, c);
        x += int(std::strlen(LabelGlyphs().at(ch)[0])) + 1;
    }
}

wxColour Mix(const wxColour& a, const wxColour& b, double t) {
    auto m = [t](int x, int y) { return (unsigned char)std::lround(x + (y - x) * t); };
    return wxColour(m(a.Red(), b.Red()), m(a.Green(), b.Green()), m(a.Blue(), b.Blue()));
}

void FillRect(wxImage& image, int x, int y, int w, int h, const wxColour& c) {
    image.SetRGB(wxRect(x, y, w, h), c.Red(), c.Green(), c.Blue());
}

// A raised edge: light top and left, dark bottom and right.
void Bevel(wxImage& image, int x, int y, int w, int h, const wxColour& light,
           const wxColour& dark) {
    FillRect(image, x, y, w, 1, light);
    FillRect(image, x, y, 1, h, light);
    FillRect(image, x, y + h - 1, w, 1, dark);
    FillRect(image, x + w - 1, y, 1, h, dark);
}

// ---- Board looks --------------------------------------------------------------------------

struct Look {
    const char* folder; // below the data folder
    wxColour plain, grid;
    wxColour letter1, letter2, letter3, letter5, word2, word3, start;
    wxColour labelLight, labelDark;
    wxColour tileFace, tileLight, tileDark, tileLetter, blankLetter, tilePoints;
    // The tile's bare top-left corner, where the board draws its black and white mark of a
    // pending move: on a dark tile a lighter patch, so that the mark shows.
    wxColour markWell;
};

// One square: its colour, a grid line on its right and bottom edge, a centred label.
void DrawSquare(const Look& look, const wxColour& colour, const std::string& label, bool star,
                const std::string& name) {
    Canvas canvas(16, 16, colour);
    if (star) {
        wxGraphicsContext* gc = canvas.gc();
        wxGraphicsPath path = gc->CreatePath();
        for (int i = 0; i < 10; ++i) {
            double r = (i % 2) ? 2.6 : 6.4;
            double a = -M_PI / 2 + i * M_PI / 5;
            double x = 7.5 + r * std::cos(a), y = 8.0 + r * std::sin(a);
            if (i == 0)
                path.MoveToPoint(x, y);
            else
                path.AddLineToPoint(x, y);
        }
        path.CloseSubpath();
        gc->SetBrush(wxBrush(look.labelDark));
        gc->SetPen(*wxTRANSPARENT_PEN);
        gc->FillPath(path);
    }
    wxImage& image = canvas.Finish();
    // Light labels on dark squares, dark labels on light ones.
    const int luminance = (299 * colour.Red() + 587 * colour.Green() + 114 * colour.Blue()) / 1000;
    const wxColour ink = luminance < 140 ? look.labelLight : look.labelDark;
    if (!label.empty()) DrawLabel(image, label, (15 - LabelWidth(label)) / 2, 4, ink);
    FillRect(image, 0, 15, 16, 1, look.grid);
    FillRect(image, 15, 0, 1, 16, look.grid);
    Save(image, std::string(look.folder) + "/" + name);
}

struct TileLetter {
    const char* face; // UTF-8 upper-case face
    const char* file; // file name part after "pl" / "plb" ("A") or "p_" / "p_b" ("_A")
    int points;
};

const TileLetter kTileLetters[] = {
    {"A", "A", 1},  {"Ą", "_A", 5}, {"B", "B", 3},  {"C", "C", 2},  {"Ć", "_C", 5}, {"D", "D", 2},
    {"E", "E", 1},  {"Ę", "_E", 5}, {"F", "F", 5},  {"G", "G", 3},  {"H", "H", 3},  {"I", "I", 1},
    {"J", "J", 3},  {"K", "K", 2},  {"L", "L", 2},  {"Ł", "_L", 3}, {"M", "M", 2},  {"N", "N", 1},
    {"Ń", "_N", 5}, {"O", "O", 1},  {"Ó", "_O", 5}, {"P", "P", 2},  {"R", "R", 1},  {"S", "S", 1},
    {"Ś", "_S", 5}, {"T", "T", 2},  {"U", "U", 3},  {"W", "W", 1},  {"Y", "Y", 2},  {"Z", "Z", 1},
    {"Ż", "_Z", 5}, {"Ź", "_X", 5},
};

std::string TileFileName(const TileLetter& letter, bool blank) {
    std::string file = letter.file;
    if (file[0] == '_') return std::string("p_") + (blank ? "b" : "") + file.substr(1) + ".JPG";
    return std::string("pl") + (blank ? "b" : "") + file + ".JPG";
}

// At 14 pixels a font's acute accent and dot come out as the same smudge, its ogonek hangs
// into the tile's edge and its stroke through the Ł blurs into the stem, so the letters with
// them are drawn as their base letter with the diacritic set pixel by pixel.
enum class Mark { None, Acute, Dot, Ogonek, Stroke };

struct Face {
    wxString base;
    Mark mark = Mark::None;
};

Face SplitFace(const char* face) {
    static const std::map<std::string, std::pair<const char*, Mark>> marked = {
        {"Ą", {"A", Mark::Ogonek}}, {"Ć", {"C", Mark::Acute}}, {"Ę", {"E", Mark::Ogonek}},
        {"Ł", {"L", Mark::Stroke}}, {"Ń", {"N", Mark::Acute}}, {"Ó", {"O", Mark::Acute}},
        {"Ś", {"S", Mark::Acute}},  {"Ź", {"Z", Mark::Acute}}, {"Ż", {"Z", Mark::Dot}},
    };
    auto it = marked.find(face);
    if (it == marked.end()) return {U(face), Mark::None};
    return {U(it->second.first), it->second.second};
}

// The board marks every tile of a pending move with a 3 x 3 mark whose corner lies two pixels
// in from the tile's top-left corner. Nothing of the letter may touch that square or the pixel
// around it: a mark beside the letter's ink reads as a Polish accent, and "SZ" would read "ŚŻ".
// So the top-left corner of every tile is kept bare, the letter stands low on the tile and its
// accent, if any, stands right of the corner.
constexpr int kMarkZoneFirst = 1, kMarkZoneLast = 5; // tile rows and columns kept bare

// The tile's layout, in tile pixels: capitals exactly 6 pixels high in rows 6 to 11, under the
// bare corner; accents in rows 2 to 4 and an ogonek in row 12; the points of a real tile in the
// top right corner, so that the letter has the tile's whole width.
constexpr int kCapitalHeight = 6;
constexpr double kCapitalBottom = 12; // first row below the capitals
constexpr double kLetterCentre = 7;   // the letter's ink is centred on this column...
constexpr int kAccentColumn = 7;      // ...and the accents on this one
constexpr int kPointsLeft = 10, kPointsTop = 1;

double TilePoints() {
    static double points = 0;
    if (points == 0) {
        points = 5;
        for (double pt = 5; pt < 10; pt += 0.25)
            if (MeasureInk(L"H", MakeFont(pt)).Height() <= kCapitalHeight) points = pt;
    }
    return points;
}

// True when no pixel of the bare corner differs from the tile's face colour.
bool CornerIsBare(const wxImage& image, const wxColour& face) {
    for (int y = kMarkZoneFirst; y <= kMarkZoneLast; ++y)
        for (int x = kMarkZoneFirst; x <= kMarkZoneLast; ++x)
            if (std::abs(image.GetRed(x, y) - face.Red()) > 2 ||
                std::abs(image.GetGreen(x, y) - face.Green()) > 2 ||
                std::abs(image.GetBlue(x, y) - face.Blue()) > 2)
                return false;
    return true;
}

// A 14 x 14 tile: the face, a raised edge, the letter and (for a real tile) its points.
void DrawTile(const Look& look, const char* face, int points, bool blank, const std::string& name) {
    const wxColour letterColour = blank ? look.blankLetter : look.tileLetter;
    const Face parts = face ? SplitFace(face) : Face{};
    wxFont font = MakeFont(TilePoints());
    const double capitalBottom = MeasureInk(L"H", font).bottom;
    Ink ink;
    if (face) {
        ink = MeasureInk(parts.base, font);
        for (double pt = TilePoints(); ink.Width() > 12 && pt > 4; pt -= 0.25) {
            font = MakeFont(pt);
            ink = MeasureInk(parts.base, font);
        }
    }
    const double x = std::round(kLetterCentre - (ink.left + ink.right) / 2);
    // A round letter reaches a little above the capitals; where that would touch the bare
    // corner, the letter goes down a pixel.
    for (double drop = 0; drop <= 2; ++drop) {
        Canvas canvas(14, 14, look.tileFace);
        if (face) {
            canvas.gc()->SetFont(font, letterColour);
            canvas.gc()->DrawText(parts.base, x, kCapitalBottom - capitalBottom + drop);
        }
        wxImage& image = canvas.Finish();
        if (!CornerIsBare(image, look.tileFace) && drop < 2) continue;
        const int right = int(std::lround(x + ink.right)); // first column right of the letter
        const int bottom = int(std::lround(kCapitalBottom + drop));
        switch (parts.mark) {
        case Mark::Acute: {
            const int pixels[][2] = {{-1, 4}, {0, 4}, {0, 3}, {1, 3}, {1, 2}};
            for (const auto& p : pixels)
                SetPixel(image, kAccentColumn + p[0], p[1], letterColour);
            break;
        }
        case Mark::Dot:
            FillRect(image, kAccentColumn - 1, 3, 2, 2, letterColour);
            break;
        case Mark::Ogonek:
            // A hook under the right foot, turned back to the left.
            SetPixel(image, right - 1, bottom, letterColour);
            SetPixel(image, right - 2, bottom, letterColour);
            break;
        case Mark::Stroke: {
            // A slash rising through the stem at half its height: a pixel left of the stem,
            // and two right of it, each a row higher.
            const int stem = int(std::lround(x + ink.left));
            const int row = bottom - 3;
            int stemEnd = stem;
            while (stemEnd + 1 < right &&
                   Near(image, stemEnd + 1, row, letterColour, look.tileFace))
                ++stemEnd;
            SetPixel(image, stem - 1, row + 1, letterColour);
            SetPixel(image, stemEnd + 1, row - 1, letterColour);
            SetPixel(image, stemEnd + 2, row - 2, letterColour);
            break;
        }
        case Mark::None:
            break;
        }
        if (!CornerIsBare(image, look.tileFace)) {
            std::fprintf(stderr, "picgen: the letter of %s touches the pending-move mark\n",
                         name.c_str());
            ++g_failures;
        }
        FillRect(image, kMarkZoneFirst, kMarkZoneFirst, kMarkZoneLast - kMarkZoneFirst + 1,
                 kMarkZoneLast - kMarkZoneFirst + 1, look.markWell);
        Bevel(image, 0, 0, 14, 14, look.tileLight, look.tileDark);
        if (!blank && points > 0) {
            const char digit = char('0' + points);
            DrawGlyph(image, SmallGlyphs().at(digit), kPointsLeft, kPointsTop, look.tilePoints);
        }
        Save(image, std::string(look.folder) + "/" + name);
        return;
    }
}

void DrawLook(const Look& look) {
    DrawSquare(look, look.plain, "", false, "pblank.JPG");
    DrawSquare(look, look.letter1, "1", false, "p1pkt.JPG");
    DrawSquare(look, look.letter2, "2", false, "p2pkt.JPG");
    DrawSquare(look, look.letter3, "3", false, "p3pkt.JPG");
    DrawSquare(look, look.letter5, "5", false, "p5pkt.JPG");
    DrawSquare(look, look.word2, "x2", false, "p2r.JPG");
    DrawSquare(look, look.word3, "x3", false, "p3r.JPG");
    DrawSquare(look, look.start, "", true, "pstrt.JPG");
    for (const TileLetter& letter : kTileLetters) {
        DrawTile(look, letter.face, letter.points, false, TileFileName(letter, false));
        DrawTile(look, letter.face, 0, true, TileFileName(letter, true));
    }
    DrawTile(look, nullptr, 0, true, "blank.JPG");
}

// ---- Buttons ------------------------------------------------------------------------------

struct ButtonStyle {
    wxColour top, bottom, border, text, corner;
};

// The largest size (up to maxPoints) at which every one of the words fits its button's face.
double CommonPoints(const std::vector<const char*>& words, int w, int h, double maxPoints) {
    double points = maxPoints;
    for (const char* word : words)
        points =
            std::min(points, FitFont(U(word), maxPoints, w - 6, h - 6).GetFractionalPointSize());
    return points;
}

void DrawButton(const std::string& name, int w, int h, const std::vector<const char*>& lines,
                const ButtonStyle& style, double maxPoints) {
    Canvas canvas(w, h, style.corner);
    wxGraphicsContext* gc = canvas.gc();
    const double radius = h >= 30 ? 6 : 4;
    gc->SetBrush(gc->CreateLinearGradientBrush(0, 0, 0, h, style.top, style.bottom));
    gc->SetPen(wxPen(style.border, 1));
    gc->DrawRoundedRectangle(0.5, 0.5, w - 1, h - 1, radius);
    // A thin highlight along the top edge.
    gc->SetPen(wxPen(Mix(style.top, *wxWHITE, 0.45), 1));
    gc->StrokeLine(radius, 1.5, w - radius, 1.5);
    const wxColour shadow = Mix(style.bottom, *wxBLACK, 0.55);
    const int n = int(lines.size());
    const double lineHeight = (h - 4.0) / n;
    // One font for every line, the largest that fits them all.
    double points = maxPoints;
    for (const char* line : lines) {
        wxFont f = FitFont(U(line), maxPoints, w - 6, lineHeight - 2);
        points = std::min(points, f.GetFractionalPointSize());
    }
    const wxFont font = MakeFont(points);
    for (int i = 0; i < n; ++i)
        DrawCentred(gc, U(lines[i]), font, style.text, w / 2.0, 2 + lineHeight * (i + 0.5),
                    &shadow);
    canvas.SaveAs("graf/" + name);
}

void DrawCloseButton(const ButtonStyle& style) {
    Canvas canvas(20, 20, style.corner);
    wxGraphicsContext* gc = canvas.gc();
    gc->SetBrush(gc->CreateLinearGradientBrush(0, 0, 0, 20, style.top, style.bottom));
    gc->SetPen(wxPen(style.border, 1));
    gc->DrawRoundedRectangle(0.5, 0.5, 19, 19, 3);
    gc->SetPen(wxPen(*wxWHITE, 2.5));
    gc->StrokeLine(5.5, 5.5, 14.5, 14.5);
    gc->StrokeLine(14.5, 5.5, 5.5, 14.5);
    canvas.SaveAs("graf/btnzamk.JPG");
}

// ---- Fixed pictures of the game window ----------------------------------------------------

void DrawRack() {
    // Only the top 120 x 26 pixels show; the letters stand at (5 + 16 i, 1), 14 x 14 each.
    const wxColour woodLight(176, 118, 62), woodDark(110, 66, 28), groove(74, 44, 20);
    Canvas canvas(120, 26, woodDark);
    wxGraphicsContext* gc = canvas.gc();
    gc->SetPen(*wxTRANSPARENT_PEN);
    gc->SetBrush(gc->CreateLinearGradientBrush(0, 0, 0, 17, groove, woodDark));
    gc->DrawRectangle(0, 0, 120, 17);
    gc->SetBrush(gc->CreateLinearGradientBrush(0, 17, 0, 26, woodLight, woodDark));
    gc->DrawRectangle(0, 17, 120, 9);
    // Grain on the lip.
    gc->SetPen(wxPen(Mix(woodLight, woodDark, 0.5), 1));
    gc->StrokeLine(6, 21.5, 52, 21.5);
    gc->StrokeLine(60, 23.5, 114, 23.5);
    wxImage& image = canvas.Finish();
    for (int i = 0; i < 7; ++i) {
        const int x = 4 + 16 * i;
        Bevel(image, x, 0, 16, 16, Mix(groove, *wxBLACK, 0.4), Mix(woodDark, woodLight, 0.5));
    }
    FillRect(image, 0, 16, 120, 1, Mix(woodLight, *wxWHITE, 0.3));
    Save(image, "graf/stojak4.JPG");
}

void DrawExchangeSlot() {
    const wxColour base(46, 40, 70), edge(150, 140, 200), arrow(110, 100, 160);
    Canvas canvas(16, 16, base);
    wxGraphicsContext* gc = canvas.gc();
    gc->SetPen(wxPen(arrow, 1.2));
    // Two arrows, one each way: the letter goes back to the bag and a new one comes.
    gc->StrokeLine(4, 6, 12, 6);
    gc->StrokeLine(9.5, 3.5, 12, 6);
    gc->StrokeLine(12, 10, 4, 10);
    gc->StrokeLine(6.5, 12.5, 4, 10);
    wxImage& image = canvas.Finish();
    Bevel(image, 0, 0, 16, 16, Mix(base, *wxBLACK, 0.5), edge);
    Save(image, "graf/pzmn.JPG");
}

void DrawBag() {
    // The game writes the tile count over the bag at (10, 10) of the picture, white, 11 points.
    const wxColour corner(20, 20, 28), cloth(104, 62, 30), clothDark(70, 40, 18),
        rope(214, 180, 110);
    const wxFont countFont = MakeFont(11);
    Ink count = MeasureInk(L"100", countFont);
    const int w = std::max(48, int(std::ceil(10 + count.right + 6)));
    const int h = std::max(46, int(std::ceil(10 + count.bottom + 14)));
    Canvas canvas(w, h, corner);
    wxGraphicsContext* gc = canvas.gc();
    gc->SetPen(wxPen(Mix(clothDark, *wxBLACK, 0.3), 1));
    gc->SetBrush(gc->CreateRadialGradientBrush(w * 0.4, h * 0.45, w * 0.4, h * 0.45, w * 0.7, cloth,
                                               clothDark));
    // Body: a pouch wide at the top, where the count stands; neck: a gathered top with a rope.
    gc->DrawRoundedRectangle(2.5, 7.5, w - 5, h - 9, 12);
    wxGraphicsPath neck = gc->CreatePath();
    neck.MoveToPoint(w * 0.36, 8);
    neck.AddLineToPoint(w * 0.26, 1);
    neck.AddLineToPoint(w * 0.74, 1);
    neck.AddLineToPoint(w * 0.64, 8);
    neck.CloseSubpath();
    gc->DrawPath(neck);
    gc->SetPen(wxPen(rope, 2));
    gc->StrokeLine(w * 0.30, 6.5, w * 0.70, 6.5);
    canvas.SaveAs("graf/worek.JPG");
}

// ---- Start window -------------------------------------------------------------------------

void DrawPerson(wxGraphicsContext* gc, const wxColour& c) {
    gc->SetPen(*wxTRANSPARENT_PEN);
    gc->SetBrush(wxBrush(c));
    gc->DrawEllipse(13, 5, 14, 14);
    wxGraphicsPath body = gc->CreatePath();
    body.MoveToPoint(6, 36);
    body.AddCurveToPoint(6, 22, 34, 22, 34, 36);
    body.CloseSubpath();
    gc->FillPath(body);
}

void DrawSeatPictures() {
    const wxColour frame(230, 230, 230);
    auto seat = [&](const wxColour& base, const std::string& name, auto&& drawing) {
        Canvas canvas(40, 40, base);
        wxGraphicsContext* gc = canvas.gc();
        gc->SetBrush(gc->CreateLinearGradientBrush(0, 0, 0, 40, Mix(base, *wxWHITE, 0.25),
                                                   Mix(base, *wxBLACK, 0.3)));
        gc->SetPen(wxPen(Mix(base, frame, 0.6), 1));
        gc->DrawRectangle(0.5, 0.5, 39, 39);
        drawing(gc);
        canvas.SaveAs("graf/" + name);
    };
    seat(wxColour(40, 90, 170), "czlo.JPG",
         [](wxGraphicsContext* gc) { DrawPerson(gc, wxColour(250, 230, 190)); });
    const char* numerals[] = {"I", "II", "III", "IV"};
    for (int k = 1; k <= 4; ++k) {
        const char* numeral = numerals[k - 1];
        seat(wxColour(70, 70, 80), "cpu" + std::to_string(k) + ".JPG",
             [numeral](wxGraphicsContext* gc) {
                 // A monitor on a stand, its screen showing the strength.
                 gc->SetPen(wxPen(wxColour(200, 200, 210), 1.5));
                 gc->SetBrush(wxBrush(wxColour(10, 30, 20)));
                 gc->DrawRoundedRectangle(4.5, 4.5, 31, 23, 2);
                 gc->SetPen(*wxTRANSPARENT_PEN);
                 gc->SetBrush(wxBrush(wxColour(200, 200, 210)));
                 gc->DrawRectangle(17, 28, 6, 4);
                 gc->DrawRoundedRectangle(10, 32, 20, 4, 1.5);
                 const wxFont font = FitFont(U(numeral), 13, 26, 16);
                 DrawCentred(gc, U(numeral), font, wxColour(255, 230, 60), 20, 16);
             });
    }
    seat(wxColour(34, 34, 40), "nikt.JPG", [](wxGraphicsContext* gc) {
        // An empty seat: the outline of a person, dashed, and the word for it.
        wxPen pen(wxColour(160, 160, 170), 1.4, wxPENSTYLE_SHORT_DASH);
        gc->SetPen(pen);
        gc->SetBrush(*wxTRANSPARENT_BRUSH);
        gc->DrawEllipse(14, 4, 12, 12);
        wxGraphicsPath body = gc->CreatePath();
        body.MoveToPoint(8, 27);
        body.AddCurveToPoint(8, 17, 32, 17, 32, 27);
        gc->StrokePath(body);
        const wxFont font = FitFont(U("PUSTE"), 7, 36, 9);
        DrawCentred(gc, U("PUSTE"), font, wxColour(170, 170, 180), 20, 33);
    });
}

void DrawLoadingPicture() {
    const wxColour base(24, 40, 90);
    Canvas canvas(160, 60, base);
    wxGraphicsContext* gc = canvas.gc();
    gc->SetPen(wxPen(wxColour(255, 255, 0), 2));
    gc->SetBrush(gc->CreateLinearGradientBrush(0, 0, 0, 60, Mix(base, *wxWHITE, 0.15),
                                               Mix(base, *wxBLACK, 0.3)));
    gc->DrawRectangle(1, 1, 158, 58);
    // An open book.
    gc->SetPen(wxPen(wxColour(60, 40, 20), 1));
    gc->SetBrush(wxBrush(wxColour(245, 235, 210)));
    gc->DrawRectangle(8, 18, 14, 24);
    gc->DrawRectangle(22, 18, 14, 24);
    gc->SetPen(wxPen(wxColour(150, 140, 120), 1));
    for (int i = 0; i < 4; ++i) {
        gc->StrokeLine(10, 23.5 + 4 * i, 20, 23.5 + 4 * i);
        gc->StrokeLine(24, 23.5 + 4 * i, 34, 23.5 + 4 * i);
    }
    const wxFont font = FitFont(U("Wczytywanie"), 11, 110, 18);
    DrawCentred(gc, U("Wczytywanie"), font, *wxWHITE, 98, 21);
    DrawCentred(gc, U("słownika..."), font, *wxWHITE, 98, 40);
    canvas.SaveAs("graf/sswczyt.JPG");
}

// ---- Backgrounds --------------------------------------------------------------------------

// A pattern 60 x 54 pixels wraps exactly four times across and five times down a 240 x 270
// window; every stroke is drawn again one period away so that the edges meet.
void DrawBackgrounds() {
    const int w = 60, h = 54;
    {
        const wxColour base(14, 22, 48), line(30, 44, 86), dot(46, 64, 120);
        Canvas canvas(w, h, base);
        wxGraphicsContext* gc = canvas.gc();
        gc->SetPen(wxPen(line, 1.5));
        for (int dx = -w; dx <= w; dx += w)
            for (int dy = -h; dy <= h; dy += h) {
                gc->StrokeLine(dx, dy, dx + w, dy + h);
                gc->StrokeLine(dx + w, dy, dx, dy + h);
            }
        gc->SetPen(*wxTRANSPARENT_PEN);
        gc->SetBrush(wxBrush(dot));
        for (double x : {w / 2.0, 0.0, double(w)})
            for (double y : {h / 2.0, 0.0, double(h)})
                if ((x == w / 2.0) == (y == h / 2.0)) gc->DrawEllipse(x - 2, y - 2, 4, 4);
        wxImage& image = canvas.Finish();
        Save(image, "graf/tlo/tlo2.JPG");
        Save(image, "tlo/tlo2.JPG");
    }
    {
        const wxColour base(12, 40, 26), wave(26, 66, 44), dot(34, 80, 54);
        Canvas canvas(w, h, base);
        wxGraphicsContext* gc = canvas.gc();
        gc->SetPen(wxPen(wave, 1.6));
        for (double row : {13.5, 40.5}) {
            wxGraphicsPath path = gc->CreatePath();
            for (int x = -2; x <= w + 2; ++x) {
                double y = row + 4.5 * std::sin(2 * M_PI * x / w);
                if (x == -2)
                    path.MoveToPoint(x, y);
                else
                    path.AddLineToPoint(x, y);
            }
            gc->StrokePath(path);
        }
        gc->SetPen(*wxTRANSPARENT_PEN);
        gc->SetBrush(wxBrush(dot));
        gc->DrawEllipse(w / 4.0 - 1.5, 27 - 1.5, 3, 3);
        gc->DrawEllipse(3 * w / 4.0 - 1.5, 27 - 1.5, 3, 3);
        gc->DrawEllipse(3 * w / 4.0 - 1.5, -1.5, 3, 3);
        gc->DrawEllipse(3 * w / 4.0 - 1.5, h - 1.5, 3, 3);
        gc->DrawEllipse(w / 4.0 - 1.5, -1.5, 3, 3);
        gc->DrawEllipse(w / 4.0 - 1.5, h - 1.5, 3, 3);
        wxImage& image = canvas.Finish();
        Save(image, "graf/tlo/tlo1.JPG");
        Save(image, "tlo/tlo1.JPG");
    }
}

// ---- Style files --------------------------------------------------------------------------

const char kPrefix[] = "Program Files\\Tobrel's Pelmora Rideva PL\\";

void WriteStyle(const std::string& name, const std::string& background, const std::string& look,
                const unsigned char text[3], const unsigned char active[3]) {
    std::vector<unsigned char> record(713, 0);
    auto put = [&](size_t offset, const std::string& value) {
        std::memcpy(record.data() + offset, value.data(), std::min<size_t>(value.size(), 99));
    };
    put(0, kPrefix + background);
    put(100, std::string(kPrefix) + "slowniki/PL20030923.slo");
    put(200, kPrefix + look);
    std::memcpy(record.data() + 706, text, 3);
    std::memcpy(record.data() + 709, active, 3);
    const std::string full = g_root + "/style/" + name;
    MakeDirs(g_root + "/style");
    std::ofstream out(full, std::ios::binary);
    out.write(reinterpret_cast<const char*>(record.data()), std::streamsize(record.size()));
    if (!out) {
        std::fprintf(stderr, "picgen: cannot write %s\n", full.c_str());
        ++g_failures;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: picgen DATA_FOLDER\n");
        return 2;
    }
    wxInitializer init(argc, argv);
    if (!init.IsOk()) {
        std::fprintf(stderr, "picgen: the window library did not start\n");
        return 1;
    }
    wxImage::AddHandler(new wxJPEGHandler);
    g_root = argv[1];

    const Look rozm = {
        "graf/plansza/rozm",     wxColour(26, 92, 84),    wxColour(12, 46, 42), // plain, grid
        wxColour(120, 200, 120), wxColour(90, 170, 230),  // letter premium 1, 2
        wxColour(40, 90, 200),   wxColour(120, 40, 160),  // 3, 5
        wxColour(240, 150, 170), wxColour(200, 30, 40),   // word x2, x3
        wxColour(250, 200, 40),                           // start
        wxColour(255, 255, 255), wxColour(20, 20, 30),    // labels
        wxColour(246, 228, 176), wxColour(255, 248, 224), // tile face, light edge
        wxColour(170, 136, 80),  wxColour(30, 24, 16),    // dark edge, letter
        wxColour(200, 20, 20),   wxColour(90, 60, 30),    // blank letter, points
        wxColour(246, 228, 176),                          // under the pending-move mark
    };
    const Look klasyk = {
        "graf/plansza/klasyk",   wxColour(214, 206, 178), wxColour(150, 140, 110), // plain, grid
        wxColour(170, 214, 150), wxColour(150, 200, 236), // letter premium 1, 2
        wxColour(70, 120, 190),  wxColour(150, 90, 180),  // 3, 5
        wxColour(236, 170, 150), wxColour(180, 50, 40),   // word x2, x3
        wxColour(236, 120, 150),                          // start
        wxColour(255, 255, 255), wxColour(40, 30, 20),    // labels
        wxColour(92, 58, 34),    wxColour(146, 102, 64),  // tile face, light edge
        wxColour(46, 28, 14),    wxColour(252, 244, 224), // dark edge, letter
        wxColour(120, 210, 255), wxColour(236, 204, 150), // blank letter, points
        wxColour(178, 136, 96),                           // under the pending-move mark
    };
    DrawLook(rozm);
    DrawLook(klasyk);

    const wxColour dark(20, 20, 28), panel(80, 130, 80);
    auto style = [](const wxColour& top, const wxColour& bottom, const wxColour& corner) {
        return ButtonStyle{top, bottom, Mix(bottom, *wxBLACK, 0.5), *wxWHITE, corner};
    };
    const ButtonStyle green = style(wxColour(80, 180, 80), wxColour(30, 110, 40), dark);
    const ButtonStyle red = style(wxColour(220, 80, 70), wxColour(140, 30, 30), dark);
    const ButtonStyle blue = style(wxColour(80, 140, 230), wxColour(30, 70, 160), dark);
    const ButtonStyle slate = style(wxColour(130, 140, 160), wxColour(70, 80, 100), dark);
    const ButtonStyle amber = style(wxColour(230, 160, 50), wxColour(160, 90, 20), dark);
    const ButtonStyle grey = style(wxColour(150, 150, 150), wxColour(80, 80, 80), dark);
    // The six small buttons share one size of lettering, the one at which the longest fits.
    const double small = CommonPoints({"TAK", "NIE", "POŁÓŻ", "INNE", "WYMIEŃ", "PAS"}, 50, 20, 9);
    DrawButton("btn3tak.JPG", 50, 20, {"TAK"}, green, small);
    DrawButton("btn3nie.JPG", 50, 20, {"NIE"}, red, small);
    DrawButton("btn3pol.JPG", 50, 20, {"POŁÓŻ"}, blue, small);
    DrawButton("btn3inne.JPG", 50, 20, {"INNE"}, slate, small);
    DrawButton("btn3wym.JPG", 50, 20, {"WYMIEŃ"}, amber, small);
    DrawButton("btn3pas.JPG", 50, 20, {"PAS"}, grey, small);
    DrawButton("btn3go.JPG", 240, 30, {"Następny gracz: GRAJ"}, green, 12);
    DrawCloseButton(red);

    DrawButton("btn5strt.JPG", 90, 40, {"START"}, green, 14);
    DrawButton("btn5opc.JPG", 90, 40, {"OPCJE"}, blue, 14);
    const ButtonStyle onPanel = style(wxColour(60, 100, 170), wxColour(25, 50, 110), panel);
    const ButtonStyle okPanel = style(wxColour(80, 180, 80), wxColour(30, 110, 40), panel);
    DrawButton("btn5ok.JPG", 110, 40, {"OK"}, okPanel, 14);
    DrawButton("btn5tlo.JPG", 110, 40, {"TŁO"}, onPanel, 12);
    DrawButton("btn5slow.JPG", 110, 40, {"SŁOWNIK"}, onPanel, 12);
    DrawButton("btn5tmt.JPG", 110, 40, {"STYL"}, onPanel, 12);
    DrawButton("btn5klfn.JPG", 110, 40, {"KOLOR", "TEKSTU"}, onPanel, 10);
    DrawButton("btn5klag.JPG", 110, 40, {"KOLOR", "GRACZA"}, onPanel, 10);
    DrawButton("btn5pom.JPG", 110, 40, {"POMOC"}, onPanel, 12);

    DrawRack();
    DrawExchangeSlot();
    DrawBag();
    DrawSeatPictures();
    DrawLoadingPicture();
    DrawBackgrounds();

    const unsigned char yellow[3] = {255, 255, 0}, green224[3] = {0, 224, 5};
    const unsigned char cream[3] = {255, 240, 200}, orange[3] = {255, 170, 40};
    WriteStyle("rozm.tmt", "graf/tlo/tlo2.JPG", "graf/plansza/rozm", yellow, green224);
    WriteStyle("klasyk.tmt", "graf/tlo/tlo1.JPG", "graf/plansza/klasyk", cream, orange);
    return g_failures == 0 ? 0 : 1;
}
