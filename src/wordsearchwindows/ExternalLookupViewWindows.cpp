/*
 * Builds a modal question around one word and keeps its message and its OK button in step with the
 * lookup settings. The constructor stores the word and whether a dictionary lookup failed,
 * SetupWindow writes the title, and RefreshText picks one of four messages from the string table.
 * The Setup button runs the settings dialog on top and then calls RefreshText again, so the
 * question follows what was changed there. No lookup is started here.
 */
#include "wordsearchwindows/ExternalLookupViewWindows.h"

// The question whether to look a word up outside the program, asked when the dictionaries had no
// definition or no method is enabled, with its text chosen for the case and the Lookup Methods
// dialog a button away.

#include "platform/StringTable.h"
#include "platform/ui/TemplateRegistration.h"
#include "wordsearch/LookupConfiguration.h"
#include "wordsearchwindows/LookupPropertiesViewWindows.h"

namespace {

using ui::ControlKind;
using ui::Rect;
using E = ExternalLookupViewWindows;

using platform::StringEntry;

// By the request (a dictionary lookup that found nothing, or not) and whether a method is enabled.
const StringEntry kStrings[] = {
    {12890, "Would you like to try an external search for \"\" now?"},
    {12891,
     "No external lookup methods are enabled.\n\nClick on the Setup... button and ensure one of the "
     "configured methods is checked if you would like to try an external search for \"\"."},
    {12892,
     "No definition for \"\" could be found in the Lorivane dictionaries.\n\nWould you like to try an "
     "external search?"},
    {12893,
     "No definition for \"\" could be found in the Lorivane dictionaries.\n\nClick on the Setup... button "
     "and ensure one of the configured methods is checked if you would like to try an external search."},
};

ui::DialogTemplate ExternalLookupTemplate() {
    return ui::DialogTemplate{E::kDialogId,
                              "External Lookup",
                              Rect{0, 0, 240, 92},
                              {},
                              false,
                              {
                                  {ControlKind::Static, E::kMessage, "", Rect{8, 8, 232, 66}},
                                  {ControlKind::PushButton, ui::IdOk, "OK", Rect{12, 72, 62, 86}, ui::StyleDefault},
                                  {ControlKind::PushButton, ui::IdCancel, "Cancel", Rect{68, 72, 118, 86}},
                                  {ControlKind::PushButton, E::kSetup, "&Setup...", Rect{124, 72, 174, 86}},
                                  {ControlKind::PushButton, kHelpButtonId, "&Help", Rect{180, 72, 230, 86}},
                              }};
}

const ui::TemplateRegistration kExternalLookupTemplateRegistration(ExternalLookupTemplate);

}  // namespace

// The word goes in one position past the match, between the two quotes: with cat, the end of text
// 12890 reads for "cat" now? A text without such a pair comes back unchanged, and a second pair
// would stay empty.
std::string WithQuotedWord(const std::string& text, const std::string& word) {
    const auto at = text.find("\"\"");
    if (at == std::string::npos) return text;
    std::string out = text;
    out.insert(at + 1, word);
    return out;
}

ExternalLookupViewWindows::ExternalLookupViewWindows(ui::Window* parent, PropertyViewHost* host, std::string word,
                                                     bool notFound)
    : PropertiesViewWindows("ExternalLookup", parent, host, ExternalLookupTemplate(), false, false),
      word_(std::move(word)),
      notFound_(notFound),
      setup_(this, kSetup) {}

// This dialog's own table is searched first; an id that is not in it goes on to the base class.
std::string ExternalLookupViewWindows::LoadResourceString(int id) {
    if (const char* text = platform::FindString(kStrings, id)) return text;
    return PropertiesViewWindows::LoadResourceString(id);
}

void ExternalLookupViewWindows::SetupWindow() {
    PropertiesViewWindows::SetupWindow();
    SetText("External Lookup - " + word_);
    RefreshText();
}

void ExternalLookupViewWindows::RefreshText() {
    const bool none = LookupConfiguration::Instance().EnabledCount() < 1;
    Item(ui::IdOk).Enable(!none);
    // The two conditions count as binary digits on top of 12890, so the ids in kStrings must keep
    // their meaning: a failed dictionary lookup with no method enabled gives 12890 + 2 + 1 =
    // 12893, a direct request with a method enabled 12890.
    const int id = kFirstMessageText + 2 * (notFound_ ? 1 : 0) + (none ? 1 : 0);
    Item(kMessage).SetText(WithQuotedWord(LoadResourceString(id), word_));
}

void ExternalLookupViewWindows::OnClicked(PVWControl& control, int id) {
    if (id != kSetup) return PropertiesViewWindows::OnClicked(control, id);
    LookupPropertiesViewWindows setup(this, GridView());
    setup.Execute();
    // The settings dialog edits the shared configuration, which may have gained its first enabled
    // method or lost its last one.
    RefreshText();
}
