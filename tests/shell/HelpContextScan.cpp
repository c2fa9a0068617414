#include "HelpContextScan.h"

// A reader of just enough C++ to follow help contexts: comments are dropped, integer constants of
// enums and constexpr definitions are collected per file, and a name is looked up where the
// compiler would find it first (its own file, its companion, the headers it includes, the class a
// qualifier names) before the whole tree is asked for one value.

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>

namespace shell_test {

namespace {

namespace fs = std::filesystem;

struct SourceFile {
    std::string path;  // relative to the source root, for messages
    std::string stem;
    std::string text;  // without comments; lines kept
    std::map<std::string, int> constants;
    std::map<std::string, std::string> aliases;  // using X = Y;
    std::vector<std::string> includes;           // as written, relative to the source root
};

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Comments become blanks (newlines stay, so lines still count); string and character literals are
// kept whole, so that a "//" inside one is no comment.
std::string WithoutComments(const std::string& in) {
    std::string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '"' || c == '\'') {
            out += c;
            for (++i; i < in.size() && in[i] != c; ++i) {
                if (in[i] == '\\' && i + 1 < in.size()) out += in[i++];
                out += in[i];
            }
            if (i < in.size()) out += c;
        } else if (c == '/' && i + 1 < in.size() && in[i + 1] == '/') {
            while (i < in.size() && in[i] != '\n') ++i;
            out += '\n';
        } else if (c == '/' && i + 1 < in.size() && in[i + 1] == '*') {
            const std::size_t end = in.find("*/", i + 2);
            const std::size_t stop = end == std::string::npos ? in.size() : end + 2;
            for (; i < stop; ++i) out += in[i] == '\n' ? '\n' : ' ';
            --i;
        } else {
            out += c;
        }
    }
    return out;
}

std::string Trimmed(const std::string& text) {
    std::string folded;
    bool blank = false;
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            blank = !folded.empty();
        } else {
            if (blank) folded += ' ';
            blank = false;
            folded += c;
        }
    }
    return folded;
}

// The text from an opening bracket to its partner, both excluded; npos past the end when unclosed.
std::size_t Closing(const std::string& text, std::size_t open) {
    const char opener = text[open];
    const char closer = opener == '(' ? ')' : opener == '{' ? '}' : ']';
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == opener) ++depth;
        if (text[i] == closer && --depth == 0) return i;
    }
    return std::string::npos;
}

// The parts of a list split at its top-level commas.
std::vector<std::string> SplitTopLevel(const std::string& list) {
    std::vector<std::string> parts(1);
    int depth = 0;
    for (const char c : list) {
        if (c == '(' || c == '{' || c == '[') ++depth;
        if (c == ')' || c == '}' || c == ']') --depth;
        if (c == ',' && depth == 0) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    for (std::string& part : parts) part = Trimmed(part);
    return parts;
}

int LineOf(const std::string& text, std::size_t at) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// A reader that steps through the text from a place, each step answering whether it matched.
struct Cursor {
    const std::string& text;
    std::size_t at;

    void Blanks() {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) ++at;
    }
    bool Take(std::string_view what) {
        Blanks();
        if (text.compare(at, what.size(), what) != 0) return false;
        at += what.size();
        return true;
    }
    // A name, qualified with "::" where allowed; empty when none stands here.
    std::string Name(bool qualified = false) {
        Blanks();
        const std::size_t start = at;
        while (at < text.size() && (IsWordCharacter(text[at]) || (qualified && text[at] == ':'))) ++at;
        return text.substr(start, at - start);
    }
    std::string Digits() {
        Blanks();
        const std::size_t start = at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0) ++at;
        return text.substr(start, at - start);
    }
};

// Each place where the word stands alone, not as part of a longer name.
std::vector<std::size_t> WordsIn(const std::string& text, const std::string& word) {
    std::vector<std::size_t> found;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        if ((at > 0 && IsWordCharacter(text[at - 1])) || (end < text.size() && IsWordCharacter(text[end]))) continue;
        found.push_back(at);
    }
    return found;
}

class Source {
public:
    explicit Source(const fs::path& root) {
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            SourceFile file;
            file.path = fs::relative(entry.path(), root).generic_string();
            file.stem = entry.path().stem().string();
            file.text = WithoutComments(Slurp(entry.path()));
            byPath_[file.path] = files_.size();
            files_.push_back(std::move(file));
        }
        // Twice, so that a member defined by a name from another file finds it the second time.
        for (int pass = 0; pass < 2; ++pass) {
            for (SourceFile& file : files_) ReadDefinitions(file);
        }
    }

    const std::vector<SourceFile>& Files() const { return files_; }

    // The value of a constant expression as written in the file: a number, a name, a sum of them.
    std::optional<int> Value(const SourceFile& file, std::string expression) const {
        expression = Trimmed(expression);
        constexpr std::string_view kCast = "static_cast<";
        if (expression.rfind(kCast, 0) == 0 && expression.back() == ')') {
            const std::size_t open = expression.find('(');
            if (open == std::string::npos) return std::nullopt;
            return Value(file, expression.substr(open + 1, expression.size() - open - 2));
        }
        if (const std::size_t plus = expression.rfind('+'); plus != std::string::npos) {
            const auto left = Value(file, expression.substr(0, plus));
            const auto right = Value(file, expression.substr(plus + 1));
            if (left && right) return *left + *right;
            return std::nullopt;
        }
        if (expression.empty()) return std::nullopt;
        if (std::all_of(expression.begin(), expression.end(),
                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
            return std::stoi(expression);
        if (!std::all_of(expression.begin(), expression.end(), [](char c) { return IsWordCharacter(c) || c == ':'; }))
            return std::nullopt;
        const std::size_t colons = expression.rfind("::");
        if (colons == std::string::npos) return Lookup(file, "", expression);
        const std::size_t before = expression.rfind("::", colons == 0 ? 0 : colons - 1);
        const std::size_t start = before == std::string::npos || before >= colons ? 0 : before + 2;
        return Lookup(file, expression.substr(start, colons - start), expression.substr(colons + 2));
    }

private:
    // Enum members (counting on from the one before when they have no value) and constexpr ints.
    void ReadDefinitions(SourceFile& file) {
        const std::string& text = file.text;
        for (const char* keyword : {"constexpr", "const"}) {
            for (const std::size_t at : WordsIn(text, keyword)) {
                Cursor c{text, at + std::strlen(keyword)};
                const std::string type = c.Name(true);
                if (type != "int" && type != "unsigned" && type != "std::int32_t") continue;
                const std::string name = c.Name();
                if (name.empty() || !c.Take("=")) continue;
                const std::string digits = c.Digits();
                if (!digits.empty() && c.Take(";")) file.constants[name] = std::stoi(digits);
            }
        }
        for (const std::size_t at : WordsIn(text, "using")) {
            Cursor c{text, at + 5};
            const std::string alias = c.Name();
            if (alias.empty() || !c.Take("=")) continue;
            const std::string target = c.Name(true);
            if (!target.empty() && c.Take(";")) file.aliases[alias] = target;
        }
        file.includes.clear();
        for (std::size_t at = text.find("#include \""); at != std::string::npos;
             at = text.find("#include \"", at + 1)) {
            const std::size_t start = at + 10;
            file.includes.push_back(text.substr(start, text.find('"', start) - start));
        }
        for (const std::size_t at : WordsIn(text, "enum")) {
            const std::size_t open = text.find_first_of("{;", at);
            if (open == std::string::npos || text[open] != '{') continue;
            const std::size_t close = Closing(text, open);
            if (close == std::string::npos) continue;
            std::optional<int> next = 0;
            for (const std::string& item : SplitTopLevel(text.substr(open + 1, close - open - 1))) {
                if (item.empty()) continue;
                const std::size_t equals = item.find('=');
                const std::string name = Trimmed(item.substr(0, equals));
                if (equals != std::string::npos) next = Value(file, item.substr(equals + 1));
                if (next) file.constants[name] = (*next)++;
            }
        }
    }

    std::optional<int> In(const std::string& path, const std::string& name) const {
        const auto found = byPath_.find(path);
        if (found == byPath_.end()) return std::nullopt;
        const auto& constants = files_[found->second].constants;
        const auto value = constants.find(name);
        return value == constants.end() ? std::nullopt : std::optional<int>(value->second);
    }

    std::optional<int> InStem(const std::string& stem, const std::string& name) const {
        for (const SourceFile& other : files_) {
            if (other.stem != stem) continue;
            if (const auto value = In(other.path, name)) return value;
        }
        return std::nullopt;
    }

    std::optional<int> Lookup(const SourceFile& file, std::string qualifier, const std::string& name) const {
        if (!qualifier.empty()) {
            if (const auto alias = file.aliases.find(qualifier); alias != file.aliases.end()) {
                qualifier = alias->second.substr(
                    alias->second.rfind(':') == std::string::npos ? 0 : alias->second.rfind(':') + 1);
            }
            if (const auto value = InStem(qualifier, name)) return value;
        } else {
            if (const auto value = In(file.path, name)) return value;
            if (const auto value = InStem(file.stem, name)) return value;
            for (const std::string& header : file.includes) {
                if (const auto value = In(header, name)) return value;
            }
        }
        // Anywhere in the tree, when every definition of the name agrees.
        std::set<int> values;
        for (const SourceFile& other : files_) {
            if (const auto value = other.constants.find(name); value != other.constants.end())
                values.insert(value->second);
        }
        if (values.size() == 1) return *values.begin();
        return std::nullopt;
    }

    std::vector<SourceFile> files_;
    std::map<std::string, std::size_t> byPath_;
};

bool InFolders(const SourceFile& file, const std::vector<std::string>& folders) {
    return std::any_of(folders.begin(), folders.end(),
                       [&](const std::string& folder) { return file.path.rfind(folder + "/", 0) == 0; });
}

void Note(HelpContextScan& scan, const SourceFile& file, std::size_t at, const std::string& what) {
    scan.unreadable.push_back(file.path + ":" + std::to_string(LineOf(file.text, at)) + ": " + what);
}

// A parameter as a declaration names it: a type, then the name.
bool IsParameter(const std::string& argument) {
    std::string rest = argument;
    if (rest.rfind("const ", 0) == 0) rest = rest.substr(6);
    for (const char* type : {"int ", "unsigned "}) {
        if (rest.rfind(type, 0) == 0) {
            const std::string name = rest.substr(std::strlen(type));
            return !name.empty() && std::all_of(name.begin(), name.end(), IsWordCharacter);
        }
    }
    return false;
}

// The calls that show help, with the argument that is the context.
void ReadHelpCalls(const Source& source, const SourceFile& file, HelpContextScan& scan) {
    struct Call {
        const char* name;
        std::size_t argument;
    };
    const Call calls[] = {
        {"ShowHelp(", 0}, {"ShowHelpTopic(", 0}, {"Help::Instance().Show(", 1}, {"SetMessageBoxContext(", 0}};
    for (const Call& call : calls) {
        const std::string token = call.name;
        for (std::size_t at = file.text.find(token); at != std::string::npos; at = file.text.find(token, at + 1)) {
            if (at > 0 &&
                (std::isalnum(static_cast<unsigned char>(file.text[at - 1])) != 0 || file.text[at - 1] == '_'))
                continue;
            const std::size_t open = at + token.size() - 1;
            const std::size_t close = Closing(file.text, open);
            if (close == std::string::npos) continue;
            const std::vector<std::string> arguments = SplitTopLevel(file.text.substr(open + 1, close - open - 1));
            if (arguments.size() <= call.argument) continue;
            const std::string& argument = arguments[call.argument];
            // A declaration or definition names a type before its parameter; a call without an
            // argument asks the window for its own, which its template or tabs give.
            if (argument.empty() || IsParameter(argument)) continue;
            if (const auto value = source.Value(file, argument)) {
                scan.contexts.insert(*value);
            } else {
                scan.carriers.insert(argument);
            }
        }
    }
}

// The first field of each dialog template built in the file: its id, the help of its window.
void ReadTemplates(const Source& source, const SourceFile& file, HelpContextScan& scan) {
    for (const std::size_t at : WordsIn(file.text, "DialogTemplate")) {
        Cursor c{file.text, at + std::strlen("DialogTemplate")};
        c.Name();
        if (!c.Take("{")) continue;
        const std::size_t open = c.at - 1;
        const std::size_t close = Closing(file.text, open);
        const std::string fields = close == std::string::npos ? "" : file.text.substr(open + 1, close - open - 1);
        const std::string id = SplitTopLevel(fields).front();
        if (const auto value = source.Value(file, id)) {
            scan.contexts.insert(*value);
        } else {
            Note(scan, file, open, "template id " + id);
        }
    }
}

// The label of each row of a tab table: the help of its tab.
void ReadTabTables(const Source& source, const SourceFile& file, HelpContextScan& scan) {
    for (const std::size_t at : WordsIn(file.text, "TabInfo")) {
        Cursor c{file.text, at + std::strlen("TabInfo")};
        if (c.Name().empty() || !c.Take("[") || !c.Take("]") || !c.Take("=") || !c.Take("{")) continue;
        const std::size_t open = c.at - 1;
        const std::size_t close = Closing(file.text, open);
        if (close == std::string::npos) continue;
        for (std::size_t row = file.text.find('{', open + 1); row != std::string::npos && row < close;
             row = file.text.find('{', Closing(file.text, row))) {
            const std::string label =
                SplitTopLevel(file.text.substr(row + 1, Closing(file.text, row) - row - 1)).front();
            if (const auto value = source.Value(file, label)) {
                scan.contexts.insert(*value);
            } else {
                Note(scan, file, row, "tab label " + label);
            }
        }
    }
}

// Constants named as help contexts or topics: the contexts handed to windows that show them later.
void ReadNamedContexts(const SourceFile& file, HelpContextScan& scan) {
    const auto endsWith = [](const std::string& name, std::string_view end) {
        return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
    };
    for (const auto& [name, value] : file.constants) {
        if (endsWith(name, "HelpContext") || endsWith(name, "HelpTopic")) scan.contexts.insert(value);
    }
}

}  // namespace

HelpContextScan ScanHelpContexts(const fs::path& sourceRoot, const std::vector<std::string>& folders) {
    // Read once for the test program: the tree does not change while it runs.
    static std::map<fs::path, std::unique_ptr<Source>> read;
    std::unique_ptr<Source>& cached = read[sourceRoot];
    if (cached == nullptr) cached = std::make_unique<Source>(sourceRoot);
    const Source& source = *cached;
    HelpContextScan scan;
    for (const SourceFile& file : source.Files()) {
        if (!InFolders(file, folders)) continue;
        ReadHelpCalls(source, file, scan);
        ReadTemplates(source, file, scan);
        ReadTabTables(source, file, scan);
        ReadNamedContexts(file, scan);
    }
    return scan;
}

std::vector<std::string> LorivaneFolders(const fs::path& sourceRoot) {
    std::vector<std::string> folders;
    for (const auto& entry : fs::directory_iterator(sourceRoot)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && name != "cluemaint" && name != "platform") folders.push_back(name);
    }
    return folders;
}

std::vector<std::string> PelmarshFolders() { return {"cluemaint"}; }

}  // namespace shell_test
