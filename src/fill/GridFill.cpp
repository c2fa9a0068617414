#include "document/Grid.h"

#include "dictionary/KillList.h"
#include "fill/FillerLargeMemory.h"

#include <algorithm>
#include <climits>

// The document's side of automatic filling: one run of the filler, its repetition up to the
// maximum number of solutions, the fill counters and the progress callbacks to the view.

int Grid::Fill(Light** failedLight, const std::vector<Light*>& lights, int fromLight, KillList* killList,
               KillList* wordsInUse, int* startManual) {
    // The filler is this call's own: nothing else sees its slots, nodes or lexicons while it runs.
    FillerLargeMemory filler(
        *this, wordsInUse,
        [this](std::int32_t* poll, std::int32_t event, const char* format, const std::uint32_t* memory) {
            return ReportFillProgress(poll, event, format, memory);
        });
    const int n = filler.Prepare(lights, (fromLight & 0xff) != 0);
    const int result = filler.Run(n, failedLight, startManual, killList);
    fillWordsGivenUp_ += filler.WordsGivenUp();
    return result;
}

int Grid::RepeatFill(KillList* wordsInUse, Light** failedLight, const std::vector<Light*>& lights, int fromLight) {
    const int m = SettingValue(GridSetting::MaximumSolutions);
    int startManual = SettingValue(GridSetting::StartManual);
    int r = 0;
    for (;;) {
        const int before = fills_;
        for (auto& row : rows_)
            for (Cell& cell : row) cell.InitFillLetter();
        r = Fill(failedLight, lights, fromLight, killList_, wordsInUse, &startManual);
        for (auto& row : rows_)
            for (Cell& cell : row) cell.ClearFillLetter();
        if (r == 3) break;
        const bool grew = fills_ > before;
        if (grew && r == 2) r = 1;
        if (!grew || fills_ > std::min(m, Light::FillSlots)) break;
    }
    // The slot after the last solution holds whatever the last round stored before it stopped: the
    // words of a fill the user abandoned half way. Only complete fills are fills, so those words
    // are neither kept nor counted.
    const int working = fills_ - 1;
    if (working < Light::FillSlots)
        for (const auto& light : lights_) light->SetFill(working, std::nullopt, std::nullopt, std::nullopt, -1);
    if (fills_ < 2) return r == 2 ? 2 : 0;
    --fills_;
    if (fill_ >= fills_) --fill_;
    return r == 2 ? 2 : 1;
}

namespace {
void MoveToFront(std::vector<Light*>& lights, Light* light) {
    const auto at = std::find(lights.begin(), lights.end(), light);
    if (light != nullptr && at != lights.end()) std::rotate(lights.begin(), at, at + 1);
}
}  // namespace

int Grid::ExplainFailedFill(Light** failedLight, std::string& explanation, std::vector<Light*>& lights, int fromLight) {
    *failedLight = nullptr;
    explanation.clear();
    for (const auto& light : lights_) light->ClearFills();
    fill_ = 0;
    fills_ = 1;
    KillListWindows empty;
    std::unique_ptr<KillList> wordsInUse = killList_ ? killList_->Clone() : empty.Clone();
    if (SettingValue(GridSetting::DuplicatesAllowed) == 0)
        for (const auto& light : lights_)
            if (light->Status() == 1) {
                const MaybeText& answer = light->Answer(true);
                if (answer) wordsInUse->Add(*answer);
            }
    // Words a light's pattern gave up on are left out of the fill: counted while each light is
    // checked alone when the fill cannot start, else by the filler's lexicons, which stream the
    // same words again.
    long givenUp = 0;
    const bool cannotStart = PrecheckLights(wordsInUse.get(), lights, fromLight, givenUp);
    fillWordsGivenUp_ = cannotStart ? givenUp : 0;
    if (!cannotStart) {
        const int r = RepeatFill(wordsInUse.get(), failedLight, lights, fromLight);
        if (r != 0) return r;
    }
    MoveToFront(lights, *failedLight);
    if (!BlameLight(wordsInUse.get(), failedLight, explanation, lights)) return 2;
    if (*failedLight != nullptr && explanation.empty()) {
        std::string scratch;
        std::string tree;
        int level = 0;
        int count = 0;
        (*failedLight)->ExplainNoFillText(wordsInUse.get(), scratch, &tree, 2, &level, &count);
        explanation = "\n\n" + tree;
    }
    return 0;
}

// Each light alone: the first that no word fits goes to the front. True when the fill cannot
// start; in step mode it starts from that light instead.
bool Grid::PrecheckLights(KillList* wordsInUse, std::vector<Light*>& lights, int& fromLight, long& wordsGivenUp) {
    if (fromLight != 0) return false;
    for (Light* light : lights) {
        std::string scratch;
        int level = 0;
        int count = 0;
        if (light->ExplainNoFillText(wordsInUse, scratch, nullptr, 0, &level, &count, &wordsGivenUp) == 1) continue;
        MoveToFront(lights, light);
        if (SettingValue(GridSetting::StartManual) != 1) return true;
        fromLight = 1;
        return false;
    }
    return false;
}

// The light most to blame: the lowest level, then the fewest fitting words, the earlier light
// among equals. False when the user cancels the analysis.
bool Grid::BlameLight(KillList* wordsInUse, Light** failedLight, std::string& explanation,
                      const std::vector<Light*>& lights) {
    int bestLevel = 2;
    int bestCount = INT_MAX;
    for (Light* light : lights) {
        if (view_ && view_->FillProgress(nullptr, -1, 0, "Analysing failed fill", nullptr) == FillStepCode::Abandon) {
            *failedLight = nullptr;
            explanation.clear();
            return false;
        }
        std::string text;
        int level = 0;
        int count = 0;
        if (light->ExplainNoFillText(wordsInUse, text, nullptr, bestLevel, &level, &count) == 1) continue;
        if (level < bestLevel || (level == bestLevel && count < bestCount)) {
            bestLevel = level;
            bestCount = count;
            *failedLight = light;
            explanation = text;
            if (bestLevel == 0) break;
        }
    }
    return true;
}

FillStepCode Grid::ReportFillProgress(std::int32_t* pollInterval, std::int32_t event, const char* format,
                                      const std::uint32_t* memory) {
    int count = 0;
    if (pollInterval == nullptr && event < 0) {
        count = fills_;
        if (fill_ == fills_ - 1 && fill_ + 1 < Light::FillSlots) ++fill_;
        ++fills_;
    }
    return view_ ? view_->FillProgress(pollInterval, event, count, format, memory) : FillStepCode::Continue;
}

FillStepCode Grid::RunInteractiveFilling(InteractiveFillingFrame* frame, int slot) {
    if (view_ == nullptr) return FillStepCode::Abandon;
    const FillStepCode refresh =
        view_->FillProgress(nullptr, static_cast<std::int32_t>(FillStepCode::Continue), 0, nullptr, nullptr);
    if (refresh == FillStepCode::Abandon) return FillStepCode::Abandon;
    return view_->RunInteractiveFilling(frame, slot);
}

int Grid::RefillUnches() {
    int result = 1;
    for (const auto& light : lights_) {
        if (light->Status() != 2) continue;
        if (view_ && view_->FillProgress(nullptr, -1, 0, nullptr, nullptr) == FillStepCode::Abandon) {
            Refresh();
            return 2;
        }
        // Every light is tried even after one has failed.
        result =
            (light->FindNextFill(killList_, Light::FillChoice::NearestUnchCommonality) != 0 && result != 0) ? 1 : 0;
    }
    Refresh();
    return result;
}

void Grid::KillAnswers(Light* light) {
    if (killList_ == nullptr) return;
    // The answer as the light shows it, spelled as its dictionary spells it ("unchanged"), without
    // the marks the stored answer carries for characters outside the dictionary's alphabet.
    constexpr int kUnchangedStyle = 2;
    killList_->Reload();
    std::string answer;
    for (const auto& each : lights_) {
        if (light != nullptr && each.get() != light) continue;
        if (each->AnswerText(answer, KillListWindows::kLongestWord + 1, kUnchangedStyle) != 0 && !answer.empty())
            killList_->Add(answer);
    }
    killList_->Flush();
}

void Grid::SetCurrentFill(int index) {
    fill_ = std::clamp(index, 0, fills_ - 1);
    Refresh();
}

void Grid::SnapshotCellLetters() {
    for (auto& row : rows_)
        for (Cell& cell : row) cell.CommitFillLetter();
}
