/*
 * Works on plain strings and positions and keeps no state between calls. SplitFieldNames turns a
 * list into names, ProtectedTokens turns names into braced tokens, and ExpandSelectionToFields
 * uses such tokens to keep a selection from cutting one in half. ChooseSmartQuote and WordAt stand
 * apart from that chain and share a letter test based on code page 1252.
 */
#include "richtext/RichBaseLogic.h"

// The rich editor's rules that need no window (field tokens kept whole, typographic quotes, the
// word at the caret), kept here so that they can be tested without a control.

#include <algorithm>
#include <cstring>

namespace {

bool IsLetter(char c) {
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')) return true;
    if (u == 0x8A || u == 0x8C || u == 0x9A || u == 0x9C || u == 0x9F) return true;
    // From 0xC0 up, code page 1252 holds letters, apart from the multiplication sign 0xD7 and the
    // division sign 0xF7.
    return u >= 0xC0 && u != 0xD7 && u != 0xF7;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string MakeFieldToken(const std::string& name) { return "{" + name + "}"; }

std::vector<std::string> SplitFieldNames(const std::string& names) {
    std::vector<std::string> result;
    std::size_t from = 0;
    while (from < names.size()) {
        const std::size_t end = names.find('\n', from);
        if (end == std::string::npos) {
            result.push_back(names.substr(from));
            break;
        }
        result.push_back(names.substr(from, end - from));
        from = end + 1;
    }
    return result;
}

std::vector<std::string> ProtectedTokens(const std::vector<std::string>& names) {
    std::vector<std::string> tokens;
    for (const std::string& name : names) tokens.push_back(MakeFieldToken(name));
    tokens.push_back(MakeFieldToken("Lbrace"));
    tokens.push_back(MakeFieldToken("Rbrace"));
    return tokens;
}

void ExpandSelectionToFields(const std::string& text, const std::vector<std::string>& tokens, int& start, int& end) {
    std::string plain;
    for (const char c : text) {
        // Positions count a paragraph end once, so CR is dropped first; otherwise each CR LF ahead
        // of a token would shift its offsets by one.
        if (c != '\r') plain += c;
    }
    for (const std::string& token : tokens) {
        for (std::size_t at = plain.find(token); at != std::string::npos; at = plain.find(token, at + token.size())) {
            const int c = static_cast<int>(at);
            const int e = c + static_cast<int>(token.size());
            // With a token at 3 to 9, a selection of 5 to 7 becomes 3 to 9, and a bare caret at 5
            // also grows to the whole token.
            if (c < start && start < e) start = c;
            if (c < end && end < e) end = e;
        }
    }
}

char ChooseSmartQuote(char quote, char previous) {
    // The test for 0 is needed because strchr also finds the terminating NUL, which would give the
    // start of the text a closing quote.
    const bool closing =
        previous != 0 && (IsLetter(previous) || std::strchr("!),.;?]}0123456789", previous) != nullptr);
    if (quote == '\'') return static_cast<char>(closing ? 0x92 : 0x91);
    if (quote == '"') return static_cast<char>(closing ? 0x94 : 0x93);
    return 0;
}

std::string WordAt(const std::string& text, int start, int end, std::string& digits,
                   const std::vector<bool>& underlined) {
    digits.clear();
    const int length = static_cast<int>(text.size());
    start = std::max(0, std::min(start, length));
    end = std::max(start, std::min(end, length));
    if (start != end) return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    // An underlined run (a field name, say) is taken whole before the word around it.
    const auto isUnderlined = [&](int at) {
        return at < static_cast<int>(underlined.size()) && underlined[static_cast<std::size_t>(at)];
    };
    while (end < length && isUnderlined(end)) ++end;
    while (start > 0 && isUnderlined(start - 1)) --start;
    int count = 0;
    while (end < length && (IsLetter(text[end]) || IsDigit(text[end]))) {
        // A letter resets the count, so only digits running up to the word's end are split off. In
        // "abc12" a caret at 1 gives "abc" and "12", but a caret at 4 gives "abc1" and "2".
        count = IsDigit(text[end]) ? count + 1 : 0;
        ++end;
    }
    while (start > 0 && (IsLetter(text[start - 1]) || IsDigit(text[start - 1]))) --start;
    std::string word = text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    digits = word.substr(word.size() - static_cast<std::size_t>(count));
    word.resize(word.size() - static_cast<std::size_t>(count));
    return word;
}
