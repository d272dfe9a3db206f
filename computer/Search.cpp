#include "computer/Search.h"

#include "game/Gra.h"

#include <cstdlib>

LineSquare lineBuf[kLineLength];

void AllocateLineBuffer() {
    for (LineSquare& square : lineBuf)
        square.dozwolone = NewLetterSet();
}

void FreeLineBuffer() {
    for (LineSquare& square : lineBuf) {
        std::free(square.dozwolone);
        square.dozwolone = nullptr;
    }
}

void FindBestMove() {}

Komputer::Komputer(const char* name, int strength) : Gracz(name, 1, strength) {}

int32_t Komputer::FindMove() {
    FindBestMove();
    return 1;
}
