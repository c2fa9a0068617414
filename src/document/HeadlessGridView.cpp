#include "document/HeadlessGridView.h"

#include "dictionary/PatternVariables.h"
#include "document/Grid.h"

HeadlessGridView::HeadlessGridView(Grid* grid) : GridView(grid), profile_(grid, &appearance_) {
    grid->SetView(this);
    grid->SetViewActive(true);
    grid->SetKillList(&killList_);
}

HeadlessGridView::~HeadlessGridView() {
    if (ViewedGrid()->GetKillList() == &killList_) ViewedGrid()->SetKillList(nullptr);
}

void HeadlessGridView::ExpandPattern(std::string& expanded, const std::string& pattern, bool& variablesExclusive) {
    expanded = pattern;
    variablesExclusive = PatternVariablesExclusive;
}
