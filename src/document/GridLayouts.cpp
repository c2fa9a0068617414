// The three printable layouts: a layout macro with its user fields and clue lists expanded into
// one RTF text (fonts and colours merged from every piece), plain text, or a formatted document,
// with a record of where every generated piece came from.
#include <algorithm>
#include <array>

#include "document/Grid.h"
#include "richtext/FormattedTextDocument.h"
#include "richtext/Outputter.h"
#include "richtext/TextConversions.h"

namespace {
constexpr int kUserFieldPasses = 4;
// User fields stop growing the text here: a field that holds its own token several times would
// otherwise multiply the text with every pass.
constexpr std::size_t kMostExpandedText = 16u << 20;
constexpr int kAdoptAsHost = 1;
constexpr int kRenumberThroughContext = 2;
const std::array<const char*, 3> kLayoutMacros{"_puzzle", "_publication", "_solution"};

void AppendRecord(InstanceList& records, std::size_t start, std::size_t end, int item, Light* owner) {
    auto record = std::make_unique<Instance>();
    record->start = static_cast<std::uint32_t>(start);
    record->end = static_cast<std::uint32_t>(end);
    record->kind = Instance::Field;
    record->item = item;
    record->owner = owner;
    records.push_back(std::move(record));
}

// A light is listed in the puzzle when it has a clue, in the two solutions when it has an
// explanation; an unlisted one keeps an empty record of that item where its line would be.
bool Listed(const Light& light, int kind) {
    return kind == 0 ? light.Clue().has_value() : light.Explanation().has_value();
}
int ListedItem(int kind) { return kind == 0 ? Instance::Clue : Instance::Explanation; }

// A plain-text layout macro is laid out as its text in the default format, fields included.
std::string AsRtf(const std::string& text) { return IsRtf(text) ? text : TextToRtf(text); }
}  // namespace

std::string Grid::FieldMarker(const std::string& name, OutputMode mode) { return EscapeText("{" + name + "}", mode); }

std::vector<Light*> Grid::ListOrder(bool across) const {
    std::vector<Light*> lights;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const Cell* cell = CellAt(x, y);
            for (Light* light : cell->Lights())
                if (light->IsAcross() == across && light->NumberCell() == cell) lights.push_back(light);
        }
    return lights;
}

void Grid::ExpandUserFields(std::string& text, RTFMergeContext& context, InstanceList* records) const {
    for (int pass = 0; pass < kUserFieldPasses; ++pass) {
        bool replaced = false;
        for (std::size_t index = BuiltInMacroCount; index < macros_.size(); ++index)
            replaced = ExpandUserField(text, index, context, records) || replaced;
        if (!replaced) return;
    }
}

// One field's tokens, the last first, each searched before the one replaced after it, so that
// a value holding the field's own token waits for the next pass. The text is rebuilt in one
// sweep; tokens that would take it past the size limit stay as they are.
bool Grid::ExpandUserField(std::string& text, std::size_t index, RTFMergeContext& context,
                           InstanceList* records) const {
    const std::string& name = macros_[index].name;
    const std::string marker = FieldMarker(name, OutputRtfGroup);
    std::size_t at = text.rfind(marker);
    if (at == std::string::npos) return false;
    const std::string value = MacroText(name, true, OutputRtfGroup, kRenumberThroughContext, &context);
    const auto delta = static_cast<std::int64_t>(value.size()) - static_cast<std::int64_t>(marker.size());
    std::vector<std::size_t> found;  // last first
    std::int64_t size = static_cast<std::int64_t>(text.size());
    for (; at != std::string::npos; at = at == 0 ? std::string::npos : text.rfind(marker, at - 1)) {
        if (size + delta > static_cast<std::int64_t>(kMostExpandedText)) break;
        size += delta;
        found.push_back(at);
    }
    if (found.empty()) return false;
    std::string expanded;
    expanded.reserve(static_cast<std::size_t>(size));
    std::size_t from = 0;
    for (auto occurrence = found.rbegin(); occurrence != found.rend(); ++occurrence) {
        expanded.append(text, from, *occurrence - from);
        expanded += value;
        from = *occurrence + marker.size();
    }
    expanded.append(text, from, std::string::npos);
    text = std::move(expanded);
    if (records) {
        // As if replaced one by one, the last first: each occurrence still stands where it was
        // found, and the records after it move.
        for (const std::size_t occurrence : found) {
            const auto position = static_cast<std::uint32_t>(occurrence);
            AdjustInstances(*records, records->size(), position, static_cast<std::uint32_t>(marker.size()),
                            static_cast<std::uint32_t>(name.size()), delta);
            AppendRecord(*records, position, position + value.size(), static_cast<int>(index), nullptr);
        }
    }
    return true;
}

void Grid::ExpandClueLists(std::string& text, int kind, OutputMode mode, int adopt, RTFMergeContext* context,
                           FormattedTextDocument* document, InstanceList* records) {
    const std::array<std::string, 2> markers{FieldMarker("Across", mode), FieldMarker("Down", mode)};
    const std::array<std::size_t, 2> names{6, 4};
    // Only each marker's first occurrence counts, found before either list can add text of its own.
    std::array<std::size_t, 2> found{text.find(markers[0]), text.find(markers[1])};
    // The list whose marker comes first is generated first, so that its records precede the other
    // list's wherever the two meet at one position.
    const int first = found[1] < found[0] ? 1 : 0;
    const std::string schema = MacroText(MacroName(static_cast<std::size_t>(kind) + 4), true, mode, adopt, context);
    for (int direction : {first, 1 - first}) {
        const std::size_t at = found[direction];
        if (at == std::string::npos) continue;
        if (document) (direction == 0 ? document->HoldsAcrossList : document->HoldsDownList) = 1;
        text.erase(at, markers[direction].size());
        const std::size_t before = records ? records->size() : 0;
        std::size_t insertAt = at;
        for (Light* light : ListOrder(direction == 0)) {
            if (!Listed(*light, kind)) {
                if (records) {
                    AppendRecord(*records, insertAt, insertAt, ListedItem(kind), light);
                    records->back()->kind = Instance::LightItem;
                }
                continue;
            }
            const std::size_t first = records ? records->size() : 0;
            if (records) AppendRecord(*records, 0, schema.size(), kind + 4, light);
            const std::string line = light->ClueLine(schema, mode, adopt, context, records);
            text.insert(insertAt, line);
            if (records)
                for (std::size_t k = first; k < records->size(); ++k) {
                    (*records)[k]->start += static_cast<std::uint32_t>(insertAt);
                    (*records)[k]->end += static_cast<std::uint32_t>(insertAt);
                }
            insertAt += line.size();
        }
        const auto delta =
            static_cast<std::int64_t>(insertAt - at) - static_cast<std::int64_t>(markers[direction].size());
        if (records)
            AdjustInstances(*records, before, static_cast<std::uint32_t>(at),
                            static_cast<std::uint32_t>(markers[direction].size()),
                            static_cast<std::uint32_t>(names[direction]), delta);
        std::size_t& other = found[1 - direction];
        if (other != std::string::npos && other > at)
            other = static_cast<std::size_t>(static_cast<std::int64_t>(other) + delta);
    }
}

std::string Grid::ClueListsInRtf(const std::string& rtf, int kind) {
    std::string text = rtf;
    RTFMergeContext context;
    ConvertRtf(text, OutputRtfGroup, kAdoptAsHost, &context);
    ExpandClueLists(text, kind, OutputRtfGroup, kRenumberThroughContext, &context, nullptr, nullptr);
    context.WriteTables(text, RTFMergeContext::TablePlacement::ReplaceHostTables);
    return text;
}

std::string Grid::ExpandDocumentMacro(int kind, bool expand, OutputMode mode, FormattedTextDocument* document,
                                      InstanceList* records) {
    std::string text = AsRtf(MacroText(kLayoutMacros.at(static_cast<std::size_t>(kind)), expand, OutputNone));
    RTFMergeContext context;
    ConvertRtf(text, OutputRtfGroup, kAdoptAsHost, &context);
    if (!expand) {
        if (document) {
            document->HoldsAcrossList = text.find(FieldMarker("Across", OutputRtfGroup)) != std::string::npos;
            document->HoldsDownList = text.find(FieldMarker("Down", OutputRtfGroup)) != std::string::npos;
            document->HoldsGridPicture = text.find(FieldMarker("Grid", OutputRtfGroup)) != std::string::npos;
        }
        records = nullptr;
    } else {
        if (document) document->HoldsGridPicture = text.find(kGridCharacter) != std::string::npos;
        if (records) AppendRecord(*records, 0, text.size(), kind, nullptr);
        ExpandUserFields(text, context, records);
        ExpandClueLists(text, kind, OutputRtfGroup, kRenumberThroughContext, &context, document, records);
    }
    if (mode == OutputPlainText) return ConvertRtf(text, OutputPlainText);
    const std::size_t before = text.size();
    context.WriteTables(text, RTFMergeContext::TablePlacement::ReplaceHostTables);
    if (records) {
        const auto shift = static_cast<std::uint32_t>(text.size() - before);
        for (auto& record : *records) {
            if (record->start != 0) record->start += shift;
            record->end += shift;
        }
    }
    if (!document) return text;
    std::vector<TextRange> ranges(records ? records->size() : 0);
    std::vector<TextRange*> pointers;
    for (std::size_t k = 0; k < ranges.size(); ++k) {
        ranges[k] = {static_cast<int>((*records)[k]->start), static_cast<int>((*records)[k]->end)};
        pointers.push_back(&ranges[k]);
    }
    std::string result = ConvertRtf(text, OutputDocument, 0, nullptr, document, &pointers);
    for (std::size_t k = 0; k < ranges.size(); ++k) {
        (*records)[k]->start = static_cast<std::uint32_t>(ranges[k].Start);
        (*records)[k]->end = static_cast<std::uint32_t>(ranges[k].End);
    }
    return result;
}
