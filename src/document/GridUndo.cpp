#include <sstream>

#include "document/Grid.h"

// Undo and redo keep whole snapshots of the document in its own file format, so every step
// restores exactly what the user saw; the snapshots of all documents share one byte limit, past
// which the oldest steps go.

namespace {
// Every step of the process adds its snapshot here while it lives.
std::size_t gSnapshotBytes = 0;
constexpr std::size_t kTrimKeep = 0x100001;
}  // namespace

Grid::SavedState::SavedState(std::string description, std::string snapshot, const SelectionState& selection)
    : description_(std::move(description)),
      snapshot_(std::move(snapshot)),
      selectionThen_(selection),
      selectionAfter_(selection) {
    gSnapshotBytes += snapshot_.size();
}

Grid::SavedState::~SavedState() { gSnapshotBytes -= snapshot_.size(); }

void Grid::SavedState::Set(const std::string& description, const SelectionState& selection) {
    description_ = description;
    selectionThen_ = selection;
    selectionAfter_ = selection;
}

std::size_t Grid::SavedState::TotalBytes() { return gSnapshotBytes; }

void Grid::SaveState(const std::string& description, const SelectionState& selection) {
    modified_ = true;
    NotifyStateChanged();
    if (redoCursor_ >= 0) {
        // The cursor step already holds the current document: it takes the new label, and the
        // steps that could have been redone go.
        undoSteps_.resize(static_cast<std::size_t>(redoCursor_) + 1);
        undoSteps_.back()->Set(description, selection);
        redoCursor_ = -1;
        return;
    }
    std::ostringstream snapshot;
    WriteNative(snapshot, WriteComplete);
    undoSteps_.push_back(std::make_unique<SavedState>(description, std::move(snapshot).str(), selection));
    TrimUndo();
}

void Grid::TrimUndo() {
    if (SavedState::TotalBytes() <= UndoByteLimit) return;
    std::size_t sum = 0;
    for (std::size_t index = undoSteps_.size(); index-- > 0;) {
        if (sum >= kTrimKeep) {
            undoSteps_.erase(undoSteps_.begin(), undoSteps_.begin() + static_cast<std::ptrdiff_t>(index));
            return;
        }
        sum += undoSteps_[index]->Size();
    }
}

void Grid::Checkpoint(const SelectionState& selection, const char* description) {
    if (description != nullptr)
        SaveState(description, selection);
    else if (!undoSteps_.empty())
        undoSteps_.back()->SetSelection(selection);
}

void Grid::Undo(SelectionState& selection) {
    if (redoCursor_ < 0) {
        // The fill shown now, which a fill or a move to another fill left on screen, is what Redo
        // brings back after the step that the first Undo takes away.
        if (!undoSteps_.empty()) undoSteps_.back()->SetFillShown(selection.fillShown);
        SaveState("UNEXPECTED", selection);
        redoCursor_ = static_cast<int>(undoSteps_.size()) - 1;
    }
    RestoreState(false, selection);
}

void Grid::Redo(SelectionState& selection) { RestoreState(true, selection); }

void Grid::RestoreState(bool redo, SelectionState& selection) {
    const int newest = static_cast<int>(undoSteps_.size()) - 1;
    if (redo ? (redoCursor_ < 0 || redoCursor_ >= newest) : redoCursor_ <= 0) return;  // nothing to restore
    modified_ = true;
    NotifyStateChanged();
    if (redo) {
        selection = undoSteps_.at(static_cast<std::size_t>(redoCursor_))->SelectionAfter();
        ++redoCursor_;
    } else {
        --redoCursor_;
        selection = undoSteps_.at(static_cast<std::size_t>(redoCursor_))->SelectionThen();
    }
    std::istringstream in(undoSteps_[static_cast<std::size_t>(redoCursor_)]->Snapshot());
    ReadNative(&in, 0, 0, 0);
    SetFillCounters(selection.fillShown, fills_);
    Refresh();
    NotifyStateChanged();
}

void Grid::ClearUndo() {
    undoSteps_.clear();
    redoCursor_ = -1;
    modified_ = false;
}

int Grid::UndoState() const {
    if (undoSteps_.empty()) return 0;
    if (redoCursor_ == 0) return 2;
    if (redoCursor_ > 0 && redoCursor_ < static_cast<int>(undoSteps_.size()) - 1) return 3;
    return 1;
}

std::string Grid::UndoDescription() const {
    if (redoCursor_ < 0) return undoSteps_.empty() ? "" : undoSteps_.back()->Description();
    return redoCursor_ > 0 ? undoSteps_[static_cast<std::size_t>(redoCursor_) - 1]->Description() : "";
}

std::string Grid::RedoDescription() const {
    if (redoCursor_ >= 0 && redoCursor_ < static_cast<int>(undoSteps_.size()) - 1)
        return undoSteps_[static_cast<std::size_t>(redoCursor_)]->Description();
    return "";
}
