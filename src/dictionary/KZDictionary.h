#pragma once

#include "dictionary/DictionaryFormat.h"
#include "dictionary/KZDictionaryList.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// What identifies one state of a file on disk: its modification time to the nanosecond, and the
// file itself, so that a file replaced within one clock tick still counts as changed.
struct FileStamp {
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;

    bool operator==(const FileStamp&) const = default;
    bool IsZero() const { return *this == FileStamp{}; }
};

// The stamp of the file at path; false when it cannot be read.
bool ReadFileStamp(const std::string& path, FileStamp& stamp);

// The stamp's modification time as local date and time text; empty when it cannot be converted.
std::string StampDateText(const FileStamp& stamp);

// One dictionary file in memory: its header, code tree and letter scores. The words stay on disk
// and are streamed by InputEngine.
class KZDictionaryList::Dictionary {
public:
    static constexpr int kRoot = 256;
    static constexpr int kNoIndex = 255;

    explicit Dictionary(std::string path);
    virtual ~Dictionary();
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    virtual void Load(bool load);
    virtual void Unload();
    virtual bool Refresh();
    virtual const std::string& Path() const { return path_; }
    virtual std::string Name() const;
    virtual std::string DataPath() const { return path_; }
    virtual bool Info(std::string& text, int flags);
    virtual std::string DateText() const;
    virtual std::string Description() const { return description_; }
    virtual void Statistics(std::int64_t& headwords, std::int64_t& definitions, int& shortest, int& longest) const;

    bool IsValid() const { return valid_; }
    // Why a file that starts as a dictionary does not hold what its header says; empty for a sound
    // file and for one that is no dictionary at all.
    const std::string& Damage() const { return damage_; }
    int Version() const { return version_; }
    int Slots() const { return slots_; }
    std::uint32_t SlotValue(kzd::SlotTable table, int length) const { return tables_[table][length]; }
    std::uint32_t DefinitionBound(int i) const { return bounds_[i]; }
    int AlphabetSize() const { return alphabetSize_; }
    int SymbolCount() const { return symbolCount_; }
    unsigned char Letter(int index) const { return letters_[index & 0xFF]; }
    const CharacterMap& CanonicalChars() const { return canonical_; }
    // The byte's alphabet index, kNoIndex when it has none.
    int AlphabetIndex(unsigned char byte) const { return codes_[byte].index; }
    int CodeLength(unsigned char byte) const { return codes_[byte].length; }
    // Child of an inner node: a byte below 256, an inner node from 256, -1 when absent.
    int Child(int node, int bit) const { return nodes_[node - kRoot][bit]; }
    // Where the next eight stream bits lead from the root: a byte, an inner node, or -1.
    int FastEntry(unsigned value) const { return fast_[value & 0xFF]; }
    int Score(int row, int index) const;
    const FileStamp& Stamp() const { return fileTime_; }
    // Where the groups of the entry list of a length start; built on first use, dropped on unload.
    std::vector<std::uint32_t>& GroupStarts(int length) { return groupStarts_[static_cast<std::size_t>(length)]; }
    int UseCount() const { return useCount_; }
    void AddUse() { ++useCount_; }
    int DropUse() { return --useCount_; }

private:
    struct ByteCode {
        int length = 0;
        int index = kNoIndex;
    };

    bool ReadFile(std::FILE* file, std::int64_t size);
    bool ReadMagic(std::FILE* file);
    std::string FindDamage(std::FILE* file, std::int64_t size);
    bool ReadHeader(std::FILE* file);
    bool ReadCodeTable(std::FILE* file);
    bool AddCode(int byte, int length, std::uint32_t code);
    void BuildFastTable();
    bool ReadScores(std::FILE* file);
    bool OffsetsInOrder() const;
    bool OffsetsFit(std::int64_t size) const;
    bool CountsFit(std::int64_t size) const;
    std::vector<std::uint64_t> SectionStarts(std::int64_t size) const;
    std::uint64_t ExtraWordCount(int length) const;
    std::string ListsDamage(std::FILE* file, std::int64_t size) const;
    void ForgetHeader();

    std::array<ByteCode, 256> codes_;
    std::vector<std::array<int, 2>> nodes_;
    std::array<int, 256> fast_{};
    bool valid_ = false;
    std::string damage_;
    FileStamp fileTime_;
    int useCount_ = 1;
    std::string description_;
    int version_ = 0;
    std::array<std::uint32_t, 3> bounds_{};
    int slots_ = 0;
    std::array<std::array<std::uint32_t, kzd::kMaxSlots>, 5> tables_{};
    int alphabetSize_ = 0;
    int symbolCount_ = 0;
    std::array<unsigned char, 256> letters_{};
    CharacterMap canonical_{};
    int scoreRows_ = 0;
    std::vector<std::int8_t> scores_;
    std::array<std::vector<std::uint32_t>, kzd::kMaxSlots> groupStarts_;
    std::string path_;
};
