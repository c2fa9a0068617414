/*
 * Turns the model's 1252 text and key indexes into what ipuz JSON holds, and turns parsed JSON
 * back. On the way out, text passes byte by byte through EscapeOf, and the encoder hands runs and
 * escapes to a sink. On the way in, Cp1252FromJson takes one code point at a time from DecodeUtf8
 * and gives it to BestFitOf for a 1252 byte. Key lookups in both directions share a single table
 * built on first use, whose positions are the values of enum Key.
 */
#include "export/IpuzFormat.h"

// The ipuz dialect shared by the writer and the reader: the key table, identifiers and numbered
// colours, and the JSON string encoding of 1252 text and back, so that a crossword written and read
// again comes back the same.

#include <algorithm>
#include <cstdio>

#include "platform/CodePage.h"

namespace ipuz {

namespace {

// The order must match enum Key, since values are stored by that index. An entry missing at the
// end would leave a null pointer, from which KeyNames would build a string.
constexpr std::array<const char*, KeyCount> kTableNames{
    "Copyright", "URL",        "UniqueID",         "Annotation", "Date",  "Author",     "Publisher",   "Publication",
    "Title",     "Intro",      "Explanation",      "Editor",     "Notes", "Difficulty", "IpuzVersion", "IpuzKind",
    "origin",    "dimensions", "showenumerations", "block",      "empty", "styles",     "puzzle",      "solution",
    "clues",
};

// "IpuzKind" gives "kind" and "UniqueID" gives "uniqueid". Lowering just A to Z keeps the result
// independent of the locale.
std::string MakeKeyName(const std::string& tableName) {
    std::string key = tableName.starts_with("Ipuz") ? tableName.substr(4) : tableName;
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

struct KeyNames {
    std::array<std::string, KeyCount> table;
    std::array<std::string, KeyCount> ipuz;
    KeyNames() {
        for (int i = 0; i < KeyCount; ++i) {
            table[i] = kTableNames[i];
            ipuz[i] = MakeKeyName(table[i]);
        }
    }
};

// Built once and kept until exit, so the references handed out by KeyTableName and IpuzKeyName
// stay valid.
const KeyNames& Names() {
    static const KeyNames names;
    return names;
}

// Latin Extended-A (U+0100 to U+017F), which code page 1252 mostly lacks, as the plain letters a
// reader would take them for; '?' where there is none.
constexpr std::string_view kLatinExtendedA =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi??JjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
constexpr char32_t kLatinExtendedAFirst = 0x100;

struct BestFit {
    char32_t codePoint;
    char letter;
};
// Dashes and primes that setters type for the ordinary hyphen and quotes.
constexpr std::array<BestFit, 6> kPunctuation{{
    {0x2010, '-'},
    {0x2011, '-'},
    {0x2012, '-'},
    {0x2212, '-'},
    {0x2032, '\''},
    {0x2033, '"'},
}};

char BestFitOf(char32_t codePoint) {
    // An exact 1252 byte wins, so U+0160 keeps its caron although the table below has a plain S
    // for it. U+0141 has no byte and takes entry 0x41, 'L'.
    const int byte = platform::Cp1252Of(codePoint);
    if (byte >= 0) return static_cast<char>(byte);
    if (codePoint >= kLatinExtendedAFirst && codePoint < kLatinExtendedAFirst + kLatinExtendedA.size())
        return kLatinExtendedA[codePoint - kLatinExtendedAFirst];
    const auto found = std::find_if(kPunctuation.begin(), kPunctuation.end(),
                                    [&](const BestFit& fit) { return fit.codePoint == codePoint; });
    return found != kPunctuation.end() ? found->letter : '?';
}

// One code point from the front of valid UTF-8; the length consumed goes to *length.
char32_t DecodeUtf8(std::string_view text, std::size_t* length) {
    // The text must not be empty.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t count = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // Keeps a sequence cut short at the end from being read past the text.
    count = std::min(count, text.size());
    // The mask strips the length bits from the lead byte. For E2 82 AC, count is 3 and the mask
    // 0x0F, leaving 2; two shifts by six bits then give 0x20AC.
    char32_t value = count == 1 ? lead : lead & (0x3F >> (count - 1));
    for (std::size_t i = 1; i < count; ++i) value = (value << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    *length = count;
    return value;
}

// The escape of a byte that JSON cannot carry as itself, or an empty text for one it can.
std::string EscapeOf(unsigned char byte) {
    switch (byte) {
        case '\b':
            return "\\b";
        case '\t':
            return "\\t";
        case '\n':
            return "\\n";
        case '\f':
            return "\\f";
        case '\r':
            return "\\r";
        case '"':
            return "\\\"";
        case '\\':
            return "\\\\";
        default:
            break;
    }
    if (byte >= 0x20 && byte < 0x80) return {};
    const char32_t codePoint = byte < 0x20 ? byte : platform::UnicodeOf1252(byte);
    // Six characters and the terminating null fit, because every 1252 character lies below U+10000
    // and needs just four hex digits.
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(codePoint));
    return escape;
}

}  // namespace

// Position is meaning here: the reader takes the number modulo 7, so 9 picks entry 2, green.
// Reordering would recolour existing files.
const std::array<Colour, 7> NumberedColours{
    ui::Rgb(0xff, 0xff, 0x00), ui::Rgb(0xff, 0x00, 0x00), ui::Rgb(0x00, 0xff, 0x00), ui::Rgb(0x00, 0xff, 0xff),
    ui::Rgb(0xff, 0x00, 0xff), ui::Rgb(0xc0, 0xc0, 0xc0), ui::Rgb(0x80, 0x80, 0x80),
};
const std::array<Colour, 7> NumberedTextColours{
    ui::Rgb(0x80, 0x00, 0x00), ui::Rgb(0x00, 0x00, 0xff), ui::Rgb(0x00, 0x80, 0x00), ui::Rgb(0x80, 0x00, 0x80),
    ui::Rgb(0x80, 0x80, 0x00), ui::Rgb(0x00, 0x00, 0x80), ui::Rgb(0x00, 0x80, 0x80),
};

// An index outside the table, negative ones included, throws std::out_of_range.
const std::string& KeyTableName(int index) { return Names().table.at(static_cast<std::size_t>(index)); }

const std::string& IpuzKeyName(int index) { return Names().ipuz.at(static_cast<std::size_t>(index)); }

// The match is exact and case-sensitive: "kind" is found, "Kind" is not.
int KeyIndex(std::string_view key) {
    const auto& keys = Names().ipuz;
    const auto found = std::find(keys.begin(), keys.end(), key);
    return found == keys.end() ? -1 : static_cast<int>(found - keys.begin());
}

void EncodeJsonString(const Sink& sink, std::string_view text) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string escape = EscapeOf(static_cast<unsigned char>(text[i]));
        if (escape.empty()) continue;
        if (i > start) sink(text.substr(start, i - start));
        // This piece views a local string that ends with the iteration, so a sink must use or copy
        // it during the call.
        sink(escape);
        start = i + 1;
    }
    sink(text.substr(start));
}

std::string EncodeJsonString(std::string_view text) {
    std::string encoded;
    EncodeJsonString([&](std::string_view piece) { encoded += piece; }, text);
    return encoded;
}

std::string Cp1252FromJson(std::string_view utf8, bool* replaced) {
    std::string text;
    std::size_t at = 0;
    while (at < utf8.size()) {
        std::size_t length = 1;
        const char32_t codePoint = DecodeUtf8(utf8.substr(at), &length);
        // Set but never cleared, so the caller initialises the flag. A best-fit letter counts as
        // replaced too, not just '?'.
        if (replaced != nullptr && platform::Cp1252Of(codePoint) < 0) *replaced = true;
        text += BestFitOf(codePoint);
        at += length;
    }
    return text;
}

bool ParseBoundedDecimal(std::string_view text, long long limit, int* value) {
    constexpr std::size_t kMaxDigits = 9;
    // Refusing a leading zero also refuses "0" itself, which makes 1 the smallest result. Nine
    // digits reach at most 999999999, which fits a 32-bit int; *value is written only on success.
    if (text.empty() || text.size() > kMaxDigits || text[0] == '0') return false;
    long long number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    if (number > limit) return false;
    *value = static_cast<int>(number);
    return true;
}

}  // namespace ipuz
