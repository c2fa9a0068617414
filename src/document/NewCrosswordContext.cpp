#include "document/NewCrosswordContext.h"

// The path of each starting file a puzzle type names (grid template, layout template, dictionary,
// clue database): its folder, its name and the extension of its kind. The choosers list files of a
// kind whatever the letter case of their extension, so the path is the file as the folder holds it.

#include "platform/Files.h"

namespace {

const char* const kKindExtensions[4] = {".lvt", ".lvl", ".kzd", ".lvc"};

}  // namespace

std::string NewCrosswordContext::TemplatePath(Kind kind) const {
    if (kind < 0 || kind > 3) return {};
    const auto index = static_cast<std::size_t>(kind);
    if (names[index].empty()) return {};
    return platform::PathWithExtensionAsFound(folders[index] + "/" + names[index] + kKindExtensions[index]);
}
