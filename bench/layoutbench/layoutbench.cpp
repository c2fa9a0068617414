// layoutbench: times the layout view's cycle after an edit, regenerating a layout from its
// template and paginating it, for each layout kind of crosswords of three sizes with long clues.
//
//   layoutbench FILE       FILE is a layout template (.lvl); each of its three layouts is timed
//                          for 15 x 15, 21 x 21 and 100 x 100 crosswords, as the median and the
//                          spread (fastest to slowest) of the runs, with the pages and document length
//   layoutbench type FILE  one character typed into the first explanation of the full-solution
//                          layout, for the same three sizes: the whole edit (written back,
//                          regenerated and paginated) and, timed on their own after it, the
//                          regeneration, the pagination and the repaint of every page (medians)
//
// Text is measured with the fixed metrics of the recording context, so the figures do not depend
// on the fonts installed.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "document/Grid.h"
#include "document/GridViewAppearance.h"
#include "layout/LayoutModel.h"
#include "platform/gdi/RecordingContext.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 9;
constexpr int kCellTwips = 500;
constexpr int kInch = 365760;

// The profile's defaults: US letter paper with one-inch margins, zoom 100, the natural grid.
class BenchGridSource : public LayoutGridSource {
public:
    explicit BenchGridSource(const Grid& grid) : grid_(grid) {}
    int GetIntSetting(int index) const override {
        switch (index) {
            case PaperWidth:
                return kInch * 17 / 2;
            case PaperHeight:
                return kInch * 11;
            case MarginLeft:
            case MarginTop:
            case MarginRight:
            case MarginBottom:
                return kInch;
            case LayoutZoomFactor:
                return 100;
            default:
                return 0;
        }
    }
    ui::Size GridExtent(double, double) const override {
        return {grid_.Width() * kCellTwips, grid_.Height() * kCellTwips};
    }
    ui::Size LayoutGridExtent(int) const override { return GridExtent(1.0, 1.0); }
    void PaintGrid(gdi::DeviceContext&, bool, const ui::Rect&, int, bool, bool, const ui::Colour*) override {}

private:
    const Grid& grid_;
};

std::string LongClue(int number) {
    std::string clue = "{\\rtf1\\ansi{\\fonttbl{\\f0\\froman Times New Roman;}}\\f0\\fs20 ";
    for (int part = 0; part < 6; ++part)
        clue += "Clue " + std::to_string(number) + " goes on with {\\i several} words of wordplay " +
                std::to_string(part) + " ";
    return clue + "}";
}

void MakeCrossword(Grid& grid, int size) {
    grid.AllocateCells(size, size);
    grid.CreateLightPattern(1);
    int number = 0;
    for (Light* light : grid.Lights()) {
        light->SetClue(LongClue(++number), false);
        light->SetExplanation("The wordplay of light " + std::to_string(number) + " explained at some length", false);
    }
    grid.Refresh();
}

struct Figures {
    double median = 0;
    double fastest = 0;
    double slowest = 0;
};

template <typename Step>
Figures Time(Step step) {
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = Clock::now();
        step();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front(), times.back()};
}

bool LoadTemplate(Grid& grid, const char* path) {
    const int loaded = grid.LoadLayout(path, false);
    if ((loaded & 0x3F00) == 0) return true;
    std::fprintf(stderr, "layoutbench: %s cannot be read as a layout template (0x%x)\n", path, loaded);
    return false;
}

// The start of the layout's first explanation; -1 when it lists none.
std::int32_t FirstExplanation(const layout::LayoutModel& model) {
    for (const auto& record : model.Instances())
        if (record->kind == Instance::LightItem && record->item == Instance::Explanation)
            return static_cast<std::int32_t>(record->start);
    return -1;
}

int TimeTyping(const char* path) {
    std::printf("%-6s %7s %10s %12s %10s %10s %6s\n", "size", "lights", "edit ms", "regenerate", "paginate", "repaint",
                "pages");
    for (const int size : {15, 21, 100}) {
        Grid grid;
        MakeCrossword(grid, size);
        if (!LoadTemplate(grid, path)) return 1;
        BenchGridSource source(grid);
        gdi::RecordingContext measure;
        layout::LayoutModel model(grid, source, measure);
        model.SetLayout(layout::Solution);
        if (FirstExplanation(model) < 0) {
            std::fprintf(stderr, "layoutbench: the full-solution layout of %s lists no explanations\n", path);
            return 1;
        }
        const Figures edit = Time([&] {
            const std::int32_t at = FirstExplanation(model);
            model.Select(at, at);
            model.TypeCharacter('x', false);
        });
        const Figures regenerate = Time([&] { model.RegenerateDocument(true); });
        const Figures paginate = Time([&] { model.Relayout(); });
        const Figures repaint = Time([&] {
            gdi::RecordingContext screen;
            model.Paint(screen);
        });
        std::printf("%-6s %7zu %10.2f %12.2f %10.2f %10.2f %6zu\n",
                    (std::to_string(size) + "x" + std::to_string(size)).c_str(), grid.Lights().size(), edit.median,
                    regenerate.median, paginate.median, repaint.median, model.Pages().size());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "type") return TimeTyping(argv[2]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: layoutbench FILE | layoutbench type FILE (a layout template)\n");
        return 2;
    }
    std::printf("%-6s %-11s %7s %10s %10s %10s %6s %9s\n", "size", "layout", "lights", "median ms", "fastest",
                "slowest", "pages", "length");
    const char* const kinds[] = {"puzzle", "publication", "solution"};
    for (const int size : {15, 21, 100}) {
        Grid grid;
        MakeCrossword(grid, size);
        if (!LoadTemplate(grid, argv[1])) return 1;
        BenchGridSource source(grid);
        gdi::RecordingContext measure;
        layout::LayoutModel model(grid, source, measure);
        for (int kind = 0; kind < layout::LayoutKindCount; ++kind) {
            model.SetLayout(kind);
            const Figures figures = Time([&] {
                model.RegenerateDocument(true);
                model.Relayout();
            });
            std::printf("%-6s %-11s %7zu %10.2f %10.2f %10.2f %6zu %9d\n",
                        (std::to_string(size) + "x" + std::to_string(size)).c_str(), kinds[kind], grid.Lights().size(),
                        figures.median, figures.fastest, figures.slowest, model.Pages().size(), model.Length());
        }
    }
    return 0;
}
