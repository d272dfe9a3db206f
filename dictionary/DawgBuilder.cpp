#include "dictionary/DawgBuilder.h"

#include "game/Letters.h"

#include <algorithm>
#include <map>
#include <memory>

void EncodeDawgRecord(unsigned char* out, uint32_t child, int letterIndex, bool lastSibling,
                      bool endOfWord) {
    // Each byte is read back as a signed value, so store the low byte as signed and carry.
    int64_t value = child;
    for (int k = 3; k >= 0; --k) {
        int b = static_cast<signed char>(static_cast<unsigned char>(value & 0xFF));
        out[k] = static_cast<unsigned char>(b);
        value = (value - b) / 256;
    }
    out[4] =
        static_cast<unsigned char>(letterIndex + (lastSibling ? 38 : 0) + (endOfWord ? 76 : 0));
}

namespace {

struct TrieNode {
    bool end = false;
    std::map<int, std::unique_ptr<TrieNode>> next; // by alphabet index: the list's order
};

} // namespace

std::vector<unsigned char> BuildDictionaryImage(const std::vector<std::string>& words) {
    TrieNode root;
    for (const std::string& word : words) {
        TrieNode* node = &root;
        for (char c : word) {
            auto& slot = node->next[LetterToIndex(c)];
            if (!slot) slot = std::make_unique<TrieNode>();
            node = slot.get();
        }
        node->end = true;
    }

    // Lay every list out as one run, breadth first; node 0 is the dummy.
    std::vector<const TrieNode*> lists{&root};
    std::vector<uint32_t> listStart{1};
    uint32_t next = 1 + static_cast<uint32_t>(root.next.size());
    for (size_t i = 0; i < lists.size(); ++i) {
        for (const auto& entry : lists[i]->next) {
            if (!entry.second->next.empty()) {
                lists.push_back(entry.second.get());
                listStart.push_back(next);
                next += static_cast<uint32_t>(entry.second->next.size());
            }
        }
    }
    std::vector<unsigned char> image(5u * next);
    EncodeDawgRecord(image.data(), 0, 1, true, false);
    size_t childList = 1;
    for (size_t i = 0; i < lists.size(); ++i) {
        uint32_t at = listStart[i];
        size_t remaining = lists[i]->next.size();
        for (const auto& entry : lists[i]->next) {
            uint32_t child = 0;
            if (!entry.second->next.empty()) child = listStart[childList++];
            EncodeDawgRecord(&image[5u * at], child, entry.first, --remaining == 0,
                             entry.second->end);
            ++at;
        }
    }
    return image;
}
