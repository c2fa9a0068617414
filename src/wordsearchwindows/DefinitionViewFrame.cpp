#include "wordsearchwindows/DefinitionViewFrame.h"

// The top-level window around a definition view, with its toolbar and status line; it hides rather
// than closes and remembers its place by its number, so that the next lookup in it reappears where
// the user left it.

#include <cstdio>

#include "persist/Persist.h"
#include "platform/SystemQueries.h"

namespace {

using D = DefinitionViewWindows;

// A button, its glyph from the icon theme, and the gap after it in dialog-frame widths.
struct FrameButton {
    int id;
    const char* icon;
    int gapAfter;
    const char* hint;  // status text, a newline, then the tooltip
};

constexpr FrameButton kButtons[] = {
    {D::kPreviousResult, "go-up-search", 1,
     "See the definition for the previous word shown in the Word Search window\nPrevious Result"},
    {D::kNextResult, "go-down-search", 8,
     "See the definition for the next word shown in the Word Search window\nNext Result"},
    {D::kLookup, "edit-find", 1, "Look up the selected word\nLookup"},
    {kDefaultExternalLookupCommand, "globe", 8,
     "Look up the selected word online or in an another dictionary application\nExternal Lookup"},
    {D::kBack, "go-previous", 1, "See the definition you looked at before the current one\nBack"},
    {D::kForward, "go-next", 0, "See the definition you looked at after the current one\nForward"},
};
constexpr int kGlyphSize = 24;

std::string HintOf(int id) {
    for (const FrameButton& button : kButtons)
        if (button.id == id) return button.hint;
    return {};
}

std::string Formatted(const char* format, const char* word, int number) {
    char text[64];
    std::snprintf(text, sizeof text, format, word, number);
    return text;
}

}  // namespace

DefinitionViewFrame::DefinitionViewFrame(DefinitionViewHost* host, int number)
    : ui::DecoratedFrame("DefinitionFrame", 0),
      host_(host),
      number_(number),
      captionSuffix_(Formatted(" - %s [%d]", "Definition", number)),
      placementName_(Formatted("%s%d", "Definition", number) + "Position"),
      view_(std::make_unique<DefinitionViewWindows>(this, this, host)) {
    SetCommandStrings(HintOf);
    SetStatusPanes(1);
    view_->Create();
    SetClient(view_.get());
    BuildToolBar();
    PlaceAtStart();
}

DefinitionViewFrame::~DefinitionViewFrame() {
    toolBar_.reset();
    SetClient(nullptr);
}

void DefinitionViewFrame::BuildToolBar() {
    toolBar_ = std::make_unique<ui::ToolBar>(*this, "Definition");
    toolBar_->SetGlyphSize(kGlyphSize);
    toolBar_->SetMovable(false);
    for (const FrameButton& button : kButtons) {
        toolBar_->AddButton(button.id, ui::ToolBar::Command, button.icon, ToolTipText(button.id));
        if (button.gapAfter > 0) toolBar_->AddSeparator(button.gapAfter * ui::ToolBar::DialogFrameWidth());
    }
    toolBar_->Dock(ui::ToolBarArea::Top, false);
}

// Half the work area's size in its middle, unless a stored place for this frame number still lies
// on a screen.
void DefinitionViewFrame::PlaceAtStart() {
    const platform::ScreenArea work = platform::MonitorWorkAreas().front();
    const int width = work.width / 2;
    const int height = work.height / 2;
    ui::Rect place = ui::Rect::FromSize(work.left + width / 2, work.top + height / 2, width, height);
    std::string text;
    const Persist root(host_->RegistryRoot(), Persist::kRead);
    if (root.ReadString(placementName_, text) && !text.empty()) {
        const WindowPlacement stored = ParsePlacement(text);
        if (platform::IsPlacementOnMonitor({stored.left, stored.top, stored.width, stored.height}))
            place = ui::Rect::FromSize(stored.left, stored.top, stored.width, stored.height);
    }
    SetPlacement(ui::Placement{false, place});
}

void DefinitionViewFrame::ShowDefinitions(const std::vector<Definition>& definitions, const std::string& word,
                                          const std::string* preferredPath, const std::string* keySuffix) {
    view_->ShowDefinitions(definitions, word, preferredPath, keySuffix);
    Restore();
    Show(true);
    BringToTop();
    if (activated_) activated_(this);
}

void DefinitionViewFrame::RefreshDefinition() { view_->ShowCurrentDefinition(); }

void DefinitionViewFrame::SetCaptionWord(const std::string& word) { SetText(word + captionSuffix_); }

void DefinitionViewFrame::SetStatusMessage(const std::string& text) { SetStatusText(0, text); }

void DefinitionViewFrame::CloseFrame() {
    if (HasWindow()) {
        // The frame comes back normal-sized at its last normal place, whatever state it closed in.
        const ui::Rect normal = GetPlacement().normal;
        Persist root(host_->RegistryRoot(), Persist::kWrite);
        root.WriteString(placementName_,
                         FormatPlacement({0, normal.left, normal.top, normal.Width(), normal.Height()}));
    }
    Show(false);
    host_->FocusActiveDialog();
}

bool DefinitionViewFrame::OnCommand(int id) { return view_->OnCommand(id); }

void DefinitionViewFrame::OnCommandState(ui::CommandState& state) { view_->OnCommandState(state); }

void DefinitionViewFrame::OnActivate(bool active) {
    if (active && activated_) activated_(this);
}
