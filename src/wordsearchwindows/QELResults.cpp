/*
 * Works on finished results through free functions that keep nothing between calls and a feeder
 * that remembers its place in one list. The SaveName functions look for dots only past the folder
 * part, so a folder such as "v1.2" does not count as an extension. The feeder is told whether to
 * give all entries or the selected ones, then stepped with NextLine.
 */
#include "wordsearchwindows/QELResults.h"

// What the word search does with results apart from its window: a result committed into the lights
// it was searched for, the selection copied, a pane saved as text whole or not at all, and a feed
// of lines for the printout.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>

#include "dictionary/KZDictionaryList.h"
#include "document/Light.h"
#include "platform/Paths.h"
#include "platform/ReplacementFile.h"

namespace {

constexpr int ReplaceLetters = 3;  // ReplaceText mode: the light's letters become the text

}  // namespace

void CommitResult(const std::vector<Light*>& lights, const KZDictionaryList& list, int pane, const std::string& word) {
    std::string rest = list.Normalise(pane, word);
    // Each light cuts its share off the front of what remains: with lights of 3 and 5 letters, an
    // eight-letter word gives its first five to the second light and its last three to the first.
    // Surplus letters are dropped, and once the word runs out the lights still to come get an
    // empty text.
    std::for_each(lights.rbegin(), lights.rend(), [&rest](Light* light) {
        const std::size_t n = std::min(static_cast<std::size_t>(std::max(light->LetterCount(), 0)), rest.size());
        light->ReplaceText(rest.substr(0, n), ReplaceLetters);
        rest.erase(0, n);
    });
}

std::string CopyText(const MatchList& list) {
    const bool lines = list.GetSelectedCount() >= 2;
    std::string text;
    MatchList::SelectionIterator selected(list);
    for (int n; (n = selected.Next()) >= 0;) {
        text += list.GetText(n);
        if (lines) text += "\r\n";
    }
    return text;
}

bool SaveResultsText(const MatchList& list, const std::string& path, std::string* failure) {
    std::string text;
    for (int i = 0; i < list.GetCount(); ++i) text.append(list.GetText(i)).push_back('\n');
    return ReplacementFile::WriteWhole(path, text, failure);
}

std::string SaveNameWithoutExtension(const std::string& name) {
    // The first dot counts here, so "a.b.txt" becomes "a".
    const std::size_t dot = name.find('.', platform::FolderOfPath(name).size());
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string SaveNameWithExtension(const std::string& name, int filter) {
    if (name.find('.', platform::FolderOfPath(name).size()) != std::string::npos) return name;
    return name + (filter == QELSaveDictionary ? ".kzd" : ".txt");
}

int SaveFilterOfName(const std::string& name, int filter) {
    const std::string_view last = std::string_view(name).substr(platform::FolderOfPath(name).size());
    const std::size_t dot = last.rfind('.');
    if (dot == std::string_view::npos) return filter;
    const auto is = [extension = last.substr(dot + 1)](std::string_view wanted) {
        // The four-iterator form also compares lengths. Only the name's side is lowered, so wanted
        // must be lower case.
        return std::equal(extension.begin(), extension.end(), wanted.begin(), wanted.end(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    };
    if (is("kzd")) return QELSaveDictionary;
    if (is("txt")) return QELSaveText;
    return filter;
}

void QELPrintoutFeeder::SetSelectedOnly(bool selectedOnly) {
    selection_.reset();
    if (selectedOnly) selection_.emplace(list_);
    next_ = 0;
}

void QELPrintoutFeeder::Seek(int n) {
    if (selection_)
        selection_->Seek(n);
    else
        next_ = n;
}

std::string QELPrintoutFeeder::NextLine() {
    const int index = selection_ ? selection_->Next() : next_++;
    // Past the last entry, or on the iterator's negative index, the line is empty.
    return index >= 0 && index < list_.GetCount() ? list_.GetText(index) : std::string();
}
