#pragma once
// Pelmarsh's main window: a frame whose client holds the answer box, the Search button and the
// clue list. The list holds no items of its own: it asks for the texts of the rows it draws, and
// every rule of what it shows lives in ClueDatabaseModel.
#include <memory>
#include <string>
#include <vector>

#include "cluemaint/ClueDatabaseModel.h"
#include "cluemaint/ClueEditor.h"
#include "platform/ui/DecoratedFrame.h"
#include "platform/ui/Dialog.h"

namespace cluemaint {

// Command ids of the menus.
enum Command : int {
    FileNew = 101,
    FileOpen,
    FileSave,
    FileCompact,
    FileInfo,
    FileExit,
    ClueOpen = 201,
    ClueAdd,
    ClueDelete,
    ClueSelectAll,
    ClueCrosswordInfo,
    ClueOpenCrossword,
    ImportCrosswordFiles = 301,
    ImportTextFile,
    ImportClueDatabase,
    ExportTextFile = 401,
    HelpContents = 501,
    HelpEmailSupport,
    HelpOnlineHelp,
    HelpAbout,
    FirstRecentDatabase = 600,  // one id per entry of the recent list
};

// Ids of the client's controls.
enum ClientControl : int { AnswerLabel = 1001, AnswerBox, SearchButton, ClueGrid };

}  // namespace cluemaint

class TCompactDatabaseForm;
class TImportTextFile;

class TClueDatabaseForm : public ui::DecoratedFrame, public ClueEditorHost {
public:
    TClueDatabaseForm();
    ~TClueDatabaseForm() override;

    // The clue editor, made after this window at start-up.
    void SetEditor(TClueEditor* editor) { editor_ = editor; }
    // Shows the window where its settings put it, maximised when it was.
    void ShowPlaced();
    // The command line: a database path, then an answer to search for at once.
    void FormCreate(const std::vector<std::string>& parameters);

    ClueDatabaseModel& Model() { return model_; }
    // The kind and width of each column in the places the user left them.
    ColumnLayout CurrentLayout() const;
    ui::Dialog& Client();

    void OpenDatabase(const std::string& path, ClueDatabaseModel::OpenMode mode);
    void Search();
    bool SaveChanges();
    bool QuerySave();
    void ShowAccessError(const std::string& error);

    // What the clue editor hands back.
    std::string AnswerLetters(const std::string& answer) override;
    void ApplyRows(const KZDatabaseList::ClueRow& row, bool newClue, unsigned fields) override;
    void EditorClosed() override;
    ui::Window* EditorOwner() override { return this; }

    bool OnCommand(int id) override;
    void OnCommandState(ui::CommandState& state) override;
    void OnMenuOpening(ui::Menu& popup) override;
    void OnMenuSelect(int id) override;
    void EmailSupport();
    void OnlineHelp();
    void OnMenuHelp(int context) override;
    std::string PopupHint(int title) const override;
    std::string TrackedItemHint(const ui::Menu& popup, int id) const override;
    void OnCloseRequest() override;

    // The client's events, handed on by the client.
    bool OnClientNotify(int controlId, ui::Notification what, ui::NotifyData& data);
    void LayOutClient(ui::Size client);

private:
    class ClientPane;

    void PlaceFirstTime();
    void Refresh();
    void BuildColumns(const ColumnLayout& layout);
    std::optional<ui::HeaderItemDrawing> DrawHeaderItem(int column, const ui::Rect& item);
    void OpenSelected();
    void AddClue();
    void DeleteSelected();
    void SelectAll();
    void OpenCrossword();
    void OpenFromDialog();
    void NewDatabase();
    void Compact();
    void ShowDatabaseInfo();
    void EditCrossword();
    void Import(int command);
    void Export();
    TImportTextFile& TextFileDialog();
    // The status bar's text during a long piece of work, painted at once.
    void ShowProgress(const std::string& text);
    void TakeListSelection();
    ui::Control List() const;

    ClueDatabaseModel model_;
    std::unique_ptr<ClientPane> client_;
    std::vector<ClueColumnKind> columnKinds_;  // by the list's own column numbers
    TClueEditor* editor_ = nullptr;
    std::unique_ptr<TCompactDatabaseForm> compact_;  // made at their first use
    std::unique_ptr<TImportTextFile> textFile_;
    std::optional<ui::Placement> placement_;
    bool closing_ = false;
    bool working_ = false;  // a save or an import is under way
};
