// What decoding costs for the worst pictures the picture bounds accept: each at the most pixels
// and the most scan blocks, in the shape of scan that measured slowest for it, beside a plain
// picture of one scan at the most pixels, and a board look's picture at the window's size and
// the most scans. The picture that held the program for
// 16 s is refused by its markers alone. Run: build-rel/bench/pelmora_picture_bench
// (VmHWM of the whole run in /proc/self/status is the peak of the largest picture).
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

// A JPEG of the given size, components (all sampled alike) and scans, every block one level.
std::string Hostile(Shape shape, int width, int height, int components, int scans) {
    std::string jpeg = Bytes({0xFF, 0xD8});
    jpeg += Segment(0xDB, std::string(1, '\0') + std::string(64, '\x08'));
    std::string frame = Bytes({8, height >> 8, height & 0xFF, width >> 8, width & 0xFF});
    frame.push_back(static_cast<char>(components));
    for (int c = 0; c < components; ++c)
        frame += Bytes({c + 1, 0x11, 0});
    const bool sequential = shape == Shape::kSequential || shape == Shape::kBaseline;
    jpeg += Segment(sequential ? 0xC0 : 0xC2, frame);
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
    auto nothing = [&]() {
        CodedBits bits;
        for (long left = blocks; left > 0;) {
            const long run = std::min(left, 32767L);
            int r = 0;
            while ((2L << r) <= run)
                ++r;
            bits.Put(static_cast<unsigned>(r), 4);
            bits.Put(static_cast<unsigned>(run - (1L << r)), r);
            left -= run;
        }
        return bits.Done();
    };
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

// Writes the picture to a file of its own and decodes it as the program does.
void Decode(benchmark::State& state, const std::string& jpeg, bool loads) {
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
        if (LoadJpegPicture(wxString::FromUTF8(path), &image) != loads)
            state.SkipWithError(loads ? "refused" : "decoded");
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
        // Progressive and many-scan pictures keep at most 1 Mi blocks.
        {"levels, 3 components, 8 scans", Shape::kLevels, 4728, 4728, 3, 8, true},
        {"levels, 4 components, 8 scans", Shape::kLevels, 4096, 4096, 4, 8, true},
        {"sequential, 3 components, 8 scans", Shape::kSequential, 4728, 4728, 3, 8, true},
        {"refinements, 1 component, 8 scans", Shape::kRefinements, 8192, 8192, 1, 8, true},
        {"nothing more, 1 component, 8 scans", Shape::kNothingMore, 8192, 8192, 1, 8, true},
        {"board picture, levels, 3 components, 32 scans", Shape::kLevels, 240, 270, 3, 32, true},
        {"board picture, sequential, 3 components, 32 scans", Shape::kSequential, 240, 270, 3, 32,
         true},
        {"refused: levels, 3 components, 1 scan", Shape::kLevels, 8192, 8192, 3, 1, false},
        {"refused: nothing more, 1 component, 3000 scans", Shape::kNothingMore, 8192, 8192, 1, 3000,
         false},
    };
    for (const Case& c : cases) {
        benchmark::RegisterBenchmark(c.name, [c](benchmark::State& state) {
            Decode(state, Hostile(c.shape, c.width, c.height, c.components, c.scans), c.loads);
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
