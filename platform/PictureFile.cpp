#include "platform/PictureFile.h"

#include "platform/Files.h"

#include <algorithm>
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

long decodedPictures = 0;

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

} // namespace

bool JpegFrameSize(const unsigned char* data, size_t size, int* width, int* height) {
    if (size < 2 || data[0] != 0xFF || data[1] != 0xD8) return false;
    size_t at = 2;
    for (;;) {
        // A marker: 0xFF, any number of fill bytes 0xFF, then its code. Anything else between
        // segments is refused, so that the decoder cannot find a frame header this walk missed.
        if (at >= size || data[at] != 0xFF) return false;
        while (at < size && data[at] == 0xFF)
            ++at;
        if (at >= size) return false;
        const unsigned char marker = data[at++];
        // A scan, the end of the picture or a marker without a segment before the frame header.
        if (marker == 0x00 || marker == 0x01 || marker == 0xD8 || marker == 0xD9 ||
            marker == 0xDA || (marker >= 0xD0 && marker <= 0xD7))
            return false;
        if (at + 2 > size) return false;
        const unsigned length = Word(data + at);
        if (length < 2 || at + length > size) return false;
        if (IsFrameHeader(marker)) {
            if (length < 8) return false;
            *height = static_cast<int>(Word(data + at + 3));
            *width = static_cast<int>(Word(data + at + 5));
            return true;
        }
        at += length;
    }
}

void KeepTopLeft(wxImage* image, int width, int height) {
    if (!image->IsOk() || (image->GetWidth() <= width && image->GetHeight() <= height)) return;
    *image = image->GetSubImage(
        wxRect(0, 0, std::min(width, image->GetWidth()), std::min(height, image->GetHeight())));
}

bool LoadJpegPicture(const wxString& path, wxImage* image) {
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
    int width = 0;
    int height = 0;
    if (bytes.empty() || !JpegFrameSize(bytes.data(), bytes.size(), &width, &height) || width < 1 ||
        height < 1) {
        wxLogError(L"Obraz '%s' jest uszkodzony.", path);
        return false;
    }
    if (static_cast<long long>(width) * height > kMaxPicturePixels) {
        wxLogError(L"Obraz '%s' jest za duży (%d x %d pikseli).", path, width, height);
        return false;
    }
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    ++decodedPictures;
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

long DecodedPictureCount() {
    return decodedPictures;
}
