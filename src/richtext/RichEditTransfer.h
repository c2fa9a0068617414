#pragma once
#include <string>
#include <vector>

#include "platform/ui/RichEdit.h"
#include "richtext/CharFormat.h"

// Rich text crosses between a rich edit control and the document only as RTF or plain strings. The
// RTF is read by the program's own reader and written by its own writer, so the control never
// interprets text from a document itself.

ui::TextFormat ToTextFormat(const CharFormat& format);
// The built-in default format with the parts that the format states (the default itself when null).
CharFormat CompleteCharFormat(const CharFormat* format);
// A complete format: the seven parts of the record always stated.
CharFormat ToCharFormat(const ui::TextFormat& format);

// What an edit holds: its runs, and the look of each of its paragraphs in order.
struct RichContent {
    std::vector<ui::RichRun> runs;
    std::vector<ui::ParagraphLook> paragraphs;
};

// The runs and paragraph looks the edit shows for a text, as RtfToRichRuns reads it.
RichContent RtfToRichContent(const std::string& text, const CharFormat* defaultFormat);
// The whole content as an RTF document, paragraph formats included.
std::string RichContentToRtf(const RichContent& content);

// The runs the edit shows for a clue text: RTF through the reader, anything else as plain text. Parts
// of the default format (the built-in default when null) fill in what the RTF leaves unformatted.
std::vector<ui::RichRun> RtfToRichRuns(const std::string& text, const CharFormat* defaultFormat);
// The runs as an RTF document that states only how they differ from the default format (the built-in
// default when null); line ends become paragraph ends.
std::string RichRunsToRtf(const std::vector<ui::RichRun>& runs, const CharFormat* defaultFormat);
