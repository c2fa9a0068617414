#include "dictionary/KZDictionary.h"

// One dictionary file taken into memory as far as the searches need it (header, code tree, letter
// scores), with every offset and count checked against the file's size, so that a damaged file is
// reported as invalid and never read beyond its end.

#include "dictionary/WordListScan.h"
#include "platform/Paths.h"
#include "platform/SystemQueries.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {

const char* const kNotFound = "-- DICTIONARY FILE NOT FOUND --";

// Why a file that starts as a dictionary is damaged.
const char* const kEndsInHeader = "it ends inside its header";
const char* const kHeaderUnreadable = "its header holds values no dictionary file has";
const char* const kShorterThanHeader = "it is shorter than its header says";
const char* const kCountsTooHigh = "its header counts more words than the file can hold";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

bool ReadBytes(std::FILE* file, void* data, std::size_t size) { return std::fread(data, 1, size, file) == size; }

bool ReadU16(std::FILE* file, std::uint16_t& value) {
    unsigned char bytes[2];
    if (!ReadBytes(file, bytes, sizeof bytes)) return false;
    value = kzd::ReadU16(bytes);
    return true;
}

bool ReadU32Table(std::FILE* file, std::uint32_t* values, int count) {
    std::vector<unsigned char> bytes(std::size_t(count) * 4);
    if (!ReadBytes(file, bytes.data(), bytes.size())) return false;
    for (int i = 0; i < count; ++i) values[i] = kzd::ReadU32(&bytes[std::size_t(i) * 4]);
    return true;
}

FileStamp StampOf(const struct stat& status) {
    return {static_cast<std::int64_t>(status.st_mtim.tv_sec), static_cast<std::int64_t>(status.st_mtim.tv_nsec),
            static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
            static_cast<std::int64_t>(status.st_size)};
}

// Opened without waiting, so that a pipe named as a dictionary cannot hold the program up.
FilePtr OpenRegularFile(const std::string& path) {
    const int descriptor = ::open(platform::SystemPath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    FilePtr file(::fdopen(descriptor, "rb"));
    if (!file) ::close(descriptor);
    return file;
}

// An offset field: 0 means none; anything else must lie inside the file.
bool OptionalOffsetFits(std::uint32_t offset, std::int64_t size) { return offset == 0 || std::int64_t(offset) < size; }

}  // namespace

bool ReadFileStamp(const std::string& path, FileStamp& stamp) {
    struct stat status;
    if (::stat(platform::SystemPath(path).c_str(), &status) != 0) return false;
    stamp = StampOf(status);
    return true;
}

KZDictionaryList::Dictionary::Dictionary(std::string path) : description_(kInvalidText), path_(std::move(path)) {}

KZDictionaryList::Dictionary::~Dictionary() = default;

void KZDictionaryList::Dictionary::Unload() {
    scores_.clear();
    scoreRows_ = 0;
    for (auto& starts : groupStarts_) starts.clear();
    description_ = kInvalidText;
}

void KZDictionaryList::Dictionary::Load(bool load) {
    valid_ = false;
    fileTime_ = {};
    damage_.clear();
    Unload();
    if (!load) return;
    FilePtr file = OpenRegularFile(DataPath());
    struct stat status;
    if (!file || ::fstat(::fileno(file.get()), &status) != 0) {
        description_ = kNotFound;
        return;
    }
    if (!S_ISREG(status.st_mode)) return;  // a folder, device or pipe a document names: never read
    fileTime_ = StampOf(status);
    try {
        valid_ = ReadFile(file.get(), status.st_size);
    } catch (const std::bad_alloc&) {
        valid_ = false;
    }
    if (!valid_) ForgetHeader();
}

// Nothing read from a file that failed to load may steer a later reader.
void KZDictionaryList::Dictionary::ForgetHeader() {
    scores_.clear();
    version_ = 0;
    bounds_ = {};
    slots_ = 0;
    tables_ = {};
    alphabetSize_ = 0;
    symbolCount_ = 0;
}

bool KZDictionaryList::Dictionary::ReadFile(std::FILE* file, std::int64_t size) {
    // A file that does not even start as a dictionary is no dictionary, and has no damage to tell.
    // A damaged one keeps the description it was read with, if it got that far, so the user can
    // still tell which dictionary it was; valid and the damage text say that it is broken.
    if (!ReadMagic(file)) return false;
    damage_ = FindDamage(file, size);
    return damage_.empty();
}

bool KZDictionaryList::Dictionary::ReadMagic(std::FILE* file) {
    char magic[4];
    if (!ReadBytes(file, magic, 4) || std::memcmp(magic, "KZD", 3) != 0 || (magic[3] != '0' && magic[3] != '1'))
        return false;
    version_ = magic[3] - '0';
    return true;
}

std::string KZDictionaryList::Dictionary::FindDamage(std::FILE* file, std::int64_t size) {
    if (!ReadHeader(file) || !ReadCodeTable(file) || !ReadScores(file))
        return std::feof(file) ? kEndsInHeader : kHeaderUnreadable;
    if (!OffsetsInOrder()) return kHeaderUnreadable;
    if (!OffsetsFit(size)) return kShorterThanHeader;
    if (!CountsFit(size)) return kCountsTooHigh;
    return ListsDamage(file, size);
}

bool KZDictionaryList::Dictionary::ReadHeader(std::FILE* file) {
    std::uint16_t slots = 0;
    if (!ReadU16(file, slots) || slots > kzd::kMaxSlots) return false;
    slots_ = slots;
    tables_ = {};
    bounds_ = {};
    if (version_ == 1) {
        if (!ReadU32Table(file, bounds_.data(), 3)) return false;
        for (int table = kzd::kExtraTable; table <= kzd::kEntryCount; ++table) {
            if (!ReadU32Table(file, tables_[table].data(), slots_)) return false;
        }
    } else {
        tables_[kzd::kExtraTable].fill(0xFFFFFFFFu);
        tables_[kzd::kEntryList].fill(0xFFFFFFFFu);
    }
    if (!ReadU32Table(file, tables_[kzd::kWordList].data(), slots_) ||
        !ReadU32Table(file, tables_[kzd::kWordCount].data(), slots_))
        return false;
    std::array<char, kzd::kDescriptionSize> text{};
    const std::size_t textSize = version_ == 1 ? kzd::kDescriptionSize : kzd::kDescriptionSizeV0;
    if (!ReadBytes(file, text.data(), textSize)) return false;
    description_.assign(text.data(), ::strnlen(text.data(), textSize));
    std::uint16_t alphabet = 0;
    std::uint16_t symbols = 0;
    if (!ReadU16(file, alphabet) || !ReadU16(file, symbols)) return false;
    alphabetSize_ = static_cast<std::int16_t>(alphabet);
    symbolCount_ = static_cast<std::int16_t>(symbols);
    return alphabetSize_ >= 0 && alphabetSize_ <= symbolCount_ && symbolCount_ > 0 && symbolCount_ < kzd::kMaxSymbols;
}

bool KZDictionaryList::Dictionary::AddCode(int byte, int length, std::uint32_t code) {
    int node = kRoot;
    for (int bit = length - 1; bit >= 1; --bit) {
        int& child = nodes_[node - kRoot][(code >> bit) & 1];
        if (child >= 0 && child < kRoot) return false;  // a shorter code is a prefix of this one
        if (child < 0) {
            if (nodes_.size() >= std::size_t(kzd::kMaxInnerNodes)) return false;
            child = kRoot + static_cast<int>(nodes_.size());
            nodes_.push_back({-1, -1});
        }
        node = child;
    }
    int& leaf = nodes_[node - kRoot][code & 1];
    if (leaf >= 0) return false;  // the code is taken, or lies on the path of a longer one
    leaf = byte;
    return true;
}

bool KZDictionaryList::Dictionary::ReadCodeTable(std::FILE* file) {
    std::array<unsigned char, kzd::kCodeTableSize> table;
    if (!ReadBytes(file, table.data(), table.size())) return false;
    codes_.fill({});
    letters_.fill('!');
    canonical_.fill(0);
    // Room for every inner node up front: AddCode holds references into the vector.
    nodes_.reserve(kzd::kMaxInnerNodes);
    nodes_.assign(1, {-1, -1});
    for (int byte = 0; byte < 256; ++byte) {
        const unsigned char* entry = &table[std::size_t(byte) * kzd::kCodeEntrySize];
        const int length = entry[1];
        const int index = static_cast<std::int16_t>(kzd::ReadU16(&entry[2]));
        if (length > kzd::kMaxCodeLength || index < -1 || index >= symbolCount_) return false;
        if (length > 0 && !AddCode(byte, length, kzd::ReadU32(&entry[4]))) return false;
        codes_[byte].length = length;
        if (index >= 0) {
            codes_[byte].index = index;
            letters_[index] = entry[0];
        }
        canonical_[byte] = entry[0];
    }
    BuildFastTable();
    return true;
}

void KZDictionaryList::Dictionary::BuildFastTable() {
    for (unsigned value = 0; value < 256; ++value) {
        int node = kRoot;
        for (int bit = 0; bit < 8 && node >= kRoot; ++bit) node = Child(node, (value >> bit) & 1);
        fast_[value] = node;
    }
}

bool KZDictionaryList::Dictionary::ReadScores(std::FILE* file) {
    std::uint16_t rows = 0;
    if (!ReadU16(file, rows) || rows != kzd::ScoreRowCount(slots_)) return false;
    scoreRows_ = rows;
    scores_.assign(std::size_t(rows) * alphabetSize_, 0);
    return ReadBytes(file, scores_.data(), scores_.size());
}

bool KZDictionaryList::Dictionary::OffsetsInOrder() const {
    return bounds_[0] <= bounds_[1] && bounds_[1] <= bounds_[2];
}

bool KZDictionaryList::Dictionary::OffsetsFit(std::int64_t size) const {
    if (std::int64_t(bounds_[2]) > size) return false;
    for (int slot = 0; slot < slots_; ++slot) {
        const std::uint32_t wordList = tables_[kzd::kWordList][slot];
        const std::uint32_t entryList = tables_[kzd::kEntryList][slot];
        const std::uint64_t entryEnd = std::uint64_t(entryList) + 4 * std::uint64_t(tables_[kzd::kEntryCount][slot]);
        if (std::int64_t(wordList) > size) return false;
        if (version_ == 1 &&
            (!OptionalOffsetFits(tables_[kzd::kExtraTable][slot], size) || !OptionalOffsetFits(entryList, size) ||
             (entryList != 0 && entryEnd > std::uint64_t(size))))
            return false;
    }
    return true;
}

// Every headword takes at least one bit per letter and one for its end code, so a word count that
// the bits from the start of its list to the end of the file cannot hold is damage; so is an entry
// count for a length without an entry list. Readers size their buffers from these counts.
bool KZDictionaryList::Dictionary::CountsFit(std::int64_t size) const {
    for (int slot = 0; slot < slots_; ++slot) {
        const std::uint64_t wordList = tables_[kzd::kWordList][slot];
        const std::uint64_t fewestBits = std::uint64_t(tables_[kzd::kWordCount][slot]) * std::uint64_t(slot + 1);
        if (fewestBits > (std::uint64_t(size) - wordList) * 8) return false;
        if (version_ == 1 && tables_[kzd::kEntryList][slot] == 0 && tables_[kzd::kEntryCount][slot] != 0) return false;
    }
    return true;
}

// Where each section of the file may begin, as the header places them, with the file's end: a
// list is read no further than the first of these after its start.
std::vector<std::uint64_t> KZDictionaryList::Dictionary::SectionStarts(std::int64_t size) const {
    std::vector<std::uint64_t> starts{std::uint64_t(size)};
    for (int slot = 0; slot < slots_; ++slot) {
        starts.push_back(tables_[kzd::kWordList][slot]);
        if (version_ == 1) {
            starts.push_back(tables_[kzd::kExtraTable][slot]);
            starts.push_back(tables_[kzd::kEntryList][slot]);
        }
    }
    std::sort(starts.begin(), starts.end());
    return starts;
}

// The words found only in definitions that a length's table gives room for: the table ends where
// the word list begins. A table that does not end there is damage, told as a count no list holds.
std::uint64_t KZDictionaryList::Dictionary::ExtraWordCount(int length) const {
    constexpr std::uint64_t kNoCount = ~std::uint64_t(0);
    const std::uint64_t table = version_ == 1 ? tables_[kzd::kExtraTable][length] : 0;
    const std::uint64_t wordList = tables_[kzd::kWordList][length];
    if (table == 0) return 0;
    if (table > wordList || (wordList - table) % 4 != 0) return kNoCount;
    return (wordList - table) / 4;
}

std::string KZDictionaryList::Dictionary::ListsDamage(std::FILE* file, std::int64_t size) const {
    const std::vector<std::uint64_t> starts = SectionStarts(size);
    for (int length = 1; length < slots_; ++length) {
        const std::uint64_t start = tables_[kzd::kWordList][length];
        const std::uint64_t headwords = tables_[kzd::kWordCount][length];
        const std::uint64_t extraWords = ExtraWordCount(length);
        // Where the next length's list starts at the same place, this length has none: the
        // streaming reader reads nothing for it.
        const bool present = length == slots_ - 1 || tables_[kzd::kWordList][length + 1] > start;
        WordListScan scan;
        if (present) scan = ScanWordLists(file, *this, start, *std::upper_bound(starts.begin(), starts.end(), start));
        std::string damage = WordListDamage(scan, length, headwords, extraWords);
        if (!damage.empty()) return damage;
    }
    return {};
}

int KZDictionaryList::Dictionary::Score(int row, int index) const {
    if (row < 0 || row >= scoreRows_ || index < 0 || index >= alphabetSize_) return -128;
    return scores_[std::size_t(row) * alphabetSize_ + index];
}

bool KZDictionaryList::Dictionary::Refresh() {
    FileStamp stamp;
    if (!ReadFileStamp(DataPath(), stamp) || stamp != fileTime_) {
        Load(false);
        Load(true);
    }
    return valid_;
}

std::string KZDictionaryList::Dictionary::Name() const { return platform::FileNameOfPath(path_); }

void KZDictionaryList::Dictionary::Statistics(std::int64_t& headwords, std::int64_t& definitions, int& shortest,
                                              int& longest) const {
    headwords = definitions = 0;
    shortest = longest = 0;
    for (int length = 1; length < slots_; ++length) {
        definitions += tables_[kzd::kEntryCount][length];
        const std::int64_t count = tables_[kzd::kWordCount][length];
        if (count == 0) continue;
        headwords += count;
        if (shortest == 0) shortest = length;
        longest = length;
    }
}

bool KZDictionaryList::Dictionary::Info(std::string& text, int) {
    text = Name();
    if (Refresh()) {
        std::int64_t headwords = 0;
        std::int64_t definitions = 0;
        int shortest = 0;
        int longest = 0;
        Statistics(headwords, definitions, shortest, longest);
        text += "\nHeadwords: " + std::to_string(headwords);
        if (definitions > 0) text += "\nDefinitions: " + std::to_string(definitions);
    }
    if (!description_.empty()) text += "\nDescription: " + description_;
    return valid_;
}

std::string KZDictionaryList::Dictionary::DateText() const { return StampDateText(fileTime_); }

std::string StampDateText(const FileStamp& stamp) { return platform::LocalDateTimeText(stamp.seconds); }
