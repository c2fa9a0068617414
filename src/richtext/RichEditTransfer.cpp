#include "richtext/RichEditTransfer.h"

// The crossing between the rich edit control and the document's RTF: the control is given runs read
// by the program's own reader and its runs are written back by the program's own writer, so the
// control's own RTF handling never sees text from a file.

#include "richtext/FormattedTextDocument.h"
#include "richtext/Outputter.h"
#include "richtext/RTFStream.h"
#include "richtext/TextConversions.h"

namespace {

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
    if (!runs.empty() && runs.back().format == format)
        runs.back().text += text;
    else
        runs.push_back(ui::RichRun{text, format});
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

std::vector<ui::RichRun> RtfToRichRuns(const std::string& text, const CharFormat* defaultFormat) {
    const CharFormat base = CompletedFormat(defaultFormat);
    std::vector<ui::RichRun> runs;
    if (!IsRtf(text)) {
        Append(runs, text, ToTextFormat(base));
        return runs;
    }
    FormattedTextDocument document;
    ConvertRtf(text, OutputDocument, 0, nullptr, &document, nullptr, 0, &base);
    for (std::size_t p = 0; p < document.Paragraphs.size(); ++p) {
        const auto& paragraph = *document.Paragraphs[p];
        for (const auto& segment : paragraph.Segments) {
            Append(runs, segment->Text, ToTextFormat(Over(base, segment->Format)));
        }
        if (p + 1 < document.Paragraphs.size()) {
            const CharFormat& last = paragraph.Segments.empty() ? base : paragraph.Segments.back()->Format;
            Append(runs, "\n", ToTextFormat(Over(base, last)));
        }
    }
    return runs;
}

std::string RichRunsToRtf(const std::vector<ui::RichRun>& runs, const CharFormat* defaultFormat) {
    RTFStream stream(CompletedFormat(defaultFormat));
    for (const ui::RichRun& run : runs) {
        const CharFormat format = ToCharFormat(run.format);
        for (const char c : run.text) stream.Put(c, format);
    }
    return stream.Finish();
}
