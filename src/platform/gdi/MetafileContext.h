#pragma once
// What the Windows and the enhanced metafile recorders share: text measured with the measure
// they are given, no focus outline, and the memory of what was last selected and set, which a
// restored state makes them ask for again.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/gdi/DeviceContext.h"

namespace gdi {

class MetafileContext : public DeviceContext {
public:
    explicit MetafileContext(const TextMeasure& measure) : measure_(measure) {}

    // A metafile cannot invert what lies beneath: the focus outline is not recorded.
    void FocusRect(const Rect&) override {}
    Size TextExtent(std::string_view cp1252) const override {
        return Size{measure_.Width(Font(), cp1252), measure_.Metrics(Font()).height};
    }
    FontMetrics Metrics() const override { return measure_.Metrics(Font()); }
    DesignMetrics DesignFontMetrics() const override { return measure_.Design(Font()); }
    DeviceCaps Capabilities() const override { return DeviceCaps{}; }
    void SaveState() override;
    void RestoreState() override;

protected:
    // The object of a definition, made the first time it is asked for; selected when it is not
    // already. Make records the creation and answers the new object's index.
    template <typename Definition, typename Make, typename SelectRecord>
    void Select(std::map<Definition, std::uint32_t>& objects, std::optional<std::uint32_t>& selected,
                const Definition& definition, Make make, SelectRecord select) {
        auto found = objects.find(definition);
        if (found == objects.end()) found = objects.emplace(definition, make()).first;
        if (selected == found->second) return;
        select(found->second);
        selected = found->second;
    }
    // Records a value the text needs when it differs from the one last recorded.
    template <typename Record>
    void SetOnce(std::optional<std::uint32_t>& last, std::uint32_t value, Record record) {
        if (last == value) return;
        record(value);
        last = value;
    }
    virtual void RecordSave() = 0;
    virtual void RecordRestore() = 0;
    int TextWidth(std::string_view cp1252) const { return measure_.Width(Font(), cp1252); }

    std::optional<std::uint32_t> pen_, brush_, font_;
    std::optional<std::uint32_t> textColour_, background_, backgroundMode_, align_;

private:
    const TextMeasure& measure_;
};

}  // namespace gdi
