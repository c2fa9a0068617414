// Starting a fill from the grid view and reporting how it ended: a fill that runs out of memory
// leaves no half-made fills behind, and a failure names the light that could not be filled.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <new>
#include <string>

#include "gridedit/FillingResultsViewWindows.h"
#include "gridedit/GridViewWindows.h"
#include "gridedit/RunningPropertiesViewWindows.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Window.h"

namespace {

// A failure explanation over several lines shows as formatted text in the result box.
std::string FailureText(Light& light, const std::string& explanation) {
    std::string text = "Fill failed at " + light.Label(false) + explanation;
    if (text.find('\n') == std::string::npos) return text;
    if (text.back() == '\n') text.pop_back();
    std::string rtf = "{\\rtf1 ";
    for (char c : text) {
        if (c == '\n')
            rtf += "\\par ";
        else if (c != '\r')
            rtf += c;
    }
    return rtf + "}";
}

// A failed fill may have failed for want of words the matcher gave up on: it says how many.
std::string GivenUpText(long words) {
    if (words == 0) return "";
    return "\n\n" + std::to_string(words) + (words == 1 ? " dictionary word was" : " dictionary words were") +
           " left out because a light's pattern took too long to match.";
}

std::string SolutionsText(int fills, int maximum) {
    char text[100];
    const char* plural = fills > 1 ? "s" : "";
    if (fills < maximum)
        std::snprintf(text, sizeof text, "%d fill%s found. Fill %d failed", fills, plural, fills + 1);
    else
        std::snprintf(text, sizeof text, "%d fill%s found", fills, plural);
    return text;
}

}  // namespace

void GridViewWindows::CmFill(int id) {
    if (!CheckDictionariesAskedFor()) return;
    Grid& grid = *ViewedGrid();
    CheckpointUndo("Fill");
    const std::vector<Light*> keptLights = selectedLights_;
    const std::vector<Cell*> keptCells = selectedCells_;
    const int keptTyping = typingPosition_;
    std::vector<Light*> lights = id == 14060 ? selectedLights_ : grid.Lights();
    if (id == 6360 && !selectedLights_.empty()) {
        const auto first = std::find(lights.begin(), lights.end(), selectedLights_.front());
        if (first != lights.end()) std::rotate(lights.begin(), first, first + 1);
    }
    Light* failed = nullptr;
    std::string explanation;
    int result = 2;
    const bool filled =
        FillWithinMemory([&] { result = grid.ExplainFailedFill(&failed, explanation, lights, id == 6360 ? 1 : 0); });
    const std::string elapsed = ElapsedTimeText();
    const bool closeRequested = SetFillingState(false);
    GridChanged();
    if (!keptLights.empty())
        SelectLights(keptLights, keptTyping);
    else if (!keptCells.empty())
        SelectCells(keptCells);
    if (runningWindow_ && runningWindow_->IsViewShown())
        runningWindow_->EndRun();
    else if (filled && result != 2)
        ReportFill(result, failed, explanation, elapsed);
    if (closeRequested && frame_ != nullptr) frame_->CloseFrame();
}

void GridViewWindows::CmRefillUnches() {
    if (!CheckDictionariesAskedFor()) return;
    CheckpointUndo("Refill Unches");
    FillWithinMemory([this] { ViewedGrid()->RefillUnches(); });
    // A close asked for meanwhile only abandons the refill.
    SetFillingState(false);
    GridChanged();
}

// A fill that runs out of memory leaves no fill behind and says so; the letters the setter put in
// stay, and the view leaves its filling state as after any other fill. False after such a fill.
bool GridViewWindows::FillWithinMemory(const std::function<void()>& fill) {
    SetFillingState(true);
    try {
        fill();
        return true;
    } catch (const std::bad_alloc&) {
        ViewedGrid()->RemoveFills();
        ui::MessageBox(this, "There is not enough memory to fill the grid.", "Not Enough Memory", ui::IconStop);
        return false;
    }
}

void GridViewWindows::ReportFill(int result, Light* failed, const std::string& explanation,
                                 const std::string& elapsed) {
    const Grid& grid = *ViewedGrid();
    std::string message;
    const std::string givenUp = GivenUpText(grid.FillWordsGivenUp());
    if (result == 1)
        message = SolutionsText(grid.FillCount(), grid.SettingValue(GridSetting::MaximumSolutions));
    else if (failed != nullptr)
        message = FailureText(*failed, explanation + givenUp);
    else
        message = "Fill failed (use Interactive Filling to investigate)" + givenUp;
    if (grid.SettingValue(GridSetting::BellMode) != 0) Beep();
    const bool everyFill = grid.SettingValue(GridSetting::ResultDialog) == 1;
    if (!everyFill && result == 1) {
        statusText_ = message;
        PublishStatus();
        return;
    }
    FillingResultsViewWindows(this, everyFill, message, elapsed).Execute();
}

bool GridViewWindows::QueryClose() {
    if (wordSearchWindow_ && !wordSearchWindow_->CanClose()) return false;
    if (!IsFilling()) return true;
    pendingStepCode_ = FillStepCode::Abandon;
    fillingState_ = 2;
    if (runningWindow_) runningWindow_->AbandonRun();
    return false;
}

void GridViewWindows::CmCommitFill() {
    CheckpointUndo("Commit Fill");
    ViewedGrid()->CommitFill();
}

void GridViewWindows::CmNextLightFill() {
    if (!CheckDictionariesAskedFor() || selectedLights_.size() != 1) return;
    Grid& grid = *ViewedGrid();
    Light* light = selectedLights_.front();
    CheckpointUndo("Next Light Fill");
    if (light->FindNextFill(grid.GetKillList(), Light::FillChoice::NextWord) == 1) {
        grid.Refresh();
        return;
    }
    std::string text = light->Label(false);
    if (light->Dictionaries() == nullptr) {
        // Nothing was searched: the light has no dictionaries to fill from.
        text += "Next Fill failed - dictionary invalid?";
    } else {
        const int check = light->CheckLetters(text);
        text = (check <= 1 ? "No word in the dictionaries will fit into " : "It is not possible to fill ") + text;
    }
    ui::MessageBox(this, text, "Next Fill Failed", ui::IconExclamation);
}
