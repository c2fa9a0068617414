// lvdata: makes the data that ships beside the programs from Debian's word lists and WordNet.
//
//   lvdata us-puzzle OUTPUT.kzd LARGE_WORD_LIST COMMON_WORD_LIST EXCLUSION... EVIDENCE...
//   lvdata core-english OUTPUT.kzd WORD_LIST EXCLUSION... EVIDENCE...
//   lvdata edited-english OUTPUT.kzd LARGE_WORD_LIST CORE_WORD_LIST EXCLUSION... EVIDENCE...
//   lvdata english-definitions OUTPUT.kzd WORDNET_FOLDER
//   lvdata definition-clues OUTPUT.lvc CORE_WORD_LIST EXCLUSION... EVIDENCE...
//   lvdata excluded-words OUTPUT.kzd US_LARGE_LIST US_COMMON_LIST CORE_WORD_LIST LARGE_WORD_LIST EXCLUSION...
//          BRITISH_USAGE_FOLDER
//
// where EXCLUSION... is WORDNET_FOLDER REVIEWED_LIST SECOND_LIST.json THIRD_LIST.js KEEP_LIST
// VULGAR_SENSES STRUCK_SENSES and
// EVIDENCE... is FREQUENCY_LIST.json GRADED_LISTS_FOLDER KNOWN_WORDS REJECTED_WORDS
// BRITISH_USAGE_FOLDER, the last the data folder of the list of British and American usage. The fill
// dictionaries and the clue database leave out the slurs and obscenities that WordNet marks or
// glosses as such, the three offensive lists name and the reviewed senses strike whole, less the
// keep list's ordinary words;
// excluded-words gathers what the three fill dictionaries leave out. The fill dictionaries keep the
// words and phrases of their sources that are no abbreviation, contraction, Roman numeral or word
// written in capitals and show evidence of use: a graded word list places the word among the
// everyday words of the list's variety (its core words when the frequency list never writes the
// word or, for a form, its base; US Puzzle takes such words a grade wider, and its words of the
// widest everyday grade only when the frequency list writes them), the frequency list counts it (a
// name with its capital),
// WordNet's concordance tagged the phrase, the reviewed known words hold it or, for the British
// lists, which take its phrases too, the list of British usage names it; the reviewed rejected
// entries show none. A word only the other variety's graded list holds, and a phrase that
// names a kind with kinds of its own in WordNet (HEAD COVERING), stay out; so do, from the British
// lists, a rarer name of a synset (a noun phrase tagged once beside one of its own words or a name
// tagged more often: DETERGENT BUILDER), the terms of American sports (HOME PLATE) and the plurals
// nobody writes of rare women's titles, uncounted nouns and adjectives whose noun is spelt otherwise
// (MILLIONAIRESSES, COUNTRYSIDES, CHORALS). No list keeps
// a rare regular past of a verb people inflect irregularly (WAKED) or a verb and a noun cut off before
// the preposition WordNet always writes after them (GIVE VENT); US Puzzle leaves out the unwritten
// forms and untagged agent nouns of verbs the concordance hardly tagged and people seldom inflect
// in writing (ASSEVERATING, PETTIFOGGER), unwritten naturalists' and field terms above the core
// grade (MONOCOTYLEDON), the hardly written forms of words people seldom use so (CAPARISONS,
// SCUMMING), phrases with one piece of evidence or naming only what the sciences name (TIRE TOOL,
// TARGET CELL), unwritten qualities and comparisons of less common adjectives (BRAWNINESS, TAWNIER)
// and the rarer of two spellings (ANEURISM). Core English
// keeps the common list's entries whose evidence is strong (see UsageEvidence::ShowsCommonUse) and
// leaves the others to Edited English, which the British fills take second. Each run writes one file
// whole (or none) and prints what it holds: words, phrases, the words left out and the input lines
// it could not use. VULGAR_SENSES and STRUCK_SENSES are the reviewed lists of senses that give no
// clue; a word they strike in every sense is unfit in every list. Exit status: 0
// written, 1 unreadable input or failed output, 2 usage.

#include "BritishUsage.h"
#include "DefinitionClues.h"
#include "ShippedDictionaries.h"
#include "UsageEvidence.h"
#include "WordExclusion.h"

#include "dictionary/DictionaryMaintainer.h"
#include "letters/LetterTable.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

// Builder records held in memory; the builder's messages go to standard error.
class RecordListSource : public DictionaryMaintainer {
public:
    explicit RecordListSource(const std::vector<std::string>& records) : records_(records) {}

    int ReadRecord(char* buffer, int capacity, int, int, int) override {
        if (!buffer) return kRecord;
        if (next_ >= records_.size() || capacity < 2) return kEndOfInput;
        const std::string& record = records_[next_++];
        const std::size_t kept = std::min(record.size(), static_cast<std::size_t>(capacity) - 2);
        std::memcpy(buffer, record.data(), kept);
        buffer[kept] = '\n';
        buffer[kept + 1] = '\0';
        return kRecord;
    }
    void Rewind() override { next_ = 0; }
    void Message(const std::string& format, const std::string& argument) override {
        std::cerr << "lvdata: " << FormatLine(format, argument);
    }

private:
    const std::vector<std::string>& records_;
    std::size_t next_ = 0;
};

bool Fail(const std::string& text) {
    std::cerr << "lvdata: " << text << '\n';
    return false;
}

bool BuildDictionary(const std::string& path, const std::string& description, const std::vector<std::string>& records) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    RecordListSource source(records);
    return source.Build(LetterTable, path, description, static_cast<int>(kShortestWord), static_cast<int>(kLongestWord),
                        100, true) ||
           Fail("cannot write " + path);
}

bool ReadWordNet(const std::string& folder, WordNet& wordnet) {
    return wordnet.Read(folder) || Fail("cannot read WordNet's files in " + folder);
}

// The arguments that name what the exclusion reads: WordNet, the reviewed offensive list, the
// second and third offensive lists, the keep list and the reviewed vulgar and struck senses.
constexpr std::size_t kExclusionArguments = 7;
// The arguments that name the evidence of use: the frequency list, the graded lists' folder, the
// reviewed known words, the reviewed rejected entries and the British usage list's folder.
constexpr std::size_t kEvidenceArguments = 5;

// The graded lists' names of the two varieties.
constexpr std::string_view kAmerican = "american";
constexpr std::string_view kBritish = "british";

// WordNet with the exclusion its marks and the lists make for a variety of English, and the
// evidence of use when the recipe reads it.
struct ExclusionSources {
    WordNet wordnet;
    ReviewedSenses struck;  // the senses that give no clue
    std::unique_ptr<WordExclusion> exclusion;
    std::unique_ptr<UsageEvidence> evidence;
    std::vector<std::string> known;         // the reviewed known words of the variety
    std::vector<std::string> britishUsage;  // the British usage list's words and phrases

    // From the arguments at first on.
    bool Read(const Arguments& a, std::size_t first, Variety variety) {
        const std::string& reviewedList = a[first + 1];
        const std::string& keepList = a[first + 4];
        const std::string& secondList = a[first + 2];
        const std::string& thirdList = a[first + 3];
        std::vector<std::string> offensive;
        std::vector<std::string> named;
        std::vector<std::string> kept;
        if (!ReadWordNet(a[first], wordnet)) return false;
        if (!ReadReviewedList(reviewedList, offensive)) return Fail("cannot read " + reviewedList);
        if (!ReadJsonWordList(secondList, offensive)) return Fail("cannot read " + secondList + " as a JSON list");
        if (!ReadJsonWordList(thirdList, named)) return Fail("cannot read " + thirdList + " as a JSON list");
        if (!ReadReviewedList(keepList, kept)) return Fail("cannot read " + keepList);
        for (const std::string& list : {a[first + 5], a[first + 6]})
            if (!ReadReviewedSenses(list, struck)) return Fail("cannot read " + list);
        // A word struck from the clues in every sense is unfit as an entry too, in every form.
        for (const std::string& word : struck.WordsStruckWhole()) offensive.push_back(word);
        exclusion = std::make_unique<WordExclusion>(wordnet, offensive, EntriesFor(kept, variety), named);
        return true;
    }

    // The evidence of use for the variety from the arguments at first on.
    bool ReadEvidence(const Arguments& a, std::size_t first, Variety variety) {
        const std::string& frequencyList = a[first];
        const std::string& gradedLists = a[first + 1];
        const std::string& knownList = a[first + 2];
        const std::string& rejectedList = a[first + 3];
        const std::string& britishUsageFolder = a[first + 4];
        WordCounts counts;
        SizeGrades grades;
        std::vector<std::string> reviewedKnown;
        std::vector<std::string> rejected;
        if (!ReadJsonWordCounts(frequencyList, counts))
            return Fail("cannot read " + frequencyList + " as a JSON frequency list");
        const bool american = variety == Variety::American;
        if (!ReadSizeGrades(gradedLists, american ? kAmerican : kBritish, american ? kBritish : kAmerican, grades))
            return Fail("cannot read the graded word lists in " + gradedLists);
        if (!ReadReviewedList(knownList, reviewedKnown)) return Fail("cannot read " + knownList);
        known = EntriesFor(reviewedKnown, variety);
        if (!ReadReviewedList(rejectedList, rejected)) return Fail("cannot read " + rejectedList);
        if (!ReadBritishUsage(britishUsageFolder, britishUsage))
            return Fail("cannot read the British usage list in " + britishUsageFolder);
        evidence = std::make_unique<UsageEvidence>(wordnet, std::move(counts), std::move(grades), known,
                                                   EntriesFor(rejected, variety),
                                                   american ? kAmericanGrades : kBritishGrades, variety, britishUsage);
        return true;
    }

    // The exclusion from the arguments at first on and the evidence after them.
    bool ReadWithEvidence(const Arguments& a, std::size_t first, Variety variety) {
        return Read(a, first, variety) && ReadEvidence(a, first + kExclusionArguments, variety);
    }
};

void Report(const std::string& path, std::size_t words, std::size_t phrases, std::size_t excluded, std::size_t unused,
            std::size_t skipped) {
    std::printf(
        "lvdata: %s: %zu words and phrases (%zu phrases), %zu left out as offensive, %zu without evidence "
        "of use, %zu input lines left out\n",
        std::filesystem::path(path).filename().c_str(), words, phrases, excluded, unused, skipped);
}

// The list's words that may fill a grid: those with evidence of use that are no Roman numeral;
// unused counts the others.
std::vector<std::string> InUse(const std::vector<std::string>& words, const ExclusionSources& sources,
                               std::size_t& unused) {
    std::vector<std::string> inUse;
    for (const std::string& word : words)
        if (IsFillWord(word, sources.wordnet, *sources.evidence))
            inUse.push_back(word);
        else
            ++unused;
    return inUse;
}

// The list's words less those the exclusion leaves out, which are added to excluded.
std::vector<std::string> Kept(const std::vector<std::string>& words, const WordExclusion& exclusion,
                              std::vector<std::string>& excluded) {
    std::vector<std::string> kept;
    for (const std::string& word : words) (exclusion.Excludes(word) ? excluded : kept).push_back(word);
    return kept;
}

// A word list with the WordNet phrases of its words; false when the list cannot be read.
bool ReadListWithPhrases(const std::string& path, const WordNet& wordnet, bool keepCapitals, WordList& list,
                         std::size_t& phrases) {
    if (!ReadWordList(path, keepCapitals, list)) return Fail("cannot read " + path);
    phrases = AddPhrases(list, wordnet, keepCapitals);
    return true;
}

// The larger list's words that the common list does not hold.
bool ReadRarerWords(const std::string& largeList, const std::string& commonList, WordList& rarer) {
    WordList large;
    WordList common;
    if (!ReadWordList(largeList, false, large)) return Fail("cannot read " + largeList);
    if (!ReadWordList(commonList, false, common)) return Fail("cannot read " + commonList);
    for (const std::string& word : large.words)
        if (!common.known.count(word)) rarer.Add(word);
    rarer.skipped = large.skipped;
    return true;
}

// The larger list's words that the common list does not hold, with the phrases of British usage
// whose words the larger list holds and that Core English, the entries of the common list, lacks.
bool ReadRarerWordsWithPhrases(const std::string& largeList, const std::string& commonList, const WordList& core,
                               const std::vector<std::string>& usage, WordList& rarer) {
    WordList held = core;
    if (!ReadRarerWords(largeList, commonList, rarer) || !ReadWordList(largeList, false, held))
        return Fail("cannot read " + largeList);
    AddBritishPhrases(rarer, usage, held);
    return true;
}

bool ReadUsPuzzle(const std::string& largeList, const std::string& commonList, const WordNet& wordnet,
                  const std::vector<std::string>& known, WordList& list, std::size_t& phrases) {
    return ReadUsPuzzleWords(largeList, commonList, wordnet, known, list, phrases) ||
           Fail("cannot read " + largeList + " or " + commonList);
}

bool BuildListWithPhrases(const std::string& path, const WordList& list, std::size_t phrases,
                          const ExclusionSources& sources, const char* description) {
    std::vector<std::string> excluded;
    std::size_t unused = 0;
    const std::vector<std::string> kept = Kept(InUse(list.words, sources, unused), *sources.exclusion, excluded);
    Report(path, kept.size(), phrases, excluded.size(), unused, list.skipped + sources.wordnet.SkippedLines());
    return BuildDictionary(path, description, WordRecords(kept));
}

bool UsPuzzle(const Arguments& a) {
    ExclusionSources sources;
    WordList list;
    std::size_t phrases = 0;
    if (!sources.ReadWithEvidence(a, 4, Variety::American) ||
        !ReadUsPuzzle(a[2], a[3], sources.wordnet, sources.known, list, phrases))
        return false;
    AddKnownWords(list, sources.wordnet, sources.known, true);
    AddUnheldKnownWords(list, sources.wordnet, sources.known);
    return BuildListWithPhrases(a[1], list, phrases, sources,
                                "US Puzzle: American English words and names solvers know, with WordNet phrases");
}

// The entries Core English is made from: the common list with its phrases, the known words it
// restores and the phrases of British usage.
bool ReadCoreEnglishList(const std::string& path, const ExclusionSources& sources, WordList& list,
                         std::size_t& phrases) {
    if (!ReadListWithPhrases(path, sources.wordnet, false, list, phrases)) return false;
    AddKnownWords(list, sources.wordnet, sources.known, false);
    phrases += AddBritishPhrases(list, sources.britishUsage, list);
    return true;
}

// Moves out of the list the words whose evidence of use is too weak for the common words, in
// their order; the British fills, which take Edited English second, keep them there.
std::vector<std::string> TakeWeaklyUsed(std::vector<std::string>& words, const UsageEvidence& evidence) {
    std::vector<std::string> weak;
    std::erase_if(words, [&](const std::string& word) {
        if (evidence.ShowsCommonUse(word)) return false;
        weak.push_back(word);
        return true;
    });
    return weak;
}

bool CoreEnglish(const Arguments& a) {
    ExclusionSources sources;
    WordList list;
    std::size_t phrases = 0;
    if (!sources.ReadWithEvidence(a, 3, Variety::British) || !ReadCoreEnglishList(a[2], sources, list, phrases))
        return false;
    std::vector<std::string> excluded;
    std::size_t unused = 0;
    std::vector<std::string> kept = Kept(InUse(list.words, sources, unused), *sources.exclusion, excluded);
    const std::size_t weak = TakeWeaklyUsed(kept, *sources.evidence).size();
    Report(a[1], kept.size(), phrases, excluded.size(), unused, list.skipped + sources.wordnet.SkippedLines());
    std::printf("lvdata: %s: %zu words with weak evidence of use left to Edited English\n",
                std::filesystem::path(a[1]).filename().c_str(), weak);
    return BuildDictionary(a[1], "Core English: common British English words with WordNet phrases", WordRecords(kept));
}

// The larger list's words that the common list does not hold, and the common list's words whose
// evidence of use is too weak for Core English, so that no word is in both lists and the two
// together hold what either list shows in use.
bool EditedEnglish(const Arguments& a) {
    ExclusionSources sources;
    WordList rarer;
    WordList core;
    std::size_t phrases = 0;
    if (!sources.ReadWithEvidence(a, 4, Variety::British) || !ReadCoreEnglishList(a[3], sources, core, phrases) ||
        !ReadRarerWordsWithPhrases(a[2], a[3], core, sources.britishUsage, rarer))
        return false;
    std::erase_if(rarer.words, [&](const std::string& word) { return core.known.count(word) > 0; });
    std::vector<std::string> excluded;
    std::size_t unused = 0;
    std::vector<std::string> kept = Kept(InUse(rarer.words, sources, unused), *sources.exclusion, excluded);
    std::size_t ignored = 0;
    std::vector<std::string> coreExcluded;
    std::vector<std::string> coreWords = Kept(InUse(core.words, sources, ignored), *sources.exclusion, coreExcluded);
    for (const std::string& word : TakeWeaklyUsed(coreWords, *sources.evidence)) kept.push_back(word);
    Report(a[1], kept.size(), 0, excluded.size(), unused, rarer.skipped);
    return BuildDictionary(a[1], "Edited English: rarer British English words", WordRecords(kept));
}

// What the three fill dictionaries leave out, each word once, for a setter who wants them.
bool ExcludedWords(const Arguments& a) {
    ExclusionSources sources;
    WordList us, core, rarer;
    std::size_t phrases = 0;
    const std::string& britishUsageFolder = a[6 + kExclusionArguments];
    if (!sources.Read(a, 6, Variety::Any) || !ReadUsPuzzle(a[2], a[3], sources.wordnet, {}, us, phrases) ||
        !ReadListWithPhrases(a[4], sources.wordnet, false, core, phrases))
        return false;
    if (!ReadBritishUsage(britishUsageFolder, sources.britishUsage))
        return Fail("cannot read the British usage list in " + britishUsageFolder);
    AddBritishPhrases(core, sources.britishUsage, core);
    if (!ReadRarerWordsWithPhrases(a[5], a[4], core, sources.britishUsage, rarer)) return false;
    std::vector<std::string> excluded;
    for (const WordList* list : {&us, &core, &rarer}) Kept(list->words, *sources.exclusion, excluded);
    WordList gathered;
    for (const std::string& word : excluded) gathered.Add(word);
    std::printf("lvdata: %s: %zu words and phrases left out of the fill dictionaries\n",
                std::filesystem::path(a[1]).filename().c_str(), gathered.words.size());
    return BuildDictionary(a[1], "Excluded Words: slurs and obscenities left out of the fill dictionaries",
                           WordRecords(gathered.words));
}

bool EnglishDefinitions(const Arguments& a) {
    WordNet wordnet;
    if (!ReadWordNet(a[2], wordnet)) return false;
    const std::vector<std::string> records = DefinitionRecords(wordnet);
    std::printf("lvdata: %s: %zu definitions, %zu input lines left out\n",
                std::filesystem::path(a[1]).filename().c_str(), records.size(), wordnet.SkippedLines());
    return BuildDictionary(a[1], "English Definitions: the glosses of WordNet 3.0", records);
}

bool DefinitionClueDatabase(const Arguments& a) {
    ExclusionSources sources;
    if (!sources.ReadWithEvidence(a, 3, Variety::British)) return false;
    WordList core = CoreEnglishWords(a[2], sources.wordnet);
    if (core.words.empty()) return Fail("cannot read " + a[2]);
    // An abbreviation is no answer, though WordNet glosses it: mph, ct.
    std::erase_if(core.words,
                  [&](const std::string& word) { return IsShortForm(word, sources.wordnet, *sources.evidence); });
    std::filesystem::create_directories(std::filesystem::path(a[1]).parent_path());
    ClueDatabaseCounts counts;
    std::string error;
    const IsWord inUse = [&](const std::string& word) { return sources.evidence->Shows(word); };
    if (!WriteDefinitionClues(a[1], core.words, sources.wordnet, *sources.exclusion, sources.struck, counts, error,
                              inUse))
        return Fail(error);
    std::printf("lvdata: %s: %zu clues for %zu answers\n", std::filesystem::path(a[1]).filename().c_str(), counts.clues,
                counts.answers);
    return true;
}

struct Recipe {
    std::size_t arguments;  // with the recipe's name
    std::function<bool(const Arguments&)> run;
};

const std::map<std::string, Recipe>& Recipes() {
    static const std::map<std::string, Recipe> recipes = {
        {"us-puzzle", {4 + kExclusionArguments + kEvidenceArguments, UsPuzzle}},
        {"core-english", {3 + kExclusionArguments + kEvidenceArguments, CoreEnglish}},
        {"edited-english", {4 + kExclusionArguments + kEvidenceArguments, EditedEnglish}},
        {"english-definitions", {3, EnglishDefinitions}},
        {"definition-clues", {3 + kExclusionArguments + kEvidenceArguments, DefinitionClueDatabase}},
        {"excluded-words", {7 + kExclusionArguments, ExcludedWords}},
    };
    return recipes;
}

}  // namespace

int main(int argc, char** argv) {
    const Arguments arguments(argv + 1, argv + argc);
    const auto recipe = arguments.empty() ? Recipes().end() : Recipes().find(arguments[0]);
    if (recipe == Recipes().end() || arguments.size() != recipe->second.arguments) {
        std::cerr
            << "usage: lvdata us-puzzle OUTPUT.kzd LARGE_WORD_LIST COMMON_WORD_LIST EXCLUSION... EVIDENCE...\n"
               "       lvdata core-english OUTPUT.kzd WORD_LIST EXCLUSION... EVIDENCE...\n"
               "       lvdata edited-english OUTPUT.kzd LARGE_WORD_LIST CORE_WORD_LIST EXCLUSION... "
               "EVIDENCE...\n"
               "       lvdata english-definitions OUTPUT.kzd WORDNET_FOLDER\n"
               "       lvdata definition-clues OUTPUT.lvc CORE_WORD_LIST EXCLUSION... "
               "EVIDENCE...\n"
               "       lvdata excluded-words OUTPUT.kzd US_LARGE_LIST US_COMMON_LIST CORE_WORD_LIST "
               "LARGE_WORD_LIST EXCLUSION... BRITISH_USAGE_FOLDER\n"
               "EXCLUSION... is WORDNET_FOLDER REVIEWED_LIST SECOND_LIST.json THIRD_LIST.js KEEP_LIST VULGAR_SENSES "
               "STRUCK_SENSES\n"
               "EVIDENCE... is FREQUENCY_LIST.json GRADED_LISTS_FOLDER KNOWN_WORDS REJECTED_WORDS "
               "BRITISH_USAGE_FOLDER\n";
        return 2;
    }
    return recipe->second.run(arguments) ? 0 : 1;
}
