/*
 * Moves a model between fifteen pairs of edits and one of two targets, chosen by whether grid_ is
 * null. Opening the dialog fills the edits from the grid or from the parsed text, both through
 * ShowModel. The preset buttons only refill the edits; the model itself changes on OK or, with a
 * grid, on Apply. Closing with another id drops whatever was not applied.
 */
#include "gridedit/UnchModelViewWindows.h"

// The Unch Model dialog, editing either the grid's model as one undo step or, for the New Crossword
// wizard that has no grid yet, the model's text.

#include <array>

#include "document/Grid.h"
#include "gridedit/GridViewWindows.h"
#include "persist/Persist.h"
#include "platform/ui/TemplateRegistration.h"

namespace {

using ui::ControlKind;
using ui::Rect;
using U = UnchModelViewWindows;

constexpr const char* kUndoLabel = "Unch Model Changes";
constexpr int kEditLimit = 3;  // two digits
constexpr int kTextSize = 999;
constexpr int kNoRunLimit = 99;
constexpr std::size_t kLengths = U::kLengths;

// Index 0 stands for length 1. Blocked has half the length, rounded down, as both limits, so 7
// letters (index 6) give exactly 3 unches; Ximenean allows 2 to 3 for 8 letters (index 7). Empty
// braces fill an array with zeros, which gives None no minimum and lets Fully checked forbid every
// unch.
struct Preset {
    int id;
    std::array<int, kLengths> minima;
    std::array<int, kLengths> maxima;
    int maximumRun;
};

const Preset kPresets[] = {
    {U::kNone, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, kNoRunLimit},
    {U::kBlocked, {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7}, {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7}, 1},
    {U::kXimenean, {0, 0, 0, 1, 1, 1, 1, 2, 2, 3, 3, 3, 4, 4, 4}, {0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4, 5, 5, 5}, 1},
    {U::kFullyChecked, {}, {}, 0},
};

ui::DialogTemplate UnchTemplate() {
    ui::DialogTemplate dialog{U::kDialogId, "Unch Model", Rect{0, 0, 284, 171}, {}, false, {}};
    auto& c = dialog.controls;
    // The names pair with kPresets by position, so both lists need the same order.
    const char* names[] = {"None", "Blocked", "Ximenean barred", "Fully checked"};
    for (int i = 0; i < 4; ++i) {
        const int left = 6 + 70 * i;
        c.push_back({ControlKind::PushButton, kPresets[i].id, names[i], Rect{left, 6, left + 66, 20}});
    }
    for (int block = 0; block < 3; ++block) {
        const int left = 6 + 92 * block;
        c.push_back({ControlKind::Static, 2900 + block, "Light length:", Rect{left, 26, left + 48, 36}});
        c.push_back(
            {ControlKind::Static, 2910 + block, "Unching", Rect{left + 50, 26, left + 88, 36}, ui::StyleCentre});
        c.push_back({ControlKind::Static, 2920 + block, "Min:", Rect{left + 50, 36, left + 68, 46}});
        c.push_back({ControlKind::Static, 2930 + block, "Max:", Rect{left + 70, 36, left + 88, 46}});
        for (int row = 0; row < 5; ++row) {
            // Each of the three blocks holds five lengths: block 1, row 2 is length 8. The length
            // labels take the ids 2941 to 2955 and so end below the 2960 used further down.
            const int length = block * 5 + row + 1;
            const int top = 48 + 14 * row;
            c.push_back({ControlKind::Static, 2940 + length, std::to_string(length),
                         Rect{left + 10, top + 2, left + 40, top + 12}});
            c.push_back({ControlKind::Edit, U::MinimumId(length), "", Rect{left + 50, top, left + 68, top + 12}});
            c.push_back({ControlKind::Edit, U::MaximumId(length), "", Rect{left + 70, top, left + 88, top + 12}});
        }
    }
    c.push_back({ControlKind::Static, 2960, "Maximum consecutive unches:", Rect{6, 124, 120, 134}});
    c.push_back({ControlKind::Edit, U::kMaximumRun, "", Rect{122, 122, 142, 134}});
    c.push_back({ControlKind::PushButton, ui::IdOk, "&OK", Rect{10, 150, 66, 164}, ui::StyleDefault});
    c.push_back({ControlKind::PushButton, ui::IdCancel, "&Cancel", Rect{78, 150, 134, 164}});
    c.push_back({ControlKind::PushButton, U::kApply, "&Apply", Rect{146, 150, 202, 164}});
    c.push_back({ControlKind::PushButton, kHelpButtonId, "&Help", Rect{214, 150, 270, 164}});
    return dialog;
}

const ui::TemplateRegistration kUnchTemplateRegistration(UnchTemplate);

}  // namespace

UnchModelViewWindows::UnchModelViewWindows(ui::Window* parent, GridViewWindows* view, Grid* grid,
                                           std::string* modelText)
    : PropertiesViewWindows("Guidelines", parent, view, UnchTemplate(), false, false),
      view_(view),
      grid_(grid),
      modelText_(modelText),
      maximumRun_(this, kMaximumRun, kEditLimit),
      apply_(this, kApply) {
    // The edits for a length sit at index length - 1, which ShowModel and the code that reads them
    // back rely on.
    for (int length = 1; length <= kLengths; ++length) {
        minimumEdits_.push_back(std::make_unique<PVWEdit>(this, MinimumId(length), kEditLimit));
        maximumEdits_.push_back(std::make_unique<PVWEdit>(this, MaximumId(length), kEditLimit));
    }
    for (const Preset& preset : kPresets) presets_.push_back(std::make_unique<PVWPushButton>(this, preset.id));
}

void UnchModelViewWindows::SetupWindow() {
    PropertiesViewWindows::SetupWindow();
    if (grid_ != nullptr) {
        LoadFromGrid();
        return;
    }
    // Without a grid there is nothing to apply to while the dialog is open; the text is written on
    // OK.
    Item(kApply).Show(false);
    const IntPairList model = ParseIntPairList(modelText_ != nullptr ? *modelText_ : std::string());
    // The dialog has edits for fifteen lengths: further pairs are dropped.
    std::vector<std::pair<int, int>> limits(
        model.pairs.begin(), model.pairs.begin() + std::min<std::ptrdiff_t>(model.pairs.size(), kLengths));
    // Lengths the text leaves out get 0 to length, which is no limit. With four pairs given, this
    // adds (0, 5) up to (0, 15).
    for (int length = static_cast<int>(limits.size()) + 1; length <= kLengths; ++length) limits.emplace_back(0, length);
    ShowModel(model.first, limits);
}

// The list must hold at least kLengths entries, in order of length, as at() throws on a shorter
// one.
void UnchModelViewWindows::ShowModel(int maximumRun, const std::vector<std::pair<int, int>>& limits) {
    maximumRun_.SetInt(maximumRun);
    for (std::size_t i = 0; i < kLengths; ++i) {
        minimumEdits_[i]->SetInt(limits.at(i).first);
        maximumEdits_[i]->SetInt(limits.at(i).second);
    }
}

void UnchModelViewWindows::LoadFromGrid() {
    int maximumRun = kNoRunLimit;
    std::vector<std::pair<int, int>> limits;
    for (int length = 1; length <= kLengths; ++length) {
        // These start as no limit, which stands for whatever the call leaves unset.
        int minimum = 0, maximum = length;
        grid_->UnchLimits(length, &maximumRun, &minimum, &maximum);
        limits.emplace_back(minimum, maximum);
    }
    ShowModel(maximumRun, limits);
}

void UnchModelViewWindows::ApplyToGrid() {
    std::array<int, kLengths> minima{};
    std::array<int, kLengths> maxima{};
    for (std::size_t i = 0; i < kLengths; ++i) {
        minima.at(i) = minimumEdits_[i]->GetInt();
        maxima.at(i) = maximumEdits_[i]->GetInt();
    }
    // The edits are read first. The labelled checkpoint then comes before the change and the null
    // one after it, so that nothing but SetUnchModel lies between the two.
    view_->CheckpointUndo(kUndoLabel);
    grid_->SetUnchModel(kLengths, maximumRun_.GetInt(), minima.data(), maxima.data());
    view_->CheckpointUndo(nullptr);
}

void UnchModelViewWindows::OnClicked(PVWControl&, int id) {
    if (id == kApply) {
        if (grid_ == nullptr) return;
        ApplyToGrid();
        // Reads the model back, so that the edits show the limits the grid now reports and not
        // just what was typed.
        LoadFromGrid();
        return;
    }
    for (const Preset& preset : kPresets) {
        if (preset.id != id) continue;
        std::vector<std::pair<int, int>> limits;
        for (std::size_t i = 0; i < kLengths; ++i) limits.emplace_back(preset.minima.at(i), preset.maxima.at(i));
        ShowModel(preset.maximumRun, limits);
    }
}

void UnchModelViewWindows::CloseWindow(int id) {
    if (id == ui::IdOk) {
        if (grid_ != nullptr) {
            ApplyToGrid();
        } else if (modelText_ != nullptr) {
            // All fifteen pairs are written, even when the text came with fewer.
            IntPairList model{maximumRun_.GetInt(), {}};
            for (std::size_t i = 0; i < kLengths; ++i)
                model.pairs.emplace_back(minimumEdits_[i]->GetInt(), maximumEdits_[i]->GetInt());
            *modelText_ = FormatIntPairList(model, kTextSize);
        }
    }
    // Every id passes through here, and last, since the edits have to be read before the window
    // closes.
    PropertiesViewWindows::CloseWindow(id);
}
