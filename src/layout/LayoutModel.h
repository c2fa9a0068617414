#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/Grid.h"
#include "document/Instance.h"
#include "layout/LayoutGridSource.h"
#include "layout/Pagination.h"
#include "platform/gdi/DeviceContext.h"
#include "richtext/FormattedTextDocument.h"

namespace layout {

// The three layouts, numbered as the first three views of the frame.
enum LayoutKind : int { Puzzle = 0, Publication = 1, Solution = 2, LayoutKindCount = 3 };

// The system colours the pages are drawn in, as the desktop's standard scheme has them.
struct LayoutColours {
    static constexpr ui::Colour Window = ui::syscolour::Window;
    static constexpr ui::Colour WindowText = ui::syscolour::WindowText;
    static constexpr ui::Colour Highlight = ui::syscolour::Highlight;
    static constexpr ui::Colour HighlightText = ui::syscolour::HighlightText;
    static constexpr ui::Colour ButtonFace = ui::syscolour::ButtonFace;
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

// What the layout's edits need of the program around them.
class LayoutEditHost {
public:
    virtual ~LayoutEditHost() = default;
    // Records an undo step under the label with the layout selection [start, end) it began
    // from; a null label only updates the latest step's selection.
    virtual void CheckpointUndo(const char* label, std::int32_t start, std::int32_t end) = 0;
    // Whether an edit of text that every clue line repeats may go ahead.
    virtual bool ConfirmSchemaChange() { return true; }
    // Changes a view setting of the crossword's appearance (Smart Quotes).
    virtual void SetViewSetting(int, int) {}
};

// What the status bar shows of the layout: the message, the mode gadget and the page gadget.
struct LayoutStatus {
    std::string message;
    std::string mode;
    std::string page;
    friend bool operator==(const LayoutStatus&, const LayoutStatus&) = default;
};

// The undo labels of the layout's edits.
namespace labels {
inline constexpr const char* Typing = "Typing";
inline constexpr const char* Delete = "Delete";
inline constexpr const char* InsertParagraph = "Insert Paragraph";
inline constexpr const char* Paste = "Paste";
inline constexpr const char* Cut = "Cut";
inline constexpr const char* InsertField = "Insert Field";
inline constexpr const char* InsertBreak = "Insert Break";
inline constexpr const char* DeleteBreak = "Delete Break";
inline constexpr const char* CharacterFormatting = "Character Formatting";
inline constexpr const char* UnlinkField = "Unlink Field";
inline constexpr const char* UnlinkAllFields = "Unlink All Fields";
inline constexpr const char* ViewPropertyChange = "Layout View Property Change";
inline constexpr const char* ParagraphFormatting = "Paragraph Formatting";
}  // namespace labels

// The modes of WordBoundary.
enum WordMode : int { WordStart = 0, WordEnd = 1, PreviousWord = 2, NextWord = 3 };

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

    // The selection and what the drawing reads of the view. Every selection change ends a run of
    // typing, so the next character starts a new undo step. With resetCaretItem the item under
    // the caret is chosen afresh, unless the selection stays where it is; without, the caret keeps
    // its item while a piece of that item is still under it.
    void Select(std::int32_t anchor, std::int32_t active, bool resetCaretItem = true);
    std::int32_t Anchor() const { return anchor_; }
    std::int32_t Active() const { return active_; }
    std::int32_t SelectionStart() const { return std::min(anchor_, active_); }
    std::int32_t SelectionEnd() const { return std::max(anchor_, active_); }
    const std::vector<std::size_t>& TouchedInstances() const { return touched_; }
    const Instance& CaretItem() const { return caretItem_; }
    // Where several records meet at an empty caret, steps the caret item to the one before
    // (right false) or after it among them, the caret staying where it is; false when there is
    // none there.
    bool CycleCaretItem(bool right);
    void SetScroll(ui::Point scroll) { scroll_ = scroll; }
    void SetClientSize(ui::Size client) { client_ = client; }
    void SetShowAnswers(bool show) { showAnswers_ = show; }
    const ui::Rect& GridRect() const { return gridRect_; }
    // The grid picture is measured again by the next paint; until then it has no box to hit.
    void ForgetGridRect() { gridRect_ = {}; }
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

    // Commands: whether one is available (and checked, left as it is for a command without a tick),
    // and carrying out those that need no window; false for a command the model does not know.
    bool CommandEnabled(int id, bool* checked = nullptr) const;
    bool Command(int id);
    int ContextMenuId() const;
    // The name of user field j (command FirstUserField + j), empty when there is none.
    std::string UserFieldName(int j) const;
    LayoutStatus Status() const;
    // The format the selection shows and the next typed character takes.
    const CharFormat& TypingFormat() const { return charFormat_; }
    // The selection's first paragraph, with its format in format: mask bits of the alignment and
    // the indents are cleared where the selected paragraphs differ. tabs receives its tab kinds,
    // columnLeft and columnWidth the caret line's column (layout units, from the page's left
    // edge), sections the paragraphs that start the sections the selection lies in. Null when
    // nothing is laid out.
    FormattedTextParagraph* GetParagraphFormat(ParaFormat& format, TabKinds* tabs = nullptr,
                                               std::int32_t* columnLeft = nullptr, std::int32_t* columnWidth = nullptr,
                                               std::vector<FormattedTextParagraph*>* sections = nullptr);
    // What a paragraph edit changes besides the format: the break of the first paragraph and the
    // section's columns, read from the paragraphs given.
    struct ParagraphChange {
        const std::int32_t* position = nullptr;  // the paragraph there instead of the selection's
        const TabKinds* tabs = nullptr;
        const FormattedTextParagraph* breakParagraph = nullptr;
        const FormattedTextParagraph* sectionParagraph = nullptr;
        bool sectionSearch = false;  // the section's start paragraph gets the columns
    };
    // Applies the masked parts of a paragraph format to the selected paragraphs as one undo step;
    // with fields expanded it goes into the layout's own text, never into a field or a light.
    void SetParagraphFormat(const ParaFormat& format, const char* label, const ParagraphChange& change);
    // Applies a character format to the selection as one undo step; with an empty selection
    // it only becomes the format of the next typed character.
    void SetCharacterFormat(const CharFormat& format);
    // The Formatting toolbar's font combos: a face chosen from the name list (its entry's text
    // and character set), and a size typed or chosen, in points. A name too long for a face and a
    // size outside 0.05 to 500 points change nothing; false then.
    bool FontNameChosen(const std::string& entry, int charSet);
    bool FontSizeEntered(const std::string& text);
    // The selection for the clipboard: as RTF with breaks and sections, and as plain text.
    std::string SelectionRtf() const;
    std::string SelectionText() const;
    // What Lookup looks up: the selection, else the word at the caret, within its first paragraph
    // and with literal braces as braces; empty outside any word.
    std::string LookupText() const;
    // Pastes formatted text when there is some, else the plain text.
    void Paste(const std::string& rtf, const std::string& plain);
    void CutSelection();

    // The layout's selection follows the lights selected in the grid: one light puts the caret
    // at its clue (puzzle) or explanation (solutions), several select the first run of their
    // text. Nothing changes without lights.
    void SelectGridLights(const std::vector<Light*>& lights);

    // Positions. Points are view pixels (client point plus scroll position). onGrid is set when
    // the point lies on the grid picture, whose character's position is then the result.
    std::int32_t PointToPosition(ui::Point point, bool extending, bool* onGrid = nullptr) const;
    // Where a click at the position puts the caret: a click in the blank around a light's empty
    // item, such as the gap between a clueless light's number and its enumeration, lands on the
    // item's place, where typing gives the light that item.
    std::int32_t EmptyItemNear(std::int32_t position) const;
    std::int32_t WordBoundary(std::int32_t position, WordMode mode) const;
    // Where Up (down false) or Down moves the caret: the line before or after the caret's in its
    // page's order, at the caret's x.
    std::int32_t LineStepTarget(bool down) const;

    // Editing. Each edit is written back into the crossword through ApplyEdit and recorded as
    // one undo step with the host.
    void SetHost(LayoutEditHost* host) { host_ = host; }
    void SetOverwrite(bool overwrite) { overwrite_ = overwrite; }
    std::int32_t SavedStart() const { return saved_.start; }
    std::int32_t SavedEnd() const { return saved_.end; }
    void SaveSelection();
    void DeleteSelection();
    void BeginEdit(const char* label);
    // The checks every text edit makes first: the schema warning's answer.
    bool ConfirmSchemaEdit();
    void TypeCharacter(char ch, bool smart);
    void InsertText(const std::string& text, const char* label);
    void InsertDocument(const FormattedTextDocument& inserted, const char* label);
    // Backspace (forward false) or Delete; a break at the caret goes as "Delete Break".
    void DeleteKey(bool forward);
    // While fields are not expanded, moves selection ends out of the field tokens they cut.
    void SnapSelectionToTokens(std::int32_t& anchor, std::int32_t& active) const;
    // The edit engine: records the step, writes the change into its sources and regenerates.
    void ApplyEdit(bool expanded, const char* label, FormattedTextDocument* templateDocument);
    // A range of the expanded view as the same range of the document macro's own text, which
    // fills templateDocument; returns that text's length.
    std::int32_t MapToTemplate(FormattedTextDocument& templateDocument, std::int32_t& start, std::int32_t& end) const;

private:
    struct SavedSelection {
        std::int32_t start = 0;
        std::int32_t end = 0;
        std::int32_t length = 0;
    };
    struct Place {
        std::size_t paragraph = 0;
        std::size_t segment = 0;
        std::size_t offset = 0;
    };
    struct FieldRanges;
    struct Highlight {
        std::int32_t start = kNoHighlight;
        std::int32_t end = kNoHighlight;
    };
    struct DrawState;
    // The selected paragraphs by index, first to last.
    struct ParagraphRange {
        std::size_t first = 0;
        std::size_t last = 0;
    };
    std::optional<ParagraphRange> SelectedParagraphs() const;
    // The paragraphs that start the sections the selection lies in, by index.
    std::vector<int> SelectedSections() const;
    Highlight ItemHighlight() const;
    void RefreshTouched();
    void TakeCaretItem(const Instance& record, int index);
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
                  const LineIndex& line) const;
    // The width of part of a segment in the context's units; the grid picture's in screen pixels.
    int SegmentExtent(gdi::DeviceContext& dc, const FormattedTextSegment& segment, std::size_t first,
                      std::size_t count) const;
    // The segment is the grid picture's one character, which the drawing replaces by the picture.
    static bool IsGridSegment(const FormattedTextSegment& segment);
    // The grid picture's width in the drawing's units: pixels on the screen, twips on paper.
    int GridPictureWidth(const FormattedTextSegment& segment, bool screen) const;
    ui::Rect PageAt(std::size_t index) const;
    const LineIndex* LineAtPoint(ui::Point point, const ui::Rect& page, std::size_t pageIndex) const;
    std::int32_t PositionInLine(const LineIndex& line, int pageLeft, int x, bool extending, bool* onGrid) const;
    Place Locate(std::int32_t position) const;
    void DeleteBreak(std::size_t paragraph, std::int32_t position);
    void InsertField(const std::string& name);
    void InsertBreak(int id);
    void ToggleExpandFields();
    void UnlinkAll();
    void UnlinkFieldsInSelection();
    bool UnlinkTokens(std::int32_t s, std::int32_t& e);
    void ToggleFormattedField();
    void ToggleEffect(std::uint32_t effect);
    // The alignment of the paragraphs, one of the richtext PFA values; Align sets it on the selected
    // ones as one "Paragraph Formatting" step.
    void Align(std::uint16_t alignment);
    bool SelectionAligned(std::uint16_t alignment) const;
    bool SelectionHasEffect(std::uint32_t effect) const;
    CharFormat SelectionCharFormat() const;
    // The format typing continues with, every property stated: one a mixed selection left out keeps
    // the value of the selection's first character.
    CharFormat TypedFormat() const;
    // The command enabler's groups: each answers for its own commands and for no others.
    struct CommandAnswer {
        // Unticked answers leave the item's mark alone: the external lookups' default mark is the
        // lookup menu's own.
        explicit CommandAnswer(bool enabled = true) : enabled(enabled) {}
        CommandAnswer(bool enabled, bool checked) : enabled(enabled), checked(checked) {}
        bool enabled;
        std::optional<bool> checked;
    };
    using CommandGroup = std::optional<CommandAnswer> (LayoutModel::*)(int id) const;
    std::optional<CommandAnswer> CheckedCommandState(int id) const;
    std::optional<CommandAnswer> InsertCommandState(int id) const;
    std::optional<CommandAnswer> FieldCommandState(int id) const;
    std::optional<CommandAnswer> EditCommandState(int id) const;
    bool CaretOnField() const;
    bool ColumnBreakAllowed() const;
    bool SelectionHoldsFieldName() const;
    bool TextNamesField(const std::string& text) const;
    std::string FieldTextAsRtf(std::int32_t index) const;
    // The characters of [start, end) with a line feed per paragraph end.
    std::string Flatten(std::int32_t start, std::int32_t end) const;
    // Regenerates and lays out with the selection given in the new text.
    void SetLayoutSelection(std::int32_t anchor, std::int32_t active);
    void FormatSourceTexts(const FieldRanges& ranges, std::int32_t c, std::int32_t d);
    std::string DocumentMacroName() const;
    FieldRanges CollectFieldRanges(std::int32_t c, std::int32_t d) const;
    const Instance* ListedCaretItem() const;
    bool WriteLightItems(std::int32_t c, std::int32_t d, bool across, bool down);
    void RemoveWholeLights(bool across, bool down);
    void WriteTemplateUnderCaret();
    void WriteFields(const FieldRanges& ranges, std::int32_t c, bool lightWritten);
    void PlaceSelectionAfterEdit(const char* label, const Instance& kept, int occurrence);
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
    // The caret item's place among the touched records, -1 without one.
    int caretItemIndex_ = -1;
    // The section starts that govern the selection; the first is drawn as the selected section.
    std::vector<int> sectionParagraphs_;
    ui::Point scroll_;
    ui::Size client_;
    bool showAnswers_ = true;  // the grid picture shows its answers until Show Answers is turned off
    ui::Rect gridRect_;
    int gridSelection_ = 0;
    LayoutEditHost* host_ = nullptr;
    SavedSelection saved_;
    bool typingMerge_ = false;
    bool overwrite_ = false;
    CharFormat charFormat_ = DefaultCharFormat();
    int lastCommand_ = 0;
};

}  // namespace layout
