/*
 * Runs a compiled pattern combination over the definitions of one dictionary. The indexed search
 * does its matching in the constructor: each term becomes a sorted set of record offsets, Run
 * joins the sets as the program says, and Next reads the records that remain. The sequential
 * search walks the bytes between bounds 1 and 2, a batch of records per call, and tests the words
 * of each text against the terms before it evaluates the program.
 */
#include "dictionary/KZDictionaryDefinitionSearch.h"

// The two ways of finding definitions whose text a pattern combination accepts: through the
// occurrence lists of matching words when the combination allows it, which is fast, and by reading
// every record otherwise; both report progress so that the window can show it and cancel.

#include "dictionary/DictionaryFormat.h"
#include "dictionary/InputEngine.h"
#include "dictionary/MatchEngine.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

using namespace combination;

using OffsetSet = std::vector<std::uint32_t>;

// Both sets must be sorted and free of duplicates, and so is the result. From {10, 20} and {20,
// 30}, And gives {20} and any other operation {10, 20, 30}.
void Combine(OffsetSet& into, const OffsetSet& with, unsigned char operation) {
    OffsetSet combined;
    if (operation == And)
        std::set_intersection(into.begin(), into.end(), with.begin(), with.end(), std::back_inserter(combined));
    else
        std::set_union(into.begin(), into.end(), with.begin(), with.end(), std::back_inserter(combined));
    into = std::move(combined);
}

// Only combinations of fixed-length, unnegated terms can be answered from the occurrence lists;
// the last term may admit a range, which is searched length by length.
bool Indexable(const CombinationProgram& program, const std::vector<MatchEngine*>& slots) {
    for (std::size_t i = 0; i < program.size(); ++i) {
        const unsigned char code = program[i];
        if (code & Negate) return false;
        // The last term sits at the end code, so returning here exempts it from the length test
        // below.
        if (code == EndCode) return true;
        const MatchEngine* engine = slots[i];
        if (engine && engine->MinLength() < engine->MaxLength()) return false;
    }
    return true;
}

// The operator that joins whatever comes after this code to what came before.
unsigned char OperatorAfter(int previousCode) {
    // The low three bits are the base code. Whatever is not And joins by Or, so the first term
    // after an opening bracket is added to the emptied set and not intersected away.
    const int base = previousCode & 7;
    return base == And ? And : Or;
}

}  // namespace

KZDictionaryDefinitionSearchIndexed::KZDictionaryDefinitionSearchIndexed(KZDictionaryList& list, int i,
                                                                         MatchEngineSet& set, FileStamp* fileTime)
    : list_(list), index_(i) {
    if (!Run(set)) return;
    retriever_ = std::make_unique<KZDictionaryDefinitionRetriever>(list, i, fileTime);
}

// Evaluates the program from left to right, with saved as the stack of open brackets. False means
// the occurrence lists cannot answer, unlike true with an empty result. Take a = {10} with Or,
// then Open, b = {20, 30} with And, and c = {30, 40} with Close: {10} is saved with Or, b and c
// leave {30}, and the close gives {10, 30}.
bool KZDictionaryDefinitionSearchIndexed::Run(const MatchEngineSet& set) {
    std::vector<MatchEngine*> slots;
    set.Engines(slots);
    const CombinationProgram& program = set.Program();
    if (!Indexable(program, slots)) return false;
    const DictionaryFile file = OpenDefinitionFile(list_, index_);
    if (!file || list_.DictionaryAt(index_).Version() < 1) return true;  // nothing to find, which is an answer
    struct Level {
        OffsetSet result;
        unsigned char operation = Or;
    };
    std::vector<Level> saved;
    OffsetSet current;
    int previous = -1;
    for (std::size_t i = 0; i < program.size(); ++i) {
        const unsigned char code = program[i];
        const int base = code & 7;
        if (base == Open) {
            saved.push_back({std::move(current), previous < 0 ? Or : OperatorAfter(previous)});
            current.clear();
            previous = code;
            continue;
        }
        if (slots[i]) {
            OffsetSet term;
            // One word without an occurrence list rules out the whole answer, since its records
            // would be missing from the result.
            if (!TermOffsets(*slots[i], file.get(), term)) return false;
            Combine(current, term, previous < 0 ? Or : OperatorAfter(previous));
        }
        if (base == Close && !saved.empty()) {
            Combine(saved.back().result, current, saved.back().operation);
            current = std::move(saved.back().result);
            saved.pop_back();
        }
        if (code == EndCode) break;
        previous = code;
    }
    result_ = std::move(current);
    return true;
}

bool KZDictionaryDefinitionSearchIndexed::TermOffsets(MatchEngine& engine, std::FILE* file, OffsetSet& out) {
    KZDictionaryList::Dictionary& dictionary = list_.DictionaryAt(index_);
    const int last = std::min(engine.MaxLength(), dictionary.Slots() - 1);
    for (int length = std::max(engine.MinLength(), 1); length <= last; ++length) {
        InputEngine input(&list_, index_);
        if (!input.Start(length)) continue;
        engine.SetWordLength(length);
        // One InputEngine serves both kinds: after the end mark of the headwords, Next goes on
        // with the extra words, so the order of the kinds here has to match.
        for (int kind : {KZDictionaryList::kHeadwordList, KZDictionaryList::kExtraWordList}) {
            while (input.Next(&engine)[0] != WordRecord::kEnd) {
                const int k = input.DefinitionIndex();
                if (k >= 0 && !CollectDefinitionOffsets(dictionary, file, true, length, k, kind, out)) return false;
            }
        }
    }
    // Several matching words can point at one record, and Combine needs sorted sets without
    // duplicates.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return true;
}

bool KZDictionaryDefinitionSearchIndexed::Next(Definition& definition) {
    if (!retriever_) return false;
    const KZDictionaryList::Dictionary& dictionary = list_.DictionaryAt(index_);
    while (cursor_ < result_.size()) {
        const std::uint32_t offset = result_[cursor_++];
        if (offset < dictionary.DefinitionBound(1) || offset >= dictionary.DefinitionBound(2)) continue;
        // Retrieve appends to the text, so each record needs a fresh definition.
        definition = Definition{};
        definition.DictionaryIndex = index_;
        retriever_->Retrieve(offset, definition);
        return true;
    }
    return false;
}

void KZDictionaryDefinitionSearchIndexed::Progress(int& done, int& total) const {
    done = static_cast<int>(cursor_);
    total = static_cast<int>(result_.size());
}

// ---- sequential ----

KZDictionaryDefinitionSearchSequential::KZDictionaryDefinitionSearchSequential(KZDictionaryList& list, int i,
                                                                               MatchEngineSet& set, FileStamp* fileTime)
    : list_(list), index_(i), set_(set), file_(OpenDefinitionFile(list, i)), buffer_(kBufferSize) {
    const KZDictionaryList::Dictionary& dictionary = list.DictionaryAt(i);
    if (fileTime) *fileTime = dictionary.Stamp();
    if (!file_ || dictionary.Version() < 1) {
        file_.reset();
        return;
    }
    // The buffer has to be set before the first read, and buffer_ must outlive the open file,
    // which uses it until it is closed.
    std::setvbuf(file_.get(), buffer_.data(), _IOFBF, buffer_.size());
    start_ = dictionary.DefinitionBound(1);
    end_ = dictionary.DefinitionBound(2);
    position_ = start_;
    if (::fseeko(file_.get(), static_cast<off_t>(start_), SEEK_SET) != 0) file_.reset();
}

// position_ moves with the file, which keeps reads inside the definition area. An early end of
// file sets it to end_, so Next reports the end and does not ask to be called again.
int KZDictionaryDefinitionSearchSequential::Get() {
    if (position_ >= end_) return EOF;
    const int c = std::fgetc(file_.get());
    if (c == EOF)
        position_ = end_;
    else
        ++position_;
    return c;
}

bool KZDictionaryDefinitionSearchSequential::ReadString(std::string& text) {
    for (int c; (c = Get()) != EOF;) {
        if (c == kzd::kDefinitionConstant) return true;
        // Bytes beyond kHeadwordLength are dropped but still read, which keeps the next string
        // aligned.
        if (text.size() < kHeadwordLength) text += static_cast<char>(c ^ kzd::kDefinitionConstant);
    }
    return false;
}

// Handles at most count records, so that the caller gets control back. With 250 records left, no
// match and a count of 100, three calls return Poll, Poll and End.
KZDictionaryDefinitionSearchSequential::Step KZDictionaryDefinitionSearchSequential::Next(int count,
                                                                                          std::string& headword) {
    for (int record = 0; record < count; ++record) {
        if (!file_ || position_ >= end_) return Step::End;
        recordOffset_ = static_cast<std::uint32_t>(position_);
        if (RecordMatches()) {
            headword = firstHeadword_;
            return Step::Match;
        }
    }
    return file_ && position_ < end_ ? Step::Poll : Step::End;
}

void KZDictionaryDefinitionSearchSequential::TestWord(WordRecord& word, int length, std::vector<int>& results,
                                                      int& pending) {
    std::vector<MatchEngine*> slots;
    set_.Engines(slots);
    for (std::size_t s = 0; s < slots.size(); ++s) {
        // A result is -1 for a position without an engine, 0 while unmatched and 1 once matched.
        // It is tested first because that keeps null engines from being used.
        if (results[s] != 0 || !slots[s]->Admits(length)) continue;
        slots[s]->SetWordLength(length);
        if (slots[s]->Match(word)) {
            results[s] = 1;
            --pending;
        }
    }
}

// Tests the words of the definition text alone; forms and notes are read to get past them, and the
// first form is kept as firstHeadword_.
bool KZDictionaryDefinitionSearchSequential::RecordMatches() {
    const int pairs = Get();
    firstHeadword_.clear();
    if (pairs == EOF) return false;
    for (int pair = 0; pair < pairs; ++pair) {
        std::string form;
        std::string note;
        if (!ReadString(form) || !ReadString(note)) return false;
        if (pair == 0) firstHeadword_ = form;
    }
    std::vector<MatchEngine*> slots;
    set_.Engines(slots);
    std::vector<int> results(slots.size(), -1);
    int pending = 0;
    for (std::size_t s = 0; s < slots.size(); ++s) {
        if (slots[s]) {
            results[s] = 0;
            ++pending;
        }
    }
    WordRecord word{};
    int length = 0;
    const auto endWord = [&] {
        if (length > 0 && pending > 0) {
            word.letters[length] = WordRecord::kEnd;
            // With kLongestWord letters this writes raw[kLongestWord + 1], so the array must have
            // room for two bytes after the longest word.
            word.raw[length] = word.raw[length + 1] = '\0';
            TestWord(word, length, results, pending);
        }
        length = 0;
    };
    // Reads on to the end byte even when no term is pending, because the next record starts right
    // after it.
    for (int c; (c = Get()) != EOF && c != kzd::kDefinitionConstant;) {
        const auto byte = static_cast<unsigned char>(c ^ kzd::kDefinitionConstant);
        const int letter = list_.LetterIndex(index_, byte);
        if (letter == WordRecord::kEnd) {
            endWord();
            continue;
        }
        word.letters[length] = static_cast<unsigned char>(letter);
        word.raw[length] = static_cast<char>(byte);
        // A longer run of letters is split here, and each piece is tested as a word.
        if (++length == kLongestWord) endWord();
    }
    endWord();
    // Evaluated after the whole text, since a term counts as unmatched just when no word has met
    // it.
    return EvaluateMatchResults(set_.Program(), results);
}

void KZDictionaryDefinitionSearchSequential::Progress(std::int64_t& done, std::int64_t& total) const {
    done = static_cast<std::int64_t>(position_) - start_;
    total = static_cast<std::int64_t>(end_) - start_;
}
