// Reading picture files: the size a JPEG claims is read before it is decoded, and a picture far
// beyond what the windows use, a damaged one or a FIFO is a missing picture.
#include "app/ProgramData.h"
#include "app/StMenu.h"
#include "platform/PictureFile.h"
#include "tests/support/TestSupport.h"
#include "tests/window/WindowTestSupport.h"
#include "window/GraFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>
#include <wx/image.h>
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

std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes)
        s.push_back(static_cast<char>(b));
    return s;
}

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
    long decoded = DecodedPictureCount();
    std::unique_ptr<wxBitmap> start(LoadPictureFile(plikTla, true));
    EXPECT_EQ(DecodedPictureCount() - decoded, 1);
    ASSERT_TRUE(start->IsOk());
    EXPECT_EQ(start->GetSize(), wxSize(240, 270));

    decoded = DecodedPictureCount();
    GraFrame* frame = OpenGameWindow();
    const long kept = DecodedPictureCount() - decoded;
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
    decoded = DecodedPictureCount();
    frame = OpenGameWindow();
    EXPECT_EQ(DecodedPictureCount() - decoded, kept + 1);
    EXPECT_NEAR(frame->m_bmpBackground->ConvertToImage().GetGreen(150, 150), 220, 8);
    CloseGameWindow(frame);
    EXPECT_TRUE(log.errors.empty());
}
