#pragma once
#include <string>
#include <utility>
#include <vector>

#include "document/NewCrosswordContext.h"
#include "platform/gdi/OwnerDrawControl.h"
#include "platform/ui/TemplateRegistration.h"
#include "propview/PVWEdit.h"
#include "propview/PVWFolderList.h"
#include "propview/PVWPathList.h"
#include "propview/PropertiesViewWindows.h"
#include "shell/TemplatePreview.h"

class GridViewWindows;

// File > New: five pages (Type, Grid, Filling, Clueing, Layout) over a working copy of one puzzle
// type's starting settings. The settings change only through "Save as defaults" and the type
// list's commands; the caller takes the working copy after OK.
class NewCrosswordWizard : public PropertiesViewWindows {
public:
    enum Page { TypePage, GridPage, FillingPage, ClueingPage, LayoutPage, PageCount };

    enum : int {
        kDialogId = 13550,
        kBanner = 13560,
        kFirstBannerLabel = 13561,
        kDescription = 13670,
        kSaveDefaults = 2320,
        kBack = 4520,
        kNext = 4510,
        // Type page.
        kTypesLabel = 13770,
        kTypeList = 13610,
        kPreviewGroup = 11450,
        kPreviewArea = 10270,
        kOpenWizard = 13680,
        // Grid page.
        kStockRadio = 13590,
        kCustomRadio = 13600,
        kTemplateLabel = 11490,
        kTemplateList = 6060,
        kTemplateDescriptionGroup = 8040,
        kTemplateDescription = 6070,
        kTemplateFolderLabel = 13580,
        kTemplateFolder = 6180,
        kTemplateBrowse = 6190,
        kSizeLabel = 11500,
        kFirstSizeButton = 10290,
        kSizeButtonCount = 12,
        kColumnsLabel = 11520,
        kColumns = 2980,
        kColumnsSpin = 2990,
        kRowsLabel = 11510,
        kRows = 3000,
        kRowsSpin = 3010,
        kPatternLabel = 11530,
        kFirstPatternButton = 10140,
        kPatternCount = 6,
        kUnchModel = 13660,
        // Filling page.
        kDictionariesLabel = 13700,
        kOtherDictionariesLabel = 13710,
        kDictionaryFolderLabel = 13720,
        kDictionaryBrowse = 7860,
        kInteractiveFilling = 4090,
        kUseKillFile = 6260,
        kKillFile = 6140,
        kKillFileBrowse = 6150,
        // Clueing page.
        kClueDatabasesLabel = 14650,
        kOtherClueDatabasesLabel = 14660,
        kClueDatabaseFolderLabel = 14670,
        kClueDatabaseBrowse = 7861,
        // Layout page.
        kLayoutLabel = 13570,
        kLayoutDescriptionGroup = 11560,
        kLayoutFolderLabel = 11580,
        kLayoutBrowse = 6191,
        // The type list's commands, on its context menu.
        kClone = 13780,
        kDelete = 13790,
        kPromote = 13800,
        kDemote = 13810,
        // The class icons of the type list, one per puzzle class.
        kFirstClassIcon = 13620,
    };
    static constexpr int kMaxTypes = 100;

    // Copies the start context and notes the program-wide quarantine days, put back unless OK.
    NewCrosswordWizard(ui::Window* parent, GridViewWindows* view, const NewCrosswordContext& start);
    ~NewCrosswordWizard() override;

    // The working copy, for the caller after OK.
    void GetResult(NewCrosswordContext& result) const { result = working_; }
    const NewCrosswordContext& Working() const { return working_; }
    int CurrentPage() const { return page_; }
    const TemplatePreview& Preview() const { return preview_; }
    // The preview's tooltip: the template's statistics.
    const std::string& Statistics() const { return preview_.Statistics(); }

    bool OnCommand(int id) override;
    void OnCommandState(ui::CommandState& state) override;
    bool OnNotify(int controlId, ui::Notification what, ui::NotifyData& data) override;
    void OnEditChanged(PVWControl& control, int id) override;
    void OnPathListChanged(int kinds, const std::string& spec) override;
    void ShowHelp() override;

protected:
    void SetupWindow() override;
    bool CanClose() override;
    void Destroy(int id) override;

private:
    class PreviewArea : public gdi::OwnerDrawControl {
    public:
        explicit PreviewArea(const TemplatePreview& preview) : preview_(preview) {}
        void Paint(gdi::DeviceContext& dc, const gdi::Rect& rect) override;

    private:
        const TemplatePreview& preview_;
    };

    static ui::DialogTemplate Template();
    static const ui::TemplateRegistration kTemplateRegistration;

    void FillTypeList();
    void LoadIntoControls();
    void OnTypeSelected(int index);
    void RefreshTemplateList();
    void SelectTemplate();
    void ReadTemplatePreview(const std::string& path);
    void ShowPage(int page);
    void ShowPageControls(int page);
    int FirstIncompletePage();
    void UpdateCaption();
    void UpdatePreviewCaption();
    void UpdateBanner();
    void ShowSizeButtons();
    void SelectSize(int id);
    void Turn(int step);
    void PressIfEnabled(int id);
    bool OnTypeListNotify(ui::Notification what, ui::NotifyData& data);
    bool OnPathListNotify(PVWPathList& list, int controlId, ui::Notification what);
    // Check boxes, radio buttons and the bitmap buttons.
    void OnButtonClicked(int id);
    void Browse(int id);
    void ChooseKillFile();
    void ShowKillFile();
    bool ClueDatabaseCheck(bool create) const;
    // Type list commands.
    int CurrentTypeIndex() const;
    int CloneNumber() const;
    bool IsTypeCommandEnabled(int id) const;
    void EditPuzzleTypes(int id);
    void CloneType(int position);
    void DeleteType(int position);
    void ExchangeTypes(int position, int neighbour);
    bool RenameType(int index, const std::string& name);
    void ShowTypeMenu(const ui::NotifyData& data);
    void ShowTypeItem(int index, const NewCrosswordContext& type);

    NewCrosswordContext working_;
    std::pair<int, int> savedQuarantineDays_;
    int page_ = TypePage;
    std::vector<int> typeNumbers_;  // the type number of each item of the type list
    TemplatePreview preview_;
    PreviewArea previewArea_{preview_};
    std::string captionSuffix_;
    std::string previewCaption_;
    GridViewWindows* view_;
    PVWEdit columns_;
    PVWEdit rows_;
    PVWEdit killFile_;
    PVWPathList dictionaries_;
    PVWPathList clueDatabases_;
    PVWFolderList layouts_;
};
