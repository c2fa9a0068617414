#pragma once
#include <cstdint>

namespace layout {

// The choices of what a crossword printout prints. The bits do not follow the layout kinds: the
// solution is 0x10/0x20 and the full solution 0x04/0x08, as the stored settings have always had it.
using PrintOptions = std::uint8_t;

enum PrintOption : PrintOptions {
    PrintPuzzle = 0x01,
    PrintPuzzleNumbers = 0x02,
    PrintFullSolution = 0x04,
    PrintFullSolutionNumbers = 0x08,
    PrintSolution = 0x10,
    PrintSolutionNumbers = 0x20,
    PrintGridOnly = 0x40,
};

// All three layouts, every grid numbered.
inline constexpr PrintOptions kPrintEverything = 0x3F;

inline constexpr PrintOptions kPrintAllNumbers = PrintPuzzleNumbers | PrintSolutionNumbers | PrintFullSolutionNumbers;

// The numbers choices of the layouts whose pages print: grid only prints no full solution.
constexpr PrintOptions PrintedNumbers(PrintOptions options) {
    PrintOptions numbers = 0;
    if ((options & PrintPuzzle) != 0) numbers |= options & PrintPuzzleNumbers;
    if ((options & PrintSolution) != 0) numbers |= options & PrintSolutionNumbers;
    if ((options & PrintFullSolution) != 0 && (options & PrintGridOnly) == 0)
        numbers |= options & PrintFullSolutionNumbers;
    return numbers;
}

}  // namespace layout
