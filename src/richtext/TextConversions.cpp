/*
 * Converts text in both directions between plain strings and marked-up ones. Escaping goes through
 * small replacement tables in one pass per table, and the entity table serves both the writing of
 * HTML and the reading of it. Whole RTF documents are made either by filling a
 * FormattedTextDocument, when paragraph formats matter, or by putting characters one at a time
 * into an RTFStream, which is how the HTML scanner emits its result. The two stream callbacks at
 * the end move bytes between a string and a buffer.
 */
#include "richtext/TextConversions.h"

// The small conversions between plain text, RTF and HTML that clue texts, exports and the rich
// editor need: escaping for each output, HTML entities of the code page's upper half, and the
// little HTML that clue texts from outside carry turned into RTF.

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

#include "richtext/DocumentRtfWriter.h"
#include "richtext/RTFStream.h"

// The index is the byte minus 0x80: 0xE9 is at 105, the eacute entity. Writing leaves a byte with
// a null entry as it is, and matching skips such entries.
const std::array<const char*, 128> HtmlEntityTable = {
    "&euro;",   nullptr,    "&sbquo;",  "&fnof;",   "&bdquo;",  "&hellip;", "&dagger;", "&Dagger;", "&circ;",
    "&permil;", "&Scaron;", "&lsaquo;", "&OElig;",  nullptr,    "&#381;",   nullptr,    nullptr,    "&lsquo;",
    "&rsquo;",  "&ldquo;",  "&rdquo;",  "&bull;",   "&ndash;",  "&mdash;",  "&tilde;",  "&trade;",  "&scaron;",
    "&rsaquo;", "&oelig;",  nullptr,    "&#382;",   "&Yuml;",   "&nbsp;",   "&iexcl;",  "&cent;",   "&pound;",
    "&curren;", "&yen;",    "&brvbar;", "&sect;",   "&uml;",    "&copy;",   "&ordf;",   "&laquo;",  "&not;",
    "&shy;",    "&reg;",    "&macr;",   "&deg;",    "&plusmn;", "&sup2;",   "&sup3;",   "&acute;",  "&micro;",
    "&para;",   "&middot;", "&cedil;",  "&sup1;",   "&ordm;",   "&raquo;",  "&frac14;", "&frac12;", "&frac34;",
    "&iquest;", "&Agrave;", "&Aacute;", "&Acirc;",  "&Atilde;", "&Auml;",   "&Aring;",  "&AElig;",  "&Ccedil;",
    "&Egrave;", "&Eacute;", "&Ecirc;",  "&Euml;",   "&Igrave;", "&Iacute;", "&Icirc;",  "&Iuml;",   "&ETH;",
    "&Ntilde;", "&Ograve;", "&Oacute;", "&Ocirc;",  "&Otilde;", "&Ouml;",   "&times;",  "&Oslash;", "&Ugrave;",
    "&Uacute;", "&Ucirc;",  "&Uuml;",   "&Yacute;", "&THORN;",  "&szlig;",  "&agrave;", "&aacute;", "&acirc;",
    "&atilde;", "&auml;",   "&aring;",  "&aelig;",  "&ccedil;", "&egrave;", "&eacute;", "&ecirc;",  "&euml;",
    "&igrave;", "&iacute;", "&icirc;",  "&iuml;",   "&eth;",    "&ntilde;", "&ograve;", "&oacute;", "&ocirc;",
    "&otilde;", "&ouml;",   "&divide;", "&oslash;", "&ugrave;", "&uacute;", "&ucirc;",  "&uuml;",   "&yacute;",
    "&thorn;",  "&yuml;",
};

namespace {

struct Replacement {
    char from;
    const char* to;
};
constexpr Replacement BasicEntities[] = {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}};
// The space after \tab ends the control word; without it a following letter would be read as part
// of the word.
constexpr Replacement RtfEscapes[] = {{'\\', "\\\\"}, {'{', "\\{"}, {'}', "\\}"}, {'\t', "\\tab "}};

// Input is read once and replacements go straight to the result, so the ampersand or backslash
// that a replacement brings in is not escaped again.
template <std::size_t N>
std::string Replace(const std::string& text, const Replacement (&table)[N]) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        const auto hit =
            std::find_if(std::begin(table), std::end(table), [c](const Replacement& r) { return r.from == c; });
        if (hit != std::end(table))
            result += hit->to;
        else
            result += c;
    }
    return result;
}

// Only a CR LF pair counts as a line break; a lone CR or LF is copied through.
std::string ReplaceLineBreaks(const std::string& text, const char* lineBreak) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            result += lineBreak;
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

struct TagEffect {
    const char* name;
    std::uint32_t effect;
};
// The whole tag content has to equal a name, so a b tag with attributes is not recognised and
// stays visible as text.
constexpr TagEffect HtmlTags[] = {{"b", CFE_BOLD},    {"strong", CFE_BOLD}, {"i", CFE_ITALIC},
                                  {"em", CFE_ITALIC}, {"s", CFE_STRIKEOUT}, {"u", CFE_UNDERLINE}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter because std::tolower is undefined for negative values, which
               // bytes from 0x80 up can be as plain char.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool IsBlank(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }

// "br", "BR", "br/", "br /" and the like.
bool IsLineBreakTag(std::string_view tag) {
    if (tag.size() < 2 || std::tolower(static_cast<unsigned char>(tag[0])) != 'b' ||
        std::tolower(static_cast<unsigned char>(tag[1])) != 'r')
        return false;
    // After "br" only blanks and one final slash may follow, so "br /" passes while "break" fails
    // at its "e".
    std::size_t k = 2;
    while (k < tag.size() && IsBlank(tag[k])) ++k;
    return k == tag.size() || (tag[k] == '/' && k + 1 == tag.size());
}

// The byte an entity at the front of the text stands for, and its length; 0 length for none.
std::size_t MatchEntity(std::string_view text, char& byte) {
    for (const Replacement& r : BasicEntities)
        if (text.starts_with(r.to)) {
            byte = r.from;
            return std::strlen(r.to);
        }
    // Matching is case-sensitive, which keeps Eacute (0xC9) apart from eacute (0xE9), and needs
    // the closing semicolon.
    for (std::size_t i = 0; i < HtmlEntityTable.size(); ++i)
        if (HtmlEntityTable[i] && text.starts_with(HtmlEntityTable[i])) {
            byte = static_cast<char>(0x80 + i);
            return std::strlen(HtmlEntityTable[i]);
        }
    return 0;
}

}  // namespace

bool IsRtf(const std::string& text) { return text.starts_with("{\\rtf1"); }

// Counts open groups and stops at the first one past the limit; a depth of exactly MaxGroupDepth
// still passes. Surplus closing braces are ignored, which keeps the unsigned depth from wrapping
// below zero.
bool RtfNestsTooDeep(const std::string& text) {
    if (!IsRtf(text)) return false;
    std::size_t depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;  // an escaped brace or backslash opens and closes nothing
        } else if (text[i] == '{') {
            if (++depth > Outputter::MaxGroupDepth) return true;
        } else if (text[i] == '}' && depth > 0) {
            --depth;
        }
    }
    return false;
}

std::string EscapeText(const std::string& text, OutputMode mode) {
    // The order matters: escaping first leaves the brackets of the inserted br tags intact, and
    // converting the high bytes last touches none of the ASCII already written. The RTF line below
    // likewise adds its \par after the backslashes are doubled.
    if (mode == OutputHtml) return HighCharsToEntities(ReplaceLineBreaks(Replace(text, BasicEntities), "<br>"));
    if (mode == OutputRtfGroup) return ReplaceLineBreaks(Replace(text, RtfEscapes), "\\par\r\n");
    return text;
}

std::string EscapeChar(char character, OutputMode mode) {
    if (mode == OutputRtfGroup && (character == '{' || character == '}')) return std::string{'\\', character};
    return std::string(1, character);
}

std::string HighCharsToEntities(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        // Plain char may be signed, and a negative value would fail the 0x80 test and never reach
        // the table.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && HtmlEntityTable[byte - 0x80])
            result += HtmlEntityTable[byte - 0x80];
        else
            result += c;
    }
    return result;
}

std::string PlainTextToRtf(const std::string& text, const CharFormat& charFormat, const ParaFormat* paraFormat,
                           const int* tabKinds) {
    const ParaFormat format = paraFormat ? *paraFormat : DefaultParaFormat();
    FormattedTextDocument document;
    std::size_t i = 0;
    // Each pass makes one paragraph, and the test for the end comes after the push. Empty text
    // therefore still gives one empty paragraph, "a\r\nb" gives two, and a final line end adds an
    // empty one.
    for (;;) {
        const std::size_t j = text.find_first_of("\r\n", i);
        auto paragraph = std::make_unique<FormattedTextParagraph>(format, tabKinds, charFormat);
        // Relies on a new paragraph already owning a first segment, which takes the line without
        // its line-end bytes.
        paragraph->Segments.front()->Text = text.substr(i, j == std::string::npos ? std::string::npos : j - i);
        document.Paragraphs.push_back(std::move(paragraph));
        if (j == std::string::npos) break;
        i = j + 1;
        // The second byte of a pair of line-end bytes ends the same line.
        if (i < text.size() && (text[i] == '\r' || text[i] == '\n')) ++i;
    }
    return WriteDocumentRtf(document, 1, 1, 0, FormattedTextDocument::ToEnd);
}

std::string TextToRtf(const std::string& text) {
    const CharFormat format = DefaultCharFormat();
    RTFStream stream(format);
    for (char c : text) stream.Put(c, format);
    return stream.Finish();
}

std::string SimpleHtmlToRtf(const std::string& text, bool plainWhenUnformatted) {
    // Empty text stays empty rather than becoming an RTF document without content.
    if (text.empty()) return text;
    CharFormat format = DefaultCharFormat();
    RTFStream stream(format);
    bool formatted = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '<') {
            const std::size_t close = text.find('>', i + 1);
            // With no closing bracket in the rest of the text, this one is an ordinary character,
            // as in "3 < 4".
            if (close == std::string::npos) {
                stream.Put(c, format);
                ++i;
                continue;
            }
            std::string_view tag(text.data() + i + 1, close - i - 1);
            if (IsLineBreakTag(tag)) {
                stream.Put('\n', format);
                // Raw line ends right after the tag are dropped, so a br followed by CR LF gives
                // one break and not two.
                i = close + 1;
                while (i < text.size() && (text[i] == '\r' || text[i] == '\n')) ++i;
                continue;
            }
            const bool closing = tag.starts_with('/');
            if (closing) tag.remove_prefix(1);
            const auto known = std::find_if(std::begin(HtmlTags), std::end(HtmlTags),
                                            [tag](const TagEffect& t) { return SameIgnoringCase(tag, t.name); });
            if (known == std::end(HtmlTags)) {
                // Only the bracket is emitted, and scanning resumes just behind it; the rest of an
                // unknown tag is read as ordinary text, with entities in it still decoded.
                stream.Put(c, format);
                ++i;
                continue;
            }
            // No stack of open tags is kept: the tag changes the running format, which applies to
            // the characters put after it, whether or not the tags balance.
            format.SetEffect(known->effect, known->effect, !closing);
            formatted = true;
            i = close + 1;
        } else if (c == '&') {
            char byte = 0;
            const std::size_t length = MatchEntity(std::string_view(text).substr(i), byte);
            // An ampersand that starts no known entity is kept as a character, and the scan moves
            // on by one.
            stream.Put(length ? byte : c, format);
            i += length ? length : 1;
        } else {
            stream.Put(c, format);
            ++i;
        }
    }
    std::string rtf = stream.Finish();
    // Converting the RTF back, instead of returning the input, keeps the decoded entities and the
    // breaks. A br tag does not count as formatting, so text with nothing but breaks also comes
    // back plain.
    if (plainWhenUnformatted && !formatted) return ConvertRtf(rtf, OutputPlainText);
    return rtf;
}

// The buffer must have room for size bytes. Repeated calls drain the source: 10 bytes with a size
// of 4 give counts of 4, 4, 2 and then 0, which tells the reader that the text has ended.
int RichEditStreamInCallback(std::string& source, char* buffer, std::size_t size, std::size_t& count) {
    count = std::min(size, source.size());
    std::copy_n(source.begin(), count, buffer);
    source.erase(0, count);
    return 0;
}

int RichEditStreamOutCallback(std::string& target, const char* buffer, std::size_t size, std::size_t& count) {
    target.append(buffer, size);
    // Reports the full size as taken; a smaller count would tell the writer that part was not
    // stored.
    count = size;
    return 0;
}
