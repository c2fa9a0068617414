/*
 * Gives typed access to the values of one settings key. Reads look a value up in the private copy,
 * and writes go through Change, which alters that copy at once and queues the same change for
 * Flush. An object opened for writing therefore reads back its own values before they are saved.
 * Fonts, colours and form placements are stored as strings, so they follow the rules of ReadString
 * and WriteString. The placement and integer-list functions at the end work on text alone and
 * touch no key.
 */
#include "persist/Persist.h"

// One settings key opened for a load or a save: reads see a copy taken when it opened, and writes
// are queued and handed to the settings store in one update, so another program's changes in
// between are kept. The placement and list texts that forms store live here too.

#include <cstring>

#include "platform/Letters1252.h"

namespace {

// A stored string longer than this is read as if it were absent.
constexpr std::size_t kLongestText = 65'535;

// Without a zero, find gives npos and the whole text is kept; "ab", a zero and "cd" give "ab".
std::string_view UpToZero(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace

// The last parameter is ignored, so both of its values open the same key. When the key is missing,
// a reader has no copy and all its reads fail, while a writer starts from an empty one.
Persist::Persist(std::string_view keyPath, Mode mode, bool) : mode_(mode), path_(keyPath) {
    const platform::SettingsKey top = platform::SettingsStore().Load();
    const platform::SettingsKey* existing = top.FindKey(path_);
    if (mode_ == kWrite) {
        key_ = existing ? *existing : platform::SettingsKey();
        // Does nothing itself, but leaves the queue non-empty, so Flush runs even if no value is
        // written.
        changes_.push_back([](platform::SettingsKey&) {});  // creates the key
    } else if (existing != nullptr) {
        key_ = *existing;
    }
}

Persist::Persist(Mode mode, bool machine) : Persist(SettingsRootKey, mode, machine) {}

// The result is lost here; a caller that must know whether the save succeeded calls Flush itself.
Persist::~Persist() { Flush(); }

bool Persist::Flush() {
    if (changes_.empty()) return true;
    // The queue is emptied before the update, so a later Flush, such as the destructor's, doesn't
    // apply the same changes twice.
    auto changes = std::move(changes_);
    changes_.clear();
    return platform::SettingsStore().Update([&](platform::SettingsKey& top) {
        platform::SettingsKey& key = top.CreateKey(path_);
        // Changes run in the order they were made, so the last write to a name wins. Values this
        // object didn't touch keep what the store holds now, not what the copy held.
        for (const auto& change : changes) change(key);
    });
}

const platform::SettingValue* Persist::Find(std::string_view name) const {
    return key_ ? key_->FindValue(name) : nullptr;
}

void Persist::Change(std::function<void(platform::SettingsKey&)> change) {
    // Writes on an object opened for reading are dropped without notice.
    if (mode_ != kWrite || !key_) return;
    // The copy is changed first, because the next line moves the function away.
    change(*key_);
    changes_.push_back(std::move(change));
}

bool Persist::ReadString(std::string_view name, std::string& text) const {
    const auto* value = Find(name);
    const auto* stored = value ? std::get_if<std::string>(value) : nullptr;
    // A value of another type counts as missing too. The caller's text is untouched on failure, so
    // a default put there beforehand survives.
    if (stored == nullptr || stored->size() > kLongestText) return false;
    text = *stored;
    return true;
}

bool Persist::ReadDword(std::string_view name, int& value) const {
    const auto* stored = Find(name);
    const auto* number = stored ? std::get_if<std::uint32_t>(stored) : nullptr;
    if (number == nullptr) return false;
    // Undoes the cast in WriteDword: -1 is stored as 4294967295 and comes back as -1.
    value = static_cast<int>(*number);
    return true;
}

bool Persist::ReadBinary(std::string_view name, void* buffer, std::size_t size) const {
    const auto* stored = Find(name);
    const auto* bytes = stored ? std::get_if<platform::SettingBytes>(stored) : nullptr;
    // The size must match exactly, so a record of another length is refused whole and the buffer
    // stays as it was.
    if (bytes == nullptr || bytes->size() != size) return false;
    if (size > 0) std::memcpy(buffer, bytes->data(), size);
    return true;
}

void Persist::WriteString(std::string_view name, std::string_view text) {
    // Name and text are copied into the function, since it runs again in Flush, when the caller's
    // views may be gone.
    Change([name = std::string(name), text = std::string(UpToZero(text))](platform::SettingsKey& key) {
        key.SetValue(name, text);
    });
}

void Persist::WriteDword(std::string_view name, int value) {
    Change([name = std::string(name), value](platform::SettingsKey& key) {
        key.SetValue(name, static_cast<std::uint32_t>(value));
    });
}

void Persist::WriteBinary(std::string_view name, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    Change([name = std::string(name), value = platform::SettingBytes(bytes, bytes + size)](platform::SettingsKey& key) {
        key.SetValue(name, value);
    });
}

void Persist::DeleteValue(std::string_view name) {
    Change([name = std::string(name)](platform::SettingsKey& key) { key.DeleteValue(name); });
}

void Persist::DeleteSubkey(std::string_view path) {
    Change([path = std::string(path)](platform::SettingsKey& key) { key.DeleteKey(path); });
}

bool Persist::ReadFont(std::string_view name, std::string_view defaultText, FontRecord& font) const {
    std::string text;
    const bool present = ReadString(name, text);
    // The font is parsed in either case; the result only tells whether the text came from the
    // settings. ReadColour differs: without a stored value it leaves the colour alone.
    ParseFontRecord(present ? std::string_view(text) : defaultText, font);
    return present;
}

bool Persist::ReadColour(std::string_view name, Colour& colour) const {
    std::string text;
    if (!ReadString(name, text)) return false;
    ParseColour(text, colour);
    return true;
}

void Persist::WriteFont(std::string_view name, const FontRecord& font) { WriteString(name, FormatFontRecord(font)); }

void Persist::WriteColour(std::string_view name, Colour colour) { WriteString(name, FormatColour(colour)); }

bool Persist::FormPlacement(std::string_view form, FormBounds& bounds, bool withState) {
    const std::string base(form);
    if (mode_ == kWrite) {
        const bool normal = bounds.state == WindowState::Normal;
        // A window that isn't in its normal state writes only the Maximized flag, so the bounds
        // saved when it was last normal remain for restoring it. Without state, the position alone
        // is written.
        if (!withState || normal) {
            WriteString(base + "Left", std::to_string(bounds.left));
            WriteString(base + "Top", std::to_string(bounds.top));
        }
        if (withState && normal) {
            WriteString(base + "Width", std::to_string(bounds.width));
            WriteString(base + "Height", std::to_string(bounds.height));
        }
        if (withState) WriteString(base + "Maximized", bounds.state == WindowState::Maximized ? "1" : "0");
        return true;
    }
    std::string left;
    std::string top;
    // Both coordinates are required; if either is missing, the bounds are left entirely as they
    // were.
    if (!ReadString(base + "Left", left) || !ReadString(base + "Top", top)) return false;
    bounds.left = ParseLeadingInt(left);
    bounds.top = ParseLeadingInt(top);
    bounds.positionDesigned = true;
    if (withState) {
        std::string width;
        std::string height;
        // Width and height are taken together or not at all, which keeps the form's own size when
        // one is missing.
        if (ReadString(base + "Width", width) && ReadString(base + "Height", height)) {
            bounds.width = ParseLeadingInt(width);
            bounds.height = ParseLeadingInt(height);
        }
        std::string maximized;
        // A missing flag means normal, so the state is set on each successful read with state.
        const bool isMaximized = ReadString(base + "Maximized", maximized) && ParseLeadingInt(maximized) == 1;
        bounds.state = isMaximized ? WindowState::Maximized : WindowState::Normal;
    }
    return true;
}

WindowPlacement ParsePlacement(std::string_view text) {
    CommaTokens tokens(text);
    WindowPlacement placement;
    // The order of the fields is the order in the text and must match FormatPlacement:
    // "1,10,20,300,200" is zoomed 1, left 10, top 20, width 300, height 200.
    for (int* field : {&placement.zoomed, &placement.left, &placement.top, &placement.width, &placement.height}) {
        *field = NextTokenInt(tokens);
    }
    return placement;
}

std::string FormatPlacement(const WindowPlacement& p) {
    return std::to_string(p.zoomed) + ',' + std::to_string(p.left) + ',' + std::to_string(p.top) + ',' +
           std::to_string(p.width) + ',' + std::to_string(p.height);
}

namespace {

// The integers that follow one another from the start of the text, as a scanner of "%d" reads
// them: blanks skipped, a sign allowed, at least one digit.
std::vector<int> LeadingIntegers(std::string_view text) {
    std::vector<int> numbers;
    std::size_t i = 0;
    for (;;) {
        while (i < text.size() && platform::IsSpace1252(text[i])) ++i;
        std::size_t digits = i;
        if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) ++digits;
        // The first thing that isn't a number ends the scan, and what was read so far is kept: "3
        // 10-5 x 7" gives 3, 10 and -5.
        if (digits >= text.size() || !platform::IsDigit1252(text[digits])) return numbers;
        std::size_t end = digits;
        while (end < text.size() && platform::IsDigit1252(text[end])) ++end;
        // Cut from i rather than from digits, so that the sign is included.
        numbers.push_back(ParseLeadingInt(text.substr(i, end - i)));
        i = end;
    }
}

}  // namespace

IntPairList ParseIntPairList(std::string_view text) {
    const std::vector<int> numbers = LeadingIntegers(text);
    IntPairList list;
    if (numbers.empty()) return list;
    list.first = numbers[0];
    const std::size_t count = numbers.size() / 2;
    for (std::size_t j = 0; j < count; ++j) {
        // The second number defaults to the pair's position counted from 1, for a list that breaks
        // off inside its last pair. "5 1 2 9" gives first 5 and the pairs (1, 2) and (9, 2).
        std::pair<int, int> pair{0, static_cast<int>(j + 1)};
        const std::size_t at = 1 + 2 * j;
        if (at < numbers.size()) pair.first = numbers[at];
        if (at + 1 < numbers.size()) pair.second = numbers[at + 1];
        list.pairs.push_back(pair);
    }
    return list;
}

std::string FormatIntPairList(const IntPairList& list, std::size_t size) {
    // An int takes at most 11 characters, so beyond this limit the first number fits and the
    // subtraction below can't wrap round.
    if (size <= 12) return {};
    std::string out = std::to_string(list.first);
    std::size_t remaining = size - out.size();
    for (const auto& [low, high] : list.pairs) {
        // Two blanks and two ints take at most 24 characters, so a pair is added only when even
        // the longest would fit with one character to spare. With size 30, first 5 and pairs of
        // single digits, 29 characters remain, then 25, then 21: two pairs are written and the
        // rest are left out whole.
        if (remaining <= 24) break;
        const std::string piece = ' ' + std::to_string(low) + ' ' + std::to_string(high);
        out += piece;
        remaining -= piece.size();
    }
    return out;
}
