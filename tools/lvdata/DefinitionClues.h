#pragma once

#include "WordExclusion.h"
#include "WordNet.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The clue database of definition clues: for each answer that WordNet glosses, up to three clues
// made from the defining parts of its glosses. Every clue is dated one fixed old date, so no
// quarantine ever hides it.

inline constexpr std::size_t kCluesPerAnswer = 3;
inline constexpr const char* kDefinitionClueDate = "2000-01-01 00:00:00";

// The gloss without its quoted examples, trimmed, with a capital first letter.
std::string DefiningPart(const std::string& gloss);

// The clue gives its answer away: it holds one of the answer's words (of three letters or more,
// less "the" and "and") or an obvious form of one: the same stem with a common ending, the same
// Snowball stem (KINDNESS and KIND), or the same first five letters (CERTAINTY and CERTAIN). The
// parts of a closed compound answer count as its words (SCRIPTWRITER: SCRIPT, WRITER), where
// isWord knows both.
using IsWord = std::function<bool(const std::string&)>;
bool GivesAnswerAway(const std::string& clue, const std::string& answer, const IsWord& isWord);

// The clues for one answer in sense order. A gloss gives none when it gives the answer away, is
// longer than a clue may be, repeats an earlier clue, holds a word that is left out, or belongs to
// a sense marked as a slur or an obscenity.
std::vector<std::string> DefinitionClues(const std::string& answer, const WordNet& wordnet,
                                         const WordExclusion& exclusion);

struct ClueDatabaseCounts {
    std::size_t answers = 0;
    std::size_t clues = 0;
};

// Writes the database whole through the clue-database layer, under a fresh name renamed into
// place; false with the reason in error, leaving no file behind. Answers that are left out get
// no clues.
bool WriteDefinitionClues(const std::string& path, const std::vector<std::string>& answers, const WordNet& wordnet,
                          const WordExclusion& exclusion, ClueDatabaseCounts& counts, std::string& error);
