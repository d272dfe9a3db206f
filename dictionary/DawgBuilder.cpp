#include "dictionary/DawgBuilder.h"

#include "dictionary/Dawg.h"
#include "game/Letters.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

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

// One node of a list before layout: the followers' list id, the end-of-word flag and the
// letter's alphabet index, packed so that equal nodes are equal numbers.
using Edge = uint64_t;
constexpr int kChildShift = 7;
constexpr Edge kEndOfWord = 1u << 6;
constexpr Edge kLetterMask = 63;

int EdgeLetter(Edge e) {
    return static_cast<int>(e & kLetterMask);
}
uint32_t EdgeChild(Edge e) {
    return static_cast<uint32_t>(e >> kChildShift);
}

// Every distinct list once. List 0 is the empty list (no followers).
class ListStore {
  public:
    ListStore() : start_{0, 0}, slots_(1u << 16, 0) {}

    uint32_t Intern(const std::vector<Edge>& list) {
        if (list.empty()) return 0;
        const uint64_t h = Hash(list.data(), list.size());
        size_t mask = slots_.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            const uint32_t id = slots_[i];
            if (id == 0) break;
            if (Equal(id, list)) return id;
        }
        const uint32_t id = static_cast<uint32_t>(start_.size() - 1);
        edges_.insert(edges_.end(), list.begin(), list.end());
        start_.push_back(static_cast<uint32_t>(edges_.size()));
        if (2 * (id + 1) > slots_.size())
            Grow();
        else
            Place(id, h);
        return id;
    }

    uint32_t Count() const { return static_cast<uint32_t>(start_.size() - 1); }
    const Edge* Begin(uint32_t id) const { return edges_.data() + start_[id]; }
    uint32_t Length(uint32_t id) const { return start_[id + 1] - start_[id]; }

  private:
    static uint64_t Hash(const Edge* e, size_t n) {
        uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
        for (size_t i = 0; i < n; ++i) {
            h ^= e[i];
            h *= 0xFF51AFD7ED558CCDull;
            h ^= h >> 32;
        }
        return h;
    }
    bool Equal(uint32_t id, const std::vector<Edge>& list) const {
        return Length(id) == list.size() && std::equal(list.begin(), list.end(), Begin(id));
    }
    void Place(uint32_t id, uint64_t h) {
        const size_t mask = slots_.size() - 1;
        size_t i = h & mask;
        while (slots_[i] != 0)
            i = (i + 1) & mask;
        slots_[i] = id;
    }
    void Grow() {
        slots_.assign(slots_.size() * 2, 0);
        for (uint32_t id = 1; id < Count(); ++id)
            Place(id, Hash(Begin(id), Length(id)));
    }

    std::vector<Edge> edges_;
    std::vector<uint32_t> start_; // list id i holds edges_[start_[i] .. start_[i + 1])
    std::vector<uint32_t> slots_; // open addressing over list ids; 0 = free
};

// The minimal graph of words given as strings of alphabet indexes, sorted and without
// repeats, leaving out those longer than longest: each state is registered once all its followers
// are, so equal lists meet in the store. Returns the root list.
uint32_t BuildLists(const std::vector<std::string>& sorted, size_t longest, ListStore* store) {
    std::vector<std::vector<Edge>> pending(1);
    const std::string* previous = nullptr;
    auto finish = [&](size_t from, size_t to) {
        for (size_t d = from; d > to; --d) {
            const uint32_t id = store->Intern(pending[d]);
            pending[d].clear();
            pending[d - 1].back() |= static_cast<Edge>(id) << kChildShift;
        }
    };
    for (const std::string& word : sorted) {
        if (word.size() > longest) continue;
        size_t common = 0;
        if (previous) {
            const size_t limit = std::min(previous->size(), word.size());
            while (common < limit && (*previous)[common] == word[common])
                ++common;
            finish(previous->size(), common);
        }
        if (pending.size() <= word.size()) pending.resize(word.size() + 1);
        for (size_t d = common; d < word.size(); ++d) {
            Edge e = static_cast<unsigned char>(word[d]);
            if (d + 1 == word.size()) e |= kEndOfWord;
            pending[d].push_back(e);
        }
        previous = &word;
    }
    if (previous) finish(previous->size(), 0);
    return store->Intern(pending[0]);
}

// Lays the lists out: node 0 the dummy, the root list at node 1, each list one run; a list
// that is the tail of a longer one starts inside that one's run.
std::vector<unsigned char> LayOut(const ListStore& store, uint32_t root) {
    const uint32_t count = store.Count();
    // Sorted by their nodes read from the end, a list that ends another comes right before
    // the next list it ends.
    std::vector<uint32_t> order;
    order.reserve(count);
    for (uint32_t id = 1; id < count; ++id)
        order.push_back(id);
    auto reversedLess = [&](uint32_t a, uint32_t b) {
        const Edge* ea = store.Begin(a);
        const Edge* eb = store.Begin(b);
        uint32_t la = store.Length(a), lb = store.Length(b);
        while (la > 0 && lb > 0) {
            const Edge x = ea[--la], y = eb[--lb];
            if (x != y) return x < y;
        }
        return la == 0 && lb > 0;
    };
    std::sort(order.begin(), order.end(), reversedLess);
    auto endsWith = [&](uint32_t longer, uint32_t shorter) {
        const uint32_t ll = store.Length(longer), ls = store.Length(shorter);
        return ls < ll && std::equal(store.Begin(shorter), store.Begin(shorter) + ls,
                                     store.Begin(longer) + (ll - ls));
    };
    std::vector<uint32_t> host(count, 0);
    for (size_t i = order.size(); i-- > 0;) {
        const uint32_t id = order[i];
        host[id] = (i + 1 < order.size() && endsWith(order[i + 1], id)) ? host[order[i + 1]] : id;
    }
    // The root list has to start at node 1, so it cannot lie inside a longer run.
    if (root != 0) host[root] = root;

    // Runs in the order the lists are reached from the root, so the top of the graph is close.
    std::vector<uint32_t> position(count, 0);
    std::vector<uint32_t> runStart(count, 0);
    std::vector<uint32_t> queue;
    uint32_t next = 1;
    auto reach = [&](uint32_t id) {
        if (id == 0 || position[id] != 0) return;
        const uint32_t h = host[id];
        if (runStart[h] == 0) {
            runStart[h] = next;
            next += store.Length(h);
        }
        position[id] = runStart[h] + store.Length(h) - store.Length(id);
        queue.push_back(id);
    };
    reach(root);
    for (uint32_t id = 1;; ++id) {
        for (size_t q = 0; q < queue.size(); ++q) {
            const uint32_t reached = queue[q];
            for (uint32_t k = 0; k < store.Length(reached); ++k)
                reach(EdgeChild(store.Begin(reached)[k]));
        }
        queue.clear();
        // Every list is reached from the root; this only makes sure no run is left out.
        while (id < count && position[id] != 0)
            ++id;
        if (id >= count) break;
        reach(id);
    }

    std::vector<unsigned char> image(kDawgRecordSize * next);
    EncodeDawgRecord(image.data(), 0, 1, true, false);
    for (uint32_t id = 1; id < count; ++id) {
        if (host[id] != id || runStart[id] == 0) continue;
        const Edge* e = store.Begin(id);
        const uint32_t n = store.Length(id);
        for (uint32_t k = 0; k < n; ++k)
            EncodeDawgRecord(&image[kDawgRecordSize * (runStart[id] + k)],
                             position[EdgeChild(e[k])], EdgeLetter(e[k]), k + 1 == n,
                             (e[k] & kEndOfWord) != 0);
    }
    return image;
}

// Words as strings of alphabet indexes, sorted, without repeats.
std::vector<std::string> ToIndexWords(const std::vector<std::string>& words) {
    std::vector<std::string> out;
    out.reserve(words.size());
    for (const std::string& word : words) {
        if (word.empty()) throw std::invalid_argument("an empty word");
        std::string indexes(word.size(), 0);
        for (size_t i = 0; i < word.size(); ++i) {
            const int index = LetterToIndex(word[i]);
            if (index < 1 || index >= kAlphabetSize)
                throw std::invalid_argument("a word with a byte that is no letter");
            indexes[i] = static_cast<char>(index);
        }
        out.push_back(std::move(indexes));
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::vector<unsigned char> BuildSorted(const std::vector<std::string>& sorted, size_t longest) {
    ListStore store;
    const uint32_t root = BuildLists(sorted, longest, &store);
    return LayOut(store, root);
}

} // namespace

std::vector<unsigned char> BuildDictionaryImage(const std::vector<std::string>& words) {
    return BuildSorted(ToIndexWords(words), SIZE_MAX);
}

CompiledDictionary CompileDictionary(const std::vector<std::string>& words, uint32_t capacity) {
    CompiledDictionary result;
    std::vector<std::string> sorted = ToIndexWords(words);
    size_t longest = 0, shortest = SIZE_MAX;
    for (const std::string& w : sorted) {
        longest = std::max(longest, w.size());
        shortest = std::min(shortest, w.size());
    }
    for (;; --longest) {
        result.image = BuildSorted(sorted, longest);
        result.nodes = static_cast<uint32_t>(result.image.size() / kDawgRecordSize);
        result.fits = result.nodes <= capacity;
        if (result.fits || longest <= shortest) break;
    }
    if (!result.fits) result.image.clear();
    result.longestKept = result.fits ? longest : 0;
    for (const std::string& w : sorted) {
        const size_t length = std::min(w.size(), kLongestWord);
        (w.size() <= result.longestKept ? result.kept : result.dropped)[length]++;
    }
    return result;
}

bool GameWordFromUtf8(const std::string& line, std::string* word) {
    size_t end = line.size();
    if (end > 0 && line[end - 1] == '\r') --end;
    word->clear();
    for (size_t i = 0; i < end; ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        char letter = 0;
        if (c >= 'a' && c <= 'z') {
            letter = static_cast<char>(c);
        } else if ((c == 0xC3 || c == 0xC4 || c == 0xC5) && i + 1 < end) {
            const unsigned code =
                ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(line[i + 1]) & 0x3Fu);
            if ((static_cast<unsigned char>(line[i + 1]) & 0xC0u) != 0x80u) return false;
            ++i;
            switch (code) {
            case 0x0105:
                letter = '\xb9';
                break; // ą
            case 0x0107:
                letter = '\xe6';
                break; // ć
            case 0x0119:
                letter = '\xea';
                break; // ę
            case 0x0142:
                letter = '\xb3';
                break; // ł
            case 0x0144:
                letter = '\xf1';
                break; // ń
            case 0x00F3:
                letter = '\xf3';
                break; // ó
            case 0x015B:
                letter = '\x9c';
                break; // ś
            case 0x017C:
                letter = '\xbf';
                break; // ż
            case 0x017A:
                letter = '\x9f';
                break; // ź
            default:
                return false;
            }
        }
        if (letter == 0 || LetterToIndex(letter) == 0 || LetterToIndex(letter) >= kBlankIndex)
            return false;
        word->push_back(letter);
        if (word->size() > kLongestWord) return false;
    }
    return word->size() >= kShortestWord;
}
