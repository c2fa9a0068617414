#pragma once

#include "WordNet.h"

#include <cstddef>
#include <string>
#include <vector>

// The clue database of definition clues: for each answer that WordNet glosses, up to three clues
// made from the defining parts of its glosses. Every clue is dated one fixed old date, so no
// quarantine ever hides it.

inline constexpr std::size_t kCluesPerAnswer = 3;
inline constexpr const char* kDefinitionClueDate = "2000-01-01 00:00:00";

// The gloss without its quoted examples, trimmed, with a capital first letter.
std::string DefiningPart(const std::string& gloss);

// The clues for one answer in sense order: a gloss that holds the answer itself as a word, one
// longer than a clue may be, or one that repeats an earlier clue gives none.
std::vector<std::string> DefinitionClues(const std::string& answer, const WordNet& wordnet);

struct ClueDatabaseCounts {
    std::size_t answers = 0;
    std::size_t clues = 0;
};

// Writes the database whole through the clue-database layer, under a fresh name renamed into
// place; false with the reason in error, leaving no file behind.
bool WriteDefinitionClues(const std::string& path, const std::vector<std::string>& answers, const WordNet& wordnet,
                          ClueDatabaseCounts& counts, std::string& error);
