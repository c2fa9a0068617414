#include "platform/Links.h"

// The check that a link handed to the desktop is a web page or a plain mail address, and the
// building of mail links with an encoded subject, so that no text from a file can start a program.

#include "platform/CodePage.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace platform {

namespace {

bool StartsWithIgnoringCase(const std::string& text, const std::string& start) {
    return text.size() >= start.size() && std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

bool IsUnreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

std::string PercentEncoded(const std::string& utf8) {
    std::string encoded;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte)) {
            encoded += c;
        } else {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", byte);
            encoded += escape;
        }
    }
    return encoded;
}

bool IsPlainAddress(const std::string& address) {
    if (std::count(address.begin(), address.end(), '@') != 1 || address.front() == '@' || address.back() == '@')
        return false;
    return std::none_of(address.begin(), address.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' || byte >= 127 || c == '?' || c == '&' || c == '%' || c == '#' || c == '/';
    });
}

}  // namespace

bool IsWebLink(const std::string& url) {
    for (const char* scheme : {"http://", "https://"}) {
        if (StartsWithIgnoringCase(url, scheme) && url.size() > std::string(scheme).size()) return true;
    }
    return false;
}

std::optional<std::string> MailToUrl(const std::string& address, const std::string& subject) {
    if (!IsPlainAddress(address)) return std::nullopt;
    return "mailto:" + address + "?subject=" + PercentEncoded(Utf8From1252(subject));
}

}  // namespace platform
