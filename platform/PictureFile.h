// Reading a picture file with a bound on what it may cost. A background may be a photo from a
// phone or a camera, so the bound is on the decoded size rather than on either side: a picture
// whose pixels would take more memory than any real photo is taken for a damaged or hostile
// file.
#pragma once

#include <cstddef>

class wxImage;
class wxString;

// The most pixels of a picture the program decodes: 64 Mi, which takes a 50-megapixel photo
// (8192 x 6144). Only a background may be larger than the window, and of a background only the
// rows the window shows are decoded; a picture of several scans (a progressive one) is read
// whole first, and keeps its blocks meanwhile, bounded below. A side of 65535 pixels is refused
// unless the other is tiny.
constexpr long long kMaxPicturePixels = 64LL * 1024 * 1024;
// The largest file read for one picture: a camera's JPEG of 50 megapixels at its finest
// quality stays well below it.
constexpr size_t kMaxPictureBytes = 64 * 1024 * 1024;

// The most scans of a picture the decoder reads, and the most blocks of 8 x 8 samples it may go
// through for the scans of a picture of several. It goes through every block of a scan's
// components once per scan, however few bytes the scan takes (a scan saying "nothing more in
// any block" of 1 Mi blocks takes about a hundred bytes and 6 to 30 ms in release), and a block
// whose every coefficient is given, after a restart marker of its own, takes 18 bytes and up to
// a microsecond: a file within kMaxPictureBytes holds 3.7 Mi such blocks. Both bounds are kept
// by the decoder itself as it starts each scan, whatever a walk of the markers saw: past the
// scans the picture is damaged, past the blocks too large (only a picture of many pixels gets
// there within 32 scans). Within them
// the worst picture measured (an 8192 x 8192 grey background of 2 such scans) took 1.4 to 1.8 s
// of CPU in release on a loaded machine and peaked at 200 MB (bench/PictureBench.cpp). Common
// encoders write 6 to 18 scans, and the scans of their progressive colour pictures take about
// 5 times the picture's blocks: a progressive photo of 16 megapixels (with half the colour
// samples across and down) is within them. A photo of one scan, as cameras write them, has no
// bound but kMaxPicturePixels: its rows are decoded one after another, and no further than
// they are kept.
constexpr long kMaxJpegScans = 32;
constexpr long long kMaxJpegScanBlocks = 2LL * 1024 * 1024;
// The most blocks of a picture whose scans the decoder keeps whole while it decodes: a
// progressive picture, or one of several scans, keeps 128 bytes for every block of every
// component until its last scan. 1 Mi blocks take 128 MB, a progressive photo of 40 megapixels
// (with half the colour samples across and down) or an 8192 x 8192 grey one.
constexpr long long kMaxJpegKeptBlocks = 1024LL * 1024;

// What a walk of a JPEG's markers finds before any of it is decoded.
struct JpegLayout {
    // The scans met.
    long scans = 0;
    // The markers run, one whole segment or scan after another, to the end-of-image marker
    // after at least one scan; a file cut short never does.
    bool whole = false;
    // The walk ended at a reserved marker (0xFF02 to 0xFFBF), between segments or inside a
    // scan's coded data.
    bool reserved = false;
};

// Walks a JPEG's markers. False when the bytes do not start as a JPEG; the layout is filled in
// as far as the markers are sound.
bool ReadJpegLayout(const unsigned char* data, size_t size, JpegLayout* layout);

// Loads the JPEG picture of a file, with the pixels the window library's JPEG handler gives
// (grey and CMYK pictures turned into RGB as it turns them). A file that cannot be read (or is
// no regular file), is larger than kMaxPictureBytes, is no JPEG, is cut short, holds a reserved
// marker, lacks data the decoder needs, has more scans than the bounds above, would keep more
// blocks than kMaxJpegKeptBlocks, claims more than kMaxPicturePixels or is wider than widest or
// taller than tallest (when they are not negative) leaves the image empty, as a missing picture
// does; each refusal is reported in the log, where the window library reports a picture it
// cannot find, and the player sees it in the library's error box.
bool LoadJpegPicture(const wxString& path, wxImage* image, int widest = -1, int tallest = -1);

// The top-left width x height of the picture of LoadJpegPicture (KeepTopLeft), of which no row
// below those kept is decoded: a camera photo's corner costs a few of its rows.
bool LoadJpegCorner(const wxString& path, int width, int height, wxImage* image);

// Loads a background: the corner of LoadJpegCorner. The background last loaded is kept, so that the
// start window and every game window take it without decoding it again; a file changed since is
// read anew.
bool LoadBackgroundPicture(const wxString& path, int width, int height, wxImage* image);

// Keeps no more of a picture than its top-left width x height. A background is tiled from the
// window's corner, so a picture larger than the window shows only that part; a camera photo
// kept whole would hold hundreds of megabytes in every window for it.
void KeepTopLeft(wxImage* image, int width, int height);
