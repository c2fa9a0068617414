// cluebench make DB N   builds a clue database of N clues, the same every time: many crosswords,
//                       clues without one, every tenth clue and explanation in RTF
// cluebench time DB     prints what Pelmarsh's main window spends on the database: loading every
//                       row, sorting by each column kind both ways, the first screen's texts,
//                       saving 1,000 mixed changes, its peak memory, and sqlite3 selecting and
//                       ordering the same rows for scale; all on copies of the database and its
//                       write-ahead log, which stay as they were
// cluebench import N [silent | window] [answers K]
//                       writes a text file of N clues, imports it into a new clue database and
//                       saves it as Pelmarsh does: wall and CPU seconds of each, peak memory, and
//                       how often the save reported its progress with the longest time between two
//                       reports. Silent saves without reports; window works Pelmarsh's main window
//                       (offscreen, without the user's settings) as a user does, Import Text File
//                       then Save Changes, and counts the status bar's texts as the window painted
//                       them while it imported and while it saved, with the longest time the window
//                       went unpainted. Answers K gives the clues only K answers between them, each
//                       with N / K clues, where otherwise nearly every clue has an answer of its own
#include <sqlite3.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "../common/BenchSupport.h"
#include "cluemaint/AlphabetMapping.h"
#include "cluemaint/ClueDatabaseForm.h"
#include "cluemaint/ClueDatabaseModel.h"
#include "cluemaint/ClueTextFile.h"
#include "cluemaint/ImportTextFile.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Testing.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCluesPerCrossword = 28;
constexpr int kCrosswordlessEvery = 7;  // one clue in so many belongs to no crossword
constexpr int kRtfEvery = 10;
constexpr int kScreenRows = 40;
constexpr int kChanges = 1000;

int Usage() {
    std::cerr << "usage: cluebench make DB N\n       cluebench time DB\n"
                 "       cluebench import N [silent | window] [answers K]\n";
    return 2;
}

// A small deterministic generator, so that every run builds the same database.
class Sequence {
public:
    unsigned Next() {
        state_ = state_ * 1103515245u + 12345u;
        return (state_ >> 8) & 0xFFFFFF;
    }
    std::string Word(int letters) {
        std::string word;
        for (int i = 0; i < letters; ++i) word += static_cast<char>('A' + Next() % 26);
        return word;
    }

private:
    unsigned state_ = 20261212u;
};

std::string Rtf(const std::string& text) {
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Tahoma;}}\\f0\\fs16 " + text + " {\\b bold} {\\i end}\\par}";
}

bool Exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    std::cerr << "cluebench: " << (message ? message : "SQL failed") << "\n";
    sqlite3_free(message);
    return false;
}

int Make(const std::string& path, long count) {
    std::filesystem::remove(path);
    {
        KZDatabaseList list;
        list.SetDatabases(path);
        std::string error;
        if (!list.Open(0, "cluebench clues", error)) {
            std::cerr << "cluebench: " << error << "\n";
            return 1;
        }
    }
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    Sequence random;
    bool ok = Exec(db, "begin");
    sqlite3_stmt* crossword = nullptr;
    sqlite3_stmt* clue = nullptr;
    sqlite3_prepare_v2(db, "insert into crossword values (?,?,?,?,?)", -1, &crossword, nullptr);
    sqlite3_prepare_v2(db, "insert or ignore into clue values (?,?,?,?,?,?,?)", -1, &clue, nullptr);
    const long crosswords = count / kCluesPerCrossword + 1;
    for (long id = 1; ok && id <= crosswords; ++id) {
        const std::string file = "/puzzles/" + std::to_string(1990 + id % 30) + "/puzzle" + std::to_string(id) + ".lvm";
        const std::string texts[3] = {"Puzzle " + std::to_string(id), random.Word(8), "Setter " + random.Word(5)};
        sqlite3_bind_int64(crossword, 1, id);
        sqlite3_bind_text(crossword, 2, file.c_str(), -1, SQLITE_TRANSIENT);
        for (int i = 0; i < 3; ++i) sqlite3_bind_text(crossword, 3 + i, texts[i].c_str(), -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(crossword) == SQLITE_DONE && sqlite3_reset(crossword) == SQLITE_OK;
    }
    for (long n = 0; ok && n < count; ++n) {
        const std::string letters = random.Word(3 + static_cast<int>(random.Next() % 10));
        std::string text = "Clue " + std::to_string(n) + " for " + random.Word(6);
        std::string notes = "Explanation of " + letters;
        if (n % kRtfEvery == 0) {
            text = Rtf(text);
            notes = Rtf(notes);
        }
        char date[32];
        std::snprintf(date, sizeof date, "%04u-%02u-%02u 00:00:00", 1995 + random.Next() % 30, 1 + random.Next() % 12,
                      1 + random.Next() % 28);
        const long crosswordId = n % kCrosswordlessEvery == 0 ? 0 : 1 + (n / kCluesPerCrossword) % crosswords;
        const std::string values[5] = {letters, text, notes, n % 3 ? "" : "comment", letters};
        for (int i = 0; i < 5; ++i) sqlite3_bind_text(clue, 1 + i, values[i].c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(clue, 6, crosswordId);
        sqlite3_bind_text(clue, 7, date, -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(clue) == SQLITE_DONE && sqlite3_reset(clue) == SQLITE_OK;
    }
    sqlite3_finalize(crossword);
    sqlite3_finalize(clue);
    ok = ok && Exec(db, "commit");
    sqlite3_close(db);
    return ok ? 0 : 1;
}

double Milliseconds(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Report(const std::string& what, double milliseconds) {
    std::printf("%-34s %10.1f ms\n", what.c_str(), milliseconds);
}

// 400 changed clues, 300 deletions, 300 new clues (half of them in crosswords), spread over the rows.
void MakeChanges(ClueDatabaseModel& model) {
    const int rows = model.RowCount();
    const int step = std::max(rows / kChanges, 1);
    Sequence random;
    for (int n = 0; n < kChanges; ++n) {
        const int row = (n * step) % std::max(rows, 1);
        if (n % 10 < 4) {
            model.SelectOnly(row);
            KZDatabaseList::ClueRow change;
            change.entryClue = "Changed clue " + std::to_string(n);
            model.ApplyRows(change, false, EditClue);
        } else if (n % 10 < 7) {
            model.SelectOnly(row);
            model.DeleteSelected();
        } else {
            KZDatabaseList::ClueRow added;
            added.entryFull = random.Word(7);
            added.entryLetters = added.entryFull;
            added.entryClue = "New clue " + std::to_string(n);
            added.modified = FileTimeOfDate({2026, 12, 12});
            if (n % 2) added.crosswordId = model.Rows()[static_cast<std::size_t>(row)].crosswordId;
            model.ApplyRows(added, true, 0);
        }
    }
}

double PeakMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Loading, sorting and the first screen, read-only as a user browsing the database would.
bool TimeBrowsing(const std::string& path) {
    ClueDatabaseModel model;
    std::string error;
    if (!model.OpenDatabase(path, ClueDatabaseModel::OpenReadOnly, nullptr, "", error)) {
        std::cerr << "cluebench: " << error << "\n";
        return false;
    }
    bool ok = true;
    Report("load every row (sorted by answer)", Milliseconds([&] { ok = model.Search("*", error); }));
    if (!ok) {
        std::cerr << "cluebench: " << error << "\n";
        return false;
    }
    std::printf("%-34s %10d\n", "rows", model.RowCount());
    for (int kind = ColumnClue; kind <= ClueColumnKinds; ++kind) {
        const auto sortKind = static_cast<ClueColumnKind>(kind % ClueColumnKinds);  // Answer last, from another kind
        Report(std::string("sort by ") + ClueColumnCaption(sortKind) + " ascending",
               Milliseconds([&] { model.ClickColumn(sortKind); }));
        Report(std::string("sort by ") + ClueColumnCaption(sortKind) + " descending",
               Milliseconds([&] { model.ClickColumn(sortKind); }));
    }
    std::size_t characters = 0;
    Report("first screen's texts (40 x 10)", Milliseconds([&] {
               for (int row = 0; row < kScreenRows; ++row) {
                   for (int kind = 0; kind < ClueColumnKinds; ++kind)
                       characters += model.ColumnText(row, static_cast<ClueColumnKind>(kind)).size();
               }
           }));
    std::printf("%-34s %10.1f MB\n", "peak memory", PeakMegabytes());
    return characters > 0;
}

// A copy of the database with its write-ahead log, when it has one: what reads the database
// reads the log too, and SQLite may fold the log into the database and remove it.
void CopyDatabase(const std::string& path, const std::string& copy) {
    const std::string kLogEnd = "-wal";
    std::filesystem::copy_file(path, copy);
    if (std::filesystem::exists(path + kLogEnd)) std::filesystem::copy_file(path + kLogEnd, copy + kLogEnd);
}

// The save, on a copy of its own.
bool TimeSaving(const std::string& path) {
    std::string error;
    bench::WorkFolder work("cluebench");
    const std::string copy = work.File("copy.lvc");
    CopyDatabase(path, copy);
    ClueDatabaseModel editing;
    if (!editing.OpenDatabase(copy, ClueDatabaseModel::OpenReadWrite, nullptr, "", error) ||
        !editing.Search("*", error)) {
        std::cerr << "cluebench: " << error << "\n";
        return false;
    }
    MakeChanges(editing);
    bool ok = true;
    Report("save 1,000 mixed changes", Milliseconds([&] { ok = editing.SaveChanges(error); }));
    if (!ok) std::cerr << "cluebench: save failed: " << error << "\n";
    return ok;
}

// sqlite3 itself reading and ordering the rows the search reads, for scale.
void TimeSqlite(const std::string& path) {
    const bench::ChildResult sqlite = bench::RunChild(
        {"sqlite3", path,
         "select entryLetters,entryClue,entryNotes,entryComment,entryFull,entryCrosswordId,entryModified,"
         "crosswordDescription,crosswordTitle,crosswordAuthor,crosswordFile from clue left outer join crossword on "
         "clue.entryCrosswordId = crossword.crosswordId order by entryLetters,entryClue"});
    if (sqlite.status == 0)
        Report("sqlite3 select and order, for scale", sqlite.seconds * 1000);
    else
        std::printf("%-34s %10s\n", "sqlite3 select and order", "(sqlite3 not found)");
}

// Every step works on a copy: sqlite3 reading a database it may write folds its log into it.
int Time(const std::string& path) {
    bench::WorkFolder work("cluebench");
    const std::string copy = work.File("timed.lvc");
    CopyDatabase(path, copy);
    const bool browsed = TimeBrowsing(copy);
    const bool saved = browsed && TimeSaving(copy);
    TimeSqlite(copy);
    return browsed && saved ? 0 : 1;
}

// Wall and CPU time of a piece of work.
struct Spent {
    double wall = 0;
    double cpu = 0;
};

double CpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

Spent Measure(const std::function<void()>& work) {
    const auto start = Clock::now();
    const double cpu = CpuSeconds();
    work();
    return {std::chrono::duration<double>(Clock::now() - start).count(), CpuSeconds() - cpu};
}

void ReportSpent(const std::string& what, const Spent& spent) {
    std::printf("%-34s %10.2f s wall %8.2f s CPU\n", what.c_str(), spent.wall, spent.cpu);
}

// Clue lines as a setter's own file might hold them: answer, clue, explanation and now and then a
// comment; some answers of two words. With answers above 0, the lines take that many answers in
// turn.
void WriteClueText(const std::string& path, long count, long answers) {
    constexpr int kTwoWordsEvery = 5;
    constexpr int kCommentEvery = 3;
    Sequence random;
    std::vector<std::string> shared;
    for (long n = 0; n < answers; ++n) shared.push_back(random.Word(3 + static_cast<int>(random.Next() % 10)));
    std::string text;
    for (long n = 0; n < count; ++n) {
        std::string answer = random.Word(3 + static_cast<int>(random.Next() % 10));
        if (n % kTwoWordsEvery == 0) answer += " " + random.Word(3 + static_cast<int>(random.Next() % 6));
        if (answers > 0) answer = shared[static_cast<std::size_t>(n % answers)];
        text += answer + ",Clue " + std::to_string(n) + " for " + random.Word(6) + " (" +
                std::to_string(answer.size()) + "),Explanation of " + answer + "," +
                (n % kCommentEvery ? "" : "comment " + std::to_string(n)) + "\n";
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
}

// How often the save reported, and the longest time the window would have waited for a report:
// a pass that tells nothing new, and the save's end, only close a gap.
struct Reports {
    long count = 0;
    double longestGap = 0;
    Clock::time_point last = Clock::now();

    void Take(bool counted = true) {
        const auto now = Clock::now();
        longestGap = std::max(longestGap, std::chrono::duration<double>(now - last).count());
        last = now;
        count += counted ? 1 : 0;
    }
};

// A new clue database, made as File > New makes it, left open in the model.
bool NewDatabase(ClueDatabaseModel& model, const std::string& path) {
    std::string error;
    std::string caption;
    if (model.NewDatabase(path, ShippedAlphabetMapping(), "cluebench import", error, caption)) return true;
    std::cerr << "cluebench: " << caption << ": " << error << "\n";
    return false;
}

void ReportEnd(const std::string& path) {
    std::printf("%-34s %10.1f MB\n", "peak memory", PeakMegabytes());
    std::printf("%-34s %10.1f MB\n", "database size", std::filesystem::file_size(path) / 1048576.0);
}

int ImportAndSave(long count, bool silent, long answers) {
    bench::WorkFolder work("cluebench");
    const std::string text = work.File("clues.txt");
    const std::string path = work.File("clues.lvc");
    WriteClueText(text, count, answers);
    ClueDatabaseModel model;
    std::string error;
    if (!NewDatabase(model, path)) return 1;
    ClueTextImport imported;
    ReportSpent("import " + std::to_string(count) + " text lines", Measure([&] {
                    imported = ImportClueText(text, ',', ClueTextColumns{}, FileTimeOfDate({2026, 12, 13}),
                                              [&](const std::string& answer) { return model.AnswerLetters(answer); });
                    model.TakeImportedRows(std::move(imported.rows));
                }));
    if (!imported.Message().empty()) {
        std::cerr << "cluebench: " << imported.Message() << "\n";
        return 1;
    }
    std::printf("%-34s %10d\n", "rows imported", model.RowCount());
    Reports reports;
    bool saved = false;
    const Spent spent = Measure([&] {
        reports.last = Clock::now();
        saved = silent ? model.SaveChanges(error)
                       : model.SaveChanges(error, [&](std::size_t, std::size_t) { reports.Take(); });
        reports.Take(false);  // the window paints again once the save is over
    });
    ReportSpent(silent ? "save, without progress" : "save, with progress", spent);
    if (!saved) {
        std::cerr << "cluebench: save failed: " << error << "\n";
        return 1;
    }
    if (!silent) {
        std::printf("%-34s %10ld\n", "progress reports", reports.count);
        std::printf("%-34s %10.3f s\n", "longest time without a report", reports.longestGap);
    }
    ReportEnd(path);
    return 0;
}

int ImportAndSaveInWindow(long count, long answers) {
    platform::SettingsStore::KeepInMemory();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ui::test::EnsureApplication();
    bench::WorkFolder work("cluebench");
    const std::string text = work.File("clues.txt");
    const std::string path = work.File("clues.lvc");
    WriteClueText(text, count, answers);
    if (ClueDatabaseModel made; !NewDatabase(made, path)) return 1;
    TClueDatabaseForm form;
    form.ShowPlaced();
    form.FormCreate({path});
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        ui::test::Type(dialog, TImportTextFile::TextFileBox, text);
        ui::test::Click(dialog, TImportTextFile::CommaButton);
        ui::test::Click(dialog, ui::IdOk);
    });
    bool done = false;
    // The status texts the window painted while a command worked, and the longest time it went
    // unpainted.
    const auto watch = [&](int command, Reports& reports) {
        std::string shown = form.StatusText(0);
        return Measure([&] {
            ui::test::AtEachPass look([&] {
                reports.Take(form.StatusText(0) != shown);
                shown = form.StatusText(0);
            });
            reports.last = Clock::now();
            done = ui::test::Command(form, command);
            reports.Take(false);
        });
    };
    Reports importReports;
    ReportSpent("import " + std::to_string(count) + " text lines", watch(cluemaint::ImportTextFile, importReports));
    std::printf("%-34s %10d\n", "rows imported", form.Model().RowCount());
    std::printf("%-34s %10ld\n", "status texts painted importing", importReports.count);
    std::printf("%-34s %10.3f s\n", "longest time unpainted", importReports.longestGap);
    if (!done || form.Model().RowCount() != count) return 1;
    Reports reports;
    ReportSpent("save in the window", watch(cluemaint::FileSave, reports));
    std::printf("%-34s %10ld\n", "status texts painted while saving", reports.count);
    std::printf("%-34s %10.3f s\n", "longest time unpainted", reports.longestGap);
    std::printf("%-34s %10s\n", "status bar after", form.StatusText(0).c_str());
    ReportEnd(path);
    return done && !form.Model().Modified() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "make") return Make(args[1], std::atol(args[2].c_str()));
    if (args.size() == 2 && args[0] == "time") return Time(args[1]);
    if (args.size() < 2 || args[0] != "import") return Usage();
    const long count = std::atol(args[1].c_str());
    std::vector<std::string> options(args.begin() + 2, args.end());
    long answers = 0;
    if (options.size() >= 2 && options[options.size() - 2] == "answers") {
        answers = std::atol(options.back().c_str());
        if (answers <= 0) return Usage();
        options.resize(options.size() - 2);
    }
    if (options.empty()) return ImportAndSave(count, false, answers);
    if (options.size() > 1) return Usage();
    if (options[0] == "silent") return ImportAndSave(count, true, answers);
    if (options[0] == "window") return ImportAndSaveInWindow(count, answers);
    return Usage();
}
