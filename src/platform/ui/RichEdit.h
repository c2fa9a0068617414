#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Colour.h"
#include "platform/ui/Control.h"
#include "platform/ui/Geometry.h"

namespace ui {

// The look of a run of formatted text as the rich edit shows it.
struct TextFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int heightTwips = 160;
    std::string face = "MS Sans Serif";
    std::optional<Colour> colour;  // none: the automatic (window text) colour

    bool operator==(const TextFormat&) const = default;
};

// The parts of a format that an operation reads or changes.
enum FormatPart : unsigned {
    PartBold = 1,
    PartItalic = 2,
    PartUnderline = 4,
    PartStrikeOut = 8,
    PartSize = 16,
    PartFace = 32,
    PartColour = 64,
    PartAll = 127,
};

// Text in one format; '\n' ends a paragraph. Text is code page 1252.
struct RichRun {
    std::string text;
    TextFormat format;

    bool operator==(const RichRun&) const = default;
};

enum class ParagraphAlign { Left, Centre, Right };
enum class TabAlign { Left, Centre, Right };

struct TabStop {
    int positionTwips = 0;
    TabAlign align = TabAlign::Left;

    bool operator==(const TabStop&) const = default;
};

// How one paragraph sits; lengths in twips.
struct ParagraphLook {
    ParagraphAlign align = ParagraphAlign::Left;
    int startIndentTwips = 0;  // where the first line starts
    int rightIndentTwips = 0;
    int offsetTwips = 0;  // of the other lines relative to the first
    std::vector<TabStop> tabs;

    bool operator==(const ParagraphLook&) const = default;
};

// Only web and mail addresses are links: anything else is never handed to the desktop.
bool IsOpenableLink(const std::string& address);

// A dialog's rich edit control (kind RichEdit). Positions count one per character and one per paragraph
// end. It raises Changed for the user's edits (typing, pasting, and the formatting and insertions done
// through ApplyToSelection and ReplaceSelection), FocusLost, SelectionChanged, KeyDown, CharTyped,
// LinkClicked and DoubleClicked (point on the screen and the key state; answering true keeps the edit
// from selecting the word itself); the setters marked silent raise nothing.
class RichEdit {
public:
    explicit RichEdit(Control control) : control_(control) {}

    // Silent; clears the modified flag and the control's undo history, but the runs and looks the
    // edit shows already leave the history for the user's Undo. Look i goes to paragraph i;
    // paragraphs without one sit in the plain look. A paragraph made by Enter takes the look of the
    // one it was split from. A new text shows from its start with the caret there; the text the edit
    // already holds, in whatever formats, keeps the selection, the caret and the scroll.
    void SetRuns(const std::vector<RichRun>& runs, const std::vector<ParagraphLook>& looks = {});
    std::vector<RichRun> Runs() const;
    std::vector<ParagraphLook> ParagraphLooks() const;
    std::string PlainText() const;
    int Length() const;
    // Silent: gives the whole text, and what is typed into an empty edit, that format; text already in
    // it keeps the undo history.
    void SetDefaultFormat(const TextFormat& format);

    std::pair<int, int> Selection() const;
    void SetSelection(int start, int end);
    // The selection's format (at an empty selection: what typing would get); the parts returned are the
    // ones that the whole selection shares.
    unsigned SelectionFormat(TextFormat& format) const;
    void ApplyToSelection(const TextFormat& format, unsigned parts);
    void ReplaceSelection(const std::string& text);
    // A replacement that the control keeps no undo step for: its undo steps so far are dropped
    // with it, since none of them could be undone across it.
    void ReplaceSelectionWithoutUndo(const std::string& text);

    bool CanUndo() const;
    void Undo();
    void Cut();
    void Copy();
    void Paste();
    bool CanPaste() const;
    // Whether the user changed the text since the flag was cleared; clearing it after each change
    // leaves a run of typing one undo step.
    bool IsModified() const;
    void SetModified(bool modified);
    // The character position under a screen point.
    int PositionAt(Point screen) const;
    // The screen point of the top left corner of the character at a position.
    Point ScreenPointOf(int position) const;

    // Silent: the characters start to end (end excluded) or the whole text take the format's parts.
    void FormatRange(int start, int end, const TextFormat& format, unsigned parts);
    void FormatAll(const TextFormat& format, unsigned parts);
    void SetBackground(Colour colour);
    // Scrolls the text so that the caret shows.
    void ScrollCaretIntoView();

private:
    Control control_;
};

}  // namespace ui
