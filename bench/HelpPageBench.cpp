// What the help view costs on the worst pages the help page rule lets through: each page is at
// one of the rule's bounds, in the shape that measured slowest for it. Needs a display:
//   xvfb-run -a build-rel/bench/pelmora_help_bench
#include "app/PomocFrame.h"

#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>

namespace {

// Zero or a negative count gives an empty string.
std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

struct Page {
    const char* name;
    std::string text;
};

// The vector is static so that the Page addresses handed to RegisterBenchmark stay valid for the
// whole run. Sizes reach about 2000 tags (8 + 8 + 1984 in the list page) or about 64 KB (32768 ×
// "a " = 65536 bytes).
const std::vector<Page>& WorstPages() {
    static const std::vector<Page> pages = {
        {"2000 unclosed b", Repeat("<b>x", 2000)},
        {"2000 unclosed tt", Repeat("<tt>x", 2000)},
        {"2000 unclosed sub", Repeat("<sub>x", 2000)},
        {"666 unclosed tables", Repeat("<table><tr><td>x", 666)},
        {"lists 8 deep, 1984 items", Repeat("<ul><li>x", 8) + Repeat("<li>y\n", 1984)},
        {"pre, lists 8 deep, 1983 items",
         "<pre>" + Repeat("<ul><li>x", 8) + Repeat("<li>y\n", 1983)},
        {"table of spans 2, 1000 x 500", "<table><tr>" + Repeat("<td colspan=2 rowspan=2>x", 998) +
                                             Repeat("<tr><td>y", 499) + "</table>"},
        {"pre of 2000 lines", "<pre>" + Repeat(std::string(30, 'a') + "\n", 1998) + "</pre>"},
        {"pre of 13100 line breaks as references", "<pre>" + Repeat("a&#10", 13100) + "</pre>"},
        {"64 KB of words", Repeat("a ", 32768)},
    };
    return pages;
}

class BenchApp : public wxApp {
  public:
    // No window is made here; each benchmark builds its own frame.
    bool OnInit() override { return true; }
};

void ShowPage(benchmark::State& state, const Page* page) {
    // Latin-1 turns each byte into one character, so the text has exactly the page's length.
    const wxString text(page->text.data(), wxConvISO8859_1, page->text.size());
    // A page the rule refuses is skipped, so only pages the view can actually get are timed.
    if (!HelpPageAcceptable(text)) {
        state.SkipWithError("the rule refuses the page");
        return;
    }
    auto* frame = new wxFrame(nullptr, wxID_ANY, L"Pomoc", wxPoint(0, 0), wxSize(240, 270));
    tpHtml* view = new tpHtml(frame);
    frame->Show();
    // Each of the three fixed iterations lays the whole page out again in the same view.
    for (auto _ : state)
        view->SetPage(text);
    frame->Destroy();
}

// The rule's own check, on the pages that cost it most: it runs before the view sees anything.
void CheckPage(benchmark::State& state, const std::string* page) {
    // Converted once outside the loop, so only the rule itself is timed.
    const wxString text(page->data(), wxConvISO8859_1, page->size());
    for (auto _ : state)
        benchmark::DoNotOptimize(HelpPageAcceptable(text));
}

// 65010 characters in a single tag; the next has 16000 attributes in 64004 characters; the last
// has 2000 tags padded with spaces to 64000.
const std::string kOneTagOfEquals = "<a title=" + std::string(65000, '=') + ">";
const std::string kManyAttributes = "<a " + Repeat("b=c ", 16000) + ">";
const std::string kAllTags = Repeat("<ul>x</ul>", 1000) + std::string(54000, ' ');

} // namespace

int main(int argc, char** argv) {
    wxApp::SetInstance(new BenchApp);
    // Without a display the start fails, and the program ends before registering anything.
    if (!wxEntryStart(argc, argv)) return 1; // no display
    wxLog::SetActiveTarget(new wxLogStderr);
    wxTheApp->CallOnInit();
    // Pages are built at run time, so they are registered here rather than with BENCHMARK.
    for (const Page& page : WorstPages())
        benchmark::RegisterBenchmark(page.name, ShowPage, &page)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    benchmark::RegisterBenchmark("rule: one tag of 65000 =", CheckPage, &kOneTagOfEquals);
    benchmark::RegisterBenchmark("rule: 16000 attributes", CheckPage, &kManyAttributes);
    benchmark::RegisterBenchmark("rule: 2000 tags in 64 KB", CheckPage, &kAllTags);
    // Initialize comes after every registration, so command-line filters see all cases.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The app's exit runs before the library is torn down.
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
