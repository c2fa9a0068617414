#pragma once
#include <optional>
#include <string>

#include "richtext/TextConversions.h"

// A field token in a text being expanded: the next opening brace, as the output mode writes it,
// and the first closing brace after it.
struct FieldToken {
    std::size_t start = 0;
    std::size_t length = 0;  // braces included
    std::string name;

    static std::optional<FieldToken> Next(const std::string& text, std::size_t from, OutputMode mode) {
        const std::string open = EscapeChar('{', mode);
        const std::string close = EscapeChar('}', mode);
        const std::size_t start = text.find(open, from);
        if (start == std::string::npos) return std::nullopt;
        const std::size_t end = text.find(close, start + open.size());
        if (end == std::string::npos) return std::nullopt;
        return FieldToken{start, end + close.size() - start,
                          text.substr(start + open.size(), end - start - open.size())};
    }
};
