/*
 * Feeds fixture files and strings through a Grid's native reader and writer, and gives tests a
 * starting state free of what an earlier test left in static settings.
 */
#pragma once
#include <fstream>
#include <sstream>
#include <string>

#include "../persist/SettingsFixture.h"
#include "document/Grid.h"
#include "platform/SystemQueries.h"

namespace testing_support {

inline std::string FixtureText(const std::string& name) {
    // Binary mode keeps the file's line endings as stored; a file that cannot be opened yields an
    // empty string, not an error.
    std::ifstream in(std::string(LV_FIXTURES_DIR) + "/document/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline int ReadText(Grid& grid, const std::string& text) {
    std::istringstream in(text);
    // The reader's status goes straight back to the caller, and tests compare it with 0.
    return grid.ReadNative(&in, 0, 0, 0);
}

inline std::string WriteText(Grid& grid, NativeWriteMode mode = WriteComplete) {
    std::ostringstream out;
    grid.WriteNative(out, mode);
    return out.str();
}

// A fresh settings file and no system answers: no printer, metric units, one 1024 x 768 screen.
class DocumentFixture : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        platform::SetSystemQueries({});
        KZDictionaryList::QuarantineDays = {KZDictionaryList::kNotSet, KZDictionaryList::kNotSet};
    }
};

}  // namespace testing_support
