#pragma once
#include <string>
#include <vector>

// A source of lines for QELPrintout: the word search's results, the Clue Workshop's rows. A line
// may hold tabs: each moves on to the next tab stop, so that rows of several fields print as
// aligned columns inside their result column.
class PrintoutFeeder {
public:
    virtual ~PrintoutFeeder() = default;

    // The number of lines in all, and of the selected ones.
    virtual int Count() const = 0;
    virtual int SelectedCount() const = 0;
    // From now on the selected lines only (true) or all lines, starting again at the first.
    virtual void SetSelectedOnly(bool selectedOnly) = 0;
    // Continues with line n (from 0) of what is fed: of the selected lines while only those are.
    virtual void Seek(int n) = 0;
    // The next line's text; the caller asks for no more lines than the count it works with.
    virtual std::string NextLine() = 0;
    // Where the tab stops stand, in average character widths from the line's start, ascending.
    // Past the last one, and with none, a tab moves on to the next multiple of eight.
    virtual std::vector<int> TabStops() const { return {}; }
};
