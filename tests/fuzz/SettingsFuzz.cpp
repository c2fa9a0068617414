// The settings file: parsed as text (what parses must format and parse to the same text), and
// read as the store reads it at start-up, then changed, which moves a damaged file aside.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::SettingsKey top;
    std::string error;
    if (platform::ParseSettings(text, top, error)) {
        const std::string formatted = platform::FormatSettings(top);
        platform::SettingsKey again;
        fuzz::Check(platform::ParseSettings(formatted, again, error), "formatted settings are refused");
        fuzz::Check(platform::FormatSettings(again) == formatted, "formatted settings change when read again");
    }
    const platform::SettingsStore store(fuzz::WriteScratchFile("settings", text));
    store.Load();
    store.Update([](platform::SettingsKey& key) { key.CreateKey("Software\\Fuzz").SetValue("Runs", 1u); });
    store.Load();
    // Damaged files moved aside would pile up over a run of millions.
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::ScratchFolder()))
        if (entry.path().filename().string().starts_with("settings.")) std::filesystem::remove(entry.path());
    return 0;
}
