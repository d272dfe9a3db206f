/*
 * Holds the global board and prepares it for a game: each square is reset to a plain, empty one
 * with two newly allocated letter sets, then the layout file is read row by row and each code byte
 * sets a square's letter premium, word multiplier or start flag. FreeBoardSets releases the sets
 * that InitBoard allocated.
 */
#include "game/Board.h"

#include "platform/Files.h"
#include "platform/Paths.h"

#include <cstdlib>

#include <wx/ffile.h>

Pole plansza[kBoardSize][kBoardSize];

const char kLayoutFile[] = "Program Files\\Tobrel's Pelmora Rideva PL\\dane/normalna.pln";

namespace {

// Codes other than those listed, such as a space or a dot, leave the square plain; 'x' marks the
// start square and also gives it letter premium 5.
void ApplyCode(Pole& square, unsigned char code) {
    switch (code) {
    case '1':
        square.premia = 1;
        break;
    case '2':
        square.premia = 2;
        break;
    case '3':
        square.premia = 3;
        break;
    case '5':
        square.premia = 5;
        break;
    case '!':
        square.mnoznik = 2;
        break;
    case '@':
        square.mnoznik = 3;
        break;
    case 'x':
        square.start = 1;
        square.premia = 5;
        break;
    default:
        break;
    }
}

// With kBoardSize 17, true for column or row 0 or 16.
bool IsBorder(int x, int y) {
    return x == 0 || y == 0 || x == kBoardSize - 1 || y == kBoardSize - 1;
}

} // namespace

void InitBoard(const char* layoutPath) {
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
            Pole& square = plansza[x][y];
            square.premia = 0;
            square.mnoznik = 1;
            square.start = 0;
            square.litera = 0;
            square.literaBlanka = 0;
            square.kotwica = 0;
            square.dozwolonePoziomo = NewLetterSet();
            square.dozwolonePionowo = NewLetterSet();
            // Border squares allow no letter in either direction, so no word can run onto them;
            // played squares start out allowing every letter.
            if (IsBorder(x, y)) {
                LetterSetEmpty(square.dozwolonePoziomo);
                LetterSetEmpty(square.dozwolonePionowo);
            } else {
                LetterSetFill(square.dozwolonePoziomo);
                LetterSetFill(square.dozwolonePionowo);
            }
        }
    }

    wxFFile file;
    // Without a readable layout file the board stays plain.
    if (!OpenFileForReading(DevicePathToWx(layoutPath), &file)) return;
    // Fixed width: 15 codes then two line-end bytes per row; a short file leaves the rest plain.
    unsigned char line[17];
    for (int y = 1; y <= 15; ++y) {
        size_t got = file.Read(line, sizeof line);
        for (size_t c = 0; c < got && c < 15; ++c)
            ApplyCode(plansza[c + 1][y], line[c]);
        if (got < sizeof line) break;
    }
    file.Close();
}

void FreeBoardSets() {
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
            std::free(plansza[x][y].dozwolonePoziomo);
            std::free(plansza[x][y].dozwolonePionowo);
            // Nulled so a second call frees nothing.
            plansza[x][y].dozwolonePoziomo = nullptr;
            plansza[x][y].dozwolonePionowo = nullptr;
        }
    }
}
