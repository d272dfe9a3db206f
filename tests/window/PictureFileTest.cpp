// Reading picture files: the size a JPEG claims is read before it is decoded, and a picture far
// beyond what the windows use, a damaged one or a FIFO is a missing picture.
#include "app/ProgramData.h"
#include "app/StMenu.h"
#include "platform/PictureFile.h"
#include "tests/support/JpegBytes.h"
#include "tests/support/TestSupport.h"
#include "tests/window/WindowTestSupport.h"
#include "window/GraFrame.h"
#include "window/Pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>
#include <wx/image.h>
#include <wx/imagjpeg.h>
#include <wx/log.h>
#include <wx/mstream.h>

namespace {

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

// A grey progressive JPEG written marker by marker, as no encoder writes one of many scans.
// The first scan gives every block the same level, which shows as grey 68; every further scan
// says "nothing more" for all the picture's blocks in a few bytes, as the hostile pictures do.
std::string ProgressiveGrey(int width, int height, int scans) {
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
    jpeg += Segment(0xC4, runs);
    const long blocks = static_cast<long>((width + 7) / 8) * ((height + 7) / 8);
    CodedBits levels;
    // The first block: -60 (category 6, written as 60 less than 63), then no differences.
    levels.Put(2, 2);
    levels.Put(3, 6);
    for (long b = 1; b < blocks; ++b)
        levels.Put(0, 1);
    jpeg += Segment(0xDA, Bytes({1, 1, 0x00, 0, 0, 0})) + levels.Done();
    for (int s = 1; s < scans; ++s) {
        CodedBits nothing;
        for (long left = blocks; left > 0;) {
            const long run = std::min(left, 32767L);
            int r = 0;
            while ((2L << r) <= run)
                ++r;
            nothing.Put(static_cast<unsigned>(r), 4);
            nothing.Put(static_cast<unsigned>(run - (1L << r)), r);
            left -= run;
        }
        jpeg += Segment(0xDA, Bytes({1, 1, 0x00, 1, 63, 0})) + nothing.Done();
    }
    return jpeg + Bytes({0xFF, 0xD9});
}

// Counts the JPEG pictures decoded while it lives: it stands in for the library's own handler,
// which takes only one handler a type, and puts a new one back.
class DecodeCounter {
  public:
    DecodeCounter() : handler_(new Counting) {
        wxImage::RemoveHandler(wxImage::FindHandler(wxBITMAP_TYPE_JPEG)->GetName());
        wxImage::AddHandler(handler_);
    }
    ~DecodeCounter() {
        wxImage::RemoveHandler(handler_->GetName());
        wxImage::AddHandler(new wxJPEGHandler);
    }
    long count() const { return handler_->decoded; }

  private:
    struct Counting : wxJPEGHandler {
        Counting() { m_name = L"counted JPEG"; }
        bool LoadFile(wxImage* image, wxInputStream& stream, bool verbose, int index) override {
            ++decoded;
            return wxJPEGHandler::LoadFile(image, stream, verbose, index);
        }
        long decoded = 0;
    };
    Counting* handler_;
};

bool Size(const std::string& bytes, int* width, int* height) {
    return JpegFrameSize(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), width,
                         height);
}

} // namespace

TEST(PictureFile, FrameSizeIsReadFromTheMarkers) {
    const std::string app0 = Bytes({0xFF, 0xE0, 0x00, 0x04, 0x4A, 0x46});
    const std::string sof2 =
        Bytes({0xFF, 0xC2, 0x00, 0x0B, 8, 0x01, 0x0E, 0x00, 0xF0, 1, 1, 0x11, 0});
    const std::string soi = Bytes({0xFF, 0xD8});
    const struct {
        const char* what;
        std::string bytes;
        bool found;
        int width, height;
    } cases[] = {
        {"made by the library", SmallJpeg(37, 21), true, 37, 21},
        {"a segment, fill bytes, then a progressive frame", soi + app0 + "\xff" + sof2, true, 240,
         270},
        {"no start of image", app0 + sof2, false, 0, 0},
        {"a byte between segments", soi + app0 + "x" + sof2, false, 0, 0},
        {"a scan before any frame", soi + Bytes({0xFF, 0xDA, 0x00, 0x02}) + sof2, false, 0, 0},
        {"a segment running past the end", soi + Bytes({0xFF, 0xE0, 0x40, 0x00, 1}), false, 0, 0},
        {"a frame header cut short", soi + sof2.substr(0, 7), false, 0, 0},
        {"a frame header too short for its size", soi + Bytes({0xFF, 0xC0, 0x00, 0x05, 8, 1, 1}),
         false, 0, 0},
        {"nothing but the start", soi, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int width = 0, height = 0;
        EXPECT_EQ(Size(c.bytes, &width, &height), c.found);
        if (c.found) {
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
        }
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
// held the program for 16 s. Pictures of more than 32 scans, or whose scans take more than
// 8 Mi blocks in all (8 scans of that picture), are damaged and refused before decoding; the
// others are decoded whole.
TEST(PictureFile, PicturesOfTooManyScansAreRefusedUndecoded) {
    TempDir dir;
    const struct {
        int width, height, scans;
        bool loads;
    } cases[] = {
        {64, 64, 6, true},         // as common encoders write a grey picture
        {64, 64, 32, true},        // the most scans
        {64, 64, 33, false},       //
        {2048, 4096, 32, true},    // the most scans of the most blocks: 32 x 256 Ki
        {2048, 4096, 33, false},   //
        {8192, 8192, 8, true},     // the most blocks in the fewest scans: 8 x 1 Mi
        {8192, 8192, 9, false},    //
        {8192, 8192, 3000, false}, // the picture that held the program for 16 s
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", " +
                     std::to_string(c.scans) + " scans");
        const std::string path = dir.File("postepowy.jpg");
        WriteFile(path, ProgressiveGrey(c.width, c.height, c.scans));
        const wxString name = wxString::FromUTF8(path.c_str());
        RecordingLog log;
        DecodeCounter decoder;
        wxImage image;
        EXPECT_EQ(LoadJpegPicture(name, &image), c.loads);
        EXPECT_EQ(decoder.count(), c.loads ? 1 : 0);
        if (c.loads) {
            ASSERT_TRUE(image.IsOk());
            EXPECT_EQ(image.GetSize(), wxSize(c.width, c.height));
            EXPECT_EQ(image.GetRed(c.width - 1, c.height - 1), 68);
            EXPECT_TRUE(log.errors.empty());
        } else {
            EXPECT_FALSE(image.IsOk());
            ASSERT_EQ(log.errors.size(), 1u);
            EXPECT_EQ(log.errors[0], wxString::FromUTF8("Obraz '") + name +
                                         wxString::FromUTF8("' jest uszkodzony."));
        }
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
        if (c.tooLarge) {
            ASSERT_EQ(log.errors.size(), 1u);
            EXPECT_EQ(log.errors[0],
                      wxString::FromUTF8("Obraz '") + name +
                          wxString::Format(wxString::FromUTF8("' jest za duży (%d x %d pikseli)."),
                                           c.width, c.height));
        }
    }
}

// The blocks a scan takes follow the components' sampling, as the decoder's do: a scan of one
// component goes through that component's blocks, a scan of several through whole units.
TEST(PictureFile, LayoutCountsTheScansBlocksAndTheirEnd) {
    // 100 x 50 pixels, three components sampled 2 x 2, 1 x 1 and 1 x 1.
    const std::string frame =
        Segment(0xC0, Bytes({8, 0, 50, 0, 100, 3, 1, 0x22, 0, 2, 0x11, 0, 3, 0x11, 0}));
    const std::string all = Segment(0xDA, Bytes({3, 1, 0, 2, 0, 3, 0, 0, 63, 0}));
    const std::string first = Segment(0xDA, Bytes({1, 1, 0, 0, 63, 0}));
    const std::string second = Segment(0xDA, Bytes({1, 2, 0, 0, 63, 0}));
    const std::string stranger = Segment(0xDA, Bytes({1, 9, 0, 0, 63, 0}));
    // Coded data holding a stuffed 0xFF, fill bytes before one, and a restart marker.
    const std::string data = Bytes({0x12, 0xFF, 0x00, 0x34, 0xFF, 0xFF, 0x00, 0xFF, 0xD3, 0x56});
    const std::string soi = Bytes({0xFF, 0xD8});
    const std::string eoi = Bytes({0xFF, 0xD9});
    const struct {
        const char* what;
        std::string bytes;
        long scans;
        long long blocks;
        bool whole;
    } cases[] = {
        // 7 x 4 units of 6 blocks; 13 x 7 blocks; 7 x 4 blocks.
        {"three scans", soi + frame + all + data + first + data + second + eoi, 3, 168 + 91 + 28,
         true},
        {"bytes after the end", soi + frame + first + data + eoi + "\x01\x02", 1, 91, true},
        {"no end", soi + frame + first + data, 1, 91, false},
        {"cut inside a fill", soi + frame + first + data + "\xff", 1, 91, false},
        {"no scan", soi + frame + eoi, 0, 0, false},
        {"a component not in the frame", soi + frame + stranger + data + eoi, 0, 0, false},
        {"a second frame", soi + frame + first + data + frame + second + eoi, 1, 91, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        JpegLayout layout;
        ASSERT_TRUE(ReadJpegLayout(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                   c.bytes.size(), &layout));
        EXPECT_EQ(layout.width, 100);
        EXPECT_EQ(layout.height, 50);
        EXPECT_EQ(layout.scans, c.scans);
        EXPECT_EQ(layout.scanBlocks, c.blocks);
        EXPECT_EQ(layout.whole, c.whole);
    }
}

// A picture cut short was decoded as far as it went, the rest grey: it is damaged, like any
// other, whether it lost its last bytes, all but its first 300 or only its end marker. Bytes
// after the end marker are no part of the picture.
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
    const struct {
        const char* what;
        std::string bytes;
        bool loads;
    } cases[] = {
        {"whole", whole, true},
        {"with bytes after its end", whole + "PELMORA", true},
        {"without its last 30 bytes", whole.substr(0, whole.size() - 30), false},
        {"cut to 300 bytes", whole.substr(0, 300), false},
        {"without its end marker", whole.substr(0, whole.size() - 2), false},
        {"progressive, without its last scan's end", progressive.substr(0, progressive.size() - 3),
         false},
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
            EXPECT_FALSE(image.IsOk());
            ASSERT_EQ(log.errors.size(), 1u);
            EXPECT_EQ(log.errors[0], wxString::FromUTF8("Obraz '") + name +
                                         wxString::FromUTF8("' jest uszkodzony."));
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
            ASSERT_EQ(log.errors.size(), 1u);
            EXPECT_EQ(log.errors[0],
                      wxString::FromUTF8("Obraz '") + wxString::FromUTF8(path.c_str()) +
                          wxString::Format(wxString::FromUTF8("' jest za duży (%d x %d pikseli)."),
                                           c.width, c.height));
        }
    }
}
