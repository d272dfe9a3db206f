#include "platform/PictureFile.h"

#include "platform/Files.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <sys/stat.h>

#include <wx/ffile.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

namespace {

bool IsFrameHeader(unsigned char marker) {
    // SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

unsigned Word(const unsigned char* p) {
    return static_cast<unsigned>(p[0]) << 8 | p[1];
}

// A file as it is now: another file, or the same one written again, differs in one of these.
struct FileIdentity {
    wxString path;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified = {};

    bool operator==(const FileIdentity& o) const {
        return path == o.path && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

bool IdentityOf(const wxString& path, FileIdentity* identity) {
    struct stat st;
    if (stat(path.fn_str(), &st) != 0) return false;
    identity->path = path;
    identity->device = st.st_dev;
    identity->inode = st.st_ino;
    identity->size = st.st_size;
    identity->modified = st.st_mtim;
    return true;
}

// A frame's component as the decoder sizes it.
struct Component {
    int id = 0;
    int h = 1;
    int v = 1;
};

long long Ceiling(long long a, long long b) {
    return (a + b - 1) / b;
}

// Reads a marker at *at: 0xFF, any number of fill bytes 0xFF, then its code. -1 when there is
// none there.
int MarkerAt(const unsigned char* data, size_t size, size_t* at) {
    if (*at >= size || data[*at] != 0xFF) return -1;
    while (*at < size && data[*at] == 0xFF)
        ++*at;
    if (*at >= size) return -1;
    return data[(*at)++];
}

// The most samples across and down of any of the frame's components, which size its units.
void MostSampling(const std::vector<Component>& frame, int* hMax, int* vMax) {
    for (const Component& c : frame) {
        *hMax = std::max(*hMax, c.h);
        *vMax = std::max(*vMax, c.v);
    }
}

// The blocks a scan takes: a scan of one component goes through that component's blocks, a
// scan of several through whole units of every component's blocks, as the decoder does.
bool ScanBlocks(const unsigned char* sos, unsigned length, int width, int height,
                const std::vector<Component>& frame, long long* blocks) {
    if (length < 3) return false;
    const int count = sos[2];
    if (count < 1 || count > 4 || length != 6u + 2u * count) return false;
    int hMax = 1, vMax = 1;
    MostSampling(frame, &hMax, &vMax);
    long long units = 0;
    *blocks = 0;
    for (int k = 0; k < count; ++k) {
        const int id = sos[3 + 2 * k];
        auto c = std::find_if(frame.begin(), frame.end(),
                              [id](const Component& f) { return f.id == id; });
        if (c == frame.end()) return false;
        if (count == 1) {
            *blocks = Ceiling(static_cast<long long>(width) * c->h, 8LL * hMax) *
                      Ceiling(static_cast<long long>(height) * c->v, 8LL * vMax);
            return true;
        }
        units += c->h * c->v;
    }
    *blocks = Ceiling(width, 8LL * hMax) * Ceiling(height, 8LL * vMax) * units;
    return true;
}

// Skips a scan's coded data from at to the marker after it, which a fill byte 0xFF followed by
// anything but 0 (a stuffed 0xFF) or a restart marker begins. False when the file ends first.
bool SkipCodedData(const unsigned char* data, size_t size, size_t* at) {
    size_t i = *at;
    for (;;) {
        const void* ff = i < size ? std::memchr(data + i, 0xFF, size - i) : nullptr;
        if (!ff) return false;
        const size_t marker = static_cast<size_t>(static_cast<const unsigned char*>(ff) - data);
        i = marker;
        while (i < size && data[i] == 0xFF)
            ++i;
        if (i >= size) return false;
        if (data[i] != 0x00 && !(data[i] >= 0xD0 && data[i] <= 0xD7)) {
            *at = marker;
            return true;
        }
        ++i;
    }
}

} // namespace

bool ReadJpegLayout(const unsigned char* data, size_t size, JpegLayout* layout) {
    *layout = JpegLayout();
    if (size < 2 || data[0] != 0xFF || data[1] != 0xD8) return false;
    size_t at = 2;
    bool framed = false;
    // The frame's components, empty when the frame header describes none the decoder takes.
    std::vector<Component> frame;
    for (;;) {
        // Anything else than a marker between segments ends the walk, so that the decoder
        // cannot find a frame header or a scan this walk missed.
        const int marker = MarkerAt(data, size, &at);
        if (marker < 0) return framed;
        if (marker == 0xD9) {
            // The decoder reads no further than the end of the picture.
            layout->whole = layout->scans > 0;
            return framed;
        }
        // Markers without a segment: the start of another picture, a restart outside a scan.
        if (marker == 0x00 || marker == 0x01 || marker == 0xD8 ||
            (marker >= 0xD0 && marker <= 0xD7))
            return framed;
        if (at + 2 > size) return framed;
        const unsigned length = Word(data + at);
        if (length < 2 || at + length > size) return framed;
        const unsigned char* segment = data + at;
        at += length;
        if (marker == 0xDA) {
            // A scan before the frame header is no picture the decoder takes.
            if (!framed) return false;
            long long blocks = 0;
            if (frame.empty() ||
                !ScanBlocks(segment, length, layout->width, layout->height, frame, &blocks))
                return true;
            ++layout->scans;
            layout->scanBlocks += blocks;
            if (!SkipCodedData(data, size, &at)) return true;
        } else if (IsFrameHeader(marker)) {
            // A second frame is no picture the decoder takes.
            if (framed) return true;
            if (length < 8) return false;
            framed = true;
            layout->height = static_cast<int>(Word(segment + 3));
            layout->width = static_cast<int>(Word(segment + 5));
            const int count = segment[7];
            if (count < 1 || count > 4 || length < 8u + 3u * count) return true;
            for (int k = 0; k < count; ++k) {
                Component c;
                c.id = segment[8 + 3 * k];
                c.h = segment[9 + 3 * k] >> 4;
                c.v = segment[9 + 3 * k] & 0x0F;
                if (c.h < 1 || c.h > 4 || c.v < 1 || c.v > 4) {
                    frame.clear();
                    return true;
                }
                frame.push_back(c);
            }
            layout->progressive =
                marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
            int hMax = 1, vMax = 1;
            MostSampling(frame, &hMax, &vMax);
            for (const Component& c : frame)
                layout->frameBlocks +=
                    Ceiling(static_cast<long long>(layout->width) * c.h, 8LL * hMax) *
                    Ceiling(static_cast<long long>(layout->height) * c.v, 8LL * vMax);
        }
    }
}

bool JpegFrameSize(const unsigned char* data, size_t size, int* width, int* height) {
    JpegLayout layout;
    if (!ReadJpegLayout(data, size, &layout)) return false;
    *width = layout.width;
    *height = layout.height;
    return true;
}

void KeepTopLeft(wxImage* image, int width, int height) {
    if (!image->IsOk() || (image->GetWidth() <= width && image->GetHeight() <= height)) return;
    *image = image->GetSubImage(
        wxRect(0, 0, std::min(width, image->GetWidth()), std::min(height, image->GetHeight())));
}

bool LoadJpegPicture(const wxString& path, wxImage* image, int widest, int tallest) {
    image->Destroy();
    // Every refusal is reported in the log, as the window library reports a picture it cannot
    // find or decode, and the picture is then missing.
    wxFFile file;
    if (!OpenFileForReading(path, &file)) return false;
    const wxFileOffset length = file.Length();
    if (length > static_cast<wxFileOffset>(kMaxPictureBytes)) {
        // Refused by its size alone: none of it is read.
        wxLogError(L"Obraz '%s' jest za duży.", path);
        return false;
    }
    std::vector<unsigned char> bytes;
    if (length > 0) {
        bytes.resize(static_cast<size_t>(length));
        if (file.Read(bytes.data(), bytes.size()) != bytes.size()) bytes.clear();
    }
    // A file cut short would be decoded as far as it goes and the rest filled with grey: it is
    // a damaged file.
    JpegLayout layout;
    if (bytes.empty() || !ReadJpegLayout(bytes.data(), bytes.size(), &layout) || layout.width < 1 ||
        layout.height < 1 || !layout.whole) {
        wxLogError(L"Obraz '%s' jest uszkodzony.", path);
        return false;
    }
    if (static_cast<long long>(layout.width) * layout.height > kMaxPicturePixels ||
        (widest >= 0 && layout.width > widest) || (tallest >= 0 && layout.height > tallest)) {
        wxLogError(L"Obraz '%s' jest za duży (%d x %d pikseli).", path, layout.width,
                   layout.height);
        return false;
    }
    // The decoder keeps every block of such a picture until its last scan.
    if ((layout.progressive || layout.scans > 1) && layout.frameBlocks > kMaxJpegKeptBlocks) {
        wxLogError(L"Obraz '%s' jest za duży (%d x %d pikseli).", path, layout.width,
                   layout.height);
        return false;
    }
    // Scans past the bounds would hold the program for seconds: no real picture has them.
    if (layout.scans > kMaxJpegScans || layout.scanBlocks > kMaxJpegScanBlocks) {
        wxLogError(L"Obraz '%s' jest uszkodzony.", path);
        return false;
    }
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    return image->LoadFile(stream, wxBITMAP_TYPE_JPEG, -1) && image->IsOk();
}

bool LoadBackgroundPicture(const wxString& path, int width, int height, wxImage* image) {
    // A photo of 50 megapixels takes seconds and hundreds of megabytes to decode: once for the
    // start window and every game window is enough. Only a picture that loaded is kept, so that
    // a refused one is reported each time it is asked for.
    static FileIdentity keptFile;
    static wxImage kept;
    FileIdentity file;
    const bool known = IdentityOf(path, &file);
    if (known && kept.IsOk() && file == keptFile && kept.GetWidth() <= width &&
        kept.GetHeight() <= height) {
        *image = kept;
        return true;
    }
    if (!LoadJpegPicture(path, image)) return false;
    KeepTopLeft(image, width, height);
    if (known) {
        keptFile = file;
        kept = *image;
    }
    return true;
}
