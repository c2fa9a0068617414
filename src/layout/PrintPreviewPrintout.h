#pragma once
#include "platform/print/Printout.h"

// The base of every printout of the program: a printout that can also tell the preview how many
// pages it has. The crossword's and the word search's printouts derive from it.
class PrintPreviewPrintout : public print::Printout {
public:
    using print::Printout::Printout;
    virtual void GetPageRange(int& first, int& last) = 0;
};
