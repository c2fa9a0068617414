#pragma once
#include <memory>
#include <string>
#include <utility>

#include "dictionary/KZDictionaryList.h"
#include "propview/PVWEdit.h"

class PropertiesViewWindows;

// The kinds of file a path list offers, one extension each.
enum FileKind : int {
    kGridTemplateFiles = 1,    // ".lvt"
    kLayoutTemplateFiles = 2,  // ".lvl"
    kDictionaryFiles = 4,      // ".kzd"
    kClueDatabaseFiles = 8,    // ".lvc"
};

// A list box whose rows are the display names of a dictionary list's entries, so every file it
// shows has been opened as a dictionary. It holds one use of the list.
class PVWPathListBox {
public:
    PVWPathListBox(PropertiesViewWindows* owner, int controlId) : owner_(owner), id_(controlId) {}

    // Replaces the entries by the usable paths of the list text; returns their count.
    int SetPaths(const std::string& spec, bool sorted);
    // Removes entry index and returns its path.
    std::string RemoveAt(int index);
    // Inserts at index; the count appends, a negative index puts it at its alphabetical place.
    void InsertPath(const std::string& path, int index);
    bool HasDatabase() const;
    int Count() const { return list_ ? list_->Count() : 0; }
    int Id() const { return id_; }
    KZDictionaryList* List() const { return list_.get(); }

private:
    // The new list is built before the old one goes, so a shared dictionary is never reloaded.
    void Replace(const std::string& spec);
    void ShowNames();

    PropertiesViewWindows* owner_;
    int id_;
    KZDictionaryList::Handle list_;
};

// The compound control of the dialogs that choose dictionary and clue database files in order: the
// selected files, the other files of a folder, the buttons between them and, for the first list of
// a dialog, the quarantine days of clue databases. Every change of the selection is reported to
// the owner as OnPathListChanged.
class PVWPathList {
public:
    enum : int {
        kSelected = 7830,
        kOther = 7840,
        kFolder = 7850,
        kPromote = 7870,
        kDemote = 7880,
        kAdd = 7890,
        kRemove = 7900,
        kProperties = 7910,
        kQuarantineGroup = 14630,
        kClueLabel = 14580,
        kClueDays = 14590,
        kClueSpin = 14600,
        kAnswerLabel = 14581,
        kAnswerDays = 14591,
        kAnswerSpin = 14601,
    };
    static constexpr int kMostQuarantineDays = 999;

    PVWPathList(PropertiesViewWindows* owner, int kinds, int idOffset);

    void SetSelectedPaths(const std::string& spec);
    void SetFolder(const std::string& folder);
    // {clue days, answer days} as the edits show them.
    std::pair<int, int> GetQuarantineDays() const;
    void OnButton(int id);
    void UpdateButtons(int listId);
    void OnListDoubleClick(int listId);
    // A list that takes the focus selects the row its caret is on.
    void SelectCaretItem(int listId);
    void ListChanged();
    bool HasQuarantine() const { return idOffset_ == 0; }
    const std::string& Folder() const { return folder_; }
    PVWPathListBox& Selected() { return selected_; }
    PVWPathListBox& Other() { return other_; }

private:
    int Id(int base) const { return base + idOffset_; }
    void MoveSelected(int step);
    void AddOther();
    void RemoveSelected();
    void ShowProperties();
    void UpdateToolTips();

    PropertiesViewWindows* owner_;
    int kinds_;
    int idOffset_;
    std::string folder_;  // with its final separator
    PVWPathListBox selected_;
    PVWPathListBox other_;
    PVWEdit folderEdit_;
    std::unique_ptr<PVWEdit> clueDays_;  // the quarantine edits: only for the first list
    std::unique_ptr<PVWEdit> answerDays_;
};

// A dictionary file that opens as one and holds at least one definition.
bool IsDefinitionDictionary(const std::string& path);
