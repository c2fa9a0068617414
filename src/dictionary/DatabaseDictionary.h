#pragma once

#include "clues/KZDatabaseList.h"
#include "dictionary/KZDictionary.h"
#include "dictionary/KZDictionaryConvert.h"
#include "platform/Files.h"

#include <memory>
#include <optional>
#include <string>

// A clue database serving as a dictionary: its answers out of quarantine are converted into a
// temporary dictionary file, which is then read like any other. It converts again only when the
// database file or the quarantine days change. The temporary file goes with the object.
class KZDictionaryList::DatabaseDictionary : public KZDictionaryList::Dictionary {
public:
    explicit DatabaseDictionary(std::string path);
    ~DatabaseDictionary() override;

    bool Refresh() override;
    std::string DataPath() const override { return temporaryPath_; }
    bool Info(std::string& text, int flags) override;
    // The database file's own date.
    std::string DateText() const override;
    std::string Description() const override { return info_.description; }

private:
    bool IsCurrent(FileStamp& stamp) const;
    void StartConversion();
    void Convert(bool changed, const FileStamp& stamp);
    bool QuickInfo(std::string& text);
    bool FullInfo(std::string& text);

    std::string temporaryPath_;
    std::optional<platform::TemporaryFile> temporary_;
    KZDatabaseList::QuarantineDays convertedDays_{kNotSet, kNotSet};
    KZDatabaseList::WordListInfo info_;
    std::unique_ptr<KZDictionaryConvert> converter_;
    FileStamp databaseStamp_;  // the database file at the last successful conversion
};
