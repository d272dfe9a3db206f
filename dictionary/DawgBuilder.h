// Builds dictionary files: the minimal word graph of a word list in the loader's record format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Encodes one 5-byte record.
void EncodeDawgRecord(unsigned char* out, uint32_t child, int letterIndex, bool lastSibling,
                      bool endOfWord);

// The bytes of a dictionary file holding exactly the given words (Windows-1250, letters of the
// game's alphabet; the order of the list and repeated words do not matter). Node 0 is a dummy,
// the root list starts at node 1, every list is one run of siblings in alphabet order ending in
// the last-sibling flag, equal lists are stored once, and a list that ends another list is
// stored inside that one's run. Throws std::invalid_argument on an empty word or a byte that
// is not a letter of the alphabet.
std::vector<unsigned char> BuildDictionaryImage(const std::vector<std::string>& words);

// The longest word a dictionary holds, and the length up to which words are counted.
constexpr size_t kLongestWord = 15;
constexpr size_t kShortestWord = 2;

// A dictionary fitted into a capacity of nodes by dropping the longest words first.
struct CompiledDictionary {
    std::vector<unsigned char> image;      // the file's bytes
    uint32_t nodes = 0;                    // records in the image
    size_t longestKept = 0;                // words longer than this were dropped (0: none kept)
    size_t kept[kLongestWord + 1] = {};    // by length
    size_t dropped[kLongestWord + 1] = {}; // by length
    bool fits = false;                     // false only when even the shortest words do not fit
};

// Builds words (Windows-1250 game words of kShortestWord..kLongestWord letters) into a graph of
// at most capacity nodes: when the whole list does not fit, every word of the greatest length
// left is dropped, then of the next, until it fits.
CompiledDictionary CompileDictionary(const std::vector<std::string>& words, uint32_t capacity);

// One line of a UTF-8 word list as a game word: true when it is kShortestWord..kLongestWord
// lower-case letters of the game's alphabet (a line end of "\r" is ignored); *word receives
// its Windows-1250 bytes.
bool GameWordFromUtf8(const std::string& line, std::string* word);
