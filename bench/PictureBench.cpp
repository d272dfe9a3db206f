// What decoding costs for the worst pictures the picture bounds accept, decoded where the
// program decodes them (a background for its window's corner, any other picture at most the
// window's size): each at the most pixels and the most scan blocks, in the shapes of scan that
// measured slowest, among them the costliest for their bytes (a restart marker after every
// group of blocks, every coefficient given); beside them plain pictures of one scan at the most
// pixels, a board look's pictures at the window's size and the most scans, and the picture of
// 3,000 scans, which the decoder stops at its third. Run: build-rel/bench/pelmora_picture_bench
// (the peak of one picture: /usr/bin/time -f %M with --benchmark_filter naming it).
#include "platform/PictureFile.h"
#include "tests/support/JpegBytes.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>
#include <wx/image.h>
#include <wx/imagjpeg.h>
#include <wx/init.h>
#include <wx/log.h>

namespace {

enum class Shape {
    kBaseline,    // one scan of all components, as cameras write: any picture's own cost
    kNothingMore, // progressive: scans of one component saying "nothing more" for every block
    kRefinements, // progressive: refinement scans of one component, nothing to refine
    kLevels,      // progressive: scans of the levels of all components at once
    kSequential,  // sequential: a whole scan of one component after another
};

// The start of a JPEG up to its frame: one quantisation table, components all sampled alike.
std::string Head(bool progressive, int width, int height, int components) {
    std::string frame = Bytes({8, height >> 8, height & 0xFF, width >> 8, width & 0xFF});
    frame.push_back(static_cast<char>(components));
    for (int c = 0; c < components; ++c)
        frame += Bytes({c + 1, 0x11, 0});
    return Bytes({0xFF, 0xD8}) + Segment(0xDB, std::string(1, '\0') + std::string(64, '\x08')) +
           Segment(progressive ? 0xC2 : 0xC0, frame);
}

// A JPEG of the given size, components (all sampled alike) and scans, every block one level.
std::string Hostile(Shape shape, int width, int height, int components, int scans) {
    const bool sequential = shape == Shape::kSequential || shape == Shape::kBaseline;
    std::string jpeg = Head(!sequential, width, height, components);
    jpeg += Segment(0xC4, Bytes({0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    std::string runs = Bytes({0x10, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    for (int r = 0; r < 15; ++r)
        runs.push_back(static_cast<char>(r << 4));
    jpeg += Segment(0xC4, runs);
    const long blocks = static_cast<long>((width + 7) / 8) * ((height + 7) / 8);
    auto scan = [](std::vector<int> ids, int start, int end, int approximation) {
        std::string s(1, static_cast<char>(ids.size()));
        for (int id : ids)
            s += Bytes({id + 1, 0});
        s += Bytes({start, end, approximation});
        return Segment(0xDA, s);
    };
    auto levels = [&](long count) {
        CodedBits bits;
        for (long b = 0; b < count; ++b)
            bits.Put(0, 1);
        return bits.Done();
    };
    auto nothing = [&]() { return NothingMoreBits(blocks); };
    std::vector<int> all;
    for (int c = 0; c < components; ++c)
        all.push_back(c);
    if (shape == Shape::kBaseline) {
        CodedBits bits; // each block: its level, then the end of the block
        for (long b = 0; b < blocks * components; ++b) {
            bits.Put(0, 1);
            bits.Put(0, 4);
        }
        jpeg += scan(all, 0, 63, 0) + bits.Done();
    } else if (shape == Shape::kSequential) {
        for (int s = 0; s < scans; ++s) {
            CodedBits bits; // each block: its level, then the end of the block
            for (long b = 0; b < blocks; ++b) {
                bits.Put(0, 1);
                bits.Put(0, 4);
            }
            jpeg += scan({s % components}, 0, 63, 0) + bits.Done();
        }
    } else if (shape == Shape::kLevels) {
        for (int s = 0; s < scans; ++s)
            jpeg += scan(all, 0, 0, 0) + levels(blocks * components);
    } else {
        jpeg += scan(all, 0, 0, 0) + levels(blocks * components);
        const int approximation = shape == Shape::kRefinements ? 0x10 : 0;
        if (shape == Shape::kRefinements) jpeg += scan({0}, 1, 63, 1) + nothing();
        for (int s = shape == Shape::kRefinements ? 2 : 1; s < scans; ++s)
            jpeg += scan({(s - 1) % components}, 1, 63, approximation) + nothing();
    }
    return jpeg + Bytes({0xFF, 0xD9});
}

// The pictures that cost the decoder most for their bytes: a restart marker after every group of
// blocks, and every coefficient of every block given (Huffman codes of one bit for a coefficient
// of 1, so a block takes 16 bytes). The scans, all of one component (or, baseline, of all at
// once), say in turn:
enum class Full {
    kLevels,       // the level of each block
    kCoefficients, // every coefficient 1 (progressive: at twice its weight)
    kRefinements,  // progressive: one more bit for every coefficient
};

std::string Restarted(bool progressive, int width, int height, int components,
                      const std::vector<Full>& scans) {
    std::string jpeg = Head(progressive, width, height, components);
    // Levels: no difference ("0"). Coefficients: a 1 ("0", then its sign), the end of the
    // block ("10").
    jpeg += Segment(0xC4, Bytes({0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    jpeg += Segment(0xC4, Bytes({0x10, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}));
    jpeg += Segment(0xDD, Bytes({0, 1}));
    const long groups = static_cast<long>((width + 7) / 8) * ((height + 7) / 8);
    for (const Full kind : scans) {
        const bool all = !progressive || kind == Full::kLevels;
        std::string header(1, static_cast<char>(all ? components : 1));
        for (int c = 0; c < (all ? components : 1); ++c)
            header += Bytes({c + 1, 0x00});
        CodedBits group;
        for (int c = 0; c < (all ? components : 1); ++c) {
            if (!progressive) {
                // The level, then 59 coefficients and the end, so that 4 components of
                // 8192 x 8192 stay within the bytes a file may have.
                group.Put(0, 1);
                for (int k = 0; k < 59; ++k)
                    group.Put(1, 2);
                group.Put(2, 2);
            } else if (kind == Full::kLevels) {
                group.Put(0, 1);
            } else if (kind == Full::kCoefficients) {
                for (int k = 0; k < 63; ++k)
                    group.Put(1, 2);
            } else {
                // A run of one block, then a bit for each of its 63 coefficients.
                group.Put(2, 2);
                for (int k = 0; k < 63; ++k)
                    group.Put(0, 1);
            }
        }
        if (progressive)
            header += kind == Full::kLevels         ? Bytes({0, 0, 0})
                      : kind == Full::kCoefficients ? Bytes({1, 63, 1})
                                                    : Bytes({1, 63, 0x10});
        else
            header += Bytes({0, 63, 0});
        const std::string bytes = group.Done();
        std::string data;
        data.reserve((bytes.size() + 2) * groups);
        for (long g = 0; g < groups; ++g) {
            data += bytes;
            if (g + 1 < groups) data += Bytes({0xFF, 0xD0 + static_cast<int>(g % 8)});
        }
        jpeg += Segment(0xDA, header) + data;
    }
    return jpeg + Bytes({0xFF, 0xD9});
}

// Writes the picture to a file of its own and decodes it as the program does.
// Where the program decodes a picture: a background keeps the window's corner, any other
// picture is no larger than the window.
enum class Use { kBackground, kBoard };

// Writes the picture to a file of its own and decodes it as the program does.
void Decode(benchmark::State& state, const std::string& jpeg, Use use, bool loads) {
    char path[] = "/tmp/pelmora-bench-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0 || write(fd, jpeg.data(), jpeg.size()) != static_cast<ssize_t>(jpeg.size())) {
        state.SkipWithError("cannot write the picture");
        return;
    }
    close(fd);
    wxLogNull quiet;
    for (auto _ : state) {
        wxImage image;
        const wxString name = wxString::FromUTF8(path);
        const bool loaded = use == Use::kBackground ? LoadJpegCorner(name, 240, 270, &image)
                                                    : LoadJpegPicture(name, &image, 240, 270);
        if (loaded != loads) state.SkipWithError(loads ? "refused" : "decoded");
        benchmark::DoNotOptimize(image.IsOk());
    }
    state.counters["KB"] = static_cast<double>(jpeg.size()) / 1024;
    std::remove(path);
}

void Register() {
    struct Case {
        const char* name;
        Shape shape;
        int width, height, components, scans;
        bool loads;
    };
    static const Case cases[] = {
        {"baseline, 3 components, 1 scan", Shape::kBaseline, 8192, 8192, 3, 1, true},
        {"baseline, 4 components, 1 scan", Shape::kBaseline, 8192, 8192, 4, 1, true},
        // Pictures of several scans go through at most 2 Mi blocks for them all.
        {"levels, 3 components, 8 scans", Shape::kLevels, 2360, 2360, 3, 8, true},
        {"levels, 4 components, 8 scans", Shape::kLevels, 2048, 2048, 4, 8, true},
        {"sequential, 3 components, 8 scans", Shape::kSequential, 4096, 4096, 3, 8, true},
        {"refinements, 1 component, 8 scans", Shape::kRefinements, 4096, 4096, 1, 8, true},
        {"nothing more, 1 component, 8 scans", Shape::kNothingMore, 4096, 4096, 1, 8, true},
        {"nothing more, 1 component, 2 scans", Shape::kNothingMore, 8192, 8192, 1, 2, true},
        {"board picture, levels, 3 components, 32 scans", Shape::kLevels, 240, 270, 3, 32, true},
        {"board picture, sequential, 3 components, 32 scans", Shape::kSequential, 240, 270, 3, 32,
         true},
        {"refused: levels, 3 components, 1 scan", Shape::kLevels, 8192, 8192, 3, 1, false},
        {"refused: nothing more, 1 component, 3000 scans", Shape::kNothingMore, 8192, 8192, 1, 3000,
         false},
    };
    for (const Case& c : cases) {
        const Use use = c.width > 240 ? Use::kBackground : Use::kBoard;
        benchmark::RegisterBenchmark(c.name, [c, use](benchmark::State& state) {
            Decode(state, Hostile(c.shape, c.width, c.height, c.components, c.scans), use, c.loads);
        })->Unit(benchmark::kMillisecond);
    }
    // The levels' scan, then the same scan again and again.
    auto after = [](Full kind, int count, std::vector<Full> more = {}) {
        std::vector<Full> scans{Full::kLevels};
        if (kind == Full::kRefinements) scans.push_back(Full::kCoefficients);
        scans.insert(scans.end(), count, kind);
        scans.insert(scans.end(), more.begin(), more.end());
        return scans;
    };
    struct Restart {
        const char* name;
        bool progressive;
        int width, height, components;
        std::vector<Full> scans;
    };
    const Full coefficients = Full::kCoefficients;
    static const Restart restarts[] = {
        {"restarts, full: baseline, 4 components", false, 8192, 8192, 4, {coefficients}},
        {"restarts, full: baseline, 3 components", false, 8192, 8192, 3, {coefficients}},
        {"restarts, full: baseline, board picture", false, 240, 270, 3, {coefficients}},
        {"restarts, full: 1 component, 2 scans", true, 8192, 8192, 1, after(coefficients, 1)},
        {"restarts, full: 1 component, 8 scans", true, 4096, 4096, 1, after(coefficients, 7)},
        {"restarts, full: 1 component, 8 scans of refinements", true, 4096, 4096, 1,
         after(Full::kRefinements, 6)},
        {"restarts, full: 1 component, 32 scans", true, 2048, 2048, 1, after(coefficients, 31)},
        {"restarts, full: 1 component, 32 scans of levels", true, 2048, 2048, 1,
         after(Full::kLevels, 31)},
        {"restarts, full: 3 components, 8 scans", true, 2360, 2360, 3,
         after(coefficients, 5, {Full::kLevels, Full::kLevels})},
    };
    for (const Restart& r : restarts) {
        const Use use = r.width > 240 ? Use::kBackground : Use::kBoard;
        benchmark::RegisterBenchmark(r.name, [&r, use](benchmark::State& state) {
            const std::string jpeg =
                Restarted(r.progressive, r.width, r.height, r.components, r.scans);
            if (jpeg.size() > kMaxPictureBytes) state.SkipWithError("too many bytes");
            Decode(state, jpeg, use, true);
        })->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv) {
    wxInitializer library;
    wxImage::AddHandler(new wxJPEGHandler);
    Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
