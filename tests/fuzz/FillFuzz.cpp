// The filler over a .kzd file: the input is the dictionary, the grid a small blocked one with
// lights of two to five letters, one of them restricted by a pattern. A fill that finds nothing
// is a normal outcome; the search is abandoned after a bounded number of polls, as a user would.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FillTesting.h"
#include "FuzzSupport.h"
#include "dictionary/KZDictionaryList.h"
#include "document/Grid.h"
#include "document/HeadlessGridView.h"

namespace {

constexpr int kPollsBeforeAbandon = 2000;

class AbandoningView : public HeadlessGridView {
public:
    using HeadlessGridView::HeadlessGridView;
    FillStepCode FillProgress(std::int32_t* poll, std::int32_t, int, const char*, const std::uint32_t*) override {
        if (poll != nullptr && ++polls_ > kPollsBeforeAbandon) return FillStepCode::Abandon;
        return FillStepCode::Continue;
    }

private:
    int polls_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteScratchFile("fill.kzd", data, size);
    {
        Grid grid;
        fill_testing::BlockedGrid(grid, {".....", ".#.#.", "...#.", ".#...", "..#.."});
        AbandoningView view(&grid);
        grid.SetDictionary(MaybeText(path), false);
        grid.Setting(GridSetting::FirstWordRandom).SetOverride(0);
        grid.Setting(GridSetting::MaximumSolutions).SetOverride(2);
        if (!grid.Lights().empty()) grid.Lights().front()->SetPattern(MaybeText("?[AEIOU]*"));
        std::vector<Light*> lights = grid.Lights();
        Light* failed = nullptr;
        std::string explanation;
        grid.ExplainFailedFill(&failed, explanation, lights, 0);
    }
    KZDictionaryList::ReleaseAll();
    return 0;
}
