#pragma once
#include <map>
#include <string>
#include <vector>

#include "document/GridViewAppearance.h"
#include "layout/LayoutGridSource.h"
#include "layout/Pagination.h"
#include "platform/gdi/RecordingContext.h"
#include "richtext/FormattedTextDocument.h"

// Small pages, documents and a grid view stand-in for the layout tests. Under the fixed measure a
// 10-point character is 100 twips wide and a line 200 twips high.
namespace layout_testing {

inline constexpr std::int64_t kTwip = layout::kUnitsPerTwip;
inline constexpr int kMargin = 1440;

class FakeGridSource : public LayoutGridSource {
public:
    // Pages whose text area is width x height twips inside one-inch margins.
    FakeGridSource(int width = 1000, int height = 600) { SetTextArea(width, height); }

    void SetTextArea(int width, int height) {
        settings[PaperWidth] = static_cast<int>((width + 2 * kMargin) * kTwip);
        settings[PaperHeight] = static_cast<int>((height + 2 * kMargin) * kTwip);
        for (int margin : {MarginLeft, MarginTop, MarginRight, MarginBottom})
            settings[margin] = static_cast<int>(kMargin * kTwip);
    }
    int GetIntSetting(int index) const override {
        const auto found = settings.find(index);
        return found != settings.end() ? found->second : (index == LayoutZoomFactor ? 100 : 0);
    }
    ui::Size GridExtent(double, double) const override { return natural; }
    ui::Size LayoutGridExtent(int) const override { return natural; }
    void PaintGrid(gdi::DeviceContext& dc, bool, const ui::Rect& clip, int mode, bool letters, bool numbers,
                   const ui::Colour*) override {
        paints.push_back({clip, mode, letters, numbers});
        dc.Rectangle(clip);
    }

    struct PaintCall {
        ui::Rect clip;
        int mode;
        bool letters;
        bool numbers;
    };
    std::map<int, int> settings;
    ui::Size natural{2000, 2000};
    std::vector<PaintCall> paints;
};

inline CharFormat TenPoint() {
    CharFormat format = DefaultCharFormat();
    format.Height = 200;
    format.SetFace("Arial");
    return format;
}

// A paragraph of the given segments in one format.
inline void AddParagraph(FormattedTextDocument& document, const std::vector<std::string>& segments,
                         const ParaFormat& format = DefaultParaFormat(), int pageBreak = BreakNone) {
    const TabKinds kinds{};
    auto paragraph = std::make_unique<FormattedTextParagraph>(format, kinds.data(), TenPoint());
    paragraph->Segments.front()->Text = segments.empty() ? "" : segments.front();
    for (std::size_t k = 1; k < segments.size(); ++k) {
        paragraph->Segments.push_back(std::make_unique<FormattedTextSegment>(TenPoint()));
        paragraph->Segments.back()->Text = segments[k];
    }
    paragraph->Break = pageBreak;
    document.Paragraphs.push_back(std::move(paragraph));
}

// What a line table row says: page, line, position range, vertical box and x (twips at scale 1).
struct Row {
    int page, line, startPos, endPos, top, baseline, bottom, x;
    friend bool operator==(const Row&, const Row&) = default;
};
inline std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << "{p" << r.page << " l" << r.line << " " << r.startPos << "-" << r.endPos << " y" << r.top << "/"
               << r.baseline << "/" << r.bottom << " x" << r.x << "}";
}
inline std::vector<Row> Rows(const layout::PageIndexList& pages) {
    std::vector<Row> rows;
    for (const auto& page : pages)
        for (const auto& l : page->lines)
            rows.push_back({l->page, l->line, l->startPos, l->endPos, l->top, l->baseline, l->bottom, l->x});
    return rows;
}

}  // namespace layout_testing
