/*
 * Builds the file names of the board's square, tile and blank-tile pictures from the board-look
 * folder, checks whether a folder holds every picture the game would load, and loads all the game
 * window's pictures. BuildSquareFileNames and BuildTileFileNames fill the global name arrays with
 * heap strings. LoadBitmaps reads those arrays, so they must be filled before it runs. The Free
 * functions release each name and null it, so a second free does nothing. The rack, buttons, bag
 * and exchange slot come from one fixed folder instead of the board-look folder.
 */
#include "window/Pictures.h"

#include "app/ProgramData.h"
#include "platform/Paths.h"
#include "platform/PictureFile.h"
#include "window/GraFrame.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/log.h>

char* nazwyPol[kSquarePictures];
char* nazwyPlytek[kAlphabetSize];
char* nazwyBlankow[kAlphabetSize];

namespace {

const char* const kSquareNames[kSquarePictures] = {
    "/pblank.JPG", "/p1pkt.JPG", "/p2pkt.JPG", "/p3pkt.JPG",
    "/p5pkt.JPG",  "/p2r.JPG",   "/p3r.JPG",   "/pstrt.JPG",
};

const char kPrefixedGraf[] = "Program Files\\Tobrel's Pelmora Rideva PL\\graf/";

// The caller owns the malloc'd buffer and must free it. A null folder joins as an empty one, and
// snprintf cuts a path longer than kPathBuffer.
char* JoinPath(const char* folder, const char* name) {
    char* buffer = static_cast<char*>(std::malloc(kPathBuffer));
    std::snprintf(buffer, kPathBuffer, "%s%s", folder ? folder : "", name);
    return buffer;
}

// The base letter of the nine Polish letters, whose tiles are named "p_" + base face.
char PolishBase(char letter) {
    switch (static_cast<unsigned char>(letter)) {
    case 0xB9:
        return 'a'; // ą
    case 0xE6:
        return 'c'; // ć
    case 0xEA:
        return 'e'; // ę
    case 0xB3:
        return 'l'; // ł
    case 0xF1:
        return 'n'; // ń
    case 0xF3:
        return 'o'; // ó
    case 0x9C:
        return 's'; // ś
    case 0x9F:
        return 'x'; // ź
    case 0xBF:
        return 'z'; // ż
    default:
        return 0;
    }
}

// Works on one copy of folder plus pattern and overwrites two characters per letter. With folder
// "x" (n 1) and pattern "/plA.JPG", index n+2 is the 'l' and n+3 the 'A', so letter 'B' gives
// "x/plB.JPG". A Polish letter gets '_' at n+2 and its base face at the face offset. Every name is
// a separate heap copy for the caller to free.
void BuildLetterNames(char** names, const char* folder, const char* pattern, int faceOffset) {
    const size_t n = std::strlen(folder ? folder : "");
    char* work = JoinPath(folder, pattern);
    for (int i = 0; i < kAlphabetSize; ++i) {
        char letter = IndexToLetter(i);
        char base = PolishBase(letter);
        // The 'l' is written back for every letter because a Polish letter before it left '_'
        // there. The bound checks skip any write past the buffer.
        if (n + 2 < kPathBuffer - 1) work[n + 2] = base ? '_' : 'l';
        if (n + faceOffset < kPathBuffer - 1)
            work[n + faceOffset] = LetterToUpper(base ? base : letter);
        if (LetterToUpper(letter) == ' ')
            names[i] = JoinPath(folder, "/blank.JPG");
        else
            names[i] = strdup(work);
    }
    std::free(work);
}

} // namespace

// Always returns a new bitmap. When the path is null or the load fails, that bitmap is empty (not
// IsOk), so a caller never gets null. A background picture goes through its own loader; everything
// else is read as a JPEG, and both take the client size.
wxBitmap* LoadPictureFile(const char* devicePath, bool background) {
    wxImage image;
    if (devicePath && background)
        LoadBackgroundPicture(DevicePathToWx(devicePath), kClientWidth, kClientHeight, &image);
    else if (devicePath)
        LoadJpegPicture(DevicePathToWx(devicePath), &image, kClientWidth, kClientHeight);
    return image.IsOk() ? new wxBitmap(image, -1) : new wxBitmap();
}

void BuildSquareFileNames() {
    for (int i = 0; i < kSquarePictures; ++i)
        nazwyPol[i] = JoinPath(katalogPlanszy, kSquareNames[i]);
}

void FreeSquareFileNames() {
    for (char*& name : nazwyPol) {
        std::free(name);
        name = nullptr;
    }
}

void BuildTileFileNames() {
    BuildLetterNames(nazwyPlytek, katalogPlanszy, "/plA.JPG", 3);
    BuildLetterNames(nazwyBlankow, katalogPlanszy, "/plbA.JPG", 4);
}

bool BoardLookComplete(const char* folder) {
    std::vector<std::string> names;
    for (const char* square : kSquareNames) {
        char* name = JoinPath(folder, square);
        names.push_back(name);
        std::free(name);
    }
    char* tiles[kAlphabetSize];
    char* blanks[kAlphabetSize];
    BuildLetterNames(tiles, folder, "/plA.JPG", 3);
    BuildLetterNames(blanks, folder, "/plbA.JPG", 4);
    // Only letters with tiles are checked, but every name is freed.
    for (int i = 0; i < kAlphabetSize; ++i) {
        // The pictures LoadBitmaps loads: those of the letters with tiles.
        if (LetterTileCount(IndexToLetter(i)) > 0) {
            names.push_back(tiles[i]);
            names.push_back(blanks[i]);
        }
        std::free(tiles[i]);
        std::free(blanks[i]);
    }
    // A letter mapped to "/blank.JPG" gives the same path for its tile and its blank. Sorting
    // first lets unique drop every such repeat, so each file is loaded once.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    // The folder is refused as a whole: what is wrong in it is not the player's to read here.
    wxLogNull quiet;
    wxImage image;
    for (const std::string& name : names)
        if (!LoadJpegPicture(DevicePathToWx(name.c_str()), &image, kClientWidth, kClientHeight))
            return false;
    return true;
}

void FreeTileFileNames() {
    for (int i = 0; i < kAlphabetSize; ++i) {
        std::free(nazwyPlytek[i]);
        std::free(nazwyBlankow[i]);
        nazwyPlytek[i] = nullptr;
        nazwyBlankow[i] = nullptr;
    }
}

// The button picture indices here are the picture numbers the constructor gives its buttons.
// Letters without tiles keep null tile bitmaps, which the destructor's delete accepts.
void GraFrame::LoadBitmaps() {
    auto fixed = [](const char* name) {
        char* path = JoinPath(kPrefixedGraf, name);
        wxBitmap* bitmap = LoadPictureFile(path);
        std::free(path);
        return bitmap;
    };
    m_bmpBackground = LoadPictureFile(plikTla, true);
    m_bmpRack = fixed("stojak4.JPG");
    for (int i = 0; i < kSquarePictures; ++i)
        m_bmpSquares[i] = LoadPictureFile(nazwyPol[i]);
    m_bmpExchangeSlot = fixed("pzmn.JPG");
    m_bmpButtons[0] = fixed("btn3tak.JPG");
    m_bmpButtons[1] = fixed("btn3nie.JPG");
    m_bmpButtons[2] = fixed("btn3pol.JPG");
    m_bmpButtons[3] = fixed("btn3inne.JPG");
    m_bmpButtons[4] = fixed("btn3wym.JPG");
    m_bmpButtons[7] = fixed("btnzamk.JPG");
    m_bmpButtons[5] = fixed("btn3pas.JPG");
    m_bmpButtons[6] = fixed("btn3go.JPG");
    m_bmpBag = fixed("worek.JPG");
    for (int i = 0; i < kAlphabetSize; ++i) {
        m_bmpTiles[i] = nullptr;
        m_bmpBlankTiles[i] = nullptr;
        if (LetterTileCount(IndexToLetter(i)) > 0) {
            m_bmpTiles[i] = LoadPictureFile(nazwyPlytek[i]);
            m_bmpBlankTiles[i] = LoadPictureFile(nazwyBlankow[i]);
        }
    }
}
