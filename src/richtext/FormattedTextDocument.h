#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "richtext/CharFormat.h"

// Formatted text as the layout engine lays it out and the exporters walk it: paragraphs of
// segments, each segment a run of text in one character format.
//
// Positions count every text byte of the segments in order and one more for each paragraph end
// (the last paragraph's end included); ranges are half-open.

struct FormattedTextSegment {
    explicit FormattedTextSegment(const CharFormat& format);

    CharFormat Format;
    std::string Text;       // code page 1252
    int TabKind = TabNone;  // pagination stores the kind of the stop a lone TAB reaches
    int TabPosition = 0;    // and that stop's position, in layout units
};

struct FormattedTextParagraph {
    FormattedTextParagraph(const ParaFormat& format, const int* tabKinds, const CharFormat& charFormat);

    // The total of the segments' text lengths.
    std::uint32_t TextLength() const;

    ParaFormat Format;
    std::vector<std::unique_ptr<FormattedTextSegment>> Segments;  // never empty when made
    int Break = BreakNone;   // ParagraphBreak; for a section start, the section's break kind
    int SectionColumns = 0;  // above 0 when the paragraph starts a section
    int ColumnGap = 720;     // twips between that section's columns
    TabKinds Kinds{};        // entry i belongs to tab position i of the format
};

class FormattedTextDocument {
public:
    static constexpr std::uint32_t ToEnd = 0xFFFFFFFFu;

    FormattedTextDocument() = default;
    FormattedTextDocument(const FormattedTextDocument&) = delete;
    FormattedTextDocument& operator=(const FormattedTextDocument&) = delete;

    // Deletes every paragraph and clears the three flags.
    void Clear();

    // Text lengths plus one per paragraph end.
    std::uint32_t Length() const;

    // Applies the parts of the format that its mask holds to the positions [start, end),
    // splitting segments at both ends.
    void ApplyCharFormat(const CharFormat& format, std::uint32_t start, std::uint32_t end);

    // The format of the segment that holds the position (a paragraph end belongs to its last
    // segment); false and the default character format beyond the document.
    bool CharFormatAt(CharFormat& out, std::uint32_t position) const;

    // Replaces [start, end) by [sourceStart, sourceEnd) of the source (ToEnd: to its end), or only
    // deletes the range when there is no source. Returns the change of the document's length.
    int Splice(std::uint32_t start, std::uint32_t end, const FormattedTextDocument* source, std::uint32_t sourceStart,
               std::uint32_t sourceEnd);

    // Counts the non-overlapping occurrences of the text inside single segments that end at or
    // before a, and at or before b.
    void CountOccurrences(const std::string& text, std::uint32_t a, std::uint32_t b, int& countA, int& countB) const;

    // The format of the first segment whose text contains the text; false and the default
    // character format when none does.
    bool FindTextFormat(const std::string& text, CharFormat& out) const;

    // Open to the code that builds documents.
    std::vector<std::unique_ptr<FormattedTextParagraph>> Paragraphs;
    // Set by layout generation: the text holds the across list, the down list, the grid picture.
    std::int32_t HoldsAcrossList = 0;
    std::int32_t HoldsDownList = 0;
    std::int32_t HoldsGridPicture = 0;

private:
    struct CutResult;
    CutResult Cut(std::uint32_t start, std::uint32_t end);
    void Join(CutResult& cut);
    void Insert(CutResult& cut, const FormattedTextDocument& source, std::uint32_t sourceStart,
                std::uint32_t sourceEnd);
};
