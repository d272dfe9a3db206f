// The dictionary: a word graph of letter nodes loaded from a "*.slo" file.
#pragma once

#include "game/Letters.h"

#include <cstddef>
#include <cstdint>

class wxFFile;

struct DawgNode {
    char letter;          // a letter of the letter table; 0 when the stored index names none
    uint32_t endOfWord;   // the path from the root list to this node spells a word
    uint32_t lastSibling; // the last node of its sibling list
    uint32_t child;       // first node of the followers' list; 0 = none
};

constexpr uint32_t kDawgCapacity = 400000;
constexpr size_t kDawgRecordSize = 5;
constexpr uint32_t kDawgRoot = 1;
// One read takes this many bytes: a whole number of records, so none is split between reads.
constexpr size_t kDawgReadChunk = 1024000;

extern DawgNode dawg[kDawgCapacity];
extern uint32_t dawgCount;
// Changes whenever the graph may have changed (every load, refused or not, and every parse),
// so that copies made of it know when to be made again.
extern uint32_t dawgGeneration;
// The read buffer: allocated by each load, as large as one read of the file needs (at most
// kDawgReadChunk bytes), and freed at its end; null in between.
extern unsigned char* dawgReadBuffer;
// The dictionary file, an 8-bit device path (set at start-up and by the options).
extern char* plikSlownika;

extern const char kDefaultDictionaryFile[];

// Loads the file named by plikSlownika, replacing the graph. 0 when it was loaded; 1 when it
// cannot be opened, is no regular file, cannot be read or is not a well-formed dictionary. On
// 1 the graph is left empty, every node cleared, and the failure is reported through the
// window library's log, as a failed open is. The 1 to 4 bytes after the last whole record of
// a file are dropped.
int LoadDictionary();
// What LoadDictionary does once the file is open: reads it into the graph, or leaves the
// graph empty and reports the failure. 0 when it was loaded, 1 when it was not.
int ReadDictionary(wxFFile& file);
// Decodes count 5-byte records and appends them from dawg[dawgCount] on. Records that would
// not fit in the graph are not stored.
void ParseDictionaryRecords(const unsigned char* buffer, uint32_t count);
// True when count records form a graph the lookups can walk safely: at most kDawgCapacity of
// them, every byte 4 valid and every child 0 or inside the records (not node 0), and with two
// records or more the last ending its list. Node 0 is no part of the graph and is not checked.
bool CheckDictionaryRecords(const unsigned char* buffer, uint32_t count);

// Follows word from the root list: returns the last node matched (0 = none), *matched the
// number of letters matched.
uint32_t LookupWord(const char* word, uint32_t* matched);
// The letters that, put in place of the pattern's one "?", make a word. A pattern without
// exactly one "?" gives the empty set.
void CrossCheckLetters(const char* pattern, LetterSet* set);
// Finds letter in the list starting at node list: returns that node's child and stores the
// node's index in *node; on a miss returns 0 and leaves *node as it was.
uint32_t FindChild(char letter, uint32_t list, uint32_t* node);

// True when word is in the loaded dictionary.
bool IsDictionaryWord(const char* word);
