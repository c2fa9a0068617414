#pragma once
// What the word search does with its results apart from its window: commit one into the lights it
// was searched for, copy the selected ones, save a pane's results as text, and step a feed of
// result lines for printing.

#include <optional>
#include <string>
#include <vector>

#include "wordsearch/MatchList.h"
#include "wordsearch/PrintoutFeeder.h"

class KZDictionaryList;
class Light;

// The word normalised through the pane's dictionary, shared out over the lights from the last of
// the set to the first, as many letters each as it has cells. The caller brackets the undo step.
void CommitResult(const std::vector<Light*>& lights, const KZDictionaryList& list, int pane, const std::string& word);

// The selected entries' full texts in index order; with two or more, each ends with CR LF.
std::string CopyText(const MatchList& list);

// Every entry's full text, one a line, written whole under the path or not at all; the system's
// reason for a failed write goes to failure when given.
bool SaveResultsText(const MatchList& list, const std::string& path, std::string* failure = nullptr);

// The file name the save dialog offers again: the last one without its extension.
std::string SaveNameWithoutExtension(const std::string& name);
// The chosen name with the filter's extension added when its last part has none.
std::string SaveNameWithExtension(const std::string& name, int filter);

enum QELSaveFilter { QELSaveText = 1, QELSaveDictionary = 2 };

// The type the chosen name asks for: a name ending ".kzd" is a dictionary and one ending ".txt"
// text, whatever type the dialog was left at, since a dictionary reader refuses a text file under
// a dictionary's name; any other name takes the chosen filter.
int SaveFilterOfName(const std::string& name, int filter);

// A feed of result lines over one list for the printout: every entry, or the selected ones only.
class QELPrintoutFeeder : public PrintoutFeeder {
public:
    explicit QELPrintoutFeeder(const MatchList& list) : list_(list) {}

    int Count() const override { return list_.GetCount(); }
    int SelectedCount() const override { return list_.GetSelectedCount(); }
    void SetSelectedOnly(bool selectedOnly) override;
    void Seek(int n) override;
    std::string NextLine() override;

private:
    const MatchList& list_;
    std::optional<MatchList::SelectionIterator> selection_;
    int next_ = 0;
};
