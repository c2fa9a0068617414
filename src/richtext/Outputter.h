#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "richtext/CharFormat.h"
#include "richtext/FormattedTextDocument.h"
#include "richtext/RTFMergeContext.h"

// The target of an RTF conversion.
enum OutputMode : int {
    OutputNone = 0,       // no conversion: the text comes back as it is
    OutputPlainText = 1,  // a paragraph end becomes CR LF
    OutputHtml = 2,
    OutputRtfGroup = 3,  // a group to paste into another RTF text
    OutputDocument = 4,  // a FormattedTextDocument
};

// A pair of positions that a conversion carries from source byte offsets to output positions.
struct TextRange {
    int Start = 0;
    int End = 0;
};

// Reads an RTF text and re-emits it in the given mode. Plain text (no "{\rtf1" opener) and mode 0
// give a copy of the text and nothing else. Damaged RTF ends the reading at the first malformed
// construct; what was written up to there is the result.
std::string ConvertRtf(const std::string& text, OutputMode mode, int adoptTables = 0, RTFMergeContext* merge = nullptr,
                       FormattedTextDocument* document = nullptr, const std::vector<TextRange*>* ranges = nullptr,
                       int noPlain = 0, const CharFormat* defaultFormat = nullptr);

// The reader behind ConvertRtf: one per conversion.
class Outputter {
public:
    static constexpr std::int32_t Unset = INT32_MIN;
    // Deeper nesting than any real text has is treated as damage.
    static constexpr std::size_t MaxGroupDepth = 1000;
    // A font definition longer than any real one is damage; it is kept as an empty definition.
    static constexpr std::size_t MaxFontEntryLength = 512;

    enum CharProperty { Bold, Underline, Italic, Strike, Font, Colour, Size, CharPropertyCount };
    enum ParaProperty { Alignment, FirstIndent, LeftIndent, RightIndent };

    struct State {
        std::int32_t Escape = 0;  // 0 none, 1 skipping binary data, 2 hex escape under way
        std::int32_t Destination = 0;
        std::array<std::int32_t, CharPropertyCount> Char{};
        std::int32_t Align = PFA_LEFT;
        std::array<std::int32_t, 3> Indents{};  // first-line, left, right
        std::int32_t TabCount = 0;
        std::array<std::int32_t, MaxTabStops> TabPositions{};
        std::array<std::int32_t, MaxTabStops> Kinds{};
    };

    struct Arguments {
        const std::string& Text;
        OutputMode Mode;
        int AdoptTables;
        RTFMergeContext* Merge;
        FormattedTextDocument* Document;
        const std::vector<TextRange*>* Ranges;
        int NoPlain;
        const CharFormat* DefaultFormat;
    };

    explicit Outputter(const Arguments& arguments);
    Outputter(const Outputter&) = delete;
    Outputter& operator=(const Outputter&) = delete;

    // Reads the whole text (or up to the first malformed construct) and returns what was written.
    std::string Run();

private:
    struct Word {
        std::string_view Name;
        bool HasParameter = false;
        std::int32_t Parameter = 0;
    };

    bool Walk();
    bool ReadControlWord(std::size_t& i);
    bool ScanControlWord(std::size_t& i, Word& word) const;
    void DoFontTableWord(const Word& word, std::size_t after);
    std::size_t FontEntryEnd(std::size_t from);
    void DoKeyword(int keyword, const Word& word, std::size_t offset);
    void DoCharacterKeyword(int keyword, const Word& word);
    void DoParagraphKeyword(int keyword, const Word& word, std::size_t offset);
    std::size_t ReadColourTable(std::size_t from);
    bool ReadHexDigit(std::size_t i);
    std::size_t ReadTextRun(std::size_t i);
    bool BeginGroup(std::size_t offset);
    bool EndGroup();
    void RestoreOutput(const State& saved);
    void WriteText(std::size_t offset, std::string_view bytes);
    void EndParagraph(std::size_t offset);
    void FlushParagraphEnd();
    void PageOrColumnBreak(std::size_t offset, int kind);
    void SectionBreak(std::size_t offset);
    void SectionBreakKind(int kind);
    void SetColumns(int count);
    void SetColumnGap(int gap);
    void SetCharProperty(int property, std::int32_t value);
    void SetParaProperty(int property, std::int32_t value);
    void AddTab(std::int32_t position);
    void ResetParagraph();
    FormattedTextParagraph& CurrentParagraph();
    FormattedTextSegment& CurrentSegment();
    std::unique_ptr<FormattedTextParagraph> NewParagraph() const;
    CharFormat MakeCharFormat() const;
    ParaFormat MakeParaFormat() const;
    void AddColour(std::string entry);
    void SetFontName(std::int32_t font, std::string_view rawEntry);
    void SetFontCharset(std::int32_t charset);
    void MapPosition(std::size_t offset);
    std::int32_t TableOpener() const;
    void EndOfLife();
    bool Writes(OutputMode mode) const { return state_.Destination == 0 && mode_ == mode; }

    State state_;
    std::vector<State> groups_;
    std::vector<std::size_t> groupOffsets_;  // where each open group's "{" stands
    std::int32_t colourTableStart_ = 0, colourTableEnd_ = 0;
    std::int32_t fontTableStart_ = 0, fontTableEnd_ = 0;
    std::int32_t fontTableOpener_ = -1;
    std::vector<std::string> colourEntries_;
    std::vector<std::string> fontEntries_;
    std::vector<std::string> fontNames_;
    std::vector<std::uint8_t> fontCharsets_;
    std::int32_t defaultFont_ = Unset;
    std::int32_t fontBeingDefined_ = -1;
    std::int64_t counter_ = 0;
    std::vector<std::int64_t> positionMap_;  // only when ranges are remapped
    // Brace depth before each byte, and the offsets of the ";" and "}" at each depth: built on the
    // first font definition, so that finding where a definition ends never rescans the text.
    std::vector<std::int32_t> braceDepth_;
    std::map<std::int32_t, std::vector<std::size_t>> semicolonsAtDepth_;
    std::map<std::int32_t, std::vector<std::size_t>> closingBracesAtDepth_;

    std::string_view text_;  // up to the first NUL byte
    OutputMode mode_;
    int adoptTables_;
    RTFMergeContext* merge_;
    FormattedTextDocument* document_;
    std::unique_ptr<FormattedTextDocument> scratch_;  // mode 4 with no document given
    const std::vector<TextRange*>* ranges_;
    CharFormat defaultFormat_;
    int noPlain_;
    bool pending_ = true;  // a paragraph terminator waits to be written
    std::string pendingTerminator_;
    std::int64_t binaryLeft_ = 0;
    int hexDigits_ = 0;
    int hexValue_ = 0;
    std::size_t hexOffset_ = 0;
    std::string out_;
};
