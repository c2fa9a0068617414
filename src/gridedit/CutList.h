#pragma once
#include <string>
#include <string_view>
#include <vector>

// The names of many selected items for a title: the entries joined by the separator, where an
// entry that would follow a text already longer than kLongestListText, its separator counted, is
// replaced by "..." and ends the list. So the text grows by at most one entry past the limit.
inline constexpr std::size_t kLongestListText = 80;

std::string CutList(const std::vector<std::string>& entries, std::string_view separator);
