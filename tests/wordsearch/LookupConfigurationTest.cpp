/*
 * Follows configurable outside lookups from stored settings through menu items to the action a
 * menu command starts. Entries are grouped by style (web address, program, DDE, window message),
 * and the enabled ones share one menu numbering. Web lookups are observed through a recording
 * browser, and program lookups through a helper that writes down its arguments. The fixture clears
 * the shared configuration after each test, before the settings beneath it are taken down.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../platform/RecordingUrlOpener.h"
#include "SettingsFixture.h"
#include "persist/Persist.h"
#include "wordsearch/LookupConfiguration.h"

namespace {

using Config = LookupConfiguration;

// Gives the texts in menu order. MenuItems can also fill in an empty defaultLabel, so calling this
// may change the configuration.
std::vector<std::string> MenuTexts(Config& config) {
    std::vector<std::string> texts;
    for (const auto& item : config.MenuItems()) texts.push_back(item.text);
    return texts;
}

// The program runs on its own after Lookup returns, so its output has to be waited for: 3000 polls
// of 10 ms, about 30 seconds at most. If the file never appears the result is empty and the
// caller's comparison fails.
std::string ReadWhenThere(const std::filesystem::path& path) {
    constexpr int kPolls = 3000;
    for (int i = 0; i < kPolls && !std::filesystem::exists(path); ++i) ::usleep(10'000);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class LookupConfigurationTest : public SettingsFixture {
protected:
    void TearDown() override {
        // The shared instance goes first, while the settings fixture is still in place.
        Config::DeleteInstance();
        SettingsFixture::TearDown();
    }
    std::vector<std::string> OpenedAddresses() const { return browser_.Opened(); }

    // A program entry that records the arguments it is given, one per line as length:bytes.
    Config::LookupEntry& RecorderEntry(Config& config, const std::string& encoding, const std::string& out) {
        const auto script = folder_ / "recorder.sh";
        // The quoted "$@" hands each argument on unsplit, so a word with spaces reaches the
        // recorder in one piece. The temporary stream closes at the end of the statement, which
        // leaves the script complete before it is run.
        std::ofstream(script) << "#!/bin/sh\nexec '" << LV_ARGV_RECORDER << "' '" << out << "' \"$@\"\n";
        // A newly written file is not executable, and the script is started directly by its path.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        auto& entry = config.Style(LookupStyle::RunProgram).entries[0];
        // In order: enabled, label, target, argument. For a program the argument picks the
        // encoding: "1" passes the word as hex, "0" or nothing passes it as it is.
        entry = {1, "&Recorder", script.string(), encoding};
        return entry;
    }

    RecordingUrlOpener browser_;
};

}  // namespace

TEST(LookupWords, WebWordsAreEncodedAndEveryPlaceholderFilled) {
    const struct {
        const char* target;
        const char* word;
        const char* address;
    } cases[] = {
        {"https://x.test/?q={entry}", "ice cream", "https://x.test/?q=ice%20cream"},
        {"https://x.test/{entry}/{entry}", "Caf\xe9", "https://x.test/Caf%e9/Caf%e9"},
        {"https://x.test/{entry}", "a{entry}", "https://x.test/a%7bentry%7d"},
        {"https://x.test/", "word", "https://x.test/"},
        {"{entry}", "A-1", "A%2d1"},
    };
    // Every byte that is not a letter or digit of ASCII becomes a lower-case escape, even a
    // hyphen. A word containing "{entry}" has its braces escaped too, so it is not filled in a
    // second time.
    for (const auto& c : cases) EXPECT_EQ(ExpandWebTarget(c.target, c.word), c.address) << c.word;
    // The hex form covers every byte, letters included, in upper case and without percent signs.
    EXPECT_EQ(HexWord("abc"), "616263");
    EXPECT_EQ(HexWord("\xe9 "), "E920");
}

TEST_F(LookupConfigurationTest, FirstRunOffersTheWebEntriesUntilSaved) {
    Config config;
    EXPECT_EQ(config.testWord, "example");
    EXPECT_EQ(config.EnabledCount(), 3);
    EXPECT_EQ(MenuTexts(config), (std::vector<std::string>{"&Google\tCtrl+Alt+Enter", "&OneLook", "&Wikipedia"}));
    const auto items = config.MenuItems();
    EXPECT_TRUE(items[0].isDefault);
    // Commands count up from 13120 in menu order, so the third enabled entry has 13122.
    EXPECT_EQ(items[2].command, 13122);
    const auto& dde = config.Style(LookupStyle::DdeExecute).entries;
    EXPECT_EQ(dde[3].label, "S&horter Oxford");
    EXPECT_EQ(dde[3].enabled, 0);
    EXPECT_EQ(config.Style(LookupStyle::WindowMessage).entries[0].argument, "2026");
    EXPECT_EQ(config.Style(LookupStyle::RunProgram).entries[0].argument, "0");

    // Changes that were never saved are gone at the next start.
    config.Style(LookupStyle::WebAddress).entries[1].enabled = 0;
    // A newly built configuration reads the store again, where the switched-off entry was never
    // written.
    EXPECT_EQ(Config().EnabledCount(), 3);

    config.testWord = "bank";
    config.defaultLabel = "&Wikipedia";
    config.Style(LookupStyle::WebAddress).entries[3] = {1, "&Mine", "https://mine.test/{entry}", ""};
    // Saves the earlier switching-off of OneLook as well, which is why the restarted menu lacks
    // it.
    config.Save();
    Config restarted;
    EXPECT_EQ(restarted.testWord, "bank");
    EXPECT_EQ(MenuTexts(restarted), (std::vector<std::string>{"&Google", "&Wikipedia\tCtrl+Alt+Enter", "&Mine"}));
    EXPECT_EQ(restarted.Style(LookupStyle::DdeExecute).entries[0].label, "&Chambers");
}

TEST_F(LookupConfigurationTest, AnEntryWithoutALabelLoadsDisabled) {
    {
        // The block closes the settings before the configuration reads them.
        Persist settings(SettingsRootKey, Persist::kWrite);
        settings.WriteString("LookupTestWord", "example");
        // Stored names count from 1 and entries from 0, so this is entries[0].
        settings.WriteDword("LookupWebSearchEnabled1", 1);
        settings.WriteString("LookupWebSearchScript1", "https://x.test/{entry}");
        settings.WriteDword("LookupExecEnabled2", 1);
        settings.WriteString("LookupExecLabel2", "&Run");
    }
    Config config;
    EXPECT_EQ(config.Style(LookupStyle::WebAddress).entries[0].enabled, 0);
    // Once settings are stored, the built-in web entries no longer fill the gaps.
    EXPECT_EQ(config.Style(LookupStyle::WebAddress).entries[1].label, "");
    EXPECT_EQ(MenuTexts(config), (std::vector<std::string>{"&Run\tCtrl+Alt+Enter"}));
}

TEST_F(LookupConfigurationTest, CommandsChooseTheirEntryAndTheDefaultFallsBackToTheFirst) {
    Config config;
    // 13121 means the second enabled entry and 12710 the default one. With three entries enabled,
    // 13123 lies past the end and fails.
    EXPECT_TRUE(config.Lookup("two words", 13121));
    EXPECT_TRUE(config.Lookup("x", 12710));
    EXPECT_FALSE(config.Lookup("x", 13123));
    EXPECT_EQ(OpenedAddresses(), (std::vector<std::string>{"https://www.onelook.com/?w=two%20words&ls=a",
                                                           "https://www.google.com/search?q=%22x%22"}));

    // A default label that matches no entry makes the lookup use the first one and clears the
    // label. The next MenuItems call then writes the first entry's label there, so the order of
    // the checks below matters.
    config.defaultLabel = "&Nothing";
    EXPECT_TRUE(config.Lookup("y", 12710));
    EXPECT_EQ(OpenedAddresses().back(), "https://www.google.com/search?q=%22y%22");
    EXPECT_EQ(config.defaultLabel, "");
    EXPECT_TRUE(config.MenuItems()[0].isDefault);
    EXPECT_EQ(config.defaultLabel, "&Google");

    // An enabled web entry without an address is passed over.
    config.Style(LookupStyle::WebAddress).entries[0].target.clear();
    EXPECT_TRUE(config.Lookup("z", 13121));
    EXPECT_EQ(OpenedAddresses().back(), "https://www.onelook.com/?w=z&ls=a");
    // An entry without an address keeps its command number: 13121 still means OneLook, while 13120
    // opens nothing.
    EXPECT_FALSE(config.Lookup("z", 13120));
}

TEST_F(LookupConfigurationTest, OnlyWebAddressesReachTheBrowser) {
    Config config;
    auto& entry = config.Style(LookupStyle::WebAddress).entries[0];
    // Other schemes, plain paths and a bare "http:" with nothing after it must all be refused
    // before the browser sees them.
    for (const char* target : {"file:///etc/passwd?{entry}", "/usr/bin/xterm {entry}", "javascript:{entry}",
                               "http:", "ftp://x.test/{entry}"}) {
        entry.target = target;
        EXPECT_FALSE(config.Lookup("word", 13120)) << target;
    }
    // The scheme is recognised in either case, and the address is passed on with its spelling
    // unchanged.
    entry.target = "HTTP://x.test/{entry}";
    EXPECT_TRUE(config.Lookup("word", 13120));
    EXPECT_EQ(OpenedAddresses(), std::vector<std::string>{"HTTP://x.test/word"});
}

TEST_F(LookupConfigurationTest, DdeAndMessageEntriesFindNoServer) {
    Config config;
    // With the web entries off, the two switched on below are the whole menu and take 13120 and
    // 13121.
    for (auto style : {LookupStyle::WebAddress, LookupStyle::DdeExecute, LookupStyle::WindowMessage})
        for (auto& entry : config.Style(style).entries) entry.enabled = 0;
    config.Style(LookupStyle::DdeExecute).entries[0].enabled = 1;
    config.Style(LookupStyle::WindowMessage).entries[0].enabled = 1;
    EXPECT_FALSE(config.Lookup("word", 13120));
    EXPECT_FALSE(config.Lookup("word", 13121));
    EXPECT_FALSE(config.Lookup("word", 12710));
}

TEST_F(LookupConfigurationTest, ProgramsGetTheWordAsExactlyOneArgument) {
    const struct {
        const char* encoding;
        const char* word;
        const char* recorded;
    } cases[] = {
        {"1", "abc", "6:616263\n"},
        {"0", "two words", "9:two words\n"},
        {"0", "say \"no\" \\ 'x'", "14:say \"no\" \\ 'x'\n"},
        {"", "$(true);x", "9:$(true);x\n"},
    };
    int run = 0;
    for (const auto& c : cases) {
        Config config;
        // Each run writes its own file, because ReadWhenThere would take a leftover one for the
        // new output.
        const auto out = folder_ / ("argv" + std::to_string(run++));
        RecorderEntry(config, c.encoding, out.string());
        // The three web entries come first, so the program is the fourth item. A failed start ends
        // the test here instead of waiting for output that cannot come.
        ASSERT_TRUE(config.Lookup(c.word, 13123)) << c.word;
        EXPECT_EQ(ReadWhenThere(out), c.recorded) << c.word;
    }
    Config config;
    // A program that does not exist must be reported by Lookup itself, not noticed later.
    RecorderEntry(config, "0", "unused").target = (folder_ / "no-such-program").string();
    EXPECT_FALSE(config.Lookup("x", 13123));
}
