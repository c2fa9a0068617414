#pragma once
#include <string>
#include <vector>

#include "dictionary/Definition.h"
#include "propview/PropertyViewHost.h"

class KZDictionaryList;
class QELViewProfileWindows;

// What the definition windows need of the grid view beyond every view's needs: the dictionaries
// that name a definition's group, the definitions of a word, the word search's results to step
// through and the window the focus goes back to. The grid view implements it; tests give a fake.
class DefinitionViewHost : public PropertyViewHost {
public:
    virtual QELViewProfileWindows& WordSearchProfile() = 0;
    // The list that applies to the selection; may be null.
    virtual KZDictionaryList* CurrentDictionaryList() const = 0;
    // The definitions of the word in the word search's definition dictionaries, appended.
    virtual void FindDefinitions(const std::string& word, std::vector<Definition>& definitions) = 0;
    // Steps the word search's results (direction +1 or -1) and looks the new one up; with test only
    // whether such a step is possible. False without a shown word search.
    virtual bool NextWordSearchResult(ui::Window* owner, int direction, bool test) = 0;
    // After a definition frame closed: the remembered tool window when it can take the focus, else
    // the main window.
    virtual void FocusActiveDialog() = 0;
    // The window whose focus keys F4, F5 and F6 in a definition frame act for.
    virtual ui::Window* MainWindow() = 0;
};
