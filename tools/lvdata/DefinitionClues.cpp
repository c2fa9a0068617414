#include "DefinitionClues.h"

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

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

bool HoldsWord(const std::string& text, const std::string& word) {
    const std::string lowerText = Lower(text);
    const std::string lowerWord = Lower(word);
    for (std::size_t at = lowerText.find(lowerWord); at != std::string::npos; at = lowerText.find(lowerWord, at + 1)) {
        const bool startsWord = at == 0 || !IsWordCharacter(lowerText[at - 1]);
        const std::size_t end = at + lowerWord.size();
        if (startsWord && (end == lowerText.size() || !IsWordCharacter(lowerText[end]))) return true;
    }
    return false;
}

std::string AnswerLetters(const std::string& answer, const LetterMapping& mapping) {
    std::string letters;
    for (char c : answer)
        if (const unsigned char letter = mapping[static_cast<unsigned char>(c)]) letters += static_cast<char>(letter);
    return letters;
}

bool InsertClues(sqlite3* db, const LetterMapping& mapping, const std::vector<std::string>& answers,
                 const WordNet& wordnet, ClueDatabaseCounts& counts, std::string& error) {
    SqlStatement insert(db,
                        "insert or ignore into clue (entryLetters,entryClue,entryNotes,entryComment,entryFull,"
                        "entryCrosswordId,entryModified) values (?,?,'','',?,0,?)");
    if (!insert.IsPrepared()) {
        error = SqlError(db);
        return false;
    }
    for (const std::string& answer : answers) {
        const std::vector<std::string> clues = DefinitionClues(answer, wordnet);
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

std::vector<std::string> DefinitionClues(const std::string& answer, const WordNet& wordnet) {
    std::vector<std::string> clues;
    for (const WordNet::Sense& sense : wordnet.Senses(answer)) {
        if (clues.size() == kCluesPerAnswer) break;
        const std::string clue = platform::Cp1252FromUtf8(DefiningPart(sense.synset->gloss), '?');
        if (clue.empty() || clue.size() > kLongestClue || HoldsWord(clue, answer)) continue;
        if (std::find(clues.begin(), clues.end(), clue) == clues.end()) clues.push_back(clue);
    }
    return clues;
}

bool WriteDefinitionClues(const std::string& path, const std::vector<std::string>& answers, const WordNet& wordnet,
                          ClueDatabaseCounts& counts, std::string& error) {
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
            written = InsertClues(db, database.mapping, answers, wordnet, counts, error);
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
