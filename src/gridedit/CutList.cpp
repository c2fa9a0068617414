/*
 * The length test runs right after a separator is added, so the first entry appears whole however
 * long it is.
 */
#include "gridedit/CutList.h"

std::string CutList(const std::vector<std::string>& entries, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) {
            text += separator;
            if (text.size() > kLongestListText) return text + "...";
        }
        text += entries[i];
    }
    return text;
}
