#pragma once
#include <memory>
#include <string>
#include <vector>

#include "dictionary/DictionaryMaintainer.h"
#include "propview/PVWButtons.h"
#include "propview/PVWEdit.h"
#include "propview/PropertiesViewWindows.h"

class InputEngine;
class KillList;
class KZDictionaryKillList;
class KZDictionaryList;

// The dialog through which the program writes dictionary files: it is the builder's record source
// and shows the builder's progress in its status line. The build runs inside the Save click and
// lets waiting messages through every few thousand records, so Cancel can stop it. A target is
// only replaced by a complete new file; the old one is kept as "Backup of " + its name.
class KZDictionarySaveDialog : public PropertiesViewWindows, public DictionaryMaintainer {
public:
    enum State { kNothingToSave = 0, kReady = 1, kBuilding = 2, kCancelAsked = 3, kFinished = 4 };
    enum : int {
        kDescriptionLabel = 12200,
        kDescription = 4400,
        kStatus = 5890,
        kGroup = 11440,
        kDictionaries = 7830,
        kFileLabel = 11430,
        kFile = 2270,
        kChange = 2260,
    };
    // Records between two looks at the waiting messages.
    static constexpr int kPumpInterval = 4096;

    // index 0 or more: save mode, one new file with the letters of that dictionary of the list;
    // below 0: rebuild mode, each selected dictionary of the list rebuilt in place.
    KZDictionarySaveDialog(ui::Window* parent, PropertyViewHost* view, const std::string& caption,
                           KZDictionaryList* source, int index, const std::string& target,
                           const std::string& description, int shortest, int longest);

    State GetState() const { return state_; }

    void Progress(const std::string& format, const std::string& argument) override;
    void Message(const std::string& format, const std::string& argument) override;
    bool OnCommand(int id) override;
    void OnClicked(PVWControl& control, int id) override;
    bool OnNotify(int controlId, ui::Notification what, ui::NotifyData& data) override;

protected:
    void SetupWindow() override;
    void Destroy(int id) override;
    // Lets waiting messages through at every kPumpInterval-th record; false once the build is to stop.
    bool KeepReading(int index);
    bool IsRebuild() const { return index_ < 0; }
    KZDictionaryList* Source() const { return source_; }
    int CurrentIndex() const { return current_; }

private:
    void UpdateState();
    void OnSelectionChange();
    void Save();
    bool SaveAll();
    bool SaveDictionary(const std::string& target, const std::string& description);
    bool ReplaceTarget(const std::string& built, const std::string& target);
    std::vector<int> SelectedEntries() const;

    State state_ = kNothingToSave;
    KZDictionaryList* source_;
    int index_;
    int current_;  // the dictionary being built
    int shortest_;
    int longest_;
    std::string target_;
    std::string description_;
    int currentEntry_ = -1;
    // While a build runs: the fresh file it writes beside the dictionary, and that dictionary.
    std::string building_;
    std::string buildingTarget_;
    std::vector<std::string> targets_;
    std::vector<std::string> descriptions_;
    PVWEdit descriptionEdit_{this, kDescription, 1001};
    PVWStatic status_{this, kStatus};
    PVWEdit file_{this, kFile};
    PVWPushButton change_{this, kChange};
};

// The words a save-mode dialog writes: the word search's results, or any list of words.
class DictionarySaveEntries {
public:
    virtual ~DictionarySaveEntries() = default;
    virtual int Count() const = 0;
    // The entry's word (its key part), as it goes into the new dictionary.
    virtual std::string KeyText(int entry) const = 0;
};

// Saves a list of words, such as a word search's results, as a new dictionary file.
class KZDictionarySaveQELDialog : public KZDictionarySaveDialog {
public:
    KZDictionarySaveQELDialog(ui::Window* parent, PropertyViewHost* view, const DictionarySaveEntries& entries,
                              KZDictionaryList* source, int index, const std::string& target,
                              const std::string& description, int shortest, int longest);

    int ReadRecord(char* buffer, int capacity, int index, int total, int reserved) override;
    void Rewind() override { next_ = 0; }

private:
    const DictionarySaveEntries& entries_;
    int next_ = 0;
};

// Rebuilds the selected dictionaries of a list in place without the words of the kill list.
class KZDictionarySaveKillDialog : public KZDictionarySaveDialog {
public:
    static constexpr int kLongestServed = 32;

    KZDictionarySaveKillDialog(ui::Window* parent, PropertyViewHost* view, KZDictionaryList* source, KillList& killList,
                               int shortest, int longest);
    ~KZDictionarySaveKillDialog() override;

    int ReadRecord(char* buffer, int capacity, int index, int total, int reserved) override;
    void Rewind() override;
    void ShowHelp() override { ShowHelpTopic(11620); }

private:
    int NextRecord(char* buffer, int capacity);
    bool StartLength();

    KillList& killList_;
    std::unique_ptr<InputEngine> engine_;
    std::unique_ptr<KZDictionaryKillList> killed_;
    int length_ = 1;
    int lastLength_ = -1;
};

// A word or annotation as a builder record holds it: every character the builder reads as
// structure (':', ';', '|', '+' and '\') is preceded by '\'.
std::string EscapeRecordText(const std::string& text);
