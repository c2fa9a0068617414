/*
 * Turns paragraphs and segments into RTF by one of two routes. WriteDocumentRtf uses a
 * DocumentWriter, which remembers the last character and paragraph format, emits just the
 * differences and collects fonts and colours as they turn up; the tables are therefore put in
 * front of the body at the end, in Finish. WriteDocumentRangeRtf hands single characters to an
 * RTFStream instead. Both count positions alike: a paragraph takes its text length plus one for
 * its mark, in 64-bit sums so that they don't wrap near the 32-bit limit.
 */
#include "richtext/DocumentRtfWriter.h"

// The writing of a formatted document, or a range of it, as RTF with its own font and colour
// tables: edits of a layout go back into its macros this way, and the RTF export writes its text
// so. The colour, font and escaping helpers are shared with the character stream.

#include <algorithm>
#include <vector>

#include "richtext/RTFStream.h"
#include "richtext/TextConversions.h"

std::string ColourToRtf(ui::Colour colour) {
    return "\\red" + std::to_string(ui::RedOf(colour)) + "\\green" + std::to_string(ui::GreenOf(colour)) + "\\blue" +
           std::to_string(ui::BlueOf(colour)) + ";";
}

// The whole entry serves as the key in the font list, so two formats share a font number only when
// charset and face both agree.
std::string FontToRtf(const CharFormat& format) {
    std::string entry = "\\fcharset" + std::to_string(format.CharSet) + " ";
    entry += (format.Mask & CFM_FACE) && !format.FaceName.empty() ? format.FaceName + ";" : "System;";
    return entry;
}

void AppendRtfToggle(std::string& text, const char* keyword, std::uint32_t oldBit, std::uint32_t newBit) {
    if ((oldBit != 0) == (newBit != 0)) return;
    text += keyword;
    if (!newBit) text += "0";
}

// Goes by the mask instead of by a change: an unstated effect writes nothing, and a stated one
// that is off writes the keyword with 0, such as \b0.
void AppendRtfEffect(std::string& text, std::uint32_t maskBit, std::uint32_t effectBit, const char* keyword) {
    if (!maskBit) return;
    text += keyword;
    if (!effectBit) text += "0";
}

void AppendRtfEscaped(std::string& text, const std::string& plain) { text += EscapeText(plain, OutputRtfGroup); }

namespace {

class DocumentWriter {
public:
    DocumentWriter(bool paragraphFormatting, std::uint32_t start, std::uint32_t end)
        : formatting_(paragraphFormatting), start_(start), end_(end) {
        // Besides automatic colour the state starts with no face and height 0, so a first segment
        // with a face and a size writes both codes.
        current_.Effects = CFE_AUTOCOLOR;
        SetDefaultParaFormat(paragraph_);
    }

    void WriteParagraph(const FormattedTextParagraph& paragraph, std::uint64_t p, bool last) {
        if (formatting_ && start_ <= p && p < end_) WriteBreak(paragraph);
        // Paragraph keywords go in here, ahead of the text, once the segments are written and the
        // position q of the paragraph mark is known. For a paragraph at 0 with five characters the
        // mark is at 5: the range [0, 5) takes the text without paragraph keywords or \par, while
        // [0, 6) reaches the mark too.
        const std::size_t formatAt = body_.size();
        std::uint64_t q = p;
        for (const auto& segment : paragraph.Segments) {
            WriteSegment(*segment, q);
            q += segment->Text.size();
        }
        if (start_ <= q && q < end_) {
            if (formatting_) {
                std::string keywords = ParagraphKeywords(paragraph);
                if (!keywords.empty()) body_.insert(formatAt, keywords + " ");
            }
            if (!last) body_ += "\\par ";
        }
    }

    std::string Finish(bool finalMark) {
        if (finalMark) body_ += "\\par ";
        // The lone semicolon is entry 0, the automatic colour, so the entries of colours_ count
        // from 1.
        std::string tables = "{\\colortbl;";
        for (const std::string& colour : colours_) tables += colour;
        tables += "}";
        if (!fonts_.empty()) {
            std::string fontTable = "{\\fonttbl";
            for (std::size_t i = 0; i < fonts_.size(); ++i) fontTable += "{\\f" + std::to_string(i) + fonts_[i] + "}";
            tables = fontTable + "}" + tables;
        }
        return "{\\rtf1" + tables + body_ + "}";
    }

private:
    static int NumberOf(std::vector<std::string>& list, const std::string& entry) {
        const auto found = std::find(list.begin(), list.end(), entry);
        if (found != list.end()) return static_cast<int>(found - list.begin());
        list.push_back(entry);
        return static_cast<int>(list.size()) - 1;
    }

    void WriteBreak(const FormattedTextParagraph& paragraph) {
        if (paragraph.SectionColumns < 1) {
            if (paragraph.Break == BreakPage) body_ += "\\page ";
            if (paragraph.Break == BreakColumn) body_ += "\\column ";
            return;
        }
        static constexpr const char* Kinds[] = {"sbknone", "sbkpage", "sbkcol"};
        // The trailing backslash belongs to the keyword taken from Kinds, whose order follows the
        // values of ParagraphBreak.
        body_ += "\\sect\\sectd\\";
        body_ += Kinds[std::clamp(paragraph.Break, 0, 2)];
        if (paragraph.SectionColumns > 1) {
            body_ += "\\cols" + std::to_string(paragraph.SectionColumns);
            if (paragraph.ColumnGap != 720) body_ += "\\colsx" + std::to_string(paragraph.ColumnGap);
        }
        body_ += " ";
    }

    void WriteSegment(const FormattedTextSegment& segment, std::uint64_t q) {
        const std::uint64_t n = segment.Text.size();
        // The test lets in segments that merely touch start with their end, and empty ones in the
        // range: their format codes are written and current_ moves on though no text follows.
        if (!(q < end_ && start_ <= q + n)) return;
        const std::size_t mark = body_.size();
        const CharFormat& f = segment.Format;
        if (f.CharSet != current_.CharSet || f.FaceName != current_.FaceName)
            body_ += "\\f" + std::to_string(NumberOf(fonts_, FontToRtf(f)));
        // RTF counts font sizes in half points, ten twips each: 160 becomes \fs16.
        if (f.Height != current_.Height) body_ += "\\fs" + std::to_string(f.Height / 10);
        AppendRtfToggle(body_, "\\b", current_.Effects & CFE_BOLD, f.Effects & CFE_BOLD);
        AppendRtfToggle(body_, "\\strike", current_.Effects & CFE_STRIKEOUT, f.Effects & CFE_STRIKEOUT);
        AppendRtfToggle(body_, "\\i", current_.Effects & CFE_ITALIC, f.Effects & CFE_ITALIC);
        AppendRtfToggle(body_, "\\ul", current_.Effects & CFE_UNDERLINE, f.Effects & CFE_UNDERLINE);
        const bool autoNow = current_.Effects & CFE_AUTOCOLOR, autoNext = f.Effects & CFE_AUTOCOLOR;
        if (autoNow != autoNext || (!autoNext && f.TextColour != current_.TextColour))
            body_ += "\\cf" + std::to_string(autoNext ? 0 : NumberOf(colours_, ColourToRtf(f.TextColour)) + 1);
        if (body_.size() != mark) body_ += " ";
        current_ = f;
        // For a segment at 10 with five characters and the range [12, 20), from is 12 and to is
        // 15, so substr(2, 3) is written.
        const std::uint64_t from = std::max<std::uint64_t>(q, start_), to = std::min<std::uint64_t>(q + n, end_);
        if (from < to) AppendRtfEscaped(body_, segment.Text.substr(from - q, to - from));
    }

    std::string ParagraphKeywords(const FormattedTextParagraph& paragraph) {
        const ParaFormat& f = paragraph.Format;
        std::string keywords;
        const int count = std::clamp<int>(f.TabCount, 0, MaxTabStops);
        const int currentCount = std::clamp<int>(paragraph_.TabCount, 0, MaxTabStops);
        int same = 0;
        while (same < std::min(count, currentCount) && f.Tabs[same] == paragraph_.Tabs[same] &&
               paragraph.Kinds[same] == kinds_[same])
            ++same;
        if (same < count || same < currentCount) {
            // The first difference in position or kind resets the paragraph with \pard and writes
            // the whole tab list again, since \tx can only add stops. As \pard also resets
            // alignment and indents, the remembered values go back to their defaults below, and
            // the comparisons after that write other values anew.
            keywords += "\\pard";
            for (int t = 0; t < count; ++t) {
                if (paragraph.Kinds[t] == TabCentre) keywords += "\\tqc";
                if (paragraph.Kinds[t] == TabRight) keywords += "\\tqr";
                keywords += "\\tx" + std::to_string(f.Tabs[t]);
            }
            kinds_ = paragraph.Kinds;
            paragraph_.Alignment = PFA_LEFT;
            paragraph_.StartIndent = paragraph_.RightIndent = paragraph_.Offset = 0;
        }
        if (f.Alignment != paragraph_.Alignment && f.Alignment >= PFA_LEFT && f.Alignment <= PFA_CENTER) {
            keywords += "\\q";
            keywords += f.Alignment == PFA_LEFT ? 'l' : f.Alignment == PFA_RIGHT ? 'r' : 'c';
        }
        if (f.StartIndent != paragraph_.StartIndent || f.Offset != paragraph_.Offset) {
            // StartIndent places the first line and Offset the others relative to it, whereas \li
            // places the others and \fi the first relative to them. StartIndent 360 with Offset
            // 720 gives \fi-720\li1080, which puts the first line back at 360.
            keywords += "\\fi" + std::to_string(-static_cast<std::int64_t>(f.Offset));
            keywords += "\\li" + std::to_string(static_cast<std::int64_t>(f.StartIndent) + f.Offset);
        }
        if (f.RightIndent != paragraph_.RightIndent) keywords += "\\ri" + std::to_string(f.RightIndent);
        paragraph_ = f;
        return keywords;
    }

    bool formatting_;
    std::uint64_t start_, end_;
    std::string body_;
    CharFormat current_;
    ParaFormat paragraph_;
    TabKinds kinds_{};
    std::vector<std::string> fonts_;
    std::vector<std::string> colours_;
};

}  // namespace

std::string WriteDocumentRtf(const FormattedTextDocument& document, int paragraphFormatting, int finalParagraphMark,
                             std::uint32_t start, std::uint32_t end) {
    DocumentWriter writer(paragraphFormatting == 1, start, end);
    std::uint64_t p = 0;
    for (std::size_t i = 0; i < document.Paragraphs.size(); ++i) {
        const FormattedTextParagraph& paragraph = *document.Paragraphs[i];
        writer.WriteParagraph(paragraph, p, i + 1 == document.Paragraphs.size());
        p += paragraph.TextLength() + 1;
    }
    return writer.Finish(finalParagraphMark == 1);
}

std::string WriteDocumentRangeRtf(const FormattedTextDocument& document, const CharFormat& defaultFormat,
                                  std::uint32_t start, std::uint32_t end) {
    RTFStream stream(defaultFormat);
    std::uint64_t q = 0;
    for (std::size_t i = 0; i < document.Paragraphs.size(); ++i) {
        const auto& segments = document.Paragraphs[i]->Segments;
        for (const auto& segment : segments) {
            const std::uint64_t n = segment->Text.size();
            if (q < end && start <= q + n)
                for (std::uint64_t k = 0; k < n; ++k)
                    if (start <= q + k && q + k < end) stream.Put(segment->Text[k], segment->Format);
            q += n;
        }
        if (i + 1 == document.Paragraphs.size()) break;
        // The mark takes the format of the paragraph's last segment; the break above leaves out
        // the mark of the last paragraph.
        if (start <= q && q < end && !segments.empty()) stream.Put('\n', segments.back()->Format);
        ++q;
    }
    return stream.Finish();
}
