/*
 * Turns lines of the native format into keyword ids and values, and values back into lines. A
 * reader takes a line with ReadNativeLine, finds its keyword with MatchKeyword and, where the
 * value is numeric, passes it to ParseNativeInts; ReadNativeHeader runs that same chain over the
 * two opening lines. The value is a view into the caller's line, so it has to be used or copied
 * before the next line is read into the same string.
 */
#include "document/NativeFormat.h"

#include <cctype>
#include <istream>
#include <ostream>

#include "document/Grid.h"
#include "persist/SettingValues.h"
#include "platform/Letters1252.h"

// The line grammar of the native text format shared by documents, templates, undo snapshots and
// document profiles: keywords and their values, multi-line texts as repeated keys, and the header.
// Every reader and writer of these goes through here, so all of them split lines and keys alike.

const std::array<const char*, NativeKeywordCount> NativeKeywords{
    "NormalCommonality",
    "UnchCommonality",
    "StartManual",
    "FirstWordRandom",
    "DuplicatesAllowed",
    "ResultDialog",
    "BellMode",
    "MaximumSolutions",
    "BlockHole",
    "NumbersOff",
    "CheckingType",
    "SymmetryType",
    "DirectionUnnormalised",
    "NumbersTopLeft",
    "EnumerationStyle",
    "AnswerStyle",
    "Lorivane",
    "Grid",
    "Light",
    "Cell",
    "Number",
    "Number2",
    "Number3",
    "Number4",
    "NorthDashes",
    "EastDashes",
    "SouthDashes",
    "WestDashes",
    "NorthWeight",
    "EastWeight",
    "SouthWeight",
    "WestWeight",
    "MarkerType",
    "ClueNumber",
    "Text",
    "TextDirty",
    "TextDecoupled",
    "TextBlank",
    "Answer",
    "Comment",
    "Enumeration",
    "NoClue",
    "Clue",
    "NoExplanation",
    "Explanation",
    "Gimmick",
    "GimmickLetters",
    "GimmickLetters1",
    "GimmickUndistributed",
    "DownGimmick",
    "DownGimmickLetters",
    "DownGimmickLetters1",
    "DownGimmickUndistributed",
    "Description",
    "Kill",
    "KillFile",
    "UnchModel",
    "Dictionary",
    "DownDictionary",
    "ClueDatabase",
    "Fills",
    "Fill",
    "QuarantineDays",
    "AnswerQuarantineDays",
    "Pattern",
    "DownPattern",
    "#FillAnswer",
    "#FillAnnotation",
    "#FillText",
    "#FillDictionary",
};

namespace {}  // namespace

// The id returned is the position in the table. The outputs are written only on a match, so after
// -1 they still hold what the caller had in them. In a section line a closing bracket is not
// removed: "[Grid 15 13]" gives the value "15 13]", and ParseNativeInts stops at the bracket.
int MatchKeyword(const char* const* table, int count, std::string_view line, std::string_view* value, int* index) {
    const bool section = !line.empty() && line.front() == '[';
    const std::string_view body = section ? line.substr(1) : line;
    const char separator = section ? ' ' : '=';
    for (int id = 0; id < count; ++id) {
        std::string_view keyword = table[id];
        const bool indexed = !keyword.empty() && keyword.front() == '#';
        if (indexed) keyword.remove_prefix(1);
        // A prefix is not yet a match. "Number2=5" also starts with "Number", but the character
        // after that prefix is '2' and not '=', so the loop goes on to "Number2". The separator
        // check below therefore makes the order of such keywords harmless.
        if (!body.starts_with(keyword)) continue;
        std::size_t at = keyword.size();
        int number = 0;
        // Digits past the ninth are stepped over but no longer added, so the number cannot
        // overflow an int: "1234567890" gives 123456789. With no digits at all the index stays 0.
        if (indexed)
            for (; at < body.size() && platform::IsDigit1252(body[at]); ++at)
                number = number < 100000000 ? number * 10 + (body[at] - '0') : number;
        if (at >= body.size() || body[at] != separator) continue;
        *value = body.substr(at + 1);
        *index = number;
        return id;
    }
    return -1;
}

// Ids are compared with the NativeKeyword enum, so NativeKeywords must keep the enum's order:
// BlockHole is entry 8 because KwBlockHole is 8. A keyword added to one has to be added at the
// same place in the other.
int MatchKeyword(std::string_view line, std::string_view* value, int* index) {
    return MatchKeyword(NativeKeywords.data(), NativeKeywordCount, line, value, index);
}

bool ReadNativeLine(std::istream& in, std::string& line) {
    line.clear();
    // Passing true keeps the sentry from skipping leading white space, which may belong to a
    // value. On a stream that has already failed it yields false, and line is then empty.
    const std::istream::sentry readable(in, true);
    if (!readable) return false;
    std::streambuf& bytes = *in.rdbuf();
    for (;;) {
        const int c = bytes.sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // The buffer is read directly, so the stream's state has to be set by hand; without it
            // the caller's stream would still look good after the end of the data.
            in.setstate(std::ios::eofbit | std::ios::failbit);
            return false;
        }
        if (c == '\n') return true;
        if (c == '\r') {
            // Peeks first, so that a character other than a line feed stays in the buffer as the
            // start of the next line.
            if (bytes.sgetc() == '\n') bytes.sbumpc();
            return true;
        }
        line += static_cast<char>(c);
    }
}

int ParseNativeInts(std::string_view text, int* values, int count) {
    int read = 0;
    while (read < count) {
        std::size_t at = 0;
        while (at < text.size() && text[at] == ' ') ++at;
        std::size_t digits = at;
        if (digits < text.size() && (text[digits] == '-' || text[digits] == '+')) ++digits;
        // A sign without a digit ends the reading, as does any other character. Entries of values
        // beyond the returned count are left untouched, so callers compare the count before using
        // them.
        if (digits >= text.size() || !platform::IsDigit1252(text[digits])) break;
        values[read++] = ParseLeadingInt(text.substr(at));
        at = digits;
        while (at < text.size() && platform::IsDigit1252(text[at])) ++at;
        // Dropping the sign and digits just read puts the next number at the front: "15 13]" gives
        // 15, then 13, then stops at the bracket.
        text.remove_prefix(at);
    }
    return read;
}

// "a\r\nb" becomes key=a and key=b, and an empty text still writes one key= line, which keeps
// empty apart from absent.
void WriteNativeText(std::ostream& out, std::string_view key, std::string_view text) {
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c != '\r' && c != '\n') continue;
        out << key << '=' << text.substr(start, at - start) << '\n';
        const char pair = c == '\r' ? '\n' : '\r';
        // Only the other break character completes a pair, so "\n\n" counts as two breaks and
        // keeps the empty line between them.
        if (at + 1 < text.size() && text[at + 1] == pair) ++at;
        start = at + 1;
    }
    out << key << '=' << text.substr(start) << '\n';
}

void WriteNativeInt(std::ostream& out, std::string_view key, long long value) { out << key << '=' << value << '\n'; }

// Adding 1 steps over the leading '#', so keyword must be one of the '#' entries. The text goes
// out as it is, without the splitting of WriteNativeText, so it must be a single line.
void WriteNativeIndexedText(std::ostream& out, int keyword, int index, std::string_view text) {
    out << (NativeKeywords.at(keyword) + 1) << index << '=' << text << '\n';
}

void WriteNativeIndexedInt(std::ostream& out, int keyword, int index, int value) {
    out << (NativeKeywords.at(keyword) + 1) << index << '=' << value << '\n';
}

std::string NormaliseLineBreaks(std::string_view text) {
    std::string normal;
    normal.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c != '\r' && c != '\n') {
            normal += c;
            continue;
        }
        normal += "\r\n";
        const char pair = c == '\r' ? '\n' : '\r';
        if (at + 1 < text.size() && text[at + 1] == pair) ++at;
    }
    return normal;
}

// Width and height are set only on success, and the stream then stands at the first line after the
// header.
int ReadNativeHeader(std::istream& in, int* width, int* height) {
    std::string line;
    std::string_view value;
    int index = 0;
    // MatchKeyword also accepts the key form, so the test for '[' is what refuses "Lorivane=60" as
    // a header.
    if (!ReadNativeLine(in, line) || line.empty() || line.front() != '[' ||
        MatchKeyword(line, &value, &index) != KwLorivane)
        return Grid::NotNative;
    int version = 0;
    // The version is taken out of value here, before the next read overwrites the line that value
    // points into.
    if (ParseNativeInts(value, &version, 1) != 1 || version != kNativeVersion) return Grid::BadVersion;
    int size[2] = {0, 0};
    if (!ReadNativeLine(in, line) || line.empty() || line.front() != '[' ||
        MatchKeyword(line, &value, &index) != KwGrid || ParseNativeInts(value, size, 2) != 2)
        return Grid::BadHeader;
    if (size[0] < 1 || size[0] > Grid::MaxSize || size[1] < 1 || size[1] > Grid::MaxSize) return Grid::BadHeader;
    *width = size[0];
    *height = size[1];
    return 0;
}
