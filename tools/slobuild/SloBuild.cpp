// slobuild: turns a UTF-8 word list (one word a line) into a dictionary file of the game.
//
//   slobuild [--capacity NODES] [--report FILE] WORDLIST OUTPUT.slo
//
// Keeps the lower-case words of 2 to 15 letters over the game's alphabet, builds their minimal
// word graph, drops the longest words while the graph does not fit, writes the file, and then
// checks it by loading it with the game's own loader.
#include "dictionary/Dawg.h"
#include "dictionary/DawgBuilder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <wx/init.h>
#include <wx/log.h>

namespace {

// Parsed command line; capacity starts at kDawgCapacity and `--capacity` can only lower it,
// because ParseArguments rejects anything above that constant.
struct Options {
    uint32_t capacity = kDawgCapacity;
    std::string report;
    std::string input;
    std::string output;
};

// A flag takes the next argument as its value; a flag given last with no value falls to the dash
// test and fails, as does any other argument starting with '-'. Exactly two plain arguments are
// required: the word list first, the output second.
bool ParseArguments(int argc, char** argv, Options* options) {
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--capacity" && i + 1 < argc) {
            // strtol reads only the leading digits, so "abc" gives 0 and is refused by the range
            // test, while "300x" is taken as 300.
            const long n = std::strtol(argv[++i], nullptr, 10);
            if (n < 2 || n > static_cast<long>(kDawgCapacity)) return false;
            options->capacity = static_cast<uint32_t>(n);
        } else if (arg == "--report" && i + 1 < argc) {
            options->report = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            return false;
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 2) return false;
    options->input = files[0];
    options->output = files[1];
    return true;
}

bool WriteImage(const std::string& path, const std::vector<unsigned char>& image) {
    // Written beside the target and renamed, so that a broken run leaves no half file.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(image.data()),
                  static_cast<std::streamsize>(image.size()));
        // The stream state here covers both failing to open the temporary file and a short write.
        if (!out) return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

// Loads the written file with the game's loader; every kept word must be found, and none of
// the near misses made from a sample of them that are not words themselves.
bool CheckFile(const std::string& path, const std::vector<std::string>& kept, uint32_t nodes,
               std::ostream& log) {
    // The game's loader reads the file named by the global plikSlownika, so the old name is freed
    // and a heap copy of this path put in its place. Comparing dawgCount with nodes confirms the
    // loader took the whole graph that was built.
    std::free(plikSlownika);
    plikSlownika = strdup(path.c_str());
    if (LoadDictionary() != 0 || dawgCount != nodes) {
        log << "check: the game's loader did not load " << path << "\n";
        return false;
    }
    size_t missing = 0;
    for (const std::string& w : kept)
        if (!IsDictionaryWord(w.c_str())) {
            // Every missing word is counted, but only the first five are logged.
            if (missing++ < 5) log << "check: word not found: " << w << "\n";
        }
    // A sorted copy lets the probes tell real words from near misses by binary search.
    std::vector<std::string> sorted(kept);
    std::sort(sorted.begin(), sorted.end());
    auto isWord = [&](const std::string& w) {
        return std::binary_search(sorted.begin(), sorted.end(), w);
    };
    static const char kLetters[] = "a\xb9"
                                   "bc\xe6"
                                   "de\xea"
                                   "fghijkl\xb3mn\xf1o\xf3pqrs\x9ctuwxyz\xbf\x9f";
    size_t nonWords = 0, accepted = 0;
    // Large lists are sampled. For 100000 words the step is 5, so 20000 are probed; any list under
    // 40000 words has a step of 1 and is probed whole.
    const size_t step = std::max<size_t>(1, sorted.size() / 20000);
    auto probe = [&](const std::string& candidate) {
        // Candidates that are empty or are themselves kept words are skipped, so only true
        // non-words count and any acceptance is an error.
        if (candidate.empty() || isWord(candidate)) return;
        ++nonWords;
        if (IsDictionaryWord(candidate.c_str()) && accepted++ < 5)
            log << "check: not a word but found: " << candidate << "\n";
    };
    for (size_t i = 0; i < sorted.size(); i += step) {
        const std::string& w = sorted[i];
        probe(w.substr(0, w.size() - 1));
        probe(w.substr(1));
        // For each letter of kLetters, the probes add it at the end and put it in place of the
        // middle letter. For a five-letter word the middle is index 2. A replacement equal to the
        // letter already there gives the word back, and the word test skips it.
        for (const char* l = kLetters; *l; ++l) {
            probe(w + *l);
            std::string changed = w;
            changed[w.size() / 2] = *l;
            probe(changed);
        }
    }
    log << "check: " << kept.size() - missing << " of " << kept.size() << " words found, "
        << nonWords - accepted << " of " << nonWords << " non-words refused\n";
    // The file passes only when no kept word is missing and no probed non-word is accepted.
    return missing == 0 && accepted == 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArguments(argc, argv, &options)) {
        std::cerr << "usage: slobuild [--capacity NODES] [--report FILE] WORDLIST OUTPUT.slo\n";
        return 2;
    }
    // wxWidgets is set up, with its log sent to standard error, before any game code runs. A setup
    // failure exits with 2, the same code as a usage error.
    wxInitializer initializer;
    if (!initializer.IsOk()) return 2;
    wxLog::SetActiveTarget(new wxLogStderr);
    FillBitMasks();
    const auto started = std::chrono::steady_clock::now();

    std::ifstream in(options.input, std::ios::binary);
    if (!in) {
        std::cerr << "slobuild: cannot open " << options.input << "\n";
        return 1;
    }
    std::vector<std::string> words;
    size_t lines = 0;
    std::string line, word;
    // Every line is counted, including those GameWordFromUtf8 rejects.
    while (std::getline(in, line)) {
        ++lines;
        if (GameWordFromUtf8(line, &word)) words.push_back(word);
    }
    // Only bad() means a read error; the getline loop always ends with eof and fail set.
    if (in.bad()) {
        std::cerr << "slobuild: cannot read " << options.input << "\n";
        return 1;
    }

    const CompiledDictionary compiled = CompileDictionary(words, options.capacity);
    std::ostringstream summary;
    summary << options.input << ": " << lines << " lines, " << words.size()
            << " game words (repeats counted once below)\n";
    summary << "length  kept  dropped\n";
    size_t keptTotal = 0, droppedTotal = 0;
    for (size_t n = kShortestWord; n <= kLongestWord; ++n) {
        summary << n << "  " << compiled.kept[n] << "  " << compiled.dropped[n] << "\n";
        keptTotal += compiled.kept[n];
        droppedTotal += compiled.dropped[n];
    }
    summary << "total  " << keptTotal << "  " << droppedTotal << "\n";
    // The length table goes to standard error even when nothing fits, so the cause can be seen.
    if (!compiled.fits) {
        std::cerr << summary.str() << "slobuild: even the shortest words do not fit "
                  << options.capacity << " nodes\n";
        return 1;
    }
    summary << "longest word kept: " << compiled.longestKept << " letters; " << compiled.nodes
            << " nodes of " << options.capacity << "\n";
    if (!WriteImage(options.output, compiled.image)) {
        std::cerr << "slobuild: cannot write " << options.output << "\n";
        return 1;
    }

    // Every word no longer than the longest kept length is checked, repeats included; reserve is
    // only a size hint.
    std::vector<std::string> kept;
    kept.reserve(keptTotal);
    for (const std::string& w : words)
        if (w.size() <= compiled.longestKept) kept.push_back(w);
    // The summary stream also collects the check's log. A file that fails the check is deleted, so
    // no unchecked dictionary is left behind.
    if (!CheckFile(options.output, kept, compiled.nodes, summary)) {
        std::cerr << summary.str() << "slobuild: the written file failed its check\n";
        std::remove(options.output.c_str());
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    summary << "written " << options.output << " in " << seconds << " s\n";
    std::cout << summary.str();
    if (!options.report.empty()) {
        // The report is appended to, so repeated runs build up in one file.
        std::ofstream report(options.report, std::ios::app);
        report << summary.str();
    }
    return 0;
}
