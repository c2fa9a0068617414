#pragma once

#include "dictionary/KZDictionaryList.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

class Light;

// The gimmick codes of a light.
enum GimmickType {
    kGimmickNone = 0,
    kGimmickSubstitution = 1,
    kGimmickMisprint = 2,
    kGimmickPlayfair = 3,
    kGimmickLatentFirst = 4,  // latent letters; the code less this holds the option bits
    kGimmickLatentLast = 11,
    kGimmickReversible = 12,
};

// Option bits of the latent-letter gimmicks.
inline constexpr int kLatentAllOccurrences = 1;
inline constexpr int kLatentConsecutive = 2;
inline constexpr int kLatentInOrder = 4;

inline bool IsLatentLetters(int type) { return type >= kGimmickLatentFirst && type <= kGimmickLatentLast; }

// What a gimmick is made from: its code, its letter text (for a misprint: the letter misprinted
// and the letter it becomes, "." for any) and the letter positions where a misprint may stand.
struct GimmickSpec {
    int type = kGimmickNone;
    std::string letters;
    std::vector<bool> misprintPlaces;
};

// Turns dictionary words into the entries they would put into one light, by the light's gimmick,
// and checks them against the letters already known there. Words and entries are alphabet
// indexes of one dictionary; 254 stands for a letter that is unknown or cannot be told.
class Gimmick {
public:
    static constexpr unsigned char kUnknown = 254;
    static constexpr unsigned char kNoLetter = 255;
    static constexpr std::size_t kMaxLetters = 1000;
    // Results of Match.
    static constexpr int kNoFit = 0;
    static constexpr int kIncomplete = 1;
    static constexpr int kFits = 2;

    // The light's gimmick over dictionary `index` of the light's own dictionary list.
    Gimmick(const unsigned char* current, int lightLength, const Light& light, int index);
    Gimmick(const unsigned char* current, int lightLength, const GimmickSpec& spec, KZDictionaryList* list, int index);
    ~Gimmick();
    Gimmick(const Gimmick&) = delete;
    Gimmick& operator=(const Gimmick&) = delete;

    // Whether the word can stand in the light; the entry buffer (when given) receives the entry,
    // light length bytes. Further entries of the same word wait for NextEntry.
    int Match(const unsigned char* word, int length, unsigned char* entry);
    int NextEntry(unsigned char* entry);
    bool IsUnconstrained() const;
    void CopyWordEntry(const unsigned char* word, int length, unsigned char* entry) const;
    void ClearAlternatives() { alternatives_.clear(); }
    // The cipher alphabet of a substitution or Playfair gimmick, as alphabet indexes.
    const std::vector<unsigned char>& CipherLetters() const { return letters_; }

    static GimmickSpec SpecOfLight(const Light& light);

    // Moves the gimmick from dictionary indexes to another numbering of the letters (the filler's
    // search alphabet of `size` letters): map[i] is the new number of dictionary index i. Words
    // and entries are then given in the new numbering.
    void MapLetters(const std::array<unsigned char, 256>& map, int size);

private:
    using Entry = std::vector<unsigned char>;
    // An entry's letters where they lie: a plain light's is the word itself, not worth a copy.
    using Letters = std::span<const unsigned char>;
    using PairTable = std::array<std::uint16_t, 256>;

    void Prepare(const GimmickSpec& spec);
    void PrepareCipher();
    bool Agrees(int position, unsigned char letter) const;
    bool EntryAgrees(Letters entry) const;
    int Finish(Letters entry, int result, unsigned char* out) const;
    int MatchPlain(const unsigned char* word, int m, unsigned char* out);
    int MatchReversible(const unsigned char* word, int m, unsigned char* out);
    int MatchSubstitution(const unsigned char* word, int m, unsigned char* out);
    int MatchPlayfair(const unsigned char* word, int m, unsigned char* out);
    std::uint16_t PlayfairPair(unsigned char a, unsigned char b);
    bool MisprintPlace(int p) const;
    int MatchMisprint(const unsigned char* word, int m, unsigned char* out);
    int MisprintCandidates(const unsigned char* word, int m, int common, unsigned char* out);
    int MatchLatentBlocks(const unsigned char* word, int m, unsigned char* out);
    bool BlockAt(const unsigned char* word, int at) const;
    int MatchLatentRemovals(const unsigned char* word, int m, unsigned char* out);
    void EnumerateRemovals(const unsigned char* word, int m, std::vector<bool>& removed, std::size_t j, int last,
                           int count);
    void ConsiderRemoval(const unsigned char* word, int m, const std::vector<bool>& removed, int count);
    void Push(const Entry& entry);

    KZDictionaryList* list_;
    int index_;
    std::vector<unsigned char> letters_;  // gimmick letters; for the ciphers the cipher alphabet
    int type_ = kGimmickNone;
    std::vector<unsigned char> current_;
    int lightLength_;
    int symbolCount_ = 0;
    int alphabetSize_ = 0;
    std::array<std::unique_ptr<PairTable>, 256> pairs_;
    std::array<unsigned char, 256> substitution_{};
    bool substitutionReady_ = false;
    std::array<int, 256> squarePosition_{};
    std::vector<bool> misprintPlaces_;
    std::vector<Entry> alternatives_;
    // The removals of the latent-letter search: the most letters removed in a fitting entry, and
    // the work done, which is bounded so that no word can hold up a fill.
    int mostRemoved_ = -1;
    long work_ = 0;
};
