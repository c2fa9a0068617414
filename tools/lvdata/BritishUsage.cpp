#include "BritishUsage.h"

// The entries a list of British and American usage names as British, read from its three JSON lists
// and sifted by what their notes say of them.

#include "WordRules.h"

#include <yajl/yajl_tree.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string_view>

namespace {

// The labels by which a note says that a family paper does not print its entry or a solver does
// not know it.
constexpr std::string_view kUnfitLabels[] = {"vulgar", "offensive", "derogatory",  "insult",    "slang",
                                             "sexual", "sex",       "euphemistic", "trademark", "obsolete",
                                             "dated",  "rare",      "archaic"};
// "trade name", a label of two words.
constexpr std::string_view kTradeName[] = {"trade", "name"};

bool NoteRulesOut(const std::string& note) {
    const std::vector<std::string> words = TextWords(note);
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (std::find(std::begin(kUnfitLabels), std::end(kUnfitLabels), words[i]) != std::end(kUnfitLabels))
            return true;
        if (i + 1 < words.size() && words[i] == kTradeName[0] && words[i + 1] == kTradeName[1]) return true;
    }
    return false;
}

// The text without its asides in brackets; an aside left open runs to the end.
std::string WithoutAsides(std::string_view text) {
    std::string kept;
    int depth = 0;
    for (const char c : text) {
        if (c == '(')
            ++depth;
        else if (c == ')')
            depth = std::max(depth - 1, 0);
        else if (depth == 0)
            kept += c;
    }
    return kept;
}

// The blanks, quotes and closing marks around a spelling.
constexpr std::string_view kAround = " \"!.:";

std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kAround);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kAround);
    std::string trimmed;
    // Blanks run together once.
    for (const char c : text.substr(first, last - first + 1))
        if (c != ' ' || trimmed.empty() || trimmed.back() != ' ') trimmed += c;
    return trimmed;
}

// The pieces between the separators, trimmed, with " or " as a separator too.
std::vector<std::string> Alternatives(std::string text, std::string_view separators) {
    constexpr std::string_view kOr = " or ";
    for (std::size_t at = text.find(kOr); at != std::string::npos; at = text.find(kOr, at))
        text.replace(at, kOr.size(), std::string(1, separators.front()));
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t end = 0; end <= text.size(); ++end)
        if (end == text.size() || separators.find(text[end]) != std::string_view::npos) {
            if (std::string piece = Trimmed(std::string_view(text).substr(start, end - start)); !piece.empty())
                pieces.push_back(std::move(piece));
            start = end + 1;
        }
    return pieces;
}

// The words that open an equivalent in a note without being part of it: the varieties, how often or
// how nearly the equivalent is said, and an article.
constexpr std::string_view kQualifiers[] = {
    "uk",           "us",         "and",    "&",       "usually",    "often", "generally",
    "commonly",     "sometimes",  "rarely", "less",    "frequently", "also",  "approx",
    "similar",      "equivalent", "is",     "compare", "simply",     "just",  "legally",
    "colloquially", "regional",   "a",      "an",      "the"};

bool IsQualifier(std::string word) {
    std::erase_if(word, [](char c) { return c == ':' || c == '.'; });
    std::transform(word.begin(), word.end(), word.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
    return std::find(std::begin(kQualifiers), std::end(kQualifiers), word) != std::end(kQualifiers);
}

std::string WithoutQualifiers(const std::string& term) {
    std::size_t at = 0;
    while (at < term.size()) {
        const std::size_t end = std::min(term.find(' ', at), term.size());
        if (!IsQualifier(term.substr(at, end - at))) break;
        at = end + 1;
    }
    return at < term.size() ? Trimmed(term.substr(at)) : std::string();
}

// An equivalent longer than this is a description, not a name of the thing.
constexpr std::size_t kLongestEquivalent = 3;

// A name of a thing in lower case: letters, blanks, hyphens and apostrophes, at most three words.
bool IsPlainTerm(const std::string& term) {
    return !term.empty() && std::all_of(term.begin(), term.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || c == ' ' || c == '-' || c == '\'';
    }) && static_cast<std::size_t>(std::count(term.begin(), term.end(), ' ')) < kLongestEquivalent;
}

// The infinitive's mark, which the lists write no verb with: "to table" is TABLE.
constexpr std::string_view kInfinitive = "to ";
// Prepositions that need their object: a phrase ending in one is cut off ("protest against").
constexpr std::string_view kObjectPrepositions[] = {"about", "against", "at", "for",  "from", "into",
                                                    "of",    "onto",    "to", "upon", "with"};

// The entry as the lists write one, or nothing for a piece of one: a prefix ("half-") or a verb
// cut off before its object.
std::string AsEntry(std::string spelling) {
    if (spelling.starts_with(kInfinitive)) spelling.erase(0, kInfinitive.size());
    const std::size_t blank = spelling.rfind(' ');
    const std::string_view last = std::string_view(spelling).substr(blank == std::string::npos ? 0 : blank + 1);
    if (spelling.ends_with('-') ||
        (blank != std::string::npos && std::find(std::begin(kObjectPrepositions), std::end(kObjectPrepositions),
                                                 last) != std::end(kObjectPrepositions)))
        return {};
    return spelling;
}

// The British spellings of a key of the British list.
void AddBritishEntries(const std::string& key, const std::string& note, std::vector<std::string>& entries) {
    if (NoteRulesOut(note)) return;
    for (const std::string& spelling : Alternatives(WithoutAsides(key), ",/"))
        if (std::string entry = AsEntry(spelling); !entry.empty()) entries.push_back(std::move(entry));
}

// Where the aside opening at the bracket closes, asides inside it passed over; the text's end when
// it never does.
std::size_t ClosingBracket(std::string_view text, std::size_t open) {
    int depth = 0;
    for (std::size_t at = open; at < text.size(); ++at) {
        if (text[at] == '(') ++depth;
        if (text[at] == ')' && --depth == 0) return at;
    }
    return text.size();
}

// An aside that names other words than the British one for the thing: "(UK also: skive, bunk off
// or playing wag)", "(UK similar: two penn'orth)".
constexpr std::string_view kOtherWordsAside[] = {"also", "similar"};
// A remark after the equivalents: "(UK: bank holiday, although public holiday is also used)".
constexpr std::string_view kRemarks[] = {";", " although ", " though "};
// A term that sends the reader elsewhere: "(UK: see mail carrier)".
constexpr std::string_view kCrossReference = "see ";

// The British equivalents a note names in brackets after "UK": "(UK: tea towel)".
void AddEquivalents(const std::string& note, std::vector<std::string>& entries) {
    constexpr std::string_view kBritishAside = "(UK";
    for (std::size_t at = note.find(kBritishAside); at != std::string::npos; at = note.find(kBritishAside, at + 1)) {
        std::string aside = WithoutAsides(note.substr(at + 1, ClosingBracket(note, at) - at - 1));
        for (const std::string_view remark : kRemarks) aside = aside.substr(0, aside.find(remark));
        const std::vector<std::string> words = TextWords(aside);
        if (std::any_of(words.begin(), words.end(), [](const std::string& word) {
                return std::find(std::begin(kOtherWordsAside), std::end(kOtherWordsAside), word) !=
                       std::end(kOtherWordsAside);
            }))
            continue;
        for (const std::string& term : Alternatives(aside, ","))
            if (std::string equivalent = AsEntry(WithoutQualifiers(term));
                IsPlainTerm(equivalent) && !equivalent.starts_with(kCrossReference))
                entries.push_back(std::move(equivalent));
    }
}

using JsonTree = std::unique_ptr<yajl_val_s, decltype(&yajl_tree_free)>;

JsonTree ParsedObject(const std::string& text) {
    JsonTree root(yajl_tree_parse(text.c_str(), nullptr, 0), yajl_tree_free);
    if (root && !YAJL_IS_OBJECT(root.get())) root.reset();
    return root;
}

// Each key of the object with its note; a value that is no string is an empty note.
template <typename Take>
void ForEachEntry(const yajl_val object, Take take) {
    for (std::size_t i = 0; i < object->u.object.len; ++i) {
        const char* note = YAJL_GET_STRING(object->u.object.values[i]);
        take(std::string(object->u.object.keys[i]), std::string(note ? note : ""));
    }
}

// The note a word's notes by variety give under the name; empty when there is none.
std::string NoteFor(const yajl_val notes, const char* variety) {
    const char* path[] = {variety, nullptr};
    const yajl_val note = yajl_tree_get(notes, path, yajl_t_string);
    return note ? YAJL_GET_STRING(note) : "";
}

// The list of words whose meaning differs gives each key notes by variety: the key is British
// usage when a British note says what it means there, and the American note names British
// equivalents of the American meaning as the American list's notes do (the other notes' asides
// explain rather than name: "(UK: at grass, to put out to grass)").
void AddDifferentMeanings(const yajl_val object, std::vector<std::string>& entries) {
    for (std::size_t i = 0; i < object->u.object.len; ++i) {
        const yajl_val notes = object->u.object.values[i];
        if (!YAJL_IS_OBJECT(notes)) continue;
        if (const std::string british = NoteFor(notes, "British English"); !british.empty())
            AddBritishEntries(object->u.object.keys[i], british, entries);
        AddEquivalents(NoteFor(notes, "American English"), entries);
    }
}

bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    text = read.str();
    return static_cast<bool>(in);
}

}  // namespace

bool ParseBritishUsage(const std::string& britishList, const std::string& americanList,
                       const std::string& differentMeanings, std::vector<std::string>& entries) {
    const JsonTree british = ParsedObject(britishList);
    const JsonTree american = ParsedObject(americanList);
    const JsonTree different = ParsedObject(differentMeanings);
    if (!british || !american || !different) return false;
    ForEachEntry(british.get(),
                 [&](const std::string& key, const std::string& note) { AddBritishEntries(key, note, entries); });
    ForEachEntry(american.get(), [&](const std::string&, const std::string& note) { AddEquivalents(note, entries); });
    AddDifferentMeanings(different.get(), entries);
    return true;
}

bool ReadBritishUsage(const std::string& folder, std::vector<std::string>& entries) {
    std::string british;
    std::string american;
    std::string different;
    return ReadText(folder + "/british_only.json", british) && ReadText(folder + "/american_only.json", american) &&
           ReadText(folder + "/different_meanings.json", different) &&
           ParseBritishUsage(british, american, different, entries);
}
