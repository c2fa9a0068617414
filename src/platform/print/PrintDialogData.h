#pragma once

namespace print {

// What the print dialog was last left with and starts with next time: which lines a printout is
// to print. Printouts read it while they paginate.
struct PrintDialogData {
    // Only the selected part: the dialog's selection choice, offered when the printout has one.
    static constexpr unsigned kSelection = 0x1;
    unsigned flags = 0;
};

}  // namespace print
