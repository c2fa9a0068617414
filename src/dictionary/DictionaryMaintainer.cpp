/*
 * DictionaryMaintainer::Build hands its source to a DictionaryBuild, whose Run holds the order of
 * the work. The reading pass fills words_, occurrences_, the byte frequencies and one record kind
 * per record; from these come the code, the alphabet and the letter counts, all before the output
 * is opened. Two definition passes then replace kinds in records_ by file offsets, which the
 * sections per word length turn into entry and occurrence lists. The source is rewound and read
 * three times and must give the same records in the same order, since a record is known only by
 * its index.
 */
#include "dictionary/DictionaryMaintainer.h"

// The building of a dictionary file from a source of text records, in passes over the records:
// headwords counted and indexed, the alphabet and code chosen, definitions and word lists written.
// The file is written whole or not at all, and the source can cancel at every poll.

#include "dictionary/DictionaryCoding.h"
#include "dictionary/DictionaryFormat.h"
#include "letters/LetterTable.h"
#include "platform/ReplacementFile.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <map>
#include <new>
#include <optional>
#include <vector>

namespace {

const std::string kAbandoned = "Dictionary creation abandoned\n";
const std::string kNoMemory = "Insufficient memory to create the dictionary!\n";
const std::string kCannotOpen = "Couldn't open \"%s\"\n";
const std::string kCannotOutput = "Couldn't output \"%s\" - out of disk space?\n";

constexpr std::size_t kTextCacheSize = 256;
// A list of up to this many records is kept whatever share of the records it covers.
constexpr std::size_t kKeptListLength = 100;
// Values in records_ below this are record kinds, not offsets. Definitions follow the header, so a
// real offset is far larger than 3 and the two cannot be confused.
constexpr std::uint32_t kFirstDefinitionOffset = 3;
// The clock is read only at indexes divisible by this, and a text goes out only if the interval
// has passed too.
constexpr int kProgressStride = 128;
constexpr auto kProgressInterval = std::chrono::milliseconds(1000);

// Words sort by their letters first, so that forms differing only in case, accents or
// punctuation stand together; bytes decide the rest.
struct WordListMapComparator {
    // Two keys are equivalent only when their bytes are the same, so the equal keys of the
    // multimap form one run per exact spelling, which Calibrate, OutputOrder and WriteWordList
    // rely on.
    bool operator()(const std::string& a, const std::string& b) const {
        const int letters = CompareLettersOnly(a.data(), a.size(), b.data(), b.size());
        return letters != 0 ? letters < 0 : a < b;
    }
};

using WordListMap = std::multimap<std::string, int, WordListMapComparator>;
using OffsetList = std::vector<int>;
// A definition word and the records whose definitions hold it; no list once dropped.
using OccurrenceListCache = std::map<std::string, std::optional<OffsetList>>;
using WordRun = WordListMap::const_iterator;

// Used with a stable sort, so spellings that first appear in the same record keep their letter
// order.
bool CompareByRecordIndex(const WordRun& a, const WordRun& b) { return a->second < b->second; }

// Bytes that cannot be letters, and bytes mapped to a character that is not its own canonical
// form, are taken as no letters; only the first 253 canonical characters fit the alphabet.
CharacterMap UsableMap(const CharacterMap& map) {
    CharacterMap usable = map;
    // A zero byte ends a stored word and byte 10 separates annotations, so neither may count as a
    // letter even if the caller's map says so.
    usable[kzd::kEndOfText] = 0;
    usable[kzd::kAnnotationSeparator] = 0;
    int symbols = 0;
    for (int c = 1; c < 256; ++c) {
        if (usable[c] == c && ++symbols >= kzd::kMaxSymbols) usable[c] = 0;
    }
    // This runs after the cap, so bytes mapped to a letter just dropped are cleared too: if A was
    // cut, a goes with it. The order of the bytes does not matter, because a letter mapped to
    // itself is never changed here.
    for (unsigned char& target : usable) {
        if (target != 0 && usable[target] != target) target = 0;
    }
    return usable;
}

// A definition already written in pass 1 and its file offset. lastIndex is the latest record to
// use it and decides which text is evicted.
struct CachedText {
    std::string text;
    std::uint32_t offset;
    int lastIndex;
};

// The state of one build. The steps depend on what earlier ones left in the fields, so an object
// serves for a single Run.
class DictionaryBuild {
public:
    DictionaryBuild(DictionaryMaintainer& source, const CharacterMap& map, int shortest, int longest, int percentage,
                    bool keepSorted);

    bool Run(const std::string& path, const std::string& description);

private:
    bool ReadingPass();
    void CountHeadwords(const DictionaryRecord& record, int index);
    void IndexDefinition(const DictionaryRecord& record, int index);
    void AddOccurrence(const std::string& word, int index);
    void BuildAlphabet();
    bool Calibrate();
    bool WriteFile(DictionaryOutput& out, const std::string& description);
    std::vector<unsigned char> HeaderPrefix(const char* magic) const;
    void WriteHeader(DictionaryOutput& out, const std::string& description);
    void WriteScores(DictionaryOutput& out);
    bool DefinitionPass(DictionaryOutput& out, int pass);
    bool UseCachedText(const std::string& text, int index, std::uint32_t offset);
    void WriteDefinitionRecord(DictionaryOutput& out, const DictionaryRecord& record, int index, int pass);
    bool WriteSection(DictionaryOutput& out, int length);
    std::vector<std::uint32_t> WriteReferences(DictionaryOutput& out, int length, const std::vector<WordRun>& runs);
    void WriteExtraTable(DictionaryOutput& out, int length);
    void WriteExtraWords(BitWriter& bits, int length);
    std::vector<WordRun> OutputOrder(int length) const;
    std::uint32_t WriteOccurrenceList(DictionaryOutput& out, const std::optional<OffsetList>& list);
    void WriteWordList(BitWriter& bits, int length, const std::vector<WordRun>& runs,
                       const std::vector<std::uint32_t>& references, std::vector<std::uint32_t>& entries);
    std::string KeyOf(const std::string& stored, int length) const;
    int ReadRecord(std::vector<char>& buffer, int index, int total, std::string_view& text);
    bool Poll(int index, int total);
    bool ProgressDue(int index);
    void Abandon();

    DictionaryMaintainer& source_;
    CharacterMap map_;
    int shortest_;
    int longest_;
    int percentage_;
    // Turns the percentage test of AddOccurrence into one multiplication. It is 0 when the
    // percentage is 0, where no list is kept and the factor is not used.
    double dropFactor_;
    bool keepSorted_;
    std::chrono::steady_clock::time_point lastProgress_;

    // Headword spellings with their record index, in the slot given by the number of letters in
    // the key.
    std::array<WordListMap, kzd::kMaxSlots> words_;
    // Indexed by record: the kind after the reading pass, then the offset of the definition once
    // its pass has reached the record.
    std::vector<std::uint32_t> records_;
    // Definition words in canonical letters, by length. Headwords take their lists out in
    // WriteReferences, and what remains becomes the extra words.
    std::array<OccurrenceListCache, kzd::kMaxSlots> occurrences_;
    std::vector<CachedText> textCache_;
    int headwordCount_ = 0;

    CodeTable codes_;
    // The alphabet number of a byte's letter, shared by all bytes mapped to that letter, or -1 for
    // a byte that is no letter.
    std::array<std::int16_t, 256> alphabetIndex_{};
    // For each alphabet number, the byte that stands for it when an extra word is written.
    std::array<unsigned char, 256> representative_{};
    int alphabetSize_ = 0;
    int symbolCount_ = 0;
    // Rows numbered by ScoreRow, one per word length and letter position, each with alphabetSize_
    // counters.
    std::vector<std::uint32_t> letterCounts_;

    // One more than the longest headword length, set by Calibrate; 0 when there are no headwords.
    int slots_ = 0;
    // Start of the pass 1 definitions, start of the pass 2 definitions, and the end of both.
    std::array<std::uint32_t, 3> bounds_{};
    std::array<std::array<std::uint32_t, kzd::kMaxSlots>, 5> slotTables_{};
    bool abandoned_ = false;
};

// Limits are forced into range: a shortest of 40 becomes 31, and a shortest of 5 with a longest of
// 3 gives 5 to 5. Members are initialised in the order of their declaration, so shortest_ must
// stay declared before longest_, and percentage_ before dropFactor_.
DictionaryBuild::DictionaryBuild(DictionaryMaintainer& source, const CharacterMap& map, int shortest, int longest,
                                 int percentage, bool keepSorted)
    : source_(source),
      map_(UsableMap(map)),
      shortest_(std::clamp(shortest, 1, kzd::kMaxWordLength)),
      longest_(std::clamp(longest, shortest_, kzd::kMaxWordLength)),
      percentage_(std::max(percentage, 0)),
      dropFactor_(percentage_ > 0 ? 100.0 / percentage_ : 0.0),
      keepSorted_(keepSorted),
      lastProgress_(std::chrono::steady_clock::now()) {}

void DictionaryBuild::Abandon() {
    abandoned_ = true;
    source_.Message(kAbandoned, "");
}

// Asks for no text, with a null buffer of size zero, so the source can only report progress or
// cancel. After false the message has been given and abandoned_ is set, and callers just unwind.
bool DictionaryBuild::Poll(int index, int total) {
    if (source_.ReadRecord(nullptr, 0, index, total, 0) != DictionaryMaintainer::kCancelled) return true;
    Abandon();
    return false;
}

bool DictionaryBuild::ProgressDue(int index) {
    if (index % kProgressStride != 0) return false;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastProgress_ <= kProgressInterval) return false;
    lastProgress_ = now;
    return true;
}

// The text is a view into the buffer and lasts only until the next read into it. Any result other
// than a record or the end of input is treated as a cancellation.
int DictionaryBuild::ReadRecord(std::vector<char>& buffer, int index, int total, std::string_view& text) {
    // One byte more than the source is told of. The first NUL makes the text empty if the source
    // writes nothing.
    buffer.resize(DictionaryMaintainer::kRecordCapacity + 1);
    buffer.front() = '\0';
    buffer.back() = '\0';
    const int result = source_.ReadRecord(buffer.data(), DictionaryMaintainer::kRecordCapacity, index, total, 0);
    // A source that forgets the NUL still ends inside the buffer.
    text = std::string_view(buffer.data(), ::strnlen(buffer.data(), DictionaryMaintainer::kRecordCapacity));
    if (result == DictionaryMaintainer::kRecord || result == DictionaryMaintainer::kEndOfInput) return result;
    Abandon();
    return DictionaryMaintainer::kCancelled;
}

// The number of records is known only when this pass ends, so the source gets a total of 0 and the
// headwords found so far in place of an index.
bool DictionaryBuild::ReadingPass() {
    source_.Rewind();
    std::vector<char> buffer;
    for (int i = 0;; ++i) {
        std::string_view text;
        const int result = ReadRecord(buffer, headwordCount_, 0, text);
        if (result != DictionaryMaintainer::kRecord) return result == DictionaryMaintainer::kEndOfInput;
        if (ProgressDue(i)) source_.Progress("Calibrating dictionary - %s\n", RecordFirstWord(text));
        const DictionaryRecord record = ParseDictionaryRecord(text, map_, shortest_, longest_);
        CountHeadwords(record, i);
        // Pushed for each record, whatever its kind, so that positions in records_ match the
        // record indexes of the later passes.
        records_.push_back(static_cast<std::uint32_t>(record.kind));
        if (record.kind == 2) IndexDefinition(record, i);
    }
}

// The key's length picks the slot, but the frequencies come from the stored spelling, as that is
// what gets coded. The zero byte is counted once per headword because PutText later writes it
// after the word.
void DictionaryBuild::CountHeadwords(const DictionaryRecord& record, int index) {
    for (const DictionaryEntry& entry : record.entries) {
        if (!entry.headword) continue;
        ++headwordCount_;
        words_[entry.key.size()].emplace(entry.stored, index);
        for (char c : entry.stored) ++codes_.frequency[static_cast<unsigned char>(c)];
        ++codes_.frequency[kzd::kEndOfText];
    }
}

// Splits the plain text at bytes that are no letters and collects canonical letters: with
// LettersOnlyMap, "Red fox" gives RED and FOX. Words over 31 letters have no slot and are left
// out, as are the record's own headwords.
void DictionaryBuild::IndexDefinition(const DictionaryRecord& record, int index) {
    std::string word;
    const auto finishWord = [&] {
        if (!word.empty() && word.size() <= std::size_t(kzd::kMaxWordLength) && !record.IsOwnHeadwordKey(word))
            AddOccurrence(word, index);
        word.clear();
    };
    for (char c : DefinitionPlainText(record.definition)) {
        const unsigned char letter = map_[static_cast<unsigned char>(c)];
        if (letter == 0) {
            finishWord();
            continue;
        }
        // Letters of definitions join the alphabet, so their words can be stored as extra words.
        if (codes_.frequency[letter] == 0) codes_.frequency[letter] = 1;
        word += static_cast<char>(letter);
    }
    // The last word may end with the text, with no separator after it to finish it.
    finishWord();
}

// A word is in one of three states: absent, with a list, or present with its list dropped. The
// last must stay in the map, so that the word is still stored and later gets kNoOccurrenceList.
void DictionaryBuild::AddOccurrence(const std::string& word, int index) {
    OccurrenceListCache& cache = occurrences_[word.size()];
    const auto found = cache.find(word);
    if (found == cache.end()) {
        cache.emplace(word, percentage_ == 0 ? std::nullopt : std::optional<OffsetList>(OffsetList{index}));
        return;
    }
    std::optional<OffsetList>& list = found->second;
    // Once dropped, a list is never started again, as it would lack the earlier records.
    if (!list) return;
    // Drops a list that covers more than the given percentage of the records so far. At 10 percent
    // the factor is 10: a list of 101 gives 1010, which is dropped at index 1000 but kept at index
    // 1010.
    if (list->size() > kKeptListLength && double(list->size()) * dropFactor_ > index) {
        list.reset();
        return;
    }
    // Indexes arrive in rising order, so a look at the last one is enough to keep a record from
    // being listed twice.
    if (list->back() != index) list->push_back(index);
}

// Numbers the letters, those that occur first, so that score rows need only alphabetSize_ columns.
// With LettersOnlyMap and only A, C and T in use, these get 0, 1 and 2, B gets 3, D gets 4,
// alphabetSize_ is 3 and symbolCount_ is 26.
void DictionaryBuild::BuildAlphabet() {
    std::array<std::uint64_t, 256> total{};
    for (int b = 0; b < 256; ++b) total[map_[b]] += codes_.frequency[b];
    alphabetIndex_.fill(-1);
    int next = 0;
    for (const bool occurring : {true, false}) {
        for (int c = 1; c < 256; ++c) {
            if (map_[c] == c && (total[c] > 0) == occurring) alphabetIndex_[c] = static_cast<std::int16_t>(next++);
        }
        if (occurring) alphabetSize_ = next;
    }
    symbolCount_ = next;
    // The other spellings of a letter take its number; this needs the canonical letters numbered
    // first.
    for (int b = 0; b < 256; ++b) {
        if (map_[b] != 0) alphabetIndex_[b] = alphabetIndex_[map_[b]];
    }
    // Finds the most frequent byte of each letter, the lowest byte on a tie. Each number below
    // symbolCount_ has at least its canonical byte, so no -1 is left in the part copied out.
    std::array<int, 256> best;
    best.fill(-1);
    for (int b = 0; b < 256; ++b) {
        const int index = alphabetIndex_[b];
        if (index >= 0 && (best[index] < 0 || codes_.frequency[b] > codes_.frequency[best[index]])) best[index] = b;
    }
    for (int k = 0; k < symbolCount_; ++k) representative_[k] = static_cast<unsigned char>(best[k]);
}

// Sizes the score table by the longest headword and fills it. A longest word of 7 letters gives 8
// slots and 8 * 7 / 2 = 28 rows. Needs the numbers from BuildAlphabet.
bool DictionaryBuild::Calibrate() {
    for (int length = kzd::kMaxWordLength; length >= 1 && slots_ == 0; --length) {
        if (!words_[length].empty()) slots_ = length + 1;
    }
    try {
        letterCounts_.assign(std::size_t(kzd::ScoreRowCount(slots_)) * alphabetSize_, 0);
    } catch (const std::bad_alloc&) {
        source_.Message(kNoMemory, "");
        return false;
    }
    int running = 0;
    for (int length = 1; length < slots_; ++length) {
        const std::string* previous = nullptr;
        for (const auto& [stored, index] : words_[length]) {
            if (!Poll(running++, headwordCount_)) return false;
            // Equal spellings stand next to each other, so one from several records is counted
            // once.
            if (previous && *previous == stored) continue;
            previous = &stored;
            int position = 0;
            // Bytes that are no letters take no position. The second letter of a three-letter word
            // goes to row 3 * 2 / 2 + 1 = 4. Its number is below alphabetSize_, because a letter
            // in a headword is one that occurs.
            for (std::size_t i = 0; i < stored.size() && position < length; ++i) {
                const int letter = alphabetIndex_[static_cast<unsigned char>(stored[i])];
                if (letter >= 0)
                    ++letterCounts_[std::size_t(kzd::ScoreRow(length, position++)) * alphabetSize_ + letter];
            }
            // Counts distinct spellings. WriteFile skips lengths where this stays 0.
            ++slotTables_[kzd::kWordCount][length];
        }
    }
    source_.Progress("Frequency analysis completed OK\n", "");
    return true;
}

// Builds the part of the header that is written twice: all up to the word counts, 18 + 16 * 8 =
// 146 bytes for 8 slots. Its length depends only on slots_, so the second copy covers the first
// exactly.
std::vector<unsigned char> DictionaryBuild::HeaderPrefix(const char* magic) const {
    std::vector<unsigned char> header(kzd::SlotTableOffset(slots_, kzd::kWordCount));
    std::memcpy(header.data(), magic, 4);
    kzd::PutU16(&header[kzd::SlotsOffset()], static_cast<std::uint16_t>(slots_));
    for (int i = 0; i < 3; ++i) kzd::PutU32(&header[kzd::DefinitionBoundsOffset() + 4 * i], bounds_[i]);
    for (int table = kzd::kExtraTable; table < kzd::kWordCount; ++table) {
        for (int slot = 0; slot < slots_; ++slot)
            kzd::PutU32(&header[kzd::SlotTableOffset(slots_, table) + 4 * slot], slotTables_[table][slot]);
    }
    return header;
}

// The fields must go out in the order of the offsets in DictionaryFormat.h. Bounds and most slot
// tables are still zero here, while the word counts are already final and are not written again.
void DictionaryBuild::WriteHeader(DictionaryOutput& out, const std::string& description) {
    const std::vector<unsigned char> prefix = HeaderPrefix(kzd::kUnfinishedMagic);
    out.Write(prefix.data(), prefix.size());
    for (int slot = 0; slot < slots_; ++slot) out.WriteU32(slotTables_[kzd::kWordCount][slot]);
    std::array<char, kzd::kDescriptionSize> text{};
    // Stops at a NUL inside the description and keeps at most 999 bytes, so the zero-filled field
    // always ends in a NUL.
    const std::size_t kept = std::min(::strnlen(description.c_str(), description.size()), text.size() - 1);
    std::memcpy(text.data(), description.data(), kept);
    out.Write(text.data(), text.size());
    out.WriteU16(static_cast<std::uint16_t>(alphabetSize_));
    out.WriteU16(static_cast<std::uint16_t>(symbolCount_));
    // The table must be written before WriteFile reverses the codes, so it holds them with the bit
    // nearest the root at position length-1.
    for (int b = 0; b < 256; ++b) {
        unsigned char entry[kzd::kCodeEntrySize];
        entry[0] = map_[b];
        entry[1] = codes_.length[b];
        // A byte that is no letter has -1 here, stored as 0xFFFF.
        kzd::PutU16(&entry[2], static_cast<std::uint16_t>(alphabetIndex_[b]));
        kzd::PutU32(&entry[4], codes_.code[b]);
        out.Write(entry, sizeof entry);
    }
    out.WriteU16(static_cast<std::uint16_t>(kzd::ScoreRowCount(slots_)));
    WriteScores(out);
}

// Writes one signed byte per row and letter. Counts of 6, 1 and 1 have a total of 8 with 3
// non-zero: 6 * 3 / 8 = 2.25 gives 1, and 1 * 3 / 8 = 0.375 gives -1. A length without words gives
// rows of -128.
void DictionaryBuild::WriteScores(DictionaryOutput& out) {
    std::vector<char> row(alphabetSize_);
    for (int length = 1; length < slots_; ++length) {
        for (int position = 0; position < length; ++position) {
            const std::uint32_t* counts = &letterCounts_[std::size_t(kzd::ScoreRow(length, position)) * alphabetSize_];
            std::uint32_t total = 0;
            std::uint32_t nonZero = 0;
            for (int a = 0; a < alphabetSize_; ++a) {
                total += counts[a];
                nonZero += counts[a] > 0;
            }
            for (int a = 0; a < alphabetSize_; ++a)
                row[a] = static_cast<char>(LetterScoreValue(counts[a], total, nonZero));
            out.Write(row.data(), row.size());
        }
    }
}

// On a hit the record shares the offset of the earlier text. On a miss the given offset is
// remembered as the text's place, so the caller must write the record there next, before anything
// else.
bool DictionaryBuild::UseCachedText(const std::string& text, int index, std::uint32_t offset) {
    const auto cached =
        std::find_if(textCache_.begin(), textCache_.end(), [&](const CachedText& c) { return c.text == text; });
    if (cached != textCache_.end()) {
        records_[index] = cached->offset;
        cached->lastIndex = index;
        return true;
    }
    // When full, the text unused for the longest time makes room. If it turns up again, it is
    // simply written a second time.
    if (textCache_.size() == kTextCacheSize) {
        textCache_.erase(
            std::min_element(textCache_.begin(), textCache_.end(),
                             [](const CachedText& a, const CachedText& b) { return a.lastIndex < b.lastIndex; }));
    }
    textCache_.push_back({text, offset, index});
    return false;
}

// Layout: a count byte, that many pairs of scrambled strings, then the definition. Pass 1 writes a
// count of 0 and no headwords, which is what lets records with equal definitions share one copy.
void DictionaryBuild::WriteDefinitionRecord(DictionaryOutput& out, const DictionaryRecord& record, int index,
                                            int pass) {
    records_[index] = out.Offset();
    const std::size_t pairs = pass == 2 ? record.headwordList.size() : 0;
    const auto count = static_cast<unsigned char>(pairs);
    out.Write(&count, 1);
    for (std::size_t i = 0; i < pairs; ++i) {
        WriteScrambled(out, record.headwordList[i].first);
        WriteScrambled(out, record.headwordList[i].second);
    }
    WriteScrambled(out, record.definition);
}

// Writes the records whose kind equals the pass number. Offsets stored in pass 1 are larger than
// 2, so pass 2 cannot take them for its kind.
bool DictionaryBuild::DefinitionPass(DictionaryOutput& out, int pass) {
    bounds_[pass - 1] = out.Offset();
    source_.Rewind();
    textCache_.clear();
    std::vector<char> buffer;
    const auto total = static_cast<int>(records_.size());
    for (int i = 0; !out.Failed(); ++i) {
        std::string_view text;
        const int result = ReadRecord(buffer, i, total, text);
        if (result != DictionaryMaintainer::kRecord) return result == DictionaryMaintainer::kEndOfInput;
        if (ProgressDue(i))
            source_.Progress("Definition output pass " + std::to_string(pass) + " - %s\n", RecordFirstWord(text));
        // The first test covers a source that now gives more records than in the reading pass, for
        // which records_ has no place.
        if (i >= total || records_[i] != std::uint32_t(pass)) continue;
        const DictionaryRecord record = ParseDictionaryRecord(text, map_, shortest_, longest_);
        if (pass == 1 && UseCachedText(record.definition, i, out.Offset())) continue;
        WriteDefinitionRecord(out, record, i, pass);
    }
    // A failed write also ends up here, so true does not mean the output is good; WriteFile checks
    // Failed() itself.
    return true;
}

// Maps a stored spelling back to the letters that occurrences_ is keyed by, stopping after length
// letters: "Ice-cream" with length 8 gives ICECREAM under LettersOnlyMap.
std::string DictionaryBuild::KeyOf(const std::string& stored, int length) const {
    std::string key;
    for (std::size_t i = 0; i < stored.size() && int(key.size()) < length; ++i) {
        if (const unsigned char letter = map_[static_cast<unsigned char>(stored[i])]) key += static_cast<char>(letter);
    }
    return key;
}

// Turns record indexes into definition offsets, so both definition passes must be done. Returns
// where the list starts, or kNoOccurrenceList if it was dropped or nothing is left of it.
std::uint32_t DictionaryBuild::WriteOccurrenceList(DictionaryOutput& out, const std::optional<OffsetList>& list) {
    std::vector<std::uint32_t> offsets;
    if (list) {
        for (int index : *list) {
            if (records_[index] >= kFirstDefinitionOffset) offsets.push_back(records_[index]);
        }
    }
    if (offsets.empty()) return kzd::kNoOccurrenceList;
    const std::uint32_t start = out.Offset();
    offsets.back() |= kzd::kLastEntryBit;
    for (std::uint32_t offset : offsets) out.WriteU32(offset);
    return start;
}

// Gives one iterator per distinct spelling, at the start of its run. Equal keys keep their order
// of insertion, so that is the earliest record with the spelling, and the sort yields the order of
// first appearance.
std::vector<WordRun> DictionaryBuild::OutputOrder(int length) const {
    std::vector<WordRun> runs;
    const WordListMap& words = words_[length];
    for (auto it = words.begin(); it != words.end(); ++it) {
        if (runs.empty() || runs.back()->first != it->first) runs.push_back(it);
    }
    if (!keepSorted_) std::stable_sort(runs.begin(), runs.end(), CompareByRecordIndex);
    return runs;
}

// Writes each spelling, its zero byte and one bit that tells whether it has a group in entries.
// Definitions at 5000 and 6000 and an occurrence list at 9000 give the group 5000, 6000, 9000 with
// kLastEntryBit on the last.
void DictionaryBuild::WriteWordList(BitWriter& bits, int length, const std::vector<WordRun>& runs,
                                    const std::vector<std::uint32_t>& references, std::vector<std::uint32_t>& entries) {
    const WordListMap& words = words_[length];
    for (std::size_t k = 0; k < runs.size() && !abandoned_; ++k) {
        // A cancel leaves the word list half written; WriteSection sees abandoned_ and stops.
        if (!Poll(int(k), int(slotTables_[kzd::kWordCount][length]))) return;
        const std::size_t before = entries.size();
        const std::string& stored = runs[k]->first;
        for (auto it = runs[k]; it != words.end() && it->first == stored; ++it) {
            if (records_[it->second] >= kFirstDefinitionOffset) entries.push_back(records_[it->second]);
        }
        // Zero means that no definition holds the word. kNoOccurrenceList is not zero, so a word
        // whose list was dropped still gets its entry.
        if (references[k] != 0) entries.push_back(references[k]);
        const bool ownsGroup = entries.size() > before;
        if (ownsGroup) entries.back() |= kzd::kLastEntryBit;
        bits.PutText(reinterpret_cast<const unsigned char*>(stored.c_str()), stored.size() + 1);
        bits.Put(1, ownsGroup ? 1 : 0);
    }
}

// The result runs parallel to runs, with 0 for a word found in no definition. It must come before
// the extra table and words, which take whatever is left in occurrences_.
std::vector<std::uint32_t> DictionaryBuild::WriteReferences(DictionaryOutput& out, int length,
                                                            const std::vector<WordRun>& runs) {
    OccurrenceListCache& occurrences = occurrences_[length];
    std::vector<std::uint32_t> references;
    for (const WordRun& run : runs) {
        const auto found = occurrences.find(KeyOf(run->first, length));
        references.push_back(found == occurrences.end() ? 0 : WriteOccurrenceList(out, found->second));
        // A headword takes the word's list; a second spelling of the same letters finds none.
        if (found != occurrences.end()) occurrences.erase(found);
    }
    return references;
}

// The lists come first and the table of their starts after them. It follows the map's order, as
// WriteExtraWords does, so entry and word match by position. With no extra words the slot stays 0.
void DictionaryBuild::WriteExtraTable(DictionaryOutput& out, int length) {
    std::vector<std::uint32_t> entries;
    for (const auto& [word, list] : occurrences_[length]) entries.push_back(WriteOccurrenceList(out, list));
    if (entries.empty()) return;
    slotTables_[kzd::kExtraTable][length] = out.Offset();
    for (std::uint32_t entry : entries) out.WriteU32(entry);
}

// The map holds canonical letters, but each is written as its most frequent byte: FOX goes out as
// fox where small letters prevail.
void DictionaryBuild::WriteExtraWords(BitWriter& bits, int length) {
    for (const auto& entry : occurrences_[length]) {
        std::string word;
        for (char letter : entry.first)
            word += static_cast<char>(representative_[alphabetIndex_[static_cast<unsigned char>(letter)]]);
        bits.PutText(reinterpret_cast<const unsigned char*>(word.c_str()), word.size() + 1);
    }
}

bool DictionaryBuild::WriteSection(DictionaryOutput& out, int length) {
    const std::vector<WordRun> runs = OutputOrder(length);
    const std::vector<std::uint32_t> references = WriteReferences(out, length, runs);
    WriteExtraTable(out, length);
    auto& wordLists = slotTables_[kzd::kWordList];
    wordLists[length] = out.Offset();
    // Shorter lengths without a list of their own get this offset, down to the next one that is
    // set. With words of 3 and 6 letters only, writing 3 also fills 2 and 1, and writing 6 fills 5
    // and 4.
    for (int k = length; k >= 2 && wordLists[k - 1] == 0; --k) wordLists[k - 1] = wordLists[length];

    BitWriter bits(out, codes_);
    std::vector<std::uint32_t> entries;
    WriteWordList(bits, length, runs, references, entries);
    if (abandoned_) return false;
    bits.PutEnd();
    WriteExtraWords(bits, length);
    bits.PutEnd();
    // Bits still held by the writer are not in the file yet, so the entry list's offset is right
    // only after this.
    bits.Flush();
    occurrences_[length].clear();
    if (!entries.empty()) {
        slotTables_[kzd::kEntryList][length] = out.Offset();
        slotTables_[kzd::kEntryCount][length] = static_cast<std::uint32_t>(entries.size());
        for (std::uint32_t entry : entries) out.WriteU32(entry);
    }
    source_.Progress("%s letter words handled OK\n", std::to_string(length));
    return true;
}

// The header reserves its space first, the definitions give the offsets, and the sections use
// them. Definition words of a length without headwords get no section.
bool DictionaryBuild::WriteFile(DictionaryOutput& out, const std::string& description) {
    WriteHeader(out, description);
    if (!DefinitionPass(out, 1) || !DefinitionPass(out, 2)) return false;
    bounds_[2] = out.Offset();
    ReverseCodeBits(codes_);
    for (int length = shortest_; length < slots_ && !out.Failed(); ++length) {
        if (slotTables_[kzd::kWordCount][length] != 0 && !WriteSection(out, length)) return false;
    }
    if (out.Failed()) return false;
    // The bounds and slot tables are known only now. The real magic replaces the blank one last,
    // so output that breaks off earlier is not marked as finished.
    out.Rewind();
    const std::vector<unsigned char> prefix = HeaderPrefix(kzd::kMagicV1);
    out.Write(prefix.data(), prefix.size());
    return !out.Failed();
}

// All counting is done before the file is opened, so a cancel or lack of memory up to then does
// not touch the path. Leaving without Commit gives up the new file.
bool DictionaryBuild::Run(const std::string& path, const std::string& description) {
    if (!ReadingPass()) return false;
    const int coding = BuildHuffmanCodes(codes_);
    source_.Progress(coding == kHuffmanCode ? "Alphabet analysis completed OK - compressing\n"
                                            : "Alphabet analysis completed OK - storing\n",
                     "");
    BuildAlphabet();
    if (!Calibrate()) return false;
    ReplacementFile file(path);
    if (!file.IsOpen()) {
        source_.Message(kCannotOpen, path);
        return false;
    }
    DictionaryOutput out(file.Stream());
    const bool written = WriteFile(out, description);
    // Abandon has already told the user, so no second message follows.
    if (abandoned_) return false;
    if (!written || !file.Commit()) {
        // The system's reason, where it gave one, in place of the guess.
        const std::string refused = file.Failure();
        source_.Message(refused.empty() ? kCannotOutput : "Couldn't output \"%s\" - " + refused + "\n", path);
        return false;
    }
    return true;
}

}  // namespace

void DictionaryMaintainer::Progress(const std::string&, const std::string&) {}

void DictionaryMaintainer::Message(const std::string&, const std::string&) {}

bool DictionaryMaintainer::Build(const CharacterMap& characterMap, const std::string& path,
                                 const std::string& description, int shortest, int longest, int percentage,
                                 bool keepSorted) {
    // Memory can run out in any step. Unwinding then destroys the build and its uncommitted file
    // before the message is given.
    try {
        DictionaryBuild build(*this, characterMap, shortest, longest, percentage, keepSorted);
        return build.Run(path, description);
    } catch (const std::bad_alloc&) {
        Message(kNoMemory, "");
        return false;
    }
}

// Replaces only the first placeholder and does not search the argument, so a %s within a path or a
// word stays as it is.
std::string FormatLine(const std::string& format, const std::string& argument) {
    const std::size_t placeholder = format.find("%s");
    if (placeholder == std::string::npos) return format;
    return format.substr(0, placeholder) + argument + format.substr(placeholder + 2);
}

// Capitals map to themselves and are the canonical form that UsableMap requires; small letters map
// to their capitals, and all other bytes stay 0, which means no letter.
CharacterMap LettersOnlyMap() {
    CharacterMap map{};
    for (int c = 'A'; c <= 'Z'; ++c) {
        map[c] = static_cast<unsigned char>(c);
        map[c - 'A' + 'a'] = static_cast<unsigned char>(c);
    }
    return map;
}
