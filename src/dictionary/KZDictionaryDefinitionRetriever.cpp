/*
 * Turns list positions into file offsets of definition records, and those offsets into forms,
 * suffixes and text. FindDefinitions streams the matching headwords of each dictionary, gathers
 * their offsets through CollectDefinitionOffsets and then lets a retriever fill in the results.
 * Offsets come in runs of u32 entries whose last one carries kLastEntryBit. OpenDefinitionFile
 * refreshes the dictionary, so it has to run before header values such as SlotValue are used.
 */
#include "dictionary/KZDictionaryDefinitionRetriever.h"

// The finding and reading of definition records by their file offsets, for a word looked up across
// the list's dictionaries; an offset beyond the end of a damaged file leaves the definition as it
// was.

#include "dictionary/DictionaryFormat.h"
#include "dictionary/InputEngine.h"
#include "dictionary/MatchEngine.h"
#include "platform/Paths.h"

#include <sys/stat.h>
#include <algorithm>
#include <array>
#include <iterator>
#include <set>

namespace {

constexpr std::size_t kEntriesPerRead = 128;

bool Seek(std::FILE* file, std::uint64_t offset) { return ::fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0; }

// Reads up to max u32 entries; the number read.
std::size_t ReadEntries(std::FILE* file, std::uint32_t* entries, std::size_t max) {
    std::array<unsigned char, kEntriesPerRead * 4> bytes;
    const std::size_t count = std::fread(bytes.data(), 4, std::min(max, kEntriesPerRead), file);
    for (std::size_t i = 0; i < count; ++i) entries[i] = kzd::ReadU32(&bytes[i * 4]);
    return count;
}

// Appends the entries from offset up to and including the one marked last, at most limit of
// them; the last one's value, with its mark cleared, goes to last.
void ReadMarkedRun(std::FILE* file, std::uint64_t offset, std::uint64_t limit, std::vector<std::uint32_t>& out,
                   std::uint32_t* last) {
    if (!Seek(file, offset)) return;
    std::array<std::uint32_t, kEntriesPerRead> entries;
    while (limit > 0) {
        // A block may run past the marked entry, so whoever reads the file next has to seek first.
        const std::size_t count = ReadEntries(file, entries.data(), std::min<std::uint64_t>(limit, kEntriesPerRead));
        if (count == 0) return;
        limit -= count;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t value = entries[i] & ~kzd::kLastEntryBit;
            if (entries[i] & kzd::kLastEntryBit) {
                if (last)
                    *last = value;
                else
                    out.push_back(value);
                return;
            }
            out.push_back(value);
        }
    }
}

// The whole entry list of a length read once: group k's entries, and where every group starts.
void ReadGroupAndStarts(std::FILE* file, std::uint32_t listOffset, std::uint32_t count, int k,
                        std::vector<std::uint32_t>& starts, std::vector<std::uint32_t>& out, std::uint32_t& candidate) {
    std::vector<std::uint32_t> entries(count);
    // A short read returns before starts is touched, so starts stays empty and the next lookup
    // reads the list again.
    if (!Seek(file, listOffset) || std::fread(entries.data(), 4, count, file) != count) return;
    const auto* bytes = reinterpret_cast<const unsigned char*>(entries.data());
    starts.assign(1, listOffset);
    int group = 0;
    for (std::uint32_t j = 0; j < count; ++j) {
        const std::uint32_t entry = kzd::ReadU32(bytes + std::size_t(j) * 4);
        const bool last = (entry & kzd::kLastEntryBit) != 0;
        if (group == k) {
            if (last)
                candidate = entry & ~kzd::kLastEntryBit;
            else
                out.push_back(entry);
        }
        // A mark on the final entry opens no group. With listOffset 1000, count 5 and marks on
        // entries 1 and 4, starts becomes 1000 and 1000 + 4 * 2 = 1008.
        if (last && j + 1 < count) {
            ++group;
            starts.push_back(listOffset + 4 * (j + 1));
        }
    }
}

// Appends group k's unmarked entries to out and puts its marked one in candidate. The first lookup
// of a length reads the whole list and records the group starts; later ones seek straight to the
// group.
void ReadHeadwordGroup(KZDictionaryList::Dictionary& dictionary, std::FILE* file, int length, int k,
                       std::vector<std::uint32_t>& out, std::uint32_t& candidate) {
    const std::uint32_t listOffset = dictionary.SlotValue(kzd::kEntryList, length);
    const std::uint32_t count = dictionary.SlotValue(kzd::kEntryCount, length);
    if (listOffset == 0 || listOffset == 0xFFFFFFFFu || count == 0 || k < 0) return;
    std::vector<std::uint32_t>& starts = dictionary.GroupStarts(length);
    if (starts.empty()) {
        ReadGroupAndStarts(file, listOffset, count, k, starts, out, candidate);
        return;
    }
    if (std::size_t(k) >= starts.size()) return;
    const std::uint64_t listEnd = listOffset + 4 * std::uint64_t(count);
    // The limit is what remains of the list, so a group without a mark cannot run on into other
    // data. For a list at 1000 with 5 entries, the group at 1008 gets (1020 - 1008) / 4 = 3.
    ReadMarkedRun(file, starts[std::size_t(k)], (listEnd - starts[std::size_t(k)]) / 4, out, &candidate);
}

// The extra table holds one u32 for each index k, which the caller takes as the offset of an
// occurrence list. 0 stands for no table, a negative k or a failed read.
std::uint32_t ExtraWordReference(KZDictionaryList::Dictionary& dictionary, std::FILE* file, int length, int k) {
    const std::uint32_t table = dictionary.SlotValue(kzd::kExtraTable, length);
    std::uint32_t entry = 0;
    if (table == 0 || table == 0xFFFFFFFFu || k < 0 || !Seek(file, table + 4 * std::uint64_t(k)) ||
        ReadEntries(file, &entry, 1) != 1)
        return 0;
    return entry;
}

// Reads a scrambled string up to its end byte, taking no more than `left` bytes from the file
// (the count goes down by what was taken); false when the file or the bytes ended first.
bool ReadScrambled(std::FILE* file, std::string& text, std::uint64_t& left) {
    for (int c; left > 0 && (c = std::fgetc(file)) != EOF;) {
        --left;
        // The end byte is tested before decoding. It is the one byte that would decode to NUL, so
        // the text never contains one.
        if (c == kzd::kDefinitionConstant) return true;
        text += static_cast<char>(c ^ kzd::kDefinitionConstant);
    }
    return false;
}

}  // namespace

DictionaryFile OpenDefinitionFile(KZDictionaryList& list, int i) {
    if (!list.Refresh(i)) return nullptr;
    return DictionaryFile(std::fopen(platform::SystemPath(list.DictionaryAt(i).DataPath()).c_str(), "rb"));
}

// Appends the definition offsets of word k and, with follow, the records in its occurrence list.
// Returns false just when the word is marked as having no such list; a missing file or a length
// out of range gives true with nothing added.
bool CollectDefinitionOffsets(KZDictionaryList::Dictionary& dictionary, std::FILE* file, bool follow, int length, int k,
                              int kind, std::vector<std::uint32_t>& out) {
    if (!file || dictionary.Version() < 1 || length < 1 || length >= dictionary.Slots()) return true;
    std::uint32_t candidate = 0;
    if (kind == KZDictionaryList::kHeadwordList) {
        ReadHeadwordGroup(dictionary, file, length, k, out, candidate);
        // The marked entry of a headword group has two uses: a value from bound 0 up to bound 2 is
        // itself a definition offset, anything else refers to an occurrence list. With those
        // bounds at 5000 and 9000, 6200 goes to out and 400 is taken as a list offset.
        if (candidate >= dictionary.DefinitionBound(0) && candidate < dictionary.DefinitionBound(2)) {
            out.push_back(candidate);
            return true;
        }
    } else {
        candidate = ExtraWordReference(dictionary, file, length, k);
    }
    if (candidate == kzd::kNoOccurrenceList) return false;
    if (follow && candidate != 0) ReadMarkedRun(file, candidate, UINT64_MAX, out, nullptr);
    return true;
}

bool KZDictionaryList::DefinitionOffsets(int i, bool follow, int length, int k, int kind,
                                         std::vector<std::uint32_t>& out) const {
    auto& list = const_cast<KZDictionaryList&>(*this);
    const DictionaryFile file = OpenDefinitionFile(list, i);
    return CollectDefinitionOffsets(DictionaryAt(i), file.get(), follow, length, k, kind, out);
}

void KZDictionaryList::FindDefinitions(const std::string& word, std::vector<Definition>& out) {
    for (int i = 0; i < Count(); ++i) {
        if (!Refresh(i)) continue;
        MatchEngine engine;
        engine.Compile(this, i, Normalise(i, word), false);
        const int length = engine.MinLength();
        // The scan below runs over a single length, so a word that compiles to a range of lengths
        // is skipped.
        if (!engine.IsValid() || length != engine.MaxLength()) continue;
        const std::size_t first = out.size();
        std::set<std::uint32_t> held;  // the records this dictionary added in this call
        const DictionaryFile file = OpenDefinitionFile(*this, i);
        InputEngine input(this, i);
        if (!file || !input.Start(length)) continue;
        engine.SetWordLength(length);
        // Stops at the first end mark, so the extra words that further calls of Next would go on
        // to are not looked at.
        while (input.Next(&engine)[0] != WordRecord::kEnd) {
            if (input.DefinitionIndex() < 0) continue;
            std::vector<std::uint32_t> offsets;
            CollectDefinitionOffsets(DictionaryAt(i), file.get(), false, length, input.DefinitionIndex(), kHeadwordList,
                                     offsets);
            for (const std::uint32_t offset : offsets)
                if (held.insert(offset).second)
                    out.push_back({{}, i, {}, {}, input.RawText(), {}, static_cast<std::int32_t>(offset)});
        }
        KZDictionaryDefinitionRetriever retriever(*this, i);
        for (std::size_t d = first; d < out.size(); ++d)
            retriever.Retrieve(static_cast<std::uint32_t>(out[d].Offset), out[d]);
    }
}

KZDictionaryDefinitionRetriever::KZDictionaryDefinitionRetriever(KZDictionaryList& list, int i, FileStamp* fileTime)
    : path_(list.Path(i)), file_(OpenDefinitionFile(list, i)) {
    struct stat status;
    if (file_ && ::fstat(::fileno(file_.get()), &status) == 0) size_ = status.st_size;
    if (fileTime) *fileTime = list.DictionaryAt(i).Stamp();
}

void KZDictionaryDefinitionRetriever::Retrieve(std::uint32_t offset, Definition& definition) {
    if (!file_ || std::int64_t(offset) > size_) return;
    const Record* record = Read(offset);
    if (record == nullptr) return;
    definition.Path = path_;
    definition.Offset = static_cast<std::int32_t>(offset);
    definition.Forms = record->forms;
    definition.FormSuffixes = record->suffixes;
    definition.Text += record->text;
}

// A record is read up to the next one already read at most: the two cannot both be whole.
const KZDictionaryDefinitionRetriever::Record* KZDictionaryDefinitionRetriever::Read(std::uint32_t offset) {
    const auto next = records_.lower_bound(offset);
    if (next != records_.end() && next->first == offset) return &next->second;
    // The records kept must not overlap. With one at 100 to 140 and one at 200, offset 120 is
    // refused because it lies inside the first, and offset 150 may take at most 200 - 150 = 50
    // bytes.
    if (next != records_.begin() && std::prev(next)->second.end > offset) return nullptr;
    if (!Seek(file_.get(), offset)) return nullptr;
    const std::uint64_t bound = next != records_.end() ? next->first : static_cast<std::uint64_t>(size_);
    std::uint64_t left = bound - offset;
    Record record;
    const int count = left > 0 ? std::fgetc(file_.get()) : EOF;
    if (count != EOF) {
        --left;
        bool whole = true;
        // The first byte is the number of form and suffix pairs, stored unscrambled. When a string
        // is cut off, the loop ends with its partial text kept, and the definition text is not
        // read.
        for (int pair = 0; whole && pair < count; ++pair) {
            record.forms.emplace_back();
            record.suffixes.emplace_back();
            whole = ReadScrambled(file_.get(), record.forms.back(), left) &&
                    ReadScrambled(file_.get(), record.suffixes.back(), left);
        }
        if (whole) ReadScrambled(file_.get(), record.text, left);
    }
    // The bytes not taken give the end: bound 200 with 20 left makes 180. A cut-off record is
    // stored too, so it is not read again.
    record.end = bound - left;
    // Map nodes stay in place when others are added, so the returned pointer remains good after
    // later reads.
    return &records_.emplace(offset, std::move(record)).first->second;
}
