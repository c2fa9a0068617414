#pragma once

#include <string>

#include "propview/PVWButtons.h"
#include "propview/PropertiesViewWindows.h"

// The modal "External Lookup" dialog: asks whether to run the default external lookup for a word,
// when the dictionaries had no definition for it or no lookup method is enabled. OK (enabled only
// while some method is) means yes; Setup opens the Lookup Methods dialog.
class ExternalLookupViewWindows : public PropertiesViewWindows {
public:
    enum : int {
        kDialogId = 12830,
        kMessage = 12840,
        kSetup = 3340,
        kFirstMessageText = 12890,
    };

    // notFound: a dictionary lookup of the word found nothing.
    ExternalLookupViewWindows(ui::Window* parent, PropertyViewHost* host, std::string word, bool notFound);

    void OnClicked(PVWControl& control, int id) override;
    std::string LoadResourceString(int id) override;

protected:
    void SetupWindow() override;

private:
    void RefreshText();

    std::string word_;
    bool notFound_;
    PVWPushButton setup_;
};

// The text with the word put between its first pair of adjacent double quotes.
std::string WithQuotedWord(const std::string& text, const std::string& word);
