#pragma once
// The project's web pages and support address, which the programs' Help menus and About boxes open,
// and what those menus say when no program on the desktop takes them.
#include <string>

namespace links {

constexpr const char* TutorialPage = "https://lorivane.example.org/tutorial/";
constexpr const char* HomePage = "https://lorivane.example.org/";
constexpr const char* SupportAddress = "support@lorivane.example.org";
// The mail form of Email Support: the address with its subject.
constexpr const char* SupportMail = "mailto:support@lorivane.example.org?Subject=Lorivane%20Support%20Request";

inline std::string NoMailProgramText(const std::string& address) {
    return "No mail program took the message to " + address +
           ".\n\nWrite to that address from the mail program you use.";
}

// The help pages that ship in `folder`, which the program itself shows from its Help > Contents.
inline std::string NoBrowserText(const std::string& folder, const std::string& program) {
    return "No web browser took the help pages in\n" + folder + "\n\nHelp > Contents shows them in " + program + ".";
}

}  // namespace links
