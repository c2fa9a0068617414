#pragma once
// The programs' help: HTML pages in the "help" folder beside the programs, shown in a help window
// of the program's own. Each program's book is a table in that folder that maps each help context
// (a command, popup, dialog, tab or message id) to its page and anchor, one "id page anchor" line
// each; context 0 is the book's contents.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/DesktopOpener.h"

namespace ui {

class Window;

struct HelpTopic {
    std::string page;    // a file name in the help folder
    std::string anchor;  // the name of the anchor on that page, empty for its top
};

class Help {
public:
    static constexpr int ContentsTopic = 0;

    static Help& Instance();

    static constexpr const char* LorivaneBook = "topics.txt";
    static constexpr const char* PelmarshBook = "pelmarsh-topics.txt";

    // The folder the pages are read from: "help" in the program folder unless set.
    void SetFolder(const std::string& folder);
    // The table of the running program (Lorivane's unless set).
    void SetBook(const std::string& tableName);
    std::string Folder() const { return folder_; }
    // The topic of a context id, read from the folder's table; none for an id it does not name.
    std::optional<HelpTopic> TopicOf(int id);
    // Whether the page exists and, when the topic names one, holds the anchor.
    bool Exists(const HelpTopic& topic) const;

    // Shows the topic of the id. An id the book does not name, or whose page or anchor is missing,
    // shows the contents instead and is reported on standard error and kept in UnknownContexts,
    // so that a missing page is never passed over in silence. Without the pages the
    // "Help library not found" box appears on the owner and the answer is false.
    bool Show(Window* owner, int id);
    // The ids Show was asked for that had no page of their own, in the order asked.
    const std::vector<int>& UnknownContexts() const { return unknown_; }
    void ForgetUnknownContexts() { unknown_.clear(); }

    // The context that a message box's Help shows; 0 leaves it to the box's owner.
    void SetMessageBoxContext(int id) { messageBoxContext_ = id; }
    int MessageBoxContext() const { return messageBoxContext_; }
    // Help or F1 in a message box: its context, else the owner's own help (its F1), else the contents.
    void ShowForMessageBox(Window* owner);

    // Hands the book's contents page to the desktop's web browser, as StartDesktopOpener does;
    // false without the pages.
    bool OpenContentsInBrowser(const OpenerEnded& ended);

    // The topic the help window shows now, as "page#anchor"; empty while it is closed.
    std::string ShownTopic() const;
    void CloseWindow();

private:
    Help();
    void LoadTable();

    std::string folder_;
    std::string book_ = LorivaneBook;
    std::map<int, HelpTopic> table_;
    bool loaded_ = false;
    int messageBoxContext_ = 0;
    std::vector<int> unknown_;
};

}  // namespace ui
