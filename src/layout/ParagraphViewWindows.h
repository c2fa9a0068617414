#pragma once
#include "propview/MeasurementUnit.h"
#include "propview/PVWButtons.h"
#include "propview/PVWCombo.h"
#include "propview/PVWEdit.h"
#include "propview/PVWUpDown.h"
#include "propview/PropertiesViewWindows.h"
#include "richtext/FormattedTextDocument.h"

// The layout's Paragraph dialog: alignment, the three indents, the break that starts the first
// paragraph and the section's columns. It edits the caller's format record and two paragraphs;
// the caller applies them as one undo step when Execute answers OK.
class ParagraphViewWindows : public PropertiesViewWindows {
public:
    enum : int {
        kResource = 9370,
        kAlignment = 9380,
        kLeft = 9390,
        kRight = 9400,
        kFirstLine = 9410,
        kLeftArrows = 9440,
        kRightArrows = 9450,
        kFirstLineArrows = 9460,
        kLeftUnit = 9470,
        kRightUnit = 9480,
        kFirstLineUnit = 9490,
        kSection = 10460,
        kColumns = 10470,
        kColumnsLabel = 10480,
        kColumnsArrows = 10490,
        kGap = 10500,
        kGapLabel = 10510,
        kGapArrows = 10520,
        kGapUnit = 10530,
        kNoBreak = 10540,
        kPageBreak = 10550,
        kColumnBreak = 10560,
    };
    static constexpr int kMaxColumns = 8;
    static constexpr int kMinGap = 144;
    static constexpr int kMaxGap = 2880;
    // The narrowest text an indent leaves, in twips.
    static constexpr int kMinTextWidth = 360;

    // width: the caret's column in layout units; unit: the layout's unit of length.
    ParagraphViewWindows(ui::Window* parent, PropertyViewHost* host, MeasurementUnit unit, ParaFormat& format,
                         FormattedTextParagraph* breakParagraph, FormattedTextParagraph* sectionParagraph, int width);

protected:
    void SetupWindow() override;
    void Destroy(int id) override;
    void OnClicked(PVWControl& control, int id) override;
    bool OnDeltaPos(int delta, int id) override;

private:
    void EnableColumns(int n);
    void EnableColumnGap(int n);
    void WriteResult();
    int Twips(const PVWEdit& edit) const { return edit.GetTwips(unit_); }

    MeasurementUnit unit_;
    ParaFormat* format_;
    FormattedTextParagraph* breakParagraph_;
    FormattedTextParagraph* sectionParagraph_;
    int width_;
    PVWEnumeration alignment_;
    PVWEdit left_;
    PVWArrows leftArrows_;
    PVWStatic leftUnit_;
    PVWEdit right_;
    PVWArrows rightArrows_;
    PVWStatic rightUnit_;
    PVWEdit firstLine_;
    PVWArrows firstLineArrows_;
    PVWStatic firstLineUnit_;
    PVWRadioButton noBreak_;
    PVWRadioButton pageBreak_;
    PVWRadioButton columnBreak_;
    PVWCheckBox section_;
    PVWStatic columnsLabel_;
    PVWEdit columns_;
    PVWArrows columnsArrows_;
    PVWStatic gapLabel_;
    PVWEdit gap_;
    PVWArrows gapArrows_;
    PVWStatic gapUnit_;
};
