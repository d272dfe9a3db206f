// Reading picture files: a picture is decoded with the pixels the window library gave, and one
// far beyond what the windows use, a damaged or hostile one or a FIFO is a missing picture.
#include "app/ProgramData.h"
#include "app/StMenu.h"
#include "platform/Paths.h"
#include "platform/PictureFile.h"
#include "tests/support/JpegBytes.h"
#include "tests/support/TestSupport.h"
#include "tests/window/WindowTestSupport.h"
#include "window/GraFrame.h"
#include "window/Pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <jpeglib.h>

// The pictures the program's decoder starts on: window_tests is linked with
// --wrap=jpeg_start_decompress, which routes the program's calls through here.
namespace {
long decodesStarted = 0;
}
extern "C" boolean __real_jpeg_start_decompress(j_decompress_ptr cinfo);
extern "C" boolean __wrap_jpeg_start_decompress(j_decompress_ptr cinfo) {
    ++decodesStarted;
    return __real_jpeg_start_decompress(cinfo);
}

namespace {

// Counts the pictures the program decodes while it lives.
class DecodeCounter {
  public:
    DecodeCounter() : start_(decodesStarted) {}
    long count() const { return decodesStarted - start_; }

  private:
    long start_;
};

// A real JPEG of the given size, made by the library's own encoder.
std::string SmallJpeg(int width, int height) {
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 200, 40, 40);
    wxMemoryOutputStream out;
    EXPECT_TRUE(image.SaveFile(out, wxBITMAP_TYPE_JPEG));
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

// The same bytes with the baseline frame header claiming another size.
std::string Claiming(std::string jpeg, int width, int height) {
    const size_t sof = jpeg.find("\xff\xc0");
    EXPECT_NE(sof, std::string::npos);
    jpeg[sof + 5] = static_cast<char>(height >> 8);
    jpeg[sof + 6] = static_cast<char>(height & 0xff);
    jpeg[sof + 7] = static_cast<char>(width >> 8);
    jpeg[sof + 8] = static_cast<char>(width & 0xff);
    return jpeg;
}

// A drawing with edges and gradients in every channel, so that every way of sampling and
// converting colours shows in its pixels.
wxImage Drawing(int width, int height) {
    wxImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetRGB(x, y, (x * 255) / width, (y * 255) / height, ((x / 7 + y / 5) % 2) * 200);
    return image;
}

// How libjpeg's own encoder is asked to write a picture of the drawing.
struct Encoding {
    J_COLOR_SPACE space; // JCS_YCbCr, JCS_GRAYSCALE, JCS_CMYK or JCS_YCCK
    int sampling = 0x22; // of the first component, the others 1 x 1
    bool progressive = false;
    int restartRows = 0; // a restart marker after every so many rows of blocks
};

std::string Encoded(const wxImage& drawing, const Encoding& e) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = drawing.GetWidth();
    cinfo.image_height = drawing.GetHeight();
    const bool grey = e.space == JCS_GRAYSCALE;
    const bool cmyk = e.space == JCS_CMYK || e.space == JCS_YCCK;
    cinfo.input_components = grey ? 1 : cmyk ? 4 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_colorspace(&cinfo, e.space);
    if (!grey) {
        cinfo.comp_info[0].h_samp_factor = e.sampling >> 4;
        cinfo.comp_info[0].v_samp_factor = e.sampling & 0x0F;
    }
    if (e.progressive) jpeg_simple_progression(&cinfo);
    cinfo.restart_in_rows = e.restartRows;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(drawing.GetWidth() * 4);
    const unsigned char* rgb = drawing.GetData();
    while (cinfo.next_scanline < cinfo.image_height) {
        const unsigned char* in = rgb + cinfo.next_scanline * drawing.GetWidth() * 3;
        for (int x = 0; x < drawing.GetWidth(); ++x, in += 3) {
            if (grey) {
                row[x] = static_cast<unsigned char>((in[0] + in[1] + in[2]) / 3);
            } else if (cmyk) {
                // Adobe's inverted CMYK, with a black that varies across.
                for (int c = 0; c < 3; ++c)
                    row[4 * x + c] = in[c];
                row[4 * x + 3] = static_cast<unsigned char>(255 - x % 256);
            } else {
                std::memcpy(&row[3 * x], in, 3);
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::string bytes(reinterpret_cast<char*>(out), size);
    std::free(out);
    return bytes;
}

// The start of a grey progressive JPEG written marker by marker, as no encoder writes one of
// many scans: quantisation, frame and the two Huffman tables of the scans below.
std::string GreyProgressiveHead(int width, int height) {
    std::string jpeg = Bytes({0xFF, 0xD8});
    jpeg += Segment(0xDB, std::string(1, '\0') + std::string(64, '\x08'));
    jpeg += Segment(
        0xC2, Bytes({8, height >> 8, height & 0xFF, width >> 8, width & 0xFF, 1, 1, 0x11, 0}));
    // Level differences: none ("0") or one of category 6 ("10").
    jpeg += Segment(0xC4, Bytes({0x00, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6}));
    // Runs of blocks with nothing more, 2^r to 2^(r+1) - 1 long: fifteen codes of four bits.
    std::string runs = Bytes({0x10, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    for (int r = 0; r < 15; ++r)
        runs.push_back(static_cast<char>(r << 4));
    return jpeg + Segment(0xC4, runs);
}

// The first scan's data for blocks: the first block -60 (category 6, written as 60 less than
// 63), then no differences; every block shows as grey 68.
std::string Levels(long blocks) {
    CodedBits levels;
    levels.Put(2, 2);
    levels.Put(3, 6);
    for (long b = 1; b < blocks; ++b)
        levels.Put(0, 1);
    return levels.Done();
}

// A scan that says "nothing more" for all blocks in a few bytes, as the hostile pictures do.
std::string NothingMore(long blocks) {
    return Segment(0xDA, Bytes({1, 1, 0x00, 1, 63, 0})) + NothingMoreBits(blocks);
}

std::string ProgressiveGrey(int width, int height, int scans) {
    const long blocks = static_cast<long>((width + 7) / 8) * ((height + 7) / 8);
    std::string jpeg = GreyProgressiveHead(width, height);
    jpeg += Segment(0xDA, Bytes({1, 1, 0x00, 0, 0, 0})) + Levels(blocks);
    for (int s = 1; s < scans; ++s)
        jpeg += NothingMore(blocks);
    return jpeg + Bytes({0xFF, 0xD9});
}

// A grey progressive 240 x 240 picture whose first scan has a restart marker halfway. Where
// that marker is due stands the reserved marker with a length, as a segment holding the
// restart marker, the rest of the scan and the hidden scans; the decoder drops the reserved
// marker and reads on to the restart marker inside. Without the marker, the same scans in the
// open.
std::string HidingScans(int reserved, int hidden, bool inTheOpen) {
    const long blocks = 30 * 30;
    std::string jpeg = GreyProgressiveHead(240, 240) + Segment(0xDD, Bytes({450 >> 8, 450 & 0xFF}));
    jpeg += Segment(0xDA, Bytes({1, 1, 0x00, 0, 0, 0})) + Levels(blocks / 2);
    std::string inside = Bytes({0xFF, 0xD0}) + Levels(blocks / 2) + Segment(0xDD, Bytes({0, 0}));
    for (int s = 0; s < hidden; ++s)
        inside += NothingMore(blocks);
    if (inTheOpen)
        jpeg += inside;
    else
        jpeg += Segment(reserved, inside);
    return jpeg + Bytes({0xFF, 0xD9});
}

JpegLayout LayoutOf(const std::string& bytes, bool* starts = nullptr) {
    JpegLayout layout;
    const bool ok =
        ReadJpegLayout(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &layout);
    if (starts) *starts = ok;
    return layout;
}

// The picture was refused as damaged, and the player read so once.
void ExpectDamaged(const RecordingLog& log, const wxString& name, const wxImage& image) {
    EXPECT_FALSE(image.IsOk());
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0],
              wxString::FromUTF8("Obraz '") + name + wxString::FromUTF8("' jest uszkodzony."));
}

// The picture was refused for its size, which the player read once.
void ExpectTooLarge(const RecordingLog& log, const wxString& name, int width, int height) {
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0],
              wxString::FromUTF8("Obraz '") + name +
                  wxString::Format(wxString::FromUTF8("' jest za duży (%d x %d pikseli)."), width,
                                   height));
}

} // namespace

// The program decodes JPEG itself, so that it can bound what the decoder reads: every picture
// the window library's handler decoded has the same pixels, whatever its colours, sampling,
// scans and restart markers, and a background's corner is the whole picture's.
TEST(PictureFile, PixelsAreTheWindowLibrarys) {
    TempDir dir;
    const wxImage drawing = Drawing(67, 45);
    wxMemoryOutputStream out;
    ASSERT_TRUE(wxImage(drawing).SaveFile(out, wxBITMAP_TYPE_JPEG));
    std::string saved(out.GetLength(), '\0');
    out.CopyTo(&saved[0], saved.size());
    const struct {
        const char* what;
        std::string bytes; // or a picture of the data folder
        const char* data;
    } cases[] = {
        {"the library's encoder", saved, nullptr},
        {"grey", Encoded(drawing, {JCS_GRAYSCALE}), nullptr},
        {"4:4:4", Encoded(drawing, {JCS_YCbCr, 0x11}), nullptr},
        {"4:2:2", Encoded(drawing, {JCS_YCbCr, 0x21}), nullptr},
        {"4:4:0", Encoded(drawing, {JCS_YCbCr, 0x12}), nullptr},
        {"4:2:0, progressive, restart markers", Encoded(drawing, {JCS_YCbCr, 0x22, true, 1}),
         nullptr},
        {"grey, progressive", Encoded(drawing, {JCS_GRAYSCALE, 0x11, true}), nullptr},
        {"CMYK", Encoded(drawing, {JCS_CMYK, 0x11}), nullptr},
        {"CMYK, restart markers", Encoded(drawing, {JCS_CMYK, 0x11, false, 2}), nullptr},
        {"YCCK, progressive", Encoded(drawing, {JCS_YCCK, 0x22, true}), nullptr},
        {"a background", "", "tlo/tlo1.JPG"},
        {"a button", "", "graf/btn3go.JPG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wxString name = wxString::FromUTF8(dir.File("obraz.jpg").c_str());
        if (c.data)
            name = DevicePathToWx((std::string(kInstallPrefix) + c.data).c_str());
        else
            WriteFile(dir.File("obraz.jpg"), c.bytes);
        RecordingLog log;
        const wxImage theirs(name, wxBITMAP_TYPE_JPEG);
        ASSERT_TRUE(theirs.IsOk());
        wxImage ours;
        ASSERT_TRUE(LoadJpegPicture(name, &ours));
        ASSERT_EQ(ours.GetSize(), theirs.GetSize());
        EXPECT_EQ(std::memcmp(ours.GetData(), theirs.GetData(),
                              static_cast<size_t>(ours.GetWidth()) * ours.GetHeight() * 3),
                  0);
        // Rows in the middle of a row of blocks, with more rows below.
        const wxSize corner(std::min(40, theirs.GetWidth()), std::min(21, theirs.GetHeight()));
        wxImage kept;
        ASSERT_TRUE(LoadJpegCorner(name, corner.x, corner.y, &kept));
        const wxImage theirCorner = theirs.GetSubImage(wxRect(wxPoint(0, 0), corner));
        ASSERT_EQ(kept.GetSize(), corner);
        EXPECT_EQ(std::memcmp(kept.GetData(), theirCorner.GetData(),
                              static_cast<size_t>(corner.x) * corner.y * 3),
                  0);
        EXPECT_TRUE(log.errors.empty());
    }
}

// The walk before decoding: the markers must run whole, one segment or scan after another, to
// the end marker; a reserved marker anywhere ends it.
TEST(PictureFile, MarkersRunWholeToTheEndMarker) {
    // 100 x 50 pixels, three components sampled 2 x 2, 1 x 1 and 1 x 1.
    const std::string frame =
        Segment(0xC0, Bytes({8, 0, 50, 0, 100, 3, 1, 0x22, 0, 2, 0x11, 0, 3, 0x11, 0}));
    const std::string app0 = Bytes({0xFF, 0xE0, 0x00, 0x04, 0x4A, 0x46});
    const std::string scan = Segment(0xDA, Bytes({1, 1, 0, 0, 63, 0}));
    const std::string table =
        Segment(0xC4, Bytes({0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Coded data holding a stuffed 0xFF, fill bytes before one, and a restart marker.
    const std::string data = Bytes({0x12, 0xFF, 0x00, 0x34, 0xFF, 0xFF, 0x00, 0xFF, 0xD3, 0x56});
    const std::string soi = Bytes({0xFF, 0xD8});
    const std::string eoi = Bytes({0xFF, 0xD9});
    const struct {
        const char* what;
        std::string bytes;
        bool starts;
        long scans;
        bool whole, reserved;
    } cases[] = {
        {"three scans",
         soi + app0 + "\xff" + frame + scan + data + table + scan + data + scan + data + eoi, true,
         3, true, false},
        {"bytes after the end", soi + frame + scan + data + eoi + "\x01\x02", true, 1, true, false},
        {"made by the library", SmallJpeg(37, 21), true, 1, true, false},
        {"no end", soi + frame + scan + data, true, 1, false, false},
        {"cut inside a fill", soi + frame + scan + data + "\xff", true, 1, false, false},
        {"cut between scans, at a segment", soi + frame + scan + data + table, true, 1, false,
         false},
        {"no scan", soi + frame + eoi, true, 0, false, false},
        {"a byte between segments", soi + app0 + "x" + frame + scan + data + eoi, true, 0, false,
         false},
        {"a segment running past the end", soi + Bytes({0xFF, 0xE0, 0x40, 0x00, 1}), true, 0, false,
         false},
        {"a reserved marker between segments",
         soi + frame + Segment(0x02, "ab") + scan + data + eoi, true, 0, false, true},
        {"a reserved marker in a scan's data",
         soi + frame + scan + data + Segment(0xBF, "ab") + eoi, true, 1, false, true},
        {"no start of image", app0 + frame + scan + data + eoi, false, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool starts = false;
        const JpegLayout layout = LayoutOf(c.bytes, &starts);
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(layout.scans, c.scans);
        EXPECT_EQ(layout.whole, c.whole);
        EXPECT_EQ(layout.reserved, c.reserved);
    }
}

TEST(PictureFile, HugeDamagedOrNoFileIsAMissingPicture) {
    TempDir dir;
    const std::string small = SmallJpeg(24, 24);
    WriteFile(dir.File("small.jpg"), small);
    WriteFile(dir.File("huge.jpg"), Claiming(small, 16000, 16000));
    WriteFile(dir.File("widest.jpg"), Claiming(small, 65535, 65535));
    // One row more than a 50-megapixel photo's pixels allow.
    WriteFile(dir.File("over.jpg"), Claiming(small, 8192, 8193));
    WriteFile(dir.File("largest.jpg"), Claiming(small, 8192, 8192));
    WriteFile(dir.File("text.jpg"), "not a picture");
    // A file too long to read, refused by its size without reading it: a sparse file, so the
    // test writes nothing of it.
    WriteFile(dir.File("long.jpg"), small);
    ASSERT_EQ(truncate(dir.File("long.jpg").c_str(), kMaxPictureBytes + 1), 0);
    ASSERT_EQ(mkfifo(dir.File("fifo.jpg").c_str(), 0600), 0);
    const struct {
        const char* name;
        bool loads;
        const char* error; // UTF-8, the file's path put for %s
    } cases[] = {
        {"small.jpg", true, nullptr},
        {"huge.jpg", false, "Obraz '%s' jest za duży (16000 x 16000 pikseli)."},
        {"widest.jpg", false, "Obraz '%s' jest za duży (65535 x 65535 pikseli)."},
        {"over.jpg", false, "Obraz '%s' jest za duży (8192 x 8193 pikseli)."},
        {"long.jpg", false, "Obraz '%s' jest za duży."},
        {"text.jpg", false, "Obraz '%s' jest uszkodzony."},
        {"fifo.jpg", false, nullptr}, // reported as a file that cannot be opened
        {"missing.jpg", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = wxString::FromUTF8(dir.File(c.name).c_str());
        RecordingLog log;
        wxImage image(5, 5);
        EXPECT_EQ(LoadJpegPicture(path, &image), c.loads);
        EXPECT_EQ(image.IsOk(), c.loads);
        if (c.loads) {
            EXPECT_EQ(image.GetSize(), wxSize(24, 24));
            EXPECT_TRUE(log.errors.empty());
        } else {
            ASSERT_EQ(log.errors.size(), 1u);
            if (c.error) {
                wxString expected = wxString::FromUTF8(c.error);
                expected.Replace(L"%s", path);
                EXPECT_EQ(log.errors[0], expected);
            }
        }
    }
    // The limit itself is decoded (the library may still refuse the doctored data).
    wxImage image;
    wxLogNull quiet;
    LoadJpegPicture(wxString::FromUTF8(dir.File("largest.jpg").c_str()), &image);
}

// A phone or camera photo chosen as the background is a picture like any other: a real
// 4000 x 3000 JPEG, as the library's encoder writes it, loads whole.
TEST(PictureFile, CameraPhotoLoads) {
    TempDir dir;
    wxImage photo(4000, 3000);
    photo.SetRGB(wxRect(0, 0, 4000, 3000), 30, 90, 200);
    photo.SetRGB(wxRect(3000, 2000, 1000, 1000), 240, 200, 20);
    const std::string path = dir.File("photo.jpg");
    ASSERT_TRUE(photo.SaveFile(wxString::FromUTF8(path.c_str()), wxBITMAP_TYPE_JPEG));
    RecordingLog log;
    wxImage image;
    ASSERT_TRUE(LoadJpegPicture(wxString::FromUTF8(path.c_str()), &image));
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(image.GetSize(), wxSize(4000, 3000));
    EXPECT_NEAR(image.GetBlue(10, 10), 200, 8);
    EXPECT_NEAR(image.GetRed(3990, 2990), 240, 8);
}

// Of a photo chosen as the background each window keeps only the corner it draws, which looks
// the same as the whole photo clipped to the window.
TEST(PictureFile, CameraPhotoAsBackgroundKeepsWhatTheWindowShows) {
    StandInPictures pictures;
    wxImage photo(4000, 3000);
    photo.SetRGB(wxRect(0, 0, 4000, 3000), 30, 90, 200);
    photo.SetRGB(wxRect(200, 200, 3800, 2800), 240, 200, 20);
    const std::string path = pictures.root() + "/photo.jpg";
    ASSERT_TRUE(photo.SaveFile(wxString::FromUTF8(path.c_str()), wxBITMAP_TYPE_JPEG));
    ReplacePath(&plikTla, path.c_str());
    DealGame({{"Ala", false}, {"Ola", false}}, 0);
    RecordingLog log;
    GraFrame* frame = OpenGameWindow();
    EXPECT_TRUE(log.errors.empty());
    ASSERT_TRUE(frame->m_bmpBackground->IsOk());
    EXPECT_EQ(frame->m_bmpBackground->GetSize(), wxSize(240, 270));
    const wxImage kept = frame->m_bmpBackground->ConvertToImage();
    EXPECT_NEAR(kept.GetBlue(10, 10), 200, 8);
    EXPECT_NEAR(kept.GetRed(230, 260), 240, 8);
    CloseGameWindow(frame);

    // A picture smaller than the window is kept whole: it is tiled.
    wxImage small(24, 24);
    KeepTopLeft(&small, 240, 270);
    EXPECT_EQ(small.GetSize(), wxSize(24, 24));
}

// A background claiming 16000 x 16000 pixels is a missing background: the window is built and
// shows its board, where the decoded picture used to take gigabytes and draw the window black.
TEST(PictureFile, HugeBackgroundLeavesTheGameWindowDrawn) {
    StandInPictures pictures;
    const std::string huge = pictures.root() + "/huge.jpg";
    WriteFile(huge, Claiming(SmallJpeg(24, 24), 16000, 16000));
    ReplacePath(&plikTla, huge.c_str());
    DealGame({{"Ala", false}, {"Ola", false}}, 0);
    RecordingLog log;
    GraFrame* frame = OpenGameWindow();
    EXPECT_FALSE(frame->m_bmpBackground->IsOk());
    for (wxBitmap* square : frame->m_bmpSquares)
        EXPECT_TRUE(square->IsOk());
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_TRUE(log.errors[0].Contains(wxString::FromUTF8("jest za duży (16000 x 16000 pikseli)")));
    CloseGameWindow(frame);
}

// A 50-megapixel camera photo (8192 x 6144) is within what the program decodes, and as the
// background it is decoded once for the start window and every game window after it; a new
// picture in its file is read again.
TEST(PictureFile, FiftyMegapixelPhotoLoadsOnceForEveryWindow) {
    StandInPictures pictures;
    const std::string path = pictures.root() + "/photo50.jpg";
    {
        wxImage photo(8192, 6144);
        photo.SetRGB(wxRect(0, 0, 8192, 6144), 30, 90, 200);
        photo.SetRGB(wxRect(100, 100, 8092, 6044), 240, 200, 20);
        ASSERT_TRUE(photo.SaveFile(wxString::FromUTF8(path.c_str()), wxBITMAP_TYPE_JPEG));
    }
    RecordingLog log;
    {
        wxImage image;
        ASSERT_TRUE(LoadJpegPicture(wxString::FromUTF8(path.c_str()), &image));
        EXPECT_EQ(image.GetSize(), wxSize(8192, 6144));
        EXPECT_NEAR(image.GetRed(8000, 6000), 240, 8);
    }
    ReplacePath(&plikTla, path.c_str());
    DealGame({{"Ala", false}, {"Ola", false}}, 0);
    // The start window's background.
    DecodeCounter decoder;
    long decoded = decoder.count();
    std::unique_ptr<wxBitmap> start(LoadPictureFile(plikTla, true));
    EXPECT_EQ(decoder.count() - decoded, 1);
    ASSERT_TRUE(start->IsOk());
    EXPECT_EQ(start->GetSize(), wxSize(240, 270));

    decoded = decoder.count();
    GraFrame* frame = OpenGameWindow();
    const long kept = decoder.count() - decoded;
    ASSERT_TRUE(frame->m_bmpBackground->IsOk());
    EXPECT_EQ(frame->m_bmpBackground->GetSize(), wxSize(240, 270));
    EXPECT_NEAR(frame->m_bmpBackground->ConvertToImage().GetRed(150, 150), 240, 8);
    CloseGameWindow(frame);

    // Another picture in the same file: the next window decodes it, one picture more.
    {
        wxImage other(300, 300);
        other.SetRGB(wxRect(0, 0, 300, 300), 20, 220, 20);
        ASSERT_TRUE(other.SaveFile(wxString::FromUTF8(path.c_str()), wxBITMAP_TYPE_JPEG));
    }
    DealGame({{"Ala", false}, {"Ola", false}}, 0);
    decoded = decoder.count();
    frame = OpenGameWindow();
    EXPECT_EQ(decoder.count() - decoded, kept + 1);
    EXPECT_NEAR(frame->m_bmpBackground->ConvertToImage().GetGreen(150, 150), 220, 8);
    CloseGameWindow(frame);
    EXPECT_TRUE(log.errors.empty());
}

// A progressive picture's decoder goes through every block of a scan's components once per
// scan, however few bytes the scan takes: an 8192 x 8192 picture of 434 KB with 3,000 scans
// held the program for 16 s. The decoder stops a picture at its 33rd scan as damaged, and at
// the scan that takes the blocks of them all past 2 Mi (2 scans of that picture) as too large:
// within 32 scans only a progressive photo of too many pixels to decode in time gets there. The
// others are decoded whole.
TEST(PictureFile, PicturesOfTooManyScansAreRefused) {
    TempDir dir;
    enum Outcome { kLoads, kDamaged, kTooLarge };
    const struct {
        int width, height, scans;
        Outcome outcome;
    } cases[] = {
        {64, 64, 6, kLoads},           // as common encoders write a grey picture
        {64, 64, 32, kLoads},          // the most scans
        {64, 64, 33, kDamaged},        //
        {2048, 2048, 32, kLoads},      // the most scans of the most blocks: 32 x 64 Ki
        {2048, 2056, 32, kTooLarge},   // a row of blocks more
        {8192, 8192, 2, kLoads},       // the most blocks in the fewest scans: 2 x 1 Mi
        {8192, 8192, 3, kTooLarge},    //
        {8192, 8192, 3000, kTooLarge}, // the picture that held the program for 16 s
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", " +
                     std::to_string(c.scans) + " scans");
        const std::string path = dir.File("postepowy.jpg");
        WriteFile(path, ProgressiveGrey(c.width, c.height, c.scans));
        const wxString name = wxString::FromUTF8(path.c_str());
        RecordingLog log;
        wxImage image;
        EXPECT_EQ(LoadJpegPicture(name, &image), c.outcome == kLoads);
        if (c.outcome == kLoads) {
            ASSERT_TRUE(image.IsOk());
            EXPECT_EQ(image.GetSize(), wxSize(c.width, c.height));
            EXPECT_EQ(image.GetRed(c.width - 1, c.height - 1), 68);
            EXPECT_TRUE(log.errors.empty());
        } else if (c.outcome == kDamaged) {
            ExpectDamaged(log, name, image);
        } else {
            EXPECT_FALSE(image.IsOk());
            ExpectTooLarge(log, name, c.width, c.height);
        }
    }
}

// Inside a scan with restart markers, the decoder drops a reserved marker where a restart
// marker is due and reads on, whatever length follows it: a walk that took the marker for a
// segment missed every scan packed in that "segment" (a 60 KB picture hiding 6,000 scans held
// the program for 6 to 12 s). No picture holds a reserved marker: the walk stops at one, and the
// picture is damaged whatever its scans. The same scans in the open are decoded as scans, within
// the bound or refused past it.
TEST(PictureFile, PicturesHidingScansBehindAReservedMarkerAreDamaged) {
    TempDir dir;
    const struct {
        int marker, hidden;
        bool loadsInTheOpen;
    } cases[] = {
        {0x02, 3, true},
        {0xBF, 40, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hidden) + " scans behind marker " + std::to_string(c.marker));
        const std::string path = dir.File("ukryty.jpg");
        const wxString name = wxString::FromUTF8(path.c_str());
        {
            const std::string open = HidingScans(c.marker, c.hidden, true);
            EXPECT_EQ(LayoutOf(open).scans, 1 + c.hidden);
            WriteFile(path, open);
            wxLogNull quiet;
            wxImage image;
            EXPECT_EQ(LoadJpegPicture(name, &image), c.loadsInTheOpen);
            if (c.loadsInTheOpen) {
                EXPECT_EQ(image.GetRed(239, 239), 68);
            }
        }
        const std::string hiding = HidingScans(c.marker, c.hidden, false);
        const JpegLayout layout = LayoutOf(hiding);
        EXPECT_TRUE(layout.reserved);
        EXPECT_FALSE(layout.whole);
        WriteFile(path, hiding);
        RecordingLog log;
        wxImage image;
        EXPECT_FALSE(LoadJpegPicture(name, &image));
        ExpectDamaged(log, name, image);
    }
}

// A progressive picture, or one of several scans, is decoded with every block of every
// component kept until its last scan, 128 bytes a block: a colour photo of 64 Mi pixels took
// 810 MB that way. One that would keep more than 1 Mi blocks is too large and refused before
// decoding, whatever its scans; a picture of one sequential scan keeps none of them.
TEST(PictureFile, PicturesWhoseKeptBlocksPassTheBoundAreRefusedUndecoded) {
    TempDir dir;
    // Sampling of the first component (the other two sampled 1 x 1), the frame's marker.
    const struct {
        int width, height, sampling, marker, scans;
        bool tooLarge;
    } cases[] = {
        {4800, 4800, 0x11, 0xC2, 1, true},  // 3 x 360,000 blocks
        {4800, 4800, 0x11, 0xC0, 3, true},  // sequential, a scan a component
        {4800, 4800, 0x11, 0xC0, 1, false}, // sequential, one scan: nothing kept
        {8192, 8192, 0x22, 0xC2, 1, true},  // half the colour samples: 1 Mi + 2 x 256 Ki
        {5800, 5800, 0x22, 0xC2, 1, false}, // 525,625 + 2 x 131,769
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", marker " +
                     std::to_string(c.marker) + ", " + std::to_string(c.scans) + " scans");
        std::string jpeg =
            Bytes({0xFF, 0xD8}) +
            Segment(c.marker, Bytes({8, c.height >> 8, c.height & 0xFF, c.width >> 8,
                                     c.width & 0xFF, 3, 1, c.sampling, 0, 2, 0x11, 0, 3, 0x11, 0}));
        const std::string data = Bytes({0x12, 0x34});
        if (c.scans == 1) {
            jpeg += Segment(0xDA, Bytes({3, 1, 0, 2, 0, 3, 0, 0, 0, 0})) + data;
        } else {
            for (int k = 1; k <= c.scans; ++k)
                jpeg += Segment(0xDA, Bytes({1, k, 0, 0, 63, 0})) + data;
        }
        jpeg += Bytes({0xFF, 0xD9});
        const std::string path = dir.File("kolorowy.jpg");
        WriteFile(path, jpeg);
        const wxString name = wxString::FromUTF8(path.c_str());
        RecordingLog log;
        DecodeCounter decoder;
        wxImage image;
        EXPECT_FALSE(LoadJpegPicture(name, &image));
        // The coded data is no picture: what is not refused for its size is decoded and fails.
        EXPECT_EQ(decoder.count(), c.tooLarge ? 0 : 1);
        if (c.tooLarge) ExpectTooLarge(log, name, c.width, c.height);
    }
}

// A picture cut short was decoded as far as it went, the rest grey: it is damaged, like any
// other, whether it lost its last bytes, all but its first 300, only its end marker, or all
// after a scan or a segment between scans, and so is one whose scan stops short of its blocks
// before the end marker. Bytes after the end marker are no part of the picture, and bytes
// between a scan and the next marker are no damage.
TEST(PictureFile, PictureCutShortIsDamaged) {
    TempDir dir;
    wxImage drawn(120, 90);
    drawn.SetRGB(wxRect(0, 0, 120, 90), 30, 90, 200);
    drawn.SetRGB(wxRect(60, 45, 60, 45), 240, 200, 20);
    wxMemoryOutputStream out;
    ASSERT_TRUE(drawn.SaveFile(out, wxBITMAP_TYPE_JPEG));
    std::string whole(out.GetLength(), '\0');
    out.CopyTo(&whole[0], whole.size());
    ASSERT_GT(whole.size(), 400u);
    const std::string progressive = ProgressiveGrey(64, 64, 6);
    // Progressive as libjpeg writes it: Huffman tables between the scans.
    const std::string tables = Encoded(Drawing(120, 90), {JCS_YCbCr, 0x22, true});
    const size_t between = tables.find("\xff\xc4", tables.find("\xff\xda"));
    ASSERT_NE(between, std::string::npos);
    const size_t after = between + 2 + (static_cast<unsigned char>(tables[between + 2]) << 8) +
                         static_cast<unsigned char>(tables[between + 3]);
    const struct {
        const char* what;
        std::string bytes;
        bool loads;
    } cases[] = {
        {"whole", whole, true},
        {"with bytes after its end", whole + "PELMORA", true},
        // As some cameras pad their pictures: the decoder warns of the bytes and skips them.
        {"with bytes after its scan", whole.substr(0, whole.size() - 2) + "PELMORA\xff\xd9", true},
        {"without its last 30 bytes", whole.substr(0, whole.size() - 30), false},
        {"cut to 300 bytes", whole.substr(0, 300), false},
        {"without its end marker", whole.substr(0, whole.size() - 2), false},
        {"progressive, without its last scan's end", progressive.substr(0, progressive.size() - 3),
         false},
        {"progressive, cut after a scan", tables.substr(0, between), false},
        {"progressive, cut after a table between scans", tables.substr(0, after), false},
        {"a scan stopping short, then the end marker",
         whole.substr(0, whole.size() - 30) + "\xff\xd9", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.File("obraz.jpg");
        WriteFile(path, c.bytes);
        const wxString name = wxString::FromUTF8(path.c_str());
        RecordingLog log;
        wxImage image;
        EXPECT_EQ(LoadJpegPicture(name, &image), c.loads);
        if (c.loads) {
            EXPECT_NEAR(image.GetRed(100, 80), 240, 8);
            EXPECT_TRUE(log.errors.empty());
        } else {
            ExpectDamaged(log, name, image);
        }
    }
}

// Every picture but a background is drawn whole inside the 240 x 270 window, and a board look
// of 73 pictures at 2048 x 2048 took 1.3 GB: a larger one is refused unread, as too large; a
// background of any size keeps the window's corner.
TEST(PictureFile, PicturesLargerThanTheWindowAreRefusedButBackgrounds) {
    TempDir dir;
    const struct {
        int width, height;
        bool background, loads;
    } cases[] = {
        {240, 270, false, true},    {241, 270, false, false}, {240, 271, false, false},
        {2048, 2048, false, false}, {241, 271, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) +
                     (c.background ? ", background" : ""));
        wxImage drawn(c.width, c.height);
        drawn.SetRGB(wxRect(0, 0, c.width, c.height), 240, 200, 20);
        const std::string path = dir.File("obraz.jpg");
        ASSERT_TRUE(drawn.SaveFile(wxString::FromUTF8(path.c_str()), wxBITMAP_TYPE_JPEG));
        RecordingLog log;
        DecodeCounter decoder;
        std::unique_ptr<wxBitmap> picture(LoadPictureFile(path.c_str(), c.background));
        EXPECT_EQ(picture->IsOk(), c.loads);
        EXPECT_EQ(decoder.count(), c.loads ? 1 : 0);
        if (c.loads) {
            EXPECT_EQ(picture->GetSize(), wxSize(240, 270));
            EXPECT_TRUE(log.errors.empty());
        } else {
            ExpectTooLarge(log, wxString::FromUTF8(path.c_str()), c.width, c.height);
        }
    }
}
