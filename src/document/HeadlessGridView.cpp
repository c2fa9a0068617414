#include "document/HeadlessGridView.h"

#include "document/Grid.h"
#include "persist/Persist.h"

// The wiring of the view without a window: it lends the grid its kill list and expands patterns
// with the user's saved word-search variables, so command-line tools restrict fills as the program.

HeadlessGridView::HeadlessGridView(Grid* grid)
    : GridView(grid),
      wordSearch_(SettingsRootKey),
      profile_(grid, &appearance_, &wordSearch_, GridViewProfileWindows::Placements::None) {
    grid->SetView(this);
    grid->SetViewActive(true);
    grid->SetKillList(&killList_);
}

HeadlessGridView::~HeadlessGridView() {
    if (ViewedGrid()->GetKillList() == &killList_) ViewedGrid()->SetKillList(nullptr);
}

void HeadlessGridView::ExpandPattern(std::string& expanded, const std::string& pattern, bool& ignoreUnusedPunctuation) {
    expanded = QELViewProfileWindows::ExpandPattern(wordSearch_, pattern);
    ignoreUnusedPunctuation = wordSearch_.ignoreUnusedPunctuation;
}
