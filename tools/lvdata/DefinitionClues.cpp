#include "DefinitionClues.h"

// The definition clues shipped in the clue database, made from WordNet's glosses: a gloss that
// gives its answer away is passed over, and every clue carries one old date so that no quarantine
// hides it from a new user.

#include "WordRules.h"

#include "clues/KZDatabaseList.h"
#include "clues/SqlStatement.h"
#include "platform/CodePage.h"
#include "platform/Files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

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

std::string AnswerLetters(const std::string& answer, const LetterMapping& mapping) {
    std::string letters;
    for (char c : answer)
        if (const unsigned char letter = mapping[static_cast<unsigned char>(c)]) letters += static_cast<char>(letter);
    return letters;
}

bool InsertClues(sqlite3* db, const LetterMapping& mapping, const std::vector<std::string>& answers,
                 const WordNet& wordnet, const WordExclusion& exclusion, ClueDatabaseCounts& counts,
                 std::string& error) {
    SqlStatement insert(db,
                        "insert or ignore into clue (entryLetters,entryClue,entryNotes,entryComment,entryFull,"
                        "entryCrosswordId,entryModified) values (?,?,'','',?,0,?)");
    if (!insert.IsPrepared()) {
        error = SqlError(db);
        return false;
    }
    for (const std::string& answer : answers) {
        if (exclusion.Excludes(answer)) continue;
        const std::vector<std::string> clues = DefinitionClues(answer, wordnet, exclusion);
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

}  // namespace

std::string DefiningPart(const std::string& gloss) {
    std::string text = gloss.substr(0, gloss.find('"'));
    const auto trailing = [](char c) { return c == ' ' || c == ';' || c == ':' || c == ','; };
    while (!text.empty() && trailing(text.back())) text.pop_back();
    const std::size_t first = text.find_first_not_of(' ');
    text.erase(0, first == std::string::npos ? text.size() : first);
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

bool GivesAnswerAway(const std::string& clue, const std::string& answer) {
    std::vector<std::vector<std::string>> answerForms;
    for (const std::string& word : TextWords(answer))
        if (word.size() >= kShortestTellingWord &&
            std::find(std::begin(kSlightWords), std::end(kSlightWords), word) == std::end(kSlightWords))
            answerForms.push_back(Forms(word));
    for (const std::string& word : TextWords(clue)) {
        // Two words with a form in common start with the same letter; most clue words do not.
        const auto sameStart = [&](const std::vector<std::string>& forms) { return forms.front()[0] == word[0]; };
        if (std::none_of(answerForms.begin(), answerForms.end(), sameStart)) continue;
        const std::vector<std::string> clueForms = Forms(word);
        for (const std::vector<std::string>& forms : answerForms)
            if (SameStem(forms, clueForms)) return true;
    }
    return false;
}

std::vector<std::string> DefinitionClues(const std::string& answer, const WordNet& wordnet,
                                         const WordExclusion& exclusion) {
    std::vector<std::string> clues;
    for (const WordNet::Sense& sense : wordnet.Senses(answer)) {
        if (clues.size() == kCluesPerAnswer) break;
        if (exclusion.IsMarked(sense, answer)) continue;
        const std::string clue = platform::Cp1252FromUtf8(DefiningPart(sense.synset->gloss), '?');
        if (clue.empty() || clue.size() > kLongestClue || GivesAnswerAway(clue, answer) ||
            exclusion.HoldsExcludedWord(clue))
            continue;
        if (std::find(clues.begin(), clues.end(), clue) == clues.end()) clues.push_back(clue);
    }
    return clues;
}

bool WriteDefinitionClues(const std::string& path, const std::vector<std::string>& answers, const WordNet& wordnet,
                          const WordExclusion& exclusion, ClueDatabaseCounts& counts, std::string& error) {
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
            written = InsertClues(db, database.mapping, answers, wordnet, exclusion, counts, error);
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
