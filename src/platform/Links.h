#pragma once
// The links a program hands to the desktop: web pages and mail messages only, so that no text
// from a file or a setting can start anything else through the desktop's handlers.
#include <optional>
#include <string>

namespace platform {

// Whether the text is an http or https address (letter case of the scheme aside).
bool IsWebLink(const std::string& url);

// "mailto:" with the address and the percent-encoded subject (UTF-8, from code page 1252); none
// when the address is no plain address (no blanks, controls, '?', '&' or '%', one '@').
std::optional<std::string> MailToUrl(const std::string& address, const std::string& subject);

}  // namespace platform
