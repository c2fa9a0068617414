#include "cluemaint/CompactDatabaseForm.h"
#include "platform/ui/TemplateRegistration.h"

#include <cctype>

// The Compacting Database window, shown while the work blocks the program and then reporting how it
// went, so that a long compaction never looks like a hang.

namespace {

using C = TCompactDatabaseForm;

ui::DialogTemplate CompactTemplate() {
    using ui::ControlKind;
    using ui::Rect;
    return ui::DialogTemplate{0,
                              "Compacting Database",
                              Rect{0, 0, 288, 70},
                              {"MS Sans Serif", 8},
                              false,
                              {
                                  {ControlKind::Static, C::Message, "", Rect{5, 8, 283, 18}},
                                  {ControlKind::Static, C::Supplementary, "", Rect{5, 22, 283, 44}},
                                  {ControlKind::PushButton, ui::IdOk, "&OK", Rect{119, 50, 169, 64}, ui::StyleDefault},
                              },
                              ui::TitleBar::None};
}

const ui::TemplateRegistration kCompactTemplateRegistration(CompactTemplate);

// The database is the one the main window names: the reason alone, as a sentence of its own.
std::string FailureSentence(const std::string& error) {
    std::string reason = ErrorReason(error);
    if (!reason.empty()) reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
    return reason + ".";
}

}  // namespace

TCompactDatabaseForm::TCompactDatabaseForm(ui::Window& mainWindow)
    : ui::Dialog(&mainWindow, CompactTemplate()), mainWindow_(mainWindow) {
    Create();
}

void TCompactDatabaseForm::Compact(KZDatabaseList& databases, int index) {
    Run([&databases, index](std::string& error) { return databases.Compact(index, error); });
}

void TCompactDatabaseForm::Run(const Work& work) {
    Item(Message).SetText("Compacting in progress. Please wait.");
    Item(Supplementary).SetText("");
    Item(ui::IdOk).Enable(false);
    Show();
    mainWindow_.Enable(false);
    // The work blocks the message loop: the message must be on screen before it starts.
    PaintNow();
    std::string error;
    if (work(error)) {
        Item(Message).SetText("Compacting completed successfully.");
    } else {
        Item(Message).SetText("Compacting failed because:");
        Item(Supplementary).SetText(FailureSentence(error));
    }
    Item(ui::IdOk).Enable(true);
}

// OK is the default and the cancel button: Enter and Escape press it, but only once it is enabled.
bool TCompactDatabaseForm::OnCommand(int id) {
    if (id != ui::IdOk && id != ui::IdCancel) return ui::Dialog::OnCommand(id);
    if (Item(ui::IdOk).IsEnabled()) {
        mainWindow_.Enable(true);
        Show(false);
    }
    return true;
}
