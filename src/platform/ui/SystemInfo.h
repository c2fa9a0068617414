#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/SystemQueries.h"

namespace ui {

// The paper of a page size known to the toolkit by its id, as a printer's device settings give
// it: the paper code when the size has one, the orientation and the size in tenths of a millimetre.
platform::PrinterPaper PaperOfPageSize(int pageSizeId, bool landscape);
// The toolkit's page size id of a printer's paper code; -1 for a code it does not know.
int PageSizeIdOfPaperCode(int paperCode);
// The default printer's paper; when the system has none, the paper PDF is printed on.
std::optional<platform::PrinterPaper> DefaultPrinterPaper();
// Whether the locale of that name ("en_US", "de_DE") measures in inches.
bool LocaleUsesUsUnits(const std::string& localeName);
// The available geometry of every screen, the primary screen's first; empty without screens.
std::vector<platform::ScreenArea> ScreenWorkAreas();

// A date in the user's short ("12/31/2026", the year always in full) or long ("Thursday, December
// 31, 2026") date format.
std::string FormatLocaleDate(int year, int month, int day, bool longFormat);

// Answers the engine's system queries from here on (platform::SetSystemQueries); the program's
// entry calls it once the application object exists.
void InstallSystemQueries();

// The installed font families that scale to any size, each once, sorted by name.
std::vector<std::string> ScalableFontFamilies();

}  // namespace ui
