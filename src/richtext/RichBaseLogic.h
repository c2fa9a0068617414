#pragma once
#include <string>
#include <vector>

// The editing rules of the rich-text editor that need no window: field tokens, smart quotes and the
// word at the caret. Text is code page 1252; positions count one per character, a paragraph end once.

// "{" name "}".
std::string MakeFieldToken(const std::string& name);
// The lines of the text split at line feeds; an empty line gives an empty name, a final line feed none.
std::vector<std::string> SplitFieldNames(const std::string& names);
// The tokens kept whole: those of the names in order, then those of "Lbrace" and "Rbrace".
std::vector<std::string> ProtectedTokens(const std::vector<std::string>& names);
// Widens [start, end) so that neither boundary lies inside a token; a boundary on a token's edge stays.
void ExpandSelectionToFields(const std::string& text, const std::vector<std::string>& tokens, int& start, int& end);

// The typographic quote for a typed ' or " after the previous character (0 at the start), or 0 for any
// other character.
char ChooseSmartQuote(char quote, char previous);

// The word at an empty range [start, start) or the text of a non-empty one, with the trailing digits
// found at or after the start split off into digits. With a flag per position telling which are
// underlined, an empty range first takes in the whole underlined run it touches.
std::string WordAt(const std::string& text, int start, int end, std::string& digits,
                   const std::vector<bool>& underlined = {});
