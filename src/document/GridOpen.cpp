// Opening documents from files or puzzle types, and reading the layout macros of templates.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <new>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

#include "dictionary/KZDictionaryList.h"
#include "dictionary/KillList.h"
#include "document/Grid.h"
#include "document/NativeFormat.h"
#include "document/NewCrosswordContext.h"
#include "persist/FileUtilities.h"
#include "persist/Persist.h"
#include "platform/Letters1252.h"
#include "platform/Paths.h"

namespace {

bool OpensForWriting(const std::string& path) {
    std::fstream probe(platform::SystemPath(path), std::ios::in | std::ios::out | std::ios::binary);
    return probe.is_open();
}

// Far more than any crossword holds, clues and explanations included: a larger file is refused
// before it is read, rather than kept the setter waiting.
constexpr std::streamoff kMaxDocumentBytes = std::streamoff{64} << 20;
constexpr int kMegabyteShift = 20;

bool TooLargeForADocument(std::istream& in) {
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    in.clear();
    in.seekg(0);
    return length > kMaxDocumentBytes;
}

std::string TooLargeText(const std::string& what) {
    return "The file is larger than " + std::to_string(kMaxDocumentBytes >> kMegabyteShift) + " MB, more than any " +
           what + " holds";
}

// The author's field as a layout text holds it: escaped in RTF, plain otherwise.
constexpr std::array<std::string_view, 2> kAuthorMarkers{"\\{Author\\}", "{Author}"};
constexpr std::string_view kByline = "by";

bool IsBylineWord(const std::string& text, std::size_t at) {
    if (at < kByline.size()) return false;
    const std::size_t word = at - kByline.size();
    const bool wordStart = word == 0 || !platform::IsLetter1252(text[word - 1]);
    return wordStart && (text[word] == 'b' || text[word] == 'B') && text[word + 1] == 'y';
}

// A layout line naming the author ("Title by {Author}") for a crossword that names none: the
// field goes with the word that leads into it, so that no bare "by" is left.
void DropByline(std::string& text) {
    for (const std::string_view marker : kAuthorMarkers) {
        for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) {
            std::size_t start = at;
            while (start > 0 && text[start - 1] == ' ') --start;
            if (!IsBylineWord(text, start)) {
                at += marker.size();
                continue;
            }
            start -= kByline.size();
            // A blank after a control word ends it; only a second one is text.
            if (start >= 2 && text[start - 1] == ' ' && text[start - 2] == ' ') --start;
            text.erase(start, at + marker.size() - start);
            at = start;
        }
    }
}

}  // namespace

int Grid::Open(const std::string& path, bool readOnly, const NewCrosswordContext& context, bool reset) {
    // The document as it stands, to come back to: reading replaces it step by step.
    std::ostringstream kept;
    WriteNative(kept, WriteComplete);
    try {
        return OpenReplacing(path, readOnly, context, reset);
    } catch (const std::bad_alloc&) {
        std::istringstream in(std::move(kept).str());
        ReadNative(&in, 0, 0, 0);
        Refresh();
        throw;
    }
}

int Grid::OpenReplacing(const std::string& path, bool readOnly, const NewCrosswordContext& context, bool reset) {
    const std::string layoutPath = context.TemplatePath(NewCrosswordContext::LayoutKind);
    ignoredParts_.clear();
    replacedParts_.clear();
    int result = 0;
    FileStamp stamp;
    if (!path.empty()) {
        if (!readOnly && !OpensForWriting(path)) readOnly = true;
        // Taken before reading: a change made while the file is read is a change since.
        ReadFileStamp(path, stamp);
        std::ifstream in(platform::SystemPath(path), std::ios::binary);
        if (!in.is_open()) {
            // The system's reason tells a missing file from one the setter may not read.
            SetUnrecognisedPart(std::strerror(errno));
            return OpenFailed;
        }
        if (!IsIpuzFileName(path) && TooLargeForADocument(in)) {
            SetUnrecognisedPart(TooLargeText("crossword"));
            return OpenFailed;
        }
        result = IsIpuzFileName(path) ? ReadIpuz(in) : ReadNative(&in, 0, 0, 0);
        if ((result & LoadFailures) != 0) return result;
    } else {
        ReadNative(nullptr, context.Columns, context.Rows, context.Pattern);
    }
    if (!layoutPath.empty()) result |= FillLayoutMacros(layoutPath, !path.empty() && IsIpuzFileName(path));
    ClearUndo();
    SetFilePath(path.empty() ? MaybeText() : MaybeText(path), readOnly);
    fileStamp_ = stamp;
    TakeContextDefaults(context, reset);
    Refresh();
    return result;
}

namespace {
constexpr NativeKeyword SettingKey(GridSetting setting) { return static_cast<NativeKeyword>(setting); }
}  // namespace

std::span<const Grid::TypeDefault> Grid::TypeDefaults() {
    using Context = NewCrosswordContext;
    static constexpr TypeDefault kDefaults[] = {
        {KwUnchModel, [](const Grid& grid) { return grid.unchModelStated_; },
         [](Grid& grid, const Context& context) {
             if (!context.UnchModel.empty()) grid.SetUnchModelText(context.UnchModel);
         }},
        {SettingKey(GridSetting::StartManual),
         [](const Grid& grid) { return grid.Setting(GridSetting::StartManual).IsOverridden(); },
         [](Grid& grid, const Context& context) {
             grid.Setting(GridSetting::StartManual).SetOverride(context.StartManual);
         }},
        // A document that said "no kill file" keeps its own words: only one that said nothing takes
        // the type's file.
        {KwKillFile, [](const Grid& grid) { return grid.killList_ == nullptr || grid.killList_->FileSettingMade(); },
         [](Grid& grid, const Context& context) {
             if (grid.killList_ == nullptr) return;
             if (context.KillFile.empty())
                 grid.killList_->SetFileName(std::nullopt);
             else
                 grid.killList_->AttachFromDocument(context.KillFile);
         }},
        {SettingKey(GridSetting::CheckingType),
         [](const Grid& grid) { return grid.Setting(GridSetting::CheckingType).IsOverridden(); },
         [](Grid& grid, const Context& context) {
             grid.Setting(GridSetting::CheckingType).SetOverride(context.CheckingType);
         }},
        // The largest day count is how a document says its days are not set, so such a line (as
        // every saved document writes it) is the document saying nothing: both days come from the type.
        {KwQuarantineDays,
         [](const Grid&) { return KZDictionaryList::QuarantineDays.first != KZDictionaryList::kNotSet; },
         [](Grid&, const Context& context) {
             KZDictionaryList::QuarantineDays = {context.QuarantineDays0, context.QuarantineDays1};
         }},
        {KwDictionary, [](const Grid& grid) { return grid.acrossDictionarySpec_.has_value(); },
         [](Grid& grid, const Context& context) {
             const std::string& spec = context.names[Context::DictionaryKind];
             grid.SetDictionary(spec.empty() ? MaybeText() : MaybeText(spec), false);
         }},
        // An empty list is never written, so it is taken as none.
        {KwClueDatabase, [](const Grid& grid) { return !grid.ClueDatabasePaths().empty(); },
         [](Grid& grid, const Context& context) { grid.SetClueDatabases(context.names[Context::ClueDatabaseKind]); }},
    };
    return kDefaults;
}

void Grid::TakeContextDefaults(const NewCrosswordContext& context, bool reset) {
    for (const TypeDefault& value : TypeDefaults())
        if (reset || !value.stated(*this)) value.take(*this, context);
    modified_ = false;
}

// Only the built-in macros the document left empty come from the template, as user fields and
// page lines do: a document's own edited layouts are never replaced. A crossword from another
// program says all there is to say about itself: the template's fields come without their values
// (a placeholder author would read as the setter's name).
int Grid::FillLayoutMacros(const std::string& path, bool fieldsWithoutValues) {
    std::array<std::string, BuiltInMacroCount> own;
    bool missing = false;
    for (std::size_t i = 0; i < own.size() && i < macros_.size(); ++i) {
        own[i] = macros_[i].value;
        missing = missing || own[i].empty();
    }
    if (!missing) return 0;
    const std::size_t ownFields = macros_.size();
    const int result = LoadLayout(path, false);
    for (std::size_t i = 0; i < own.size() && i < macros_.size(); ++i)
        if (!own[i].empty()) macros_[i].value = own[i];
    if (fieldsWithoutValues) {
        for (std::size_t i = std::max<std::size_t>(ownFields, BuiltInMacroCount); i < macros_.size(); ++i)
            macros_[i].value.clear();
        if (MacroText("Author", false, OutputNone).empty())
            for (std::size_t i = 0; i < own.size() && i < macros_.size(); ++i)
                if (own[i].empty()) DropByline(macros_[i].value);
    }
    return result;
}

int Grid::LoadLayout(const std::string& path, bool clearIgnored) {
    if (clearIgnored) {
        ignoredParts_.clear();
        replacedParts_.clear();
    }
    for (std::size_t i = 0; i < BuiltInMacroCount && i < macros_.size(); ++i) macros_[i].value.clear();
    std::ifstream in(platform::SystemPath(path), std::ios::binary);
    if (!in.is_open()) return OpenFailed << 8;
    if (TooLargeForADocument(in)) {
        AddUnrecognisedPart("", TooLargeText("layout"));
        return OpenFailed << 8;
    }
    int width = 0;
    int height = 0;
    int result = ReadNativeHeader(in, &width, &height);
    if (result == 0) result = ReadNativeBody(in, ReadLayout);
    return result << 8;
}
