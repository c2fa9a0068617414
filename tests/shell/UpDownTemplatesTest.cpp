// Every up-down of every dialog template of both programs, read from the sources, moves something
// a user sees: either it steps the number in its buddy edit itself, or its dialog answers each
// click of its arrows.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct UpDown {
    std::string file;  // relative to src/
    int line = 0;
    std::vector<std::string> fields;  // as written: kind, id, text, rectangle, style, buddy
};

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The fields of the braced entry that starts at the opening brace: split at the commas outside
// any nested brackets or string.
std::vector<std::string> EntryFields(const std::string& text, std::size_t open) {
    std::vector<std::string> fields;
    std::string field;
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '\\') field += text[i++];
            if (c == '"') quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '{' || c == '(') {
            ++depth;
        } else if ((c == '}' || c == ')') && depth > 0) {
            --depth;
        } else if (c == '}') {
            fields.push_back(Trimmed(field));
            return fields;
        } else if (c == ',' && depth == 0) {
            fields.push_back(Trimmed(field));
            field.clear();
            continue;
        }
        field += c;
    }
    return fields;
}

// Every template entry of an up-down in the program folders (the window layer has none).
std::vector<UpDown> TemplateUpDowns() {
    const fs::path source = fs::path(lv_test_paths::kSourceDir) / "src";
    std::vector<UpDown> found;
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        const fs::path relative = fs::relative(entry.path(), source);
        if (entry.path().extension() != ".cpp" || *relative.begin() == "platform") continue;
        const std::string text = Slurp(entry.path());
        const std::string kind = "ControlKind::UpDown";
        for (std::size_t at = text.find(kind); at != std::string::npos; at = text.find(kind, at + 1)) {
            const std::size_t open = text.rfind('{', at);
            if (open == std::string::npos || !Trimmed(text.substr(open + 1, at - open - 1)).empty()) continue;
            const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
            found.push_back({relative.string(), line, EntryFields(text, open)});
        }
    }
    return found;
}

bool Mentions(const std::string& field, const std::string& word) { return field.find(word) != std::string::npos; }

TEST(UpDownTemplates, EveryUpDownStepsItsBuddyOrItsDialogAnswersItsArrows) {
    const std::vector<UpDown> upDowns = TemplateUpDowns();
    ASSERT_GT(upDowns.size(), 1u);
    bool sawCellNumber = false;
    for (const UpDown& upDown : upDowns) {
        const std::string where = upDown.file + ":" + std::to_string(upDown.line);
        ASSERT_GE(upDown.fields.size(), 4u) << where;
        sawCellNumber =
            sawCellNumber || (Mentions(upDown.file, "CellProperties") && Mentions(upDown.fields[1], "kNumberSpin"));
        const std::string style = upDown.fields.size() > 4 ? upDown.fields[4] : std::string();
        const std::string buddy = upDown.fields.size() > 5 ? upDown.fields[5] : std::string();
        if (Mentions(style, "StyleSetBuddyInt")) {
            EXPECT_FALSE(buddy.empty() || buddy == "0") << where << ": steps a buddy it does not name";
            continue;
        }
        // Bare arrows: the dialog that owns them moves what they stand beside on each click.
        const fs::path owner = fs::path(lv_test_paths::kSourceDir) / "src" / upDown.file;
        EXPECT_TRUE(Mentions(Slurp(owner), "::OnDeltaPos("))
            << where << ": " << upDown.fields[1] << " has no buddy style and no dialog answering its arrows";
    }
    EXPECT_TRUE(sawCellNumber) << "the Cell window's number arrows are among the templates read";
}

}  // namespace
