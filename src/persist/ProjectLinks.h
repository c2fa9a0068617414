#pragma once
// The project's web pages and support address, which the programs' Help menus and About boxes open.

namespace links {

constexpr const char* TutorialPage = "https://lorivane.example.org/tutorial/";
constexpr const char* HomePage = "https://lorivane.example.org/";
constexpr const char* SupportAddress = "support@lorivane.example.org";
// The mail form of Email Support: the address with its subject.
constexpr const char* SupportMail = "mailto:support@lorivane.example.org?Subject=Lorivane%20Support%20Request";

}  // namespace links
