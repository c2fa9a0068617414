/*
 * Scans a record once, character by character, gathering raw parts in an EntryText until an
 * unescaped separator turns them into a DictionaryEntry. Semicolon positions are kept as entry
 * counts, and the first '|' takes the rest of the text as the definition and settles its kind from
 * the entries read so far. Text after the last separator is dropped when no separator closes it.
 */
#include "dictionary/DictionaryRecord.h"

// The reading of one input record of the dictionary builder into its entries and definition, with
// overlong entries ending the record rather than the build, so that one bad line of a word list
// costs only that line.

#include <algorithm>

namespace {

constexpr std::size_t kMaxHeadwordPairs = 255;

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsSeparator(char c) { return c == ':' || c == ';' || c == '|' || c == '\n'; }

// The raw parts of one entry while it is read.
struct EntryText {
    // Only the first two '+' signs move on to the next part, so "a+b+c+d" gives "a", "b" and
    // "c+d".
    std::string parts[3];  // word, annotation, note
    int part = 0;
    std::size_t length = 0;

    void Add(char c) { parts[part] += c; }
    void Plus() {
        if (part < 2)
            ++part;
        else
            Add('+');
    }
};

DictionaryEntry MakeEntry(const EntryText& text, const CharacterMap& map, int shortest, int longest) {
    DictionaryEntry entry;
    entry.word = text.parts[0];
    entry.note = text.parts[2];
    entry.stored = TrimBlanks(entry.word);
    const std::string_view annotation = TrimBlanks(text.parts[1]);
    if (!annotation.empty()) {
        entry.stored += '\n';
        entry.stored += annotation;
    }
    // Characters the map sends to 0 are left out of the key, and the length limits apply to the
    // key, not the word: with letters folded to capitals and all else 0, "it's" gives "ITS",
    // length 3.
    for (char c : entry.word) {
        if (const unsigned char letter = map[static_cast<unsigned char>(c)]) entry.key += static_cast<char>(letter);
    }
    const auto length = static_cast<int>(entry.key.size());
    entry.headword = length >= shortest && length <= longest;
    return entry;
}

void SetDefinitionKind(DictionaryRecord& record, std::size_t firstSemicolon, std::size_t lastSemicolon) {
    const auto isHeadword = [](const DictionaryEntry& e) { return e.headword; };
    const auto& entries = record.entries;
    // Without a headword the kind stays 0, even though the definition text is already stored.
    if (std::none_of(entries.begin(), entries.end(), isHeadword)) return;
    const bool hasSemicolon = lastSemicolon != std::string::npos;
    // lastSemicolon counts the entries up to that semicolon, so it is also the end of the range:
    // in "a:b;c|text" it is 2, and kind 1 results when neither a nor b is a headword.
    if (hasSemicolon && std::none_of(entries.begin(), entries.begin() + long(lastSemicolon), isHeadword)) {
        record.kind = 1;
        return;
    }
    record.kind = 2;
    const std::size_t listEnd = hasSemicolon ? firstSemicolon : entries.size();
    // Entries that are not headwords are listed too; only blank words are skipped.
    for (std::size_t i = 0; i < listEnd && record.headwordList.size() < kMaxHeadwordPairs; ++i) {
        if (!TrimBlanks(entries[i].word).empty()) record.headwordList.emplace_back(entries[i].word, entries[i].note);
    }
}

}  // namespace

bool DictionaryRecord::IsOwnHeadwordKey(std::string_view key) const {
    return std::any_of(entries.begin(), entries.end(),
                       [key](const DictionaryEntry& e) { return e.headword && e.key == key; });
}

DictionaryRecord ParseDictionaryRecord(std::string_view text, const CharacterMap& map, int shortest, int longest) {
    DictionaryRecord record;
    EntryText entry;
    std::size_t firstSemicolon = std::string::npos;
    std::size_t lastSemicolon = std::string::npos;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool separator = !escaped && IsSeparator(c);
        // Backslashes and plus signs count towards the length. Entries already finished are kept,
        // but the record gets no definition.
        if (!separator && ++entry.length >= kLongestEntry) return record;
        if (escaped) {
            entry.Add(c);
            escaped = false;
        } else if (c == '\\') {
            escaped = true;
        } else if (c == '+') {
            entry.Plus();
        } else if (!separator) {
            entry.Add(c);
        } else {
            record.entries.push_back(MakeEntry(entry, map, shortest, longest));
            entry = EntryText{};
            if (c == ';') {
                lastSemicolon = record.entries.size();
                if (firstSemicolon == std::string::npos) firstSemicolon = lastSemicolon;
            } else if (c == '|') {
                std::string_view definition = text.substr(i + 1);
                if (!definition.empty() && definition.back() == '\n') definition.remove_suffix(1);
                record.definition = definition;
                SetDefinitionKind(record, firstSemicolon, lastSemicolon);
                return record;
            } else if (c == '\n') {
                return record;
            }
        }
    }
    return record;
}
