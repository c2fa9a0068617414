#pragma once
// Import Text File and Export Text File: one dialog in two modes over the clue text file format.
// An import hands back the rows of the lines it took, also when it stopped at a refused line; an
// export writes the rows it was given.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "cluemaint/ClueTextFile.h"
#include "clues/KZDatabaseList.h"
#include "platform/ui/Dialog.h"

class ClueDatabaseModel;

class TImportTextFile : public ui::Dialog {
public:
    enum Mode : int { ImportMode = 0, ExportMode = 1 };
    enum ControlId : int {
        TextFileBox = 1401,
        TextFileBrowse,
        AnswerColumn,
        AnswerSpin,
        ClueColumn,
        ClueSpin,
        NotesColumn,
        NotesSpin,
        CommentColumn,
        CommentSpin,
        CommaButton,
        ColonButton,
        VerticalLineButton,
        TabButton,
        OtherButton,
        SeparatorBox,
        DateLabel,
        DateLastUsed,
        HelpButton,
        TextFileGroup,
        ColumnsGroup,
        SeparatorGroup,
        AnswerLabel,
        ClueLabel,
        NotesLabel,
        CommentLabel,
    };

    // The rows an import that stopped at a line it refused read before that line: the window shows
    // them at once, as the message about the line says, while the dialog stays open.
    using KeepRows = std::function<void(std::vector<KZDatabaseList::ClueRow>)>;

    // Made once and shown again and again, keeping what its controls showed. An import tells
    // progress how far it got.
    TImportTextFile(ui::Window* parent, ClueDatabaseModel& model, ClueTextProgress progress = {}, KeepRows keep = {});

    // Import: an import read to the end replaces rows with the rows it read; one that stopped at a
    // line it refused hands them to keep, or, without keep, to rows. Export: rows are written. 1
    // after an import read to the end or a successful export, 2 after Cancel.
    int SetMode(std::vector<KZDatabaseList::ClueRow>& rows, Mode mode);

    bool OnCommand(int id) override;
    bool OnKeyDown(int key, unsigned keyState) override;
    bool OnNotify(int id, ui::Notification what, ui::NotifyData& data) override;

protected:
    void SetupWindow() override;
    void Destroy(int id) override;

private:
    // What the controls showed when the dialog last closed, in either mode.
    struct Shown {
        std::string textFile;
        std::string separator = ",";
        std::array<int, 4> columns{1, 2, 3, 4};
        ui::Date date;
    };

    void LoadSettings();
    void SaveSettings();
    void ChooseSeparator(int button);
    void UpdateOk();
    void Browse();
    void Run();
    bool ReadColumns(std::array<int, 4>& columns);

    ClueDatabaseModel& model_;
    ClueTextProgress progress_;
    KeepRows keep_;
    std::vector<KZDatabaseList::ClueRow>* rows_ = nullptr;
    Mode mode_ = ImportMode;
    Shown shown_;
};
