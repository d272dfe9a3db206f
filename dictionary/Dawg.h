// The dictionary: a word graph of letter nodes loaded from a "*.slo" file.
#pragma once

#include "game/Letters.h"

#include <cstddef>
#include <cstdint>

struct DawgNode {
    char letter;          // a letter of the letter table; 0 when the stored index names none
    uint32_t endOfWord;   // the path from the root list to this node spells a word
    uint32_t lastSibling; // the last node of its sibling list
    uint32_t child;       // first node of the followers' list; 0 = none
};

constexpr uint32_t kDawgCapacity = 400000;
constexpr size_t kDawgRecordSize = 5;
constexpr uint32_t kDawgRoot = 1;

extern DawgNode dawg[kDawgCapacity];
extern uint32_t dawgCount;
// The dictionary file, an 8-bit device path (set at start-up and by the options).
extern char* plikSlownika;

extern const char kDefaultDictionaryFile[];

// Loads the file named by plikSlownika, replacing the graph. 0 when it was loaded; 1 when it
// cannot be opened or is not a well-formed dictionary (the graph is then left empty).
int LoadDictionary();
// Decodes count 5-byte records and appends them from dawg[dawgCount] on. Records that would
// not fit in the graph are not stored.
void ParseDictionaryRecords(const unsigned char* buffer, uint32_t count);
// True when count records form a graph the lookups can walk safely: every byte 4 valid,
// every child 0 or inside the records (not node 0), and the last record ending its list.
bool CheckDictionaryRecords(const unsigned char* buffer, uint32_t count);

uint32_t LookupWord(const char* word, uint32_t* matched);
void CrossCheckLetters(const char* pattern, LetterSet* set);
uint32_t FindChild(char letter, uint32_t list, uint32_t* node);

// True when word is in the loaded dictionary.
bool IsDictionaryWord(const char* word);
