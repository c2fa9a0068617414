/*
 * Converts between RTF and the runs and paragraph looks of an edit control. Going in, ConvertRtf
 * fills a document and each segment is laid over a completed base format before it joins the runs;
 * going out, each run becomes a CharFormat and its characters pass one by one into an RTFStream.
 * Paragraph ends travel as line feeds inside the runs, while the looks sit in a separate list
 * matched to them by counting those line feeds, so the two must stay in step.
 */
#include "richtext/RichEditTransfer.h"

// The crossing between the rich edit control and the document's RTF: the control is given runs read
// by the program's own reader and its runs are written back by the program's own writer, so the
// control's own RTF handling never sees text from a file.

#include <algorithm>

#include "richtext/FormattedTextDocument.h"
#include "richtext/Outputter.h"
#include "richtext/RTFStream.h"
#include "richtext/TextConversions.h"

namespace {

// Copies onto the default only the parts the mask marks as set; null gives the default itself.
// RTFStream finds no differences against an incomplete format, so its default passes through here
// first.
CharFormat CompletedFormat(const CharFormat* format) {
    CharFormat complete = DefaultCharFormat();
    if (format == nullptr) return complete;
    if (format->Mask & CFM_SIZE) complete.Height = format->Height;
    if (format->Mask & CFM_FACE) complete.SetFace(format->FaceName);
    if (format->Mask & CFM_COLOR) {
        complete.TextColour = format->TextColour;
        complete.SetEffect(CFM_COLOR, CFE_AUTOCOLOR, (format->Effects & CFE_AUTOCOLOR) != 0);
    }
    for (const std::uint32_t bit : {CFM_BOLD, CFM_ITALIC, CFM_UNDERLINE, CFM_STRIKEOUT}) {
        if (format->Mask & bit) complete.SetEffect(bit, bit, (format->Effects & bit) != 0);
    }
    return complete;
}

// A segment states only the parts its RTF set; the rest come from the default.
CharFormat Over(const CharFormat& base, const CharFormat& own) {
    CharFormat merged = base;
    if (own.Mask & CFM_SIZE) merged.Height = own.Height;
    // An empty face name is skipped even when the mask marks it as set, so the base's face stays.
    if ((own.Mask & CFM_FACE) && !own.FaceName.empty()) merged.SetFace(own.FaceName);
    if (own.Mask & CFM_COLOR) {
        merged.TextColour = own.TextColour;
        merged.SetEffect(CFM_COLOR, CFE_AUTOCOLOR, (own.Effects & CFE_AUTOCOLOR) != 0);
    }
    for (const std::uint32_t bit : {CFM_BOLD, CFM_ITALIC, CFM_UNDERLINE, CFM_STRIKEOUT}) {
        if (own.Mask & bit) merged.SetEffect(bit, bit, (own.Effects & bit) != 0);
    }
    return merged;
}

void Append(std::vector<ui::RichRun>& runs, const std::string& text, const ui::TextFormat& format) {
    if (text.empty()) return;
    // Neighbouring pieces with equal formats join, so the way the RTF was cut into segments does
    // not show in the runs.
    if (!runs.empty() && runs.back().format == format)
        runs.back().text += text;
    else
        runs.push_back(ui::RichRun{text, format});
}

ui::ParagraphLook ToParagraphLook(const FormattedTextParagraph& paragraph) {
    const ParaFormat& format = paragraph.Format;
    ui::ParagraphLook look;
    if (format.Alignment == PFA_CENTER) look.align = ui::ParagraphAlign::Centre;
    if (format.Alignment == PFA_RIGHT) look.align = ui::ParagraphAlign::Right;
    look.startIndentTwips = format.StartIndent;
    look.rightIndentTwips = format.RightIndent;
    look.offsetTwips = format.Offset;
    // A negative count gives no tabs, and one above MaxTabStops is cut to that many.
    const auto count = static_cast<std::size_t>(std::clamp<int>(format.TabCount, 0, MaxTabStops));
    for (std::size_t t = 0; t < count; ++t) {
        const int kind = paragraph.Kinds[t];
        const auto align = kind == TabCentre  ? ui::TabAlign::Centre
                           : kind == TabRight ? ui::TabAlign::Right
                                              : ui::TabAlign::Left;
        look.tabs.push_back(ui::TabStop{format.Tabs[t], align});
    }
    return look;
}

// A paragraph's whole format, stated in full so that nothing of the paragraph before carries over.
std::string ParagraphControlWords(const ui::ParagraphLook& look) {
    std::string words = "\\pard";
    for (const ui::TabStop& stop : look.tabs) {
        // \tqc and \tqr apply to the next \tx, so the kind must come before the position; a left
        // tab needs no word.
        if (stop.align == ui::TabAlign::Centre) words += "\\tqc";
        if (stop.align == ui::TabAlign::Right) words += "\\tqr";
        words += "\\tx" + std::to_string(stop.positionTwips);
    }
    // Indexed by the value of look.align, so this order and that of ui::ParagraphAlign must change
    // together.
    static constexpr const char* Alignments[] = {"\\ql", "\\qc", "\\qr"};
    words += Alignments[static_cast<int>(look.align)];
    // RTF measures the first line from the left indent, while a look gives the first line's indent
    // and the further offset of the later lines. A start of 300 and an offset of 200 give \fi-200
    // and \li500, which puts the first line back at 300. Widening to 64 bits comes before the
    // negation and the sum so that neither overflows.
    words += "\\fi" + std::to_string(-static_cast<std::int64_t>(look.offsetTwips));
    words += "\\li" + std::to_string(static_cast<std::int64_t>(look.startIndentTwips) + look.offsetTwips);
    words += "\\ri" + std::to_string(look.rightIndentTwips) + " ";
    return words;
}

}  // namespace

CharFormat CompleteCharFormat(const CharFormat* format) { return CompletedFormat(format); }

ui::TextFormat ToTextFormat(const CharFormat& format) {
    ui::TextFormat text;
    text.bold = (format.Effects & CFE_BOLD) != 0;
    text.italic = (format.Effects & CFE_ITALIC) != 0;
    text.underline = (format.Effects & CFE_UNDERLINE) != 0;
    text.strikeOut = (format.Effects & CFE_STRIKEOUT) != 0;
    text.heightTwips = format.Height;
    text.face = format.FaceName;
    // An automatic colour is left unset, and ToCharFormat turns an unset colour back into the
    // automatic flag.
    if ((format.Effects & CFE_AUTOCOLOR) == 0) text.colour = format.TextColour;
    return text;
}

CharFormat ToCharFormat(const ui::TextFormat& text) {
    CharFormat format = DefaultCharFormat();
    format.SetEffect(CFM_BOLD, CFE_BOLD, text.bold);
    format.SetEffect(CFM_ITALIC, CFE_ITALIC, text.italic);
    format.SetEffect(CFM_UNDERLINE, CFE_UNDERLINE, text.underline);
    format.SetEffect(CFM_STRIKEOUT, CFE_STRIKEOUT, text.strikeOut);
    format.Height = text.heightTwips;
    format.SetFace(text.face);
    format.SetEffect(CFM_COLOR, CFE_AUTOCOLOR, !text.colour.has_value());
    format.TextColour = text.colour.value_or(WindowTextColour);
    return format;
}

RichContent RtfToRichContent(const std::string& text, const CharFormat* defaultFormat) {
    const CharFormat base = CompletedFormat(defaultFormat);
    RichContent content;
    if (!IsRtf(text)) {
        // Plain text gives at most one run and no looks; RichContentToRtf then falls back to the
        // default look.
        Append(content.runs, text, ToTextFormat(base));
        return content;
    }
    FormattedTextDocument document;
    ConvertRtf(text, OutputDocument, 0, nullptr, &document, nullptr, 0, &base);
    for (std::size_t p = 0; p < document.Paragraphs.size(); ++p) {
        const auto& paragraph = *document.Paragraphs[p];
        content.paragraphs.push_back(ToParagraphLook(paragraph));
        for (const auto& segment : paragraph.Segments) {
            Append(content.runs, segment->Text, ToTextFormat(Over(base, segment->Format)));
        }
        // The line feed goes between paragraphs and not after the last, so three paragraphs give
        // two. It takes the format of the paragraph's last segment, or the base's when there is
        // none.
        if (p + 1 < document.Paragraphs.size()) {
            const CharFormat& last = paragraph.Segments.empty() ? base : paragraph.Segments.back()->Format;
            Append(content.runs, "\n", ToTextFormat(Over(base, last)));
        }
    }
    return content;
}

std::vector<ui::RichRun> RtfToRichRuns(const std::string& text, const CharFormat* defaultFormat) {
    return RtfToRichContent(text, defaultFormat).runs;
}

std::string RichContentToRtf(const RichContent& content) {
    RTFStream stream(CompletedFormat(nullptr));
    ui::ParagraphLook shown;
    std::size_t paragraph = 0;
    const auto startParagraph = [&] {
        const ui::ParagraphLook look =
            paragraph < content.paragraphs.size() ? content.paragraphs[paragraph] : ui::ParagraphLook{};
        // \par carries the paragraph format on, so words are needed only when the look differs
        // from the one in force.
        if (look != shown) stream.PutControlWords(ParagraphControlWords(look));
        shown = look;
    };
    startParagraph();
    for (const ui::RichRun& run : content.runs) {
        const CharFormat format = ToCharFormat(run.format);
        for (const char c : run.text) {
            stream.Put(c, format);
            if (c != '\n') continue;
            ++paragraph;
            // Must follow the \par that Put has just written; ahead of it, \pard would reformat
            // the paragraph being ended.
            startParagraph();
        }
    }
    return stream.Finish();
}

std::string RichRunsToRtf(const std::vector<ui::RichRun>& runs, const CharFormat* defaultFormat) {
    // Runs that match this default carry no control words, so reading them back unchanged takes
    // the same default. Paragraph looks are not written here.
    RTFStream stream(CompletedFormat(defaultFormat));
    for (const ui::RichRun& run : runs) {
        const CharFormat format = ToCharFormat(run.format);
        for (const char c : run.text) stream.Put(c, format);
    }
    return stream.Finish();
}
