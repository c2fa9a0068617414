/*
 * Escapes plain text for HTML or RTF output and passes RTF text on to a converter installed at run
 * time. EscapeText picks the escape by mode, while ConvertRtf hands over only texts that IsRtf
 * recognises by their opening characters. The converter is a single pointer shared by the whole
 * program, so SetRtfConverter has to run before the first text that needs converting.
 */
#include "document/RichTextSeam.h"

#include <cstdio>

namespace seam {
namespace {
RtfConverter gConverter = nullptr;

std::string HtmlEscape(const std::string& text) {
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        // Only the pair CR LF is a line break here; a lone CR or LF is copied unchanged.
        if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
            out += "<br>";
            ++at;
        } else if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '"') {
            out += "&quot;";
        } else if (c > 127) {
            char entity[16];
            // The number is the byte's own value, so byte 233 becomes &#233;.
            std::snprintf(entity, sizeof entity, "&#%d;", c);
            out += entity;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string RtfEscape(const std::string& text) {
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
            out += "\\par\r\n";
            ++at;
        } else if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += c;
        } else if (c == '\t') {
            // The blank ends the control word; without it a following letter would be read as part
            // of its name.
            out += "\\tab ";
        } else {
            out += c;
        }
    }
    return out;
}
}  // namespace

bool IsRtf(const std::string& text) { return text.starts_with("{\\rtf1"); }

std::string EscapeText(const std::string& text, int mode) {
    if (mode == TextHtml) return HtmlEscape(text);
    if (mode == TextRtf) return RtfEscape(text);
    return text;
}

// Escapes braces only: a backslash, a tab or an HTML mark comes back unchanged, unlike in
// EscapeText.
std::string EscapeChar(char character, int mode) {
    if (mode == TextRtf && (character == '{' || character == '}')) return std::string("\\") + character;
    return std::string(1, character);
}

void SetRtfConverter(RtfConverter converter) { gConverter = converter; }

std::string ConvertRtf(const std::string& text, int mode, int adopt, RTFMergeContext* context) {
    if (mode == TextUnchanged || !IsRtf(text) || gConverter == nullptr) return text;
    return gConverter(text, mode, adopt, context);
}

}  // namespace seam
