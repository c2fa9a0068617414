/*
 * Diverts opened web addresses into a list by installing a static function on construction and
 * passing null to SetUrlOpener on destruction.
 */
#pragma once
// While it lives, web addresses handed to the desktop are recorded instead of opened.
#include <string>
#include <vector>

#include "platform/Desktop.h"

class RecordingUrlOpener {
public:
    RecordingUrlOpener() {
        Addresses().clear();
        platform::SetUrlOpener(Record);
    }
    ~RecordingUrlOpener() { platform::SetUrlOpener(nullptr); }
    RecordingUrlOpener(const RecordingUrlOpener&) = delete;
    RecordingUrlOpener& operator=(const RecordingUrlOpener&) = delete;

    const std::vector<std::string>& Opened() const { return Addresses(); }

private:
    // One list serves all instances, because the static Record has no object to write to; the
    // constructor empties it.
    static std::vector<std::string>& Addresses() {
        static std::vector<std::string> addresses;
        return addresses;
    }
    static bool Record(const std::string& address, const platform::UrlTaken&) {
        Addresses().push_back(address);
        return true;
    }
};
