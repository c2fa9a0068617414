#pragma once
#include <optional>
#include <string_view>

namespace ui {

// The character a caption's '&' marks as its Alt shortcut, in upper case; none where no single '&'
// stands before a character ("&&" shows one '&' and marks nothing).
std::optional<char> MnemonicOf(std::string_view caption);

}  // namespace ui
