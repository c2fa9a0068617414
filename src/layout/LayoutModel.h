#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "document/Grid.h"
#include "layout/Instance.h"
#include "layout/LayoutGridSource.h"
#include "layout/Pagination.h"
#include "platform/gdi/DeviceContext.h"
#include "richtext/FormattedTextDocument.h"

namespace layout {

// The three layouts, numbered as the first three views of the frame.
enum LayoutKind : int { Puzzle = 0, Publication = 1, Solution = 2, LayoutKindCount = 3 };

// The system colours the pages are drawn in, as the desktop's standard scheme has them.
struct LayoutColours {
    static constexpr ui::Colour Window = ui::Rgb(255, 255, 255);
    static constexpr ui::Colour WindowText = ui::Rgb(0, 0, 0);
    static constexpr ui::Colour Highlight = ui::Rgb(0, 120, 215);
    static constexpr ui::Colour HighlightText = ui::Rgb(255, 255, 255);
    static constexpr ui::Colour ButtonFace = ui::Rgb(240, 240, 240);
    static constexpr ui::Colour Frame = ui::Rgb(0, 0, 0);
    static constexpr ui::Colour Around = ui::Rgb(128, 128, 128);
};

// The format in which the layout writes a light's clue (or explanation): that of the field in
// an RTF schema, else that of the list the light belongs to in the layout; false with the
// default format when neither shows it.
bool ClueTextFormat(const Grid& grid, CharFormat& format, bool across, bool explanation);

// The caret's place: its x and the top, baseline and bottom of its line, in view pixels.
struct CaretBox {
    int x = 0;
    int top = 0;
    int baseline = 0;
    int bottom = 0;
    friend bool operator==(const CaretBox&, const CaretBox&) = default;
};

// The layout view's model, without a window: the generated document of one layout kind with its
// Instance records, its pages at the view's zoom, the selection, and both drawing forms (the
// screen with frames, selection and caret; a printer page as plain text).
class LayoutModel {
public:
    // Above every document position: no item highlight.
    static constexpr std::int32_t kNoHighlight = 1000000000;
    // Lengths the screen form draws in twips: the gap around pages, the selected line-end block.
    static constexpr double kPageGapTwips = 360;
    static constexpr double kLineEndTwips = 180;
    static constexpr int kHandleSize = 8;

    // The grid view gives settings and the grid picture; measure is the screen's context, on which
    // every pagination measures.
    LayoutModel(Grid& grid, LayoutGridSource& source, gdi::DeviceContext& measure);

    Grid& Crossword() const { return grid_; }
    LayoutGridSource& Source() const { return source_; }
    gdi::DeviceContext& MeasuringContext() const { return measure_; }

    int Kind() const { return kind_; }
    // Switches to a kind and rebuilds the document and its pages, selection at the start.
    void SetLayout(int kind);
    bool ExpandFields() const { return expand_; }
    void SetExpandFields(bool expand) { expand_ = expand; }

    void RegenerateDocument(bool expand);
    // The view's pagination at its zoom.
    void Relayout();
    // The fully expanded layout of a kind, paginated in twips, into the caller's document and
    // pages; the view's own state is untouched. Returns the document length.
    std::int32_t BuildLayout(FormattedTextDocument& document, PageIndexList& pages, int kind) const;

    const FormattedTextDocument& Document() const { return document_; }
    const InstanceList& Instances() const { return instances_; }
    const PageIndexList& Pages() const { return pages_; }
    std::int32_t Length() const { return length_; }
    double XScale() const { return xScale_; }
    double YScale() const { return yScale_; }
    const ui::Rect& PageRect() const { return pageRect_; }
    ui::Size ScrollRange() const { return scrollRange_; }
    ui::Size MaxGridSize() const { return maxGridSize_; }

    // The selection and what the drawing reads of the view.
    void Select(std::int32_t anchor, std::int32_t active);
    std::int32_t SelectionStart() const { return std::min(anchor_, active_); }
    std::int32_t SelectionEnd() const { return std::max(anchor_, active_); }
    const std::vector<std::size_t>& TouchedInstances() const { return touched_; }
    const Instance& CaretItem() const { return caretItem_; }
    void SetSectionParagraphs(std::vector<int> paragraphs) { sectionParagraphs_ = std::move(paragraphs); }
    void SetScroll(ui::Point scroll) { scroll_ = scroll; }
    void SetClientSize(ui::Size client) { client_ = client; }
    void SetShowAnswers(bool show) { showAnswers_ = show; }
    const ui::Rect& GridRect() const { return gridRect_; }
    int GridSelection() const { return gridSelection_; }

    // Draws pages [firstPage, endPage) of a document: on the screen with everything the view
    // shows; otherwise only text at (x, -baseline) for a context in twips. gridRect receives the
    // grid picture's box (all zero without one) and gridSelection 0, 1 (selection includes it) or
    // 2 (it alone is selected).
    void DrawPages(gdi::DeviceContext& dc, bool screen, ui::Rect* gridRect, int* gridSelection,
                   const FormattedTextDocument& document, const PageIndexList& pages, std::size_t firstPage,
                   std::size_t endPage) const;
    // The view's paint: all its pages, the grid picture in its box and the picture's selection.
    void Paint(gdi::DeviceContext& dc);
    CaretBox CaretRect(std::int32_t position) const;
    static std::array<ui::Rect, 8> HandleRects(const ui::Rect& rect);

private:
    struct Highlight {
        std::int32_t start = kNoHighlight;
        std::int32_t end = kNoHighlight;
    };
    struct DrawState;
    Highlight ItemHighlight() const;
    void RefreshTouched();
    void DrawLine(gdi::DeviceContext& dc, DrawState& state, const FormattedTextDocument& document,
                  const LineIndex& line) const;
    void DrawTextSegment(gdi::DeviceContext& dc, DrawState& state, const FormattedTextSegment& segment,
                         std::int32_t position, std::size_t first, std::size_t last) const;
    void DrawRun(gdi::DeviceContext& dc, const DrawState& state, const FormattedTextSegment& segment,
                 std::int32_t position, std::size_t first, std::size_t count) const;
    void DrawScreenFrame(gdi::DeviceContext& dc, const PageIndexList& pages) const;
    void DrawCaret(gdi::DeviceContext& dc, Highlight item) const;
    void SelectSegmentFont(gdi::DeviceContext& dc, const CharFormat& format, bool screen) const;
    int TabStartX(gdi::DeviceContext& dc, bool screen, const FormattedTextParagraph& paragraph, std::size_t tab,
                  std::size_t last) const;
    int SegmentExtent(gdi::DeviceContext& dc, const FormattedTextSegment& segment, std::size_t first,
                      std::size_t count) const;
    ui::Rect PageAt(std::size_t index) const;
    void PaintGridPicture(gdi::DeviceContext& dc);

    Grid& grid_;
    LayoutGridSource& source_;
    gdi::DeviceContext& measure_;
    int kind_ = Puzzle;
    bool expand_ = true;
    FormattedTextDocument document_;
    InstanceList instances_;
    PageIndexList pages_;
    std::int32_t length_ = 0;
    double xScale_ = 1.0;
    double yScale_ = 1.0;
    ui::Rect pageRect_;
    ui::Size scrollRange_;
    ui::Size maxGridSize_;
    std::int32_t anchor_ = 0;
    std::int32_t active_ = 0;
    std::vector<std::size_t> touched_;
    Instance caretItem_;
    std::vector<int> sectionParagraphs_;
    ui::Point scroll_;
    ui::Size client_;
    bool showAnswers_ = false;
    ui::Rect gridRect_;
    int gridSelection_ = 0;
};

}  // namespace layout
