#pragma once
// What a pattern that can match only the empty word still lacks, told in words under the pattern
// box instead of a bare pointer to the help: the usual cause is a pattern still being typed.
#include <string>
#include <string_view>

// An & or | with no pattern on one side, a ! with none after it, or a ; with no anagram letters:
// the sentence that says so; empty when the pattern lacks none of these (a blank pattern, say).
std::string UnfinishedPatternText(std::string_view pattern);
