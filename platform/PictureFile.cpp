#include "platform/PictureFile.h"

#include "platform/Files.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/stat.h>

#include <wx/ffile.h>
#include <wx/image.h>
#include <wx/log.h>

// jpeglib.h needs FILE and size_t declared before it.
extern "C" {
#include <jpeglib.h>

#include <jerror.h>
}

namespace {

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

unsigned Word(const unsigned char* p) {
    return static_cast<unsigned>(p[0]) << 8 | p[1];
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
    for (;;) {
        // Anything else than a marker between segments ends the walk, so that the decoder
        // cannot find a scan this walk missed.
        const int marker = MarkerAt(data, size, &at);
        if (marker < 0) return true;
        if (marker == 0xD9) {
            // The decoder reads no further than the end of the picture.
            layout->whole = layout->scans > 0;
            return true;
        }
        // Markers without a segment (the start of another picture, a restart outside a scan)
        // and reserved ones. Inside a scan the decoder drops a reserved marker and reads on to
        // the next marker, whatever length follows it, so a walk that skipped it as a segment
        // would miss every scan packed inside: no picture holds one.
        if (marker <= 0xBF || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) {
            layout->reserved = marker >= 0x02 && marker <= 0xBF;
            return true;
        }
        if (at + 2 > size) return true;
        const unsigned length = Word(data + at);
        if (length < 2 || at + length > size) return true;
        at += length;
        if (marker == 0xDA) {
            ++layout->scans;
            if (!SkipCodedData(data, size, &at)) return true;
        }
    }
}

void KeepTopLeft(wxImage* image, int width, int height) {
    if (!image->IsOk() || (image->GetWidth() <= width && image->GetHeight() <= height)) return;
    *image = image->GetSubImage(
        wxRect(0, 0, std::min(width, image->GetWidth()), std::min(height, image->GetHeight())));
}

namespace {

enum class Refusal { kNone, kDamaged, kTooLarge };

// One decoding: the library's error, warning and progress hooks find it from the decompressor,
// whose error manager is its first member.
struct Decoding {
    jpeg_error_mgr errors;
    jpeg_progress_mgr progress;
    std::jmp_buf back;
    int widest = -1, tallest = -1;
    // The rows wanted from the top, all when negative.
    int rows = -1;
    // The scan whose blocks were counted last, and the blocks of them all.
    int countedScan = 0;
    long long scanBlocks = 0;
    bool severalScans = false;
    // What the decoder gives, malloc'ed, for wxImage to own.
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    Refusal refusal = Refusal::kNone;
};

Decoding* DecodingOf(j_common_ptr cinfo) {
    return reinterpret_cast<Decoding*>(cinfo->err);
}

[[noreturn]] void Refuse(j_common_ptr cinfo, Refusal refusal) {
    Decoding* d = DecodingOf(cinfo);
    d->refusal = refusal;
    std::longjmp(d->back, 1);
}

void ErrorExit(j_common_ptr cinfo) {
    // A side past the decoder's 65500 pixels: the picture is too large, as it claims.
    if (cinfo->err->msg_code == JERR_IMAGE_TOO_BIG && cinfo->is_decompressor) {
        auto dinfo = reinterpret_cast<j_decompress_ptr>(cinfo);
        DecodingOf(cinfo)->width = static_cast<int>(dinfo->image_width);
        DecodingOf(cinfo)->height = static_cast<int>(dinfo->image_height);
        Refuse(cinfo, Refusal::kTooLarge);
    }
    Refuse(cinfo, Refusal::kDamaged);
}

// Warnings: data missing where the decoder needs it is filled in with grey, so the picture is
// damaged; bytes between segments, as some cameras write them, are no harm.
void Warning(j_common_ptr cinfo, int level) {
    if (level < 0 &&
        (cinfo->err->msg_code == JWRN_JPEG_EOF || cinfo->err->msg_code == JWRN_HIT_MARKER))
        Refuse(cinfo, Refusal::kDamaged);
}

// Called as the decoder reads: before each row of blocks and as it starts each scan. The bounds
// hold for the scans the decoder itself reads, whatever a walk of the markers saw.
void Progress(j_common_ptr common) {
    auto cinfo = reinterpret_cast<j_decompress_ptr>(common);
    Decoding* d = DecodingOf(common);
    if (cinfo->input_scan_number == d->countedScan) return;
    if (cinfo->input_scan_number > kMaxJpegScans) Refuse(common, Refusal::kDamaged);
    d->countedScan = cinfo->input_scan_number;
    // A picture of one scan is decoded row by row, no further than its rows are wanted.
    if (!d->severalScans) return;
    d->scanBlocks += static_cast<long long>(cinfo->MCUs_per_row) * cinfo->MCU_rows_in_scan *
                     cinfo->blocks_in_MCU;
    // Within the scan bound only a picture of many pixels gets here: a real progressive photo
    // too large to decode in time, and the player is told its size.
    if (d->scanBlocks > kMaxJpegScanBlocks) Refuse(common, Refusal::kTooLarge);
}

// Adobe's CMYK as the window library turns it into RGB, so that such a picture looks as it
// always did.
void CmykRow(const unsigned char* cmyk, unsigned char* rgb, int width) {
    for (int i = 0; i < width; ++i, cmyk += 4, rgb += 3) {
        const int k = 255 - cmyk[3];
        for (int c = 0; c < 3; ++c) {
            rgb[c] = static_cast<unsigned char>(255 - (k + cmyk[3] * (255 - cmyk[c]) / 255));
        }
    }
}

// Decodes the picture into d->pixels, or sets d->refusal. The library leaves an error by
// longjmp, so nothing here may own what a destructor would free.
void Decode(const unsigned char* data, size_t size, Decoding* d) {
    jpeg_decompress_struct cinfo;
    cinfo.err = jpeg_std_error(&d->errors);
    d->errors.error_exit = ErrorExit;
    d->errors.emit_message = Warning;
    d->errors.output_message = [](j_common_ptr) {};
    if (setjmp(d->back)) {
        jpeg_destroy_decompress(&cinfo);
        std::free(d->pixels);
        d->pixels = nullptr;
        return;
    }
    jpeg_create_decompress(&cinfo);
    d->progress.progress_monitor = Progress;
    cinfo.progress = &d->progress;
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    d->width = static_cast<int>(cinfo.image_width);
    d->height = static_cast<int>(cinfo.image_height);
    if (static_cast<long long>(d->width) * d->height > kMaxPicturePixels ||
        (d->widest >= 0 && d->width > d->widest) || (d->tallest >= 0 && d->height > d->tallest))
        Refuse(reinterpret_cast<j_common_ptr>(&cinfo), Refusal::kTooLarge);
    // A picture of several scans keeps every block of every component until its last scan.
    d->severalScans = cinfo.progressive_mode || cinfo.comps_in_scan < cinfo.num_components;
    if (d->severalScans) {
        long long kept = 0;
        for (int c = 0; c < cinfo.num_components; ++c)
            kept += static_cast<long long>(cinfo.comp_info[c].width_in_blocks) *
                    cinfo.comp_info[c].height_in_blocks;
        if (kept > kMaxJpegKeptBlocks)
            Refuse(reinterpret_cast<j_common_ptr>(&cinfo), Refusal::kTooLarge);
    }
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&cinfo);
    const size_t stride = static_cast<size_t>(d->width) * 3;
    if (d->rows >= 0 && d->rows < d->height) d->height = d->rows;
    d->pixels = static_cast<unsigned char*>(std::malloc(stride * d->height));
    if (!d->pixels) Refuse(reinterpret_cast<j_common_ptr>(&cinfo), Refusal::kTooLarge);
    JSAMPARRAY row = cmyk ? (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo),
                                                       JPOOL_IMAGE, cinfo.output_width * 4, 1)
                          : nullptr;
    while (cinfo.output_scanline < static_cast<JDIMENSION>(d->height)) {
        unsigned char* out = d->pixels + stride * cinfo.output_scanline;
        if (cmyk) {
            jpeg_read_scanlines(&cinfo, row, 1);
            CmykRow(row[0], out, d->width);
        } else {
            JSAMPROW rows[1] = {out};
            jpeg_read_scanlines(&cinfo, rows, 1);
        }
    }
    // The rows below those wanted are never decoded.
    if (cinfo.output_scanline < cinfo.output_height)
        jpeg_abort_decompress(&cinfo);
    else
        jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

// LoadJpegPicture, of which only the top rows are decoded when rows is not negative.
bool LoadJpegRows(const wxString& path, wxImage* image, int widest, int tallest, int rows) {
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
    // A file cut short, or one holding a marker no picture has, is refused before the decoder
    // spends anything on it.
    JpegLayout layout;
    Decoding decoding;
    decoding.widest = widest;
    decoding.tallest = tallest;
    decoding.rows = rows;
    if (bytes.empty() || !ReadJpegLayout(bytes.data(), bytes.size(), &layout) || !layout.whole)
        decoding.refusal = Refusal::kDamaged;
    else
        Decode(bytes.data(), bytes.size(), &decoding);
    if (decoding.refusal == Refusal::kTooLarge) {
        wxLogError(L"Obraz '%s' jest za duży (%d x %d pikseli).", path, decoding.width,
                   decoding.height);
        return false;
    }
    if (decoding.refusal != Refusal::kNone) {
        wxLogError(L"Obraz '%s' jest uszkodzony.", path);
        return false;
    }
    image->Create(decoding.width, decoding.height, decoding.pixels, false);
    return image->IsOk();
}

} // namespace

bool LoadJpegPicture(const wxString& path, wxImage* image, int widest, int tallest) {
    return LoadJpegRows(path, image, widest, tallest, -1);
}

bool LoadJpegCorner(const wxString& path, int width, int height, wxImage* image) {
    if (!LoadJpegRows(path, image, -1, -1, height)) return false;
    KeepTopLeft(image, width, height);
    return true;
}

bool LoadBackgroundPicture(const wxString& path, int width, int height, wxImage* image) {
    // A progressive photo is decoded whole, which may take a second and a few hundred
    // megabytes: once for the start window and every game window is enough. Only a picture that
    // loaded is kept, so that a refused one is reported each time it is asked for.
    static FileIdentity keptFile;
    static wxImage kept;
    FileIdentity file;
    const bool known = IdentityOf(path, &file);
    if (known && kept.IsOk() && file == keptFile && kept.GetWidth() <= width &&
        kept.GetHeight() <= height) {
        *image = kept;
        return true;
    }
    if (!LoadJpegCorner(path, width, height, image)) return false;
    if (known) {
        keptFile = file;
        kept = *image;
    }
    return true;
}
