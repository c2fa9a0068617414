/*
 * Expands each wanted layout of a grid, joins the paragraphs into one document, writes that as
 * RTF, converts it when plain text is asked for, and last puts a picture in place of each grid
 * character. The list of layout kinds built while the parts are joined tells which picture belongs
 * to which field, so it must keep the order of the text.
 */
#include "export/PuzzleText.h"

// The puzzle text of the RTF and plain-text exports: the wanted layouts joined into one document,
// each grid field replaced by a picture of its own part's grid in the form the output takes.

#include <algorithm>
#include <vector>

#include "document/Grid.h"
#include "export/ExportTexts.h"
#include "richtext/DocumentRtfWriter.h"
#include "richtext/FormattedTextDocument.h"
#include "richtext/TextConversions.h"

namespace exporting {
namespace {

constexpr int kLayoutKinds = 3;
// The content flag bits of each layout kind: wanted, numbers shown.
constexpr int kWantedBit[kLayoutKinds] = {0x01, 0x10, 0x04};
// The numbers bit does not imply the wanted bit: flags 0x0D select kind 0 without numbers and kind
// 2 with them, while 0x08 alone selects no part.
constexpr int kNumbersBit[kLayoutKinds] = {0x02, 0x20, 0x08};

bool Valid(int kind) { return kind >= 0 && kind < kLayoutKinds; }

std::size_t CountGridFields(const FormattedTextDocument& document) {
    std::size_t count = 0;
    for (const auto& paragraph : document.Paragraphs)
        for (const auto& segment : paragraph->Segments)
            count +=
                static_cast<std::size_t>(std::count(segment->Text.begin(), segment->Text.end(), Grid::kGridCharacter));
    return count;
}

// The grid field as the written text holds it.
std::string GridFieldIn(OutputMode mode) {
    // The RTF text holds the character escaped, so the search needs the same form to match it and
    // to cut out the whole field.
    return mode == OutputPlainText ? std::string(1, Grid::kGridCharacter)
                                   : EscapeText(std::string(1, Grid::kGridCharacter), OutputRtfGroup);
}

}  // namespace

bool WantsPart(int contentFlags, int layoutKind) {
    return Valid(layoutKind) && (contentFlags & kWantedBit[layoutKind]);
}

bool WantsNumbers(int contentFlags, int layoutKind) {
    return Valid(layoutKind) && (contentFlags & kNumbersBit[layoutKind]);
}

bool HasPuzzleText(Grid& grid, int contentFlags) {
    for (int kind = 0; kind < kLayoutKinds; ++kind) {
        if (!WantsPart(contentFlags, kind)) continue;
        FormattedTextDocument part;
        grid.ExpandDocumentMacro(kind, true, OutputDocument, &part, nullptr);
        for (const auto& paragraph : part.Paragraphs)
            for (const auto& segment : paragraph->Segments)
                if (segment->Text.find_first_not_of(" \t\r\n") != std::string::npos) return true;
    }
    return false;
}

std::string WritePuzzleText(Grid& grid, int contentFlags, OutputMode mode, const GridPictureMaker& picture) {
    FormattedTextDocument combined;
    std::vector<int> pictureKinds;  // one entry per grid field, in text order
    for (int kind = 0; kind < kLayoutKinds; ++kind) {
        if (!WantsPart(contentFlags, kind)) continue;
        FormattedTextDocument part;
        grid.ExpandDocumentMacro(kind, true, OutputDocument, &part, nullptr);
        // Counted before the paragraphs are moved away; two fields in kind 0 and one in kind 2
        // give {0, 0, 2}.
        pictureKinds.insert(pictureKinds.end(), CountGridFields(part), kind);
        // The first part that has paragraphs gets no page break, even when an earlier wanted part
        // came out empty.
        if (!combined.Paragraphs.empty() && !part.Paragraphs.empty()) {
            FormattedTextParagraph& first = *part.Paragraphs.front();
            first.Break = BreakPage;
            if (first.SectionColumns == 0) first.SectionColumns = 1;
        }
        std::move(part.Paragraphs.begin(), part.Paragraphs.end(), std::back_inserter(combined.Paragraphs));
    }
    std::string text = WriteDocumentRtf(combined, 1, 0, 0, FormattedTextDocument::ToEnd);
    if (mode == OutputPlainText) text = ConvertRtf(text, OutputPlainText);
    std::string braced;
    // The characters 0x1E and 0x1F stand for literal braces, which RTF needs escaped. This runs
    // before the pictures go in, so the braces of a picture group stay as they are.
    for (const char c : text) {
        if (c == '\x1E')
            braced += mode == OutputPlainText ? "{" : "\\{";
        else if (c == '\x1F')
            braced += mode == OutputPlainText ? "}" : "\\}";
        else
            braced += c;
    }
    const std::string field = GridFieldIn(mode);
    std::size_t at = 0;
    for (const int kind : pictureKinds) {
        at = braced.find(field, at);
        if (at == std::string::npos) break;
        const std::string made = picture(kind, WantsNumbers(contentFlags, kind));
        braced.replace(at, field.size(), made);
        // Going on behind the picture keeps a field character inside it from being taken for the
        // next field.
        at += made.size();
    }
    return braced;
}

}  // namespace exporting
