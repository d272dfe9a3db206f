// Reading a picture file with a bound on what it may cost. A background may be a photo from a
// phone or a camera, so the bound is on the decoded size rather than on either side: a picture
// whose pixels would take more memory than any real photo is taken for a damaged or hostile
// file.
#pragma once

#include <cstddef>

class wxImage;
class wxString;

// The most pixels of a picture the program decodes: 64 Mi, which takes a 50-megapixel photo
// (8192 x 6144). The decoded picture takes three bytes a pixel, 192 MB at the bound; a progressive
// picture also keeps its blocks while it is decoded, bounded by kMaxJpegKeptBlocks below. The
// worst pictures within every bound peak at 350 MB and decode in about a second in release
// (bench/PictureBench.cpp). A side of 65535 pixels is refused unless the other is tiny.
constexpr long long kMaxPicturePixels = 64LL * 1024 * 1024;
// The largest file read for one picture: a camera's JPEG of 50 megapixels at its finest
// quality stays well below it.
constexpr size_t kMaxPictureBytes = 64 * 1024 * 1024;

// The most scans of a picture the program decodes, and the most blocks of 8 x 8 samples the
// decoder may go through for them all. It goes through every block of a scan's components once
// per scan, however few bytes the scan takes: a scan of a picture at kMaxPicturePixels that says
// "nothing more in any block" takes about a hundred bytes and 6 to 30 ms in release, and a file
// within kMaxPictureBytes may hold hundreds of thousands of them. Common encoders write 6 to 18
// scans, and the scans of their progressive colour pictures take 8 Mi blocks at
// kMaxPicturePixels (with half the colour samples across and down, as photos have them). The
// costliest scans measured take about 100 ns a block, so within both bounds the scans of any
// picture add about a second at most to decoding its pixels (bench/PictureBench.cpp).
constexpr long kMaxJpegScans = 32;
constexpr long long kMaxJpegScanBlocks = 8LL * 1024 * 1024;
// The most blocks of a picture whose scans the decoder keeps whole while it decodes: a
// progressive picture, or one of several scans, keeps 128 bytes for every block of every
// component until its last scan. 1 Mi blocks take 128 MB, a progressive photo of 40 megapixels
// (with half the colour samples across and down) or an 8192 x 8192 grey one; more would take the
// program past a few hundred megabytes with the decoded picture beside them.
constexpr long long kMaxJpegKeptBlocks = 1024LL * 1024;

// What a JPEG's markers say before any of it is decoded.
struct JpegLayout {
    // As the frame header claims.
    int width = 0;
    int height = 0;
    // The scans, and the blocks of them all.
    long scans = 0;
    long long scanBlocks = 0;
    // The frame is progressive, and the blocks of all its components.
    bool progressive = false;
    long long frameBlocks = 0;
    // The markers run, one whole segment or scan after another, to the end-of-image marker
    // after at least one scan; a file cut short never does.
    bool whole = false;
};

// Walks a JPEG's markers. False when the bytes are no JPEG whose markers lead, one whole segment
// after another, to a frame header; the rest of the layout is filled in as far as the markers
// are sound.
bool ReadJpegLayout(const unsigned char* data, size_t size, JpegLayout* layout);

// The width and height that a JPEG's frame header claims; false as for ReadJpegLayout.
bool JpegFrameSize(const unsigned char* data, size_t size, int* width, int* height);

// Loads the JPEG picture of a file. A file that cannot be read (or is no regular file), is
// larger than kMaxPictureBytes, is no JPEG, is cut short, has more scans than the bounds above,
// would keep more blocks than kMaxJpegKeptBlocks, claims more than kMaxPicturePixels or is wider
// than widest or taller than tallest (when they are not negative) leaves the image empty, as a
// missing picture does; each refusal is reported in the log, where the window library reports a
// picture it cannot find or decode, and the player sees it in the library's error box.
bool LoadJpegPicture(const wxString& path, wxImage* image, int widest = -1, int tallest = -1);

// Loads a background: the picture of LoadJpegPicture, of which only the top-left width x height
// is kept (KeepTopLeft). The background last loaded is kept, so that the start window and every
// game window take it without decoding it again; a file changed since is read anew.
bool LoadBackgroundPicture(const wxString& path, int width, int height, wxImage* image);

// Keeps no more of a picture than its top-left width x height. A background is tiled from the
// window's corner, so a picture larger than the window shows only that part; a camera photo
// kept whole would hold hundreds of megabytes in every window for it.
void KeepTopLeft(wxImage* image, int width, int height);
