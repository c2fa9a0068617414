#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "persist/SettingValues.h"
#include "platform/SettingsStore.h"

// The key under which both programs keep their settings.
inline constexpr const char* SettingsRootKey = "Software\\Brindle Quill\\Lorivane Evaluation 3.4";

enum class WindowState { Normal, Minimized, Maximized };

// A form's position and size as its placement values keep them.
struct FormBounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    WindowState state = WindowState::Normal;
    bool positionDesigned = false;  // set when a stored position replaces the form's own
};

// One key of the settings, opened for one load or one save. Read mode sees the key as it was
// when opened and never creates it; write mode creates it, and its changes reach the settings
// file together when the object goes (or at Flush), merged with what other programs wrote
// meanwhile. Reads of a value stored under another kind (a number read as text, say) fail.
class Persist {
public:
    enum Mode { kRead, kWrite };

    // keyPath is '\'-separated from the top of the settings ("Software\...", a leading '\'
    // allowed). The machine-wide hive of other systems has no counterpart here, so the flag
    // changes nothing.
    Persist(std::string_view keyPath, Mode mode, bool machine = false);
    // The settings root.
    explicit Persist(Mode mode, bool machine = false);
    ~Persist();
    Persist(const Persist&) = delete;
    Persist& operator=(const Persist&) = delete;

    bool IsOpen() const { return key_.has_value(); }

    // False when the value is missing, is no text, or is longer than 65,535 characters.
    bool ReadString(std::string_view name, std::string& text) const;
    // False (the value untouched) when the value is missing or is no number.
    bool ReadDword(std::string_view name, int& value) const;
    bool ReadInteger(std::string_view name, int& value) const { return ReadDword(name, value); }
    // True only when binary data of exactly `size` bytes is there.
    bool ReadBinary(std::string_view name, void* buffer, std::size_t size) const;

    // Texts end at their first zero byte, as stored texts do.
    void WriteString(std::string_view name, std::string_view text);
    void WriteDword(std::string_view name, int value);
    void WriteInteger(std::string_view name, int value) { WriteDword(name, value); }
    void WriteBinary(std::string_view name, const void* data, std::size_t size);
    void DeleteValue(std::string_view name);
    // Removes a key below this one with everything in it.
    void DeleteSubkey(std::string_view path);

    // The stored font text, or the default text when there is none, parsed into the record;
    // returns whether a stored text was there.
    bool ReadFont(std::string_view name, std::string_view defaultText, FontRecord& font) const;
    // The colour is changed only when a value is there.
    bool ReadColour(std::string_view name, Colour& colour) const;
    void WriteFont(std::string_view name, const FontRecord& font);
    void WriteColour(std::string_view name, Colour colour);

    // Saves (write mode) or restores (read mode) a form's placement as the texts form + "Left",
    // "Top", "Width", "Height" and "Maximized"; withState says whether the form has a window state
    // (size and maximised state) or keeps only its position. Restoring needs both Left and Top.
    bool FormPlacement(std::string_view form, FormBounds& bounds, bool withState);

    // Writes the changes made so far; false when the settings file could not be written.
    bool Flush();

private:
    const platform::SettingValue* Find(std::string_view name) const;
    void Change(std::function<void(platform::SettingsKey&)> change);

    Mode mode_;
    std::string path_;
    std::optional<platform::SettingsKey> key_;
    std::vector<std::function<void(platform::SettingsKey&)>> changes_;
};

// A window placement: maximised flag, left, top, width, height in screen pixels.
struct WindowPlacement {
    int zoomed = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const WindowPlacement&) const = default;
};

// "zoomed,left,top,width,height"; missing numbers read as 0.
WindowPlacement ParsePlacement(std::string_view text);
std::string FormatPlacement(const WindowPlacement& placement);

// A first number and pairs of numbers; the unch model holds the longest run of unchecked cells
// and, per light length, the least and most unchecked cells.
struct IntPairList {
    int first = 99;
    std::vector<std::pair<int, int>> pairs;

    bool operator==(const IntPairList&) const = default;
};

// The integers read one after another from the start of the text give the first number (99
// when there is none) and then pairs; pair j is preset to (0, j + 1) and a lone last number
// replaces only its first half.
IntPairList ParseIntPairList(std::string_view text);

// "first" then " a b" per pair, blank-separated, as long as a text of `size` characters holds
// it: the first number needs more than 12, each pair more than 24 left.
std::string FormatIntPairList(const IntPairList& list, std::size_t size = 255);
