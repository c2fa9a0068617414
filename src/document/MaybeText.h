#pragma once
#include <optional>
#include <string>

// A document text that may be absent; absent and empty differ (a light's clue "" is an
// empty clue, an absent one means the light has no clue).
using MaybeText = std::optional<std::string>;
