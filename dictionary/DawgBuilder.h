// Builds dictionary files: the word graph of a word list in the loader's record format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Encodes one 5-byte record.
void EncodeDawgRecord(unsigned char* out, uint32_t child, int letterIndex, bool lastSibling,
                      bool endOfWord);

// The bytes of a dictionary file holding exactly the given words (Windows-1250, letters of the
// game's alphabet). Node 0 is a dummy and the root list starts at node 1.
std::vector<unsigned char> BuildDictionaryImage(const std::vector<std::string>& words);
