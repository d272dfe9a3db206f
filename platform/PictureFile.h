// Reading a picture file with a bound on what it may cost: the program's windows are 240 x 270
// pixels, so a picture far larger than that is taken for a damaged or hostile file.
#pragma once

#include <cstddef>

class wxImage;
class wxString;

// The longest side of a picture the program decodes, and the largest file it reads for one.
constexpr int kMaxPictureSide = 2048;
constexpr size_t kMaxPictureBytes = 16 * 1024 * 1024;

// The width and height that a JPEG's frame header claims. False when the bytes are no JPEG whose
// markers lead, one whole segment after another, to a frame header.
bool JpegFrameSize(const unsigned char* data, size_t size, int* width, int* height);

// Loads the JPEG picture of a file. A file that cannot be read (or is no regular file), is no
// JPEG, or claims a side longer than kMaxPictureSide leaves the image empty, as a missing
// picture does; nothing is reported.
bool LoadJpegPicture(const wxString& path, wxImage* image);
