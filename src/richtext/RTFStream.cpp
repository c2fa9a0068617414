/*
 * Gathers escaped text and control words in body_, while the font and colour lists grow beside it;
 * a position in a list decides the number a run names. Put closes the open group and starts
 * another through OpenGroup when the format changes, so groups opened here do not nest, and
 * groupOpen_ tells whether a closing brace is still owed. Finish comes last, because the tables
 * stand before the body but are known only once it is complete.
 */
#include "richtext/RTFStream.h"

// An RTF writer fed one character at a time with its format: each run in a group stating only how
// it differs from the default, with font and colour tables in the order of first use, so that the
// RTF the program makes stays short and reads back as it went in.

#include <algorithm>
#include <cstdio>

#include "richtext/DocumentRtfWriter.h"

namespace {

template <typename T>
int NumberOf(std::vector<T>& list, const T& entry) {
    const auto found = std::find(list.begin(), list.end(), entry);
    if (found != list.end()) return static_cast<int>(found - list.begin());
    list.push_back(entry);
    return static_cast<int>(list.size()) - 1;
}

}  // namespace

RTFStream::RTFStream(const CharFormat& defaultFormat)
    : default_(defaultFormat), defaultColour_(EffectiveTextColour(defaultFormat)), last_(defaultFormat) {}

std::uint32_t RTFStream::FormatChanges(const CharFormat& a, const CharFormat& b) const {
    // An incomplete format gives 0, which Put takes as no change, so its character stays in
    // whatever group is open.
    if (!IsCompleteCharFormat(a) || !IsCompleteCharFormat(b)) return 0;
    std::uint32_t changes = 0;
    if (a.Height != b.Height) changes |= CFM_SIZE;
    for (std::uint32_t bit : {CFM_BOLD, CFM_ITALIC, CFM_UNDERLINE, CFM_STRIKEOUT})
        if ((a.Effects & bit) != (b.Effects & bit)) changes |= bit;
    const auto colour = [this](const CharFormat& f) {
        // An automatic colour stands for the default's real colour, so text with that colour set
        // outright counts as unchanged.
        return f.Effects & CFE_AUTOCOLOR ? defaultColour_ : f.TextColour;
    };
    if (colour(a) != colour(b)) changes |= CFM_COLOR;
    const auto charset = [this](const CharFormat& f) {
        return f.CharSet == DEFAULT_CHARSET ? default_.CharSet : f.CharSet;
    };
    if (a.FaceName != b.FaceName || charset(a) != charset(b)) changes |= CFM_FACE;
    return changes;
}

int RTFStream::FontNumber(const CharFormat& format) { return NumberOf(fonts_, FontToRtf(format)); }

int RTFStream::ColourNumber(const CharFormat& format) {
    // Entry 0 of the table is the empty one Finish writes before the first ";", so list position 0
    // becomes \cf1.
    return NumberOf(colours_, format.Effects & CFE_AUTOCOLOR ? defaultColour_ : format.TextColour) + 1;
}

void RTFStream::OpenGroup(const CharFormat& format, std::uint32_t changes) {
    body_ += "{";
    groupOpen_ = true;
    if (changes & CFM_BOLD) AppendRtfEffect(body_, CFM_BOLD, format.Effects & CFE_BOLD, "\\b");
    if (changes & CFM_ITALIC) AppendRtfEffect(body_, CFM_ITALIC, format.Effects & CFE_ITALIC, "\\i");
    if (changes & CFM_STRIKEOUT) AppendRtfEffect(body_, CFM_STRIKEOUT, format.Effects & CFE_STRIKEOUT, "\\strike");
    if (changes & CFM_UNDERLINE) AppendRtfEffect(body_, CFM_UNDERLINE, format.Effects & CFE_UNDERLINE, "\\ul");
    // Height is in twips and \fs takes half-points of ten twips: 240 becomes \fs24, or 12 points.
    if (changes & CFM_SIZE) body_ += "\\fs" + std::to_string(format.Height / 10);
    if (changes & CFM_FACE) body_ += "\\f" + std::to_string(FontNumber(format));
    if (changes & CFM_COLOR) body_ += "\\cf" + std::to_string(ColourNumber(format));
    // The space ends the last control word; without it a following letter or digit could be read
    // as part of that word.
    body_ += " ";
}

void RTFStream::Put(char c, const CharFormat& format) {
    if (FormatChanges(last_, format) != 0) {
        if (groupOpen_) {
            body_ += "}";
            groupOpen_ = false;
        }
        // Measured against the default, not last_, since closing the group has dropped all it set.
        // Text in the default format gets no group.
        const std::uint32_t changes = FormatChanges(format, default_);
        if (changes != 0) OpenGroup(format, changes);
    }
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\t') {
        body_ += "\\tab ";
    } else if (c == '\n') {
        body_ += "\\par ";
    } else if (c == '\\' || c == '{' || c == '}') {
        body_ += '\\';
        body_ += c;
    } else if (byte >= 0x80) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\'%02x", byte);
        body_ += hex;
    } else {
        body_ += c;
    }
    last_ = format;
}

void RTFStream::PutControlWords(const std::string& words) {
    if (groupOpen_) {
        body_ += "}";
        groupOpen_ = false;
    }
    body_ += words;
    // The default is in force again here. If last_ kept its old value, more text in that format
    // would see no change and lose its formatting.
    last_ = default_;
}

std::string RTFStream::Finish() {
    std::string document = "{\\rtf1\\ansi\\ansicpg" + std::to_string(AnsiCodePage) + " ";
    if (!fonts_.empty()) {
        document += "{\\fonttbl";
        for (std::size_t i = 0; i < fonts_.size(); ++i) document += "{\\f" + std::to_string(i) + fonts_[i] + "}";
        document += "}";
    }
    if (!colours_.empty()) {
        document += "{\\colortbl ;";
        for (ui::Colour colour : colours_) document += ColourToRtf(colour);
        document += "}";
    }
    document += body_;
    if (groupOpen_) document += "}";
    document += "\\par}";
    return document;
}
