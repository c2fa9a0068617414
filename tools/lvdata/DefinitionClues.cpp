#include "DefinitionClues.h"

// The definition clues shipped in the clue database, made from WordNet's glosses: a gloss that
// gives its answer away is passed over, and every clue carries one old date so that no quarantine
// hides it from a new user.

#include "WordRules.h"

#include "clues/KZDatabaseList.h"
#include "clues/SqlStatement.h"
#include "platform/CodePage.h"
#include "platform/Files.h"

#include <libstemmer.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

namespace {

// The clue column is declared varchar(256).
constexpr std::size_t kLongestClue = 255;

constexpr const char* kDescription = "Definition clues from the glosses of WordNet 3.0";

// Words too slight to give an answer away.
constexpr std::size_t kShortestTellingWord = 3;
constexpr const char* kSlightWords[] = {"the", "and"};

// Endings a stem takes beside its inflections (heard, kindness), and those that replace a final y.
constexpr const char* kDerivations[] = {"d", "ly", "ness", "ment", "ments", "ion", "ions", "ful", "less", "y"};
constexpr const char* kYDerivations[] = {"ily", "iness"};

// The word first, then its base forms and the stems its derivational endings leave.
std::vector<std::string> Forms(const std::string& word) {
    std::vector<std::string> forms = {word};
    const std::vector<std::string> bases = BaseForms(word);
    forms.insert(forms.end(), bases.begin(), bases.end());
    for (const char* ending : kDerivations)
        if (word.ends_with(ending) && word.size() > std::string_view(ending).size() + 2) {
            const std::string stem = word.substr(0, word.size() - std::string_view(ending).size());
            forms.push_back(stem);
            forms.push_back(stem + 'e');
        }
    for (const char* ending : kYDerivations)
        if (word.ends_with(ending) && word.size() > std::string_view(ending).size() + 2)
            forms.push_back(word.substr(0, word.size() - std::string_view(ending).size()) + 'y');
    return forms;
}

bool SameStem(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return std::any_of(a.begin(), a.end(), [&](const std::string& form) {
        return form.size() >= kShortestTellingWord && std::find(b.begin(), b.end(), form) != b.end();
    });
}

// Words that begin with this many letters in common share their root: CERTAINTY and CERTAIN,
// BIGOTRY and BIGOT, ABLATIVE and ABLATE, whatever prefix they share.
constexpr std::size_t kSharedBeginning = 5;

// The parts of a closed compound have at least this many letters each: SCRIPT and WRITER.
constexpr std::size_t kShortestCompoundPart = 3;

// Snowball's English stemmer; the texts are in code page 1252, which Latin-1 covers for letters.
std::string Stem(const std::string& word) {
    static const std::unique_ptr<sb_stemmer, decltype(&sb_stemmer_delete)> stemmer(
        sb_stemmer_new("english", "ISO_8859_1"), sb_stemmer_delete);
    if (!stemmer) return word;
    const sb_symbol* stem =
        sb_stemmer_stem(stemmer.get(), reinterpret_cast<const sb_symbol*>(word.data()), static_cast<int>(word.size()));
    if (stem == nullptr) return word;
    return std::string(reinterpret_cast<const char*>(stem), static_cast<std::size_t>(sb_stemmer_length(stemmer.get())));
}

// Four letters in common tell as well (CHORAL and CHORUS, DUCHY and DUCHESS, COLOUR and COLOR),
// unless they are a common Latin prefix that unrelated words share (INDELICATE and INDECENT).
constexpr std::size_t kSharedRoot = 4;
constexpr std::string_view kCommonPrefixes[] = {"inte", "inde", "comp", "comm", "cont", "cons", "conv", "conf",
                                                "conc", "dist", "disc", "disp", "supp", "prot", "prop", "pres",
                                                "pred", "prod", "proc", "tran", "over", "unde", "repr", "reco",
                                                "reac", "coun", "cert", "carr", "appr", "inst", "infl"};

bool ShareBeginning(const std::string& a, const std::string& b) {
    if (a.size() >= kSharedBeginning && b.size() >= kSharedBeginning &&
        a.compare(0, kSharedBeginning, b, 0, kSharedBeginning) == 0)
        return true;
    if (a.size() < kSharedRoot || b.size() < kSharedRoot || a.compare(0, kSharedRoot, b, 0, kSharedRoot) != 0)
        return false;
    const std::string_view root(a.data(), kSharedRoot);
    return std::find(std::begin(kCommonPrefixes), std::end(kCommonPrefixes), root) == std::end(kCommonPrefixes);
}

// One answer word with what a clue word may not share with it: its forms, its stem, and the same
// for the parts of a closed compound.
struct AnswerWord {
    std::string word;
    std::vector<std::string> forms;
    std::string stem;
};

bool IsTellingWord(const std::string& word) {
    return word.size() >= kShortestTellingWord &&
           std::find(std::begin(kSlightWords), std::end(kSlightWords), word) == std::end(kSlightWords);
}

void AddAnswerWord(const std::string& word, std::vector<AnswerWord>& words) {
    words.push_back({word, Forms(word), Stem(word)});
}

bool Tells(const AnswerWord& answer, const std::string& clueWord, const std::vector<std::string>& clueForms,
           const std::string& clueStem) {
    return (answer.word[0] == clueWord[0] && SameStem(answer.forms, clueForms)) ||
           (answer.stem.size() >= kShortestTellingWord && answer.stem == clueStem) ||
           ShareBeginning(answer.word, clueWord) || clueWord.find(answer.word) != std::string::npos;
}

// A clue word this long, or a form of it, hides in the answer's letters only when it is the
// answer's root: FREQUENT in INFREQUENT, LARGE in ENLARGE, SLEEP in ASLEEP.
constexpr std::size_t kShortestHiddenWord = 4;

bool HidesInAnswer(const std::string& letters, const std::vector<std::string>& clueForms, const std::string& clueStem) {
    const auto hides = [&](const std::string& form) {
        return form.size() >= kShortestHiddenWord && letters.find(form) != std::string::npos;
    };
    return hides(clueStem) || std::any_of(clueForms.begin(), clueForms.end(), hides);
}

// The answer's letters in lower case, its blanks, hyphens and apostrophes dropped.
std::string LowerLetters(const std::string& answer) {
    std::string letters;
    for (const std::string& word : TextWords(answer)) letters += word;
    return letters;
}

std::string AnswerLetters(const std::string& answer, const LetterMapping& mapping) {
    std::string letters;
    for (char c : answer)
        if (const unsigned char letter = mapping[static_cast<unsigned char>(c)]) letters += static_cast<char>(letter);
    return letters;
}

bool InsertClues(sqlite3* db, const LetterMapping& mapping, const std::vector<std::string>& answers,
                 const WordNet& wordnet, const WordExclusion& exclusion, const VulgarSenses& vulgar,
                 ClueDatabaseCounts& counts, std::string& error) {
    SqlStatement insert(db,
                        "insert or ignore into clue (entryLetters,entryClue,entryNotes,entryComment,entryFull,"
                        "entryCrosswordId,entryModified) values (?,?,'','',?,0,?)");
    if (!insert.IsPrepared()) {
        error = SqlError(db);
        return false;
    }
    for (const std::string& answer : answers) {
        if (exclusion.Excludes(answer)) continue;
        const std::vector<std::string> clues = DefinitionClues(answer, wordnet, exclusion, vulgar);
        if (!clues.empty()) ++counts.answers;
        for (const std::string& clue : clues) {
            if (!insert.Reset() || !insert.Bind(1, AnswerLetters(answer, mapping)) || !insert.Bind(2, clue) ||
                !insert.Bind(3, answer) || !insert.Bind(4, std::string(kDefinitionClueDate)) || !insert.RunToEnd()) {
                error = SqlError(db);
                return false;
            }
            ++counts.clues;
        }
    }
    if (insert.Finish()) return true;
    error = SqlError(db);
    return false;
}

// Asides in parentheses that speak of other words ("(`rick' and `wrick' are British)") are notes,
// not definition.
std::string WithoutAsides(std::string text) {
    for (std::size_t open = text.find('('); open != std::string::npos; open = text.find('(', open)) {
        const std::size_t close = text.find(')', open);
        if (close == std::string::npos) break;
        if (text.find('`', open) < close)
            text.erase(open, close + 1 - open);
        else
            open = close;
    }
    return text;
}

template <std::size_t N>
bool IsOneOf(const std::string& word, const std::string_view (&words)[N]) {
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

// Words that hedge a definition; with one word after them they are a note, not a definition.
constexpr std::string_view kHedges[] = {"usually",    "often",    "sometimes", "especially",  "typically",
                                        "generally",  "chiefly",  "mainly",    "mostly",      "commonly",
                                        "frequently", "normally", "formerly",  "occasionally"};
constexpr std::size_t kLongestHedgedFragment = 2;
constexpr std::string_view kTaxonomyNotes[] = {"placed", "classified", "included", "considered"};

// A finite verb this near the start, before any word that opens a clause, makes a sentence: "meat
// is browned before stewing", "the population is divided into subpopulations".
constexpr std::size_t kSentenceReach = 4;
constexpr std::string_view kFiniteVerbs[] = {"is", "are", "was", "were", "has"};
constexpr std::string_view kClauseOpeners[] = {"who",  "whom", "whose", "which",   "that", "where", "when",
                                               "what", "if",   "as",    "whether", "how",  "why",   "than"};

// Words a gloss uses for a vulgar or slurring sense, and for sex acts and organs.
constexpr std::string_view kVulgarWords[] = {
    "slur",       "obscene",     "vulgar",       "vulgarism", "disparaging", "disparagingly", "derogatory",
    "insulting",  "penis",       "vagina",       "vulva",     "genital",     "genitals",      "genitalia",
    "anus",       "anal",        "coitus",       "copulate",  "copulation",  "orgasm",        "masturbation",
    "masturbate", "pornography", "pornographic", "erotic",    "erotica"};
constexpr std::pair<std::string_view, std::string_view> kVulgarPairs[] = {
    {"offensive", "term"},       {"offensive", "terms"}, {"offensive", "name"},    {"offensive", "word"},
    {"sometimes", "offensive"},  {"slang", "for"},       {"slang", "term"},        {"slang", "terms"},
    {"sexual", "intercourse"},   {"sexual", "activity"}, {"sexual", "activities"}, {"sexual", "arousal"},
    {"sexual", "gratification"}, {"sexual", "pleasure"}, {"sexual", "desire"},     {"sexual", "stimulation"},
    {"sexually", "arousing"}};

}  // namespace

std::string DefiningPart(const std::string& gloss) {
    std::string text = WithoutAsides(gloss.substr(0, gloss.find('"')));
    text = text.substr(0, std::min(text.find('`'), text.find(';')));
    const auto trailing = [](char c) { return c == ' ' || c == ';' || c == ':' || c == ',' || c == '('; };
    while (!text.empty() && trailing(text.back())) text.pop_back();
    const std::size_t first = text.find_first_not_of(' ');
    text.erase(0, first == std::string::npos ? text.size() : first);
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

bool IsFragment(const std::string& definingPart) {
    const std::vector<std::string> words = TextWords(definingPart);
    if (words.empty()) return true;
    const bool hedged = IsOneOf(words[0], kHedges);
    if (words[0] == "used" || (hedged && words.size() <= kLongestHedgedFragment)) return true;
    if (hedged && (words[1] == "used" || IsOneOf(words[1], kTaxonomyNotes))) return true;
    for (std::size_t at = 1; at < words.size() && at <= kSentenceReach; ++at) {
        if (IsOneOf(words[at], kClauseOpeners)) return false;
        if (IsOneOf(words[at], kFiniteVerbs)) return true;
    }
    return false;
}

bool IsVulgarGloss(const std::string& gloss) {
    const std::vector<std::string> words = TextWords(gloss);
    for (std::size_t at = 0; at < words.size(); ++at) {
        if (IsOneOf(words[at], kVulgarWords)) return true;
        if (at + 1 == words.size()) break;
        for (const auto& [first, second] : kVulgarPairs)
            if (words[at] == first && words[at + 1] == second) return true;
    }
    return false;
}

bool VulgarSenses::Names(const std::string& answer, const std::string& gloss) const {
    const std::string key = WordNetLemmaKey(answer);
    return std::any_of(senses_.begin(), senses_.end(), [&](const auto& sense) {
        return sense.first == key && gloss.compare(0, sense.second.size(), sense.second) == 0;
    });
}

VulgarSenses ParseVulgarSenses(std::istream& in) {
    std::vector<std::pair<std::string, std::string>> senses;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t colon = line.find(": ");
        if (line.empty() || line[0] == '#' || colon == std::string::npos) continue;
        senses.emplace_back(WordNetLemmaKey(line.substr(0, colon)), line.substr(colon + 2));
    }
    return VulgarSenses(std::move(senses));
}

bool ReadVulgarSenses(const std::string& path, VulgarSenses& senses) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    senses = ParseVulgarSenses(in);
    return !in.bad();
}

bool GivesAnswerAway(const std::string& clue, const std::string& answer, const IsWord& isWord) {
    std::vector<AnswerWord> answerWords;
    for (const std::string& word : TextWords(answer)) {
        if (!IsTellingWord(word)) continue;
        AddAnswerWord(word, answerWords);
        for (std::size_t at = kShortestCompoundPart; at + kShortestCompoundPart <= word.size(); ++at) {
            const std::string first = word.substr(0, at);
            const std::string second = word.substr(at);
            if (!isWord(first) || !isWord(second)) continue;
            for (const std::string& part : {first, second})
                if (IsTellingWord(part)) AddAnswerWord(part, answerWords);
        }
    }
    const std::string letters = LowerLetters(answer);
    for (const std::string& word : TextWords(clue)) {
        const std::vector<std::string> clueForms = Forms(word);
        const std::string clueStem = Stem(word);
        if (HidesInAnswer(letters, clueForms, clueStem)) return true;
        for (const AnswerWord& answerWord : answerWords)
            if (Tells(answerWord, word, clueForms, clueStem)) return true;
    }
    return false;
}

std::vector<std::string> DefinitionClues(const std::string& answer, const WordNet& wordnet,
                                         const WordExclusion& exclusion, const VulgarSenses& vulgar) {
    std::vector<std::string> clues;
    const auto isWord = [&wordnet](const std::string& word) { return WordNetKnows(word, wordnet); };
    for (const WordNet::Sense& sense : wordnet.Senses(answer)) {
        if (clues.size() == kCluesPerAnswer) break;
        const std::string& gloss = sense.synset->gloss;
        if (exclusion.IsMarked(sense, answer) || IsVulgarGloss(gloss) || vulgar.Names(answer, gloss)) continue;
        const std::string clue = platform::Cp1252FromUtf8(DefiningPart(gloss), '?');
        if (clue.empty() || clue.size() > kLongestClue || IsFragment(clue) || GivesAnswerAway(clue, answer, isWord) ||
            exclusion.HoldsExcludedWord(clue))
            continue;
        if (std::find(clues.begin(), clues.end(), clue) == clues.end()) clues.push_back(clue);
    }
    return clues;
}

bool WriteDefinitionClues(const std::string& path, const std::vector<std::string>& answers, const WordNet& wordnet,
                          const WordExclusion& exclusion, const VulgarSenses& vulgar, ClueDatabaseCounts& counts,
                          std::string& error) {
    // The reserved name keeps the working name unique; SQLite makes its file beside it, since it
    // takes an existing empty file for no database.
    const std::filesystem::path target(path);
    std::string prefix = ".";
    prefix += target.filename().string();
    prefix += '-';
    const std::optional<platform::TemporaryFile> reserved =
        platform::TemporaryFile::Create(target.parent_path().string(), prefix);
    if (!reserved) {
        error = "cannot make a file beside " + path;
        return false;
    }
    const std::string working = reserved->Path() + ".lvc";
    bool written = false;
    {
        KZDatabaseList::Database database(0, working, false, nullptr);
        sqlite3* db = database.Open(true, kDescription, error);
        if (db != nullptr && KZDatabaseList::Database::Begin(db, error)) {
            written = InsertClues(db, database.mapping, answers, wordnet, exclusion, vulgar, counts, error);
            std::string ignored;
            written = KZDatabaseList::Database::End(db, written, written ? error : ignored) && written;
        }
    }
    if (written && !platform::RenameFile(working, path)) {
        error = "cannot rename the finished file to " + path;
        written = false;
    }
    if (!written) platform::RemoveFile(working);
    return written;
}
