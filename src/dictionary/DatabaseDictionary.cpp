#include "dictionary/DatabaseDictionary.h"

// A clue database offered wherever a dictionary is: its answers are converted into a temporary
// dictionary file, read like any other, and converted again only when the database or the
// quarantine days change, so that filling from a database costs no more than from a dictionary.

#include <filesystem>
#include <system_error>

#include "platform/Desktop.h"

namespace {

std::string TemporaryFolder() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    return error ? std::string("/tmp") : folder.string();
}

}  // namespace

KZDictionaryList::DatabaseDictionary::DatabaseDictionary(std::string path)
    : Dictionary(std::move(path)), converter_(std::make_unique<KZDictionaryConvert>(Path())) {}

KZDictionaryList::DatabaseDictionary::~DatabaseDictionary() = default;

bool KZDictionaryList::DatabaseDictionary::IsCurrent(FileStamp& stamp) const {
    return ReadFileStamp(Path(), stamp) && stamp == databaseStamp_ && convertedDays_ == QuarantineDays;
}

bool KZDictionaryList::DatabaseDictionary::Refresh() {
    FileStamp stamp;
    const bool changed = !IsCurrent(stamp);
    if (converter_ || changed) Convert(changed, stamp);
    return IsValid();
}

void KZDictionaryList::DatabaseDictionary::StartConversion() {
    Load(false);
    if (!converter_) converter_ = std::make_unique<KZDictionaryConvert>(Path());
    temporary_.reset();
    temporary_ = platform::TemporaryFile::CreateInSystemFolder(TemporaryFolder(), "LVM");
    temporaryPath_ = temporary_ ? temporary_->Path() : std::string();
    if (temporary_) temporary_->Close();  // the builder writes the file under this name; the name is what is kept
    convertedDays_ = QuarantineDays;
}

void KZDictionaryList::DatabaseDictionary::Convert(bool changed, const FileStamp& stamp) {
    const platform::BusyScope busy;
    StartConversion();
    if (changed && converter_->LoadWords(convertedDays_, info_)) changed = false;
    databaseStamp_ = {};
    if (!changed && converter_->WriteDictionary(temporaryPath_, info_)) {
        Load(true);
        databaseStamp_ = stamp;
    }
    converter_.reset();
}

bool KZDictionaryList::DatabaseDictionary::Info(std::string& text, int flags) {
    text = Name();
    const bool ok = (flags & kFullInfo) ? FullInfo(text) : QuickInfo(text);
    if (!info_.description.empty()) text += "\nDescription: " + info_.description;
    return ok;
}

bool KZDictionaryList::DatabaseDictionary::QuickInfo(std::string& text) {
    bool ok = IsValid();
    std::int64_t clues = std::int64_t(info_.cluesAvailable) + info_.cluesQuarantined;
    if (converter_) {
        // Only the description is taken over: the stored counts belong to the loaded word list.
        KZDatabaseList::WordListInfo quick;
        ok = converter_->QuickInfo(quick);
        clues = quick.cluesAvailable;
        info_.description = quick.description;
    }
    if (ok) text += "\nClues: " + std::to_string(clues);
    return ok;
}

bool KZDictionaryList::DatabaseDictionary::FullInfo(std::string& text) {
    FileStamp stamp;
    bool ok = true;
    if (!IsCurrent(stamp)) {
        const platform::BusyScope busy;
        if (!converter_) converter_ = std::make_unique<KZDictionaryConvert>(Path());
        convertedDays_ = QuarantineDays;
        ok = converter_->LoadWords(convertedDays_, info_);
        databaseStamp_ = ok ? stamp : FileStamp{};
    }
    if (ok) text += "\nClues: " + info_.ClueCountText() + "\nAnswers: " + info_.AnswerCountText();
    return ok;
}

std::string KZDictionaryList::DatabaseDictionary::DateText() const {
    FileStamp stamp;
    return ReadFileStamp(Path(), stamp) ? StampDateText(stamp) : std::string();
}
