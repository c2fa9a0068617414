#pragma once

#include <string>
#include <vector>

// The words and phrases that a list of British and American usage (the npm package
// american-british-english-translator) names as British: the entries of its British list and those
// of its list of words whose meaning differs that it gives a British meaning, and the British
// equivalents that the notes of its American list and of that list name in brackets ("(UK: tea
// towel)"). The British and American lists are JSON objects of a key and its note; the list of
// differing meanings gives a key an object of notes by variety ("British English", "American
// English", "Common").
//
// An entry is taken as the list writes it, in lower case, each of the spellings a key joins with
// commas or slashes ("postbox, post box") and without the asides in brackets ("crack on(-to)").
// The notes tell what the British solver meets in a family paper and what not: an entry whose
// note calls it vulgar, offensive, derogatory, an insult, slang, sexual, euphemistic, a trade name
// or trademark, rare, dated, archaic or obsolete is not taken, nor is an equivalent written with
// capitals (a trade name: Sellotape) or of more than three words, nor those of an aside that names
// other words than the British one ("(UK also: ...)", "(UK similar: ...)").

// From the three lists' texts; false when any is no JSON object.
bool ParseBritishUsage(const std::string& britishList, const std::string& americanList,
                       const std::string& differentMeanings, std::vector<std::string>& entries);

// From the package's data folder, which holds british_only.json, american_only.json and
// different_meanings.json; false when any cannot be read or parsed.
bool ReadBritishUsage(const std::string& folder, std::vector<std::string>& entries);
