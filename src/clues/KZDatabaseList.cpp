/*
 * Runs pattern searches, random draws and word list counts over a list of SQLite files given as
 * one text separated by semicolons. The list's methods pass each request to one Database or try
 * them in order, and a Database method first calls Open, which keeps its connection after the
 * first success. Before that, Open examines the file, guards the connection and has CheckSchema
 * compare the tables, add missing ones and load the letter mapping that search patterns are
 * translated with. Writes, and the search, run between Begin and EndWork. A false or null result
 * comes with its reason in the error argument.
 */
#include "clues/KZDatabaseList.h"

// The clue databases of a crossword: SQLite files opened on first use, their word lists, clues and
// crosswords read and written inside transactions with every value bound, and failures returned as
// text, so that a damaged or locked database never takes the crossword down with it.

#include "clues/SqlStatement.h"
#include "letters/LetterTable.h"
#include "persist/FileUtilities.h"
#include "platform/Paths.h"
#include "richtext/TextConversions.h"

#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <span>
#include <thread>

namespace {

const char* const kInvalidName = "invalid database file name";
const char* const kNotClueDatabase = "file is not a clue database";
const char* const kNotFound = "database file not found";
const char* const kLinkLoop = "symbolic link that leads back to itself, not to a file";
const char* const kNotAFile = "a device, pipe or folder, not a file";

// ClueDatabaseBusyHandler sleeps for earlier-call counts 0 to 100, so a lock is waited for 101
// times 50 ms, about five seconds, before SQLite reports busy.
constexpr int kMaxBusyWaits = 100;
constexpr auto kBusyWait = std::chrono::milliseconds(50);

// The tables in the order they are examined and created, with their column text and the names of
// their columns, which a table read must have, and no others.
struct TableText {
    const char* name;
    // Appended directly after "create table" and the name, so it starts with the opening bracket.
    // The crossword entry carries a second statement that creates its unique index.
    const char* columns;
    std::span<const char* const> columnNames;
};
constexpr const char* kInfoColumns[] = {"version", "description"};
constexpr const char* kMappingColumns[] = {"code", "letter"};
constexpr const char* kClueColumns[] = {"entryLetters", "entryClue",        "entryNotes",   "entryComment",
                                        "entryFull",    "entryCrosswordId", "entryModified"};
constexpr const char* kCrosswordColumns[] = {"crosswordId", "crosswordFile", "crosswordDescription", "crosswordTitle",
                                             "crosswordAuthor"};
constexpr TableText kTables[4] = {
    {"info", "(version              integer not null,description          varchar(256) not null);", kInfoColumns},
    {"mapping", "(code                 integer not null,letter               integer not null);", kMappingColumns},
    {"clue",
     "(entryLetters     char(32) not null,entryClue        varchar(256) not null,entryNotes       varchar(256) "
     "not null,entryComment     varchar(256) not null,entryFull        varchar(256) not null,entryCrosswordId "
     "integer not null,entryModified    datetime not null,constraint clueIndex1 primary key (entryLetters, "
     "entryClue));",
     kClueColumns},
    {"crossword",
     "(crosswordId          integer not null primary key,crosswordFile        varchar(256) not null,"
     "crosswordDescription varchar(256) not null,crosswordTitle       varchar(256) not null,crosswordAuthor      "
     "varchar(256) not null);create unique index crosswordIndex1 on crossword (crosswordFile);",
     kCrosswordColumns},
};
// These are positions in kTables and equally in the present array that CheckSchema fills, so
// reordering the tables means changing them too.
constexpr int kInfoTable = 0;
constexpr int kMappingTable = 1;
constexpr int kCrosswordTable = 3;
const char* const kCrosswordIndex = "crosswordIndex1";
// SQLite's own tables and indexes (the keys' indexes, statistics) begin so.
const char* const kSqlitePrefix = "sqlite_";

bool Fail(std::string& error, const std::string& text) {
    error = text;
    return false;
}

// Closes a statement and turns the outcome of its work into one result. When the work has already
// failed, the connection's message is taken at once, before another call on the connection can
// replace it.
bool Finalize(SqlStatement& statement, sqlite3* db, bool ok, std::string& error) {
    if (!ok) {
        error = SqlError(db);
        return false;
    }
    if (!statement.Finish()) return Fail(error, SqlError(db));
    return true;
}

// A database's own SQL must never run: it comes from elsewhere. Each setting is read back, as a
// library too old to know one leaves it as it was.
constexpr std::pair<int, int> kGuardSettings[] = {
    {SQLITE_DBCONFIG_DEFENSIVE, 1},
    {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
    {SQLITE_DBCONFIG_ENABLE_TRIGGER, 0},
    {SQLITE_DBCONFIG_ENABLE_VIEW, 0},
};
const char* const kUnguarded = "this SQLite cannot keep a database's own triggers and views from acting";

bool Guard(sqlite3* db) {
    for (const auto& [option, value] : kGuardSettings) {
        // Starting at -1 matters: an option that leaves the variable untouched then matches
        // neither 0 nor 1, and the guard fails instead of passing by accident.
        int now = -1;
        if (sqlite3_db_config(db, option, value, &now) != SQLITE_OK || now != value) return false;
    }
    return true;
}

// Whether an object of sqlite_master that is not one of the four tables belongs to a clue database.
bool IsClueDatabaseObject(const std::string& type, const std::string& name, const std::string& table) {
    // Triggers and views are turned away here whatever they are called, even under a name with
    // SQLite's own prefix.
    if (type != "table" && type != "index") return false;
    if (name.starts_with(kSqlitePrefix)) return true;
    // The index name alone is not enough; it must also belong to the crossword table.
    return type == "index" && name == kCrosswordIndex && table == kTables[kCrosswordTable].name;
}

// SQLite names columns without regard to case.
std::string Lowered(std::string text) {
    // Taking the character as unsigned char matters, because tolower is undefined for negative
    // values, which a plain char above 127 can have.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// What is wrong with the columns of a table present: a column missing, or one no clue database has
// (hidden and generated columns count); empty when they are the table's own. False with SQLite's
// message when they cannot be read.
bool ReadColumnFault(sqlite3* db, const TableText& table, std::string& fault, std::string& error) {
    // Starts with all the expected columns and strikes out those the file has; whatever is left at
    // the end is missing.
    std::vector<const char*> missing(table.columnNames.begin(), table.columnNames.end());
    std::string extra;
    SqlStatement columns(db, "select name from pragma_table_xinfo(?)");
    // A failed bind is turned into an error step, so the loop is skipped and Finalize reports it.
    int step = columns.Bind(1, std::string(table.name)) ? columns.Step() : SQLITE_ERROR;
    for (; step == SQLITE_ROW; step = columns.Step()) {
        const std::string name = Lowered(columns.Text(0));
        const auto own =
            std::find_if(missing.begin(), missing.end(), [&](const char* c) { return Lowered(c) == name; });
        if (own != missing.end())
            missing.erase(own);
        else if (extra.empty())
            extra = columns.Text(0);
    }
    if (!Finalize(columns, db, step == SQLITE_DONE, error)) return false;
    const std::string owner = std::string("its ") + table.name + " table ";
    // A missing column is reported before a surplus one. An info table with version and descr
    // gives "its info table has no column description", and descr is not mentioned.
    if (!missing.empty())
        fault = owner + "has no column " + missing.front();
    else if (!extra.empty())
        fault = owner + "has the column " + extra + ", which no clue database has";
    return true;
}

// Ends a transaction: a failed piece of work keeps its own message whatever the rollback says.
bool EndWork(sqlite3* db, bool workDone, std::string& error) {
    std::string endError;
    // Commits when the work succeeded and rolls back otherwise. The result is true only if both
    // the work and the commit went through.
    const bool ended = KZDatabaseList::Database::End(db, workDone, endError);
    if (workDone && !ended) error = endError;
    return workDone && ended;
}

std::int64_t UnixSecondsOf(platform::FileTime time) {
    const auto ticks = static_cast<std::int64_t>(time) - static_cast<std::int64_t>(platform::kUnixEpochFileTime);
    const auto perSecond = static_cast<std::int64_t>(platform::kFileTimeTicksPerSecond);
    // Rounds down for times before 1970 too, where plain division would round towards zero. With P
    // ticks to a second, -1 tick gives -(P / P) = -1 second rather than 0, and -P ticks gives
    // -((2P - 1) / P) = -1 as well.
    return ticks >= 0 ? ticks / perSecond : -((-ticks + perSecond - 1) / perSecond);
}

// Does no bounds check, so the caller must know that at + count lies within the text; ParseSqlDate
// checks the length of 19 first. Signs and blanks count as failures, which a library number parser
// might let through.
bool ReadDigits(const std::string& text, std::size_t at, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

namespace {
// Atomic because the hook may be set on one thread while another is waiting for a lock.
std::atomic<void (*)()> waitHook{nullptr};
}  // namespace

void SetClueDatabaseWaitHook(void (*hook)()) { waitHook = hook; }

// SQLite calls this when a lock is held, with the number of earlier calls for the same wait.
// Returning 1 makes it try again, and 0 makes the statement fail as busy.
int ClueDatabaseBusyHandler(void*, int earlierCalls) {
    if (earlierCalls > kMaxBusyWaits) return 0;
    // The hook is loaded once into a local, so that it cannot become null between the test and the
    // call.
    if (const auto hook = waitHook.load()) hook();
    std::this_thread::sleep_for(kBusyWait);
    return 1;
}

const LetterMapping& DefaultLetterMapping() { return LetterTable; }

// Writes the time in UTC with fixed-width fields, largest unit first, so that comparing two such
// texts as strings orders them by time. RandomClue depends on this when SQLite compares
// entryModified with its cut-off.
std::string FormatSqlDate(platform::FileTime time) {
    const auto seconds = static_cast<std::time_t>(UnixSecondsOf(time));
    std::tm utc{};
    // A fifth year digit would break both the width and the string order, so such a time gives an
    // empty text, which the caller must handle.
    if (!::gmtime_r(&seconds, &utc) || utc.tm_year + 1900 > 9999) return {};
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

// Accepts exactly the form FormatSqlDate writes, such as "2024-03-05 07:08:09", read as UTC.
// Anything else gives 0, which the word list treats as older than any cut-off above 0.
platform::FileTime ParseSqlDate(const std::string& text) {
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return 0;
    int year, month, day, hour, minute, second;
    if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) || !ReadDigits(text, 8, 2, day) ||
        !ReadDigits(text, 11, 2, hour) || !ReadDigits(text, 14, 2, minute) || !ReadDigits(text, 17, 2, second))
        return 0;
    std::tm utc{};
    utc.tm_year = year - 1900;
    utc.tm_mon = month - 1;
    utc.tm_mday = day;
    utc.tm_hour = hour;
    utc.tm_min = minute;
    utc.tm_sec = second;
    // timegm also rewrites utc in place, and the check below uses that: 2023-02-30 comes back as 2
    // March, so its month and day no longer match what was read.
    const std::time_t seconds = ::timegm(&utc);
    // timegm carries an impossible date into the next month; such a text names no time.
    if (utc.tm_year != year - 1900 || utc.tm_mon != month - 1 || utc.tm_mday != day || utc.tm_hour != hour ||
        utc.tm_min != minute || utc.tm_sec != second)
        return 0;
    return platform::FileTimeFromUnix(seconds, 0);
}

void KZDatabaseList::WordListInfo::Reset(const std::string& text) {
    description = text;
    cluesAvailable = cluesQuarantined = answersAvailable = answersQuarantined = 0;
}

namespace {

std::string CountText(std::int32_t available, std::int32_t quarantined) {
    // The sum is taken in 64 bits, since two large 32-bit counts, say 2,000,000,000 and
    // 1,000,000,000, would overflow together.
    const std::int64_t total = std::int64_t(available) + quarantined;
    return std::to_string(total) + " (" + std::to_string(available) + " available, " + std::to_string(quarantined) +
           " quarantined)";
}

}  // namespace

std::string KZDatabaseList::ClueRow::FieldText(int n) const {
    // The order of this array is what the number n means to callers, so new fields belong at the
    // end.
    const std::string* const fields[] = {&entryLetters, &entryClue,  &entryNotes, &entryComment,
                                         &entryFull,    &keyLetters, &keyClue};
    if (n < 0 || n >= static_cast<int>(std::size(fields))) return {};
    const std::string& text = *fields[n];
    // Plain text is converted to RTF, text that is RTF already passes unchanged, and an empty
    // field stays empty instead of becoming an RTF document without content.
    return text.empty() || IsRtf(text) ? text : TextToRtf(text);
}

std::string KZDatabaseList::WordListInfo::ClueCountText() const { return CountText(cluesAvailable, cluesQuarantined); }

std::string KZDatabaseList::WordListInfo::AnswerCountText() const {
    return CountText(answersAvailable, answersQuarantined);
}

// ---- the list ----

KZDatabaseList::KZDatabaseList() = default;

KZDatabaseList::~KZDatabaseList() { Clear(); }

void KZDatabaseList::Clear() { databases_.clear(); }

// Replaces the whole list, creating one Database per piece of the spec without opening a file; a
// bad path shows up at first use. Crossword rows handed out by the earlier databases are gone
// after the list is cleared.
void KZDatabaseList::SetDatabases(const std::string& spec, bool readOnly, const LetterMapping* mapping) {
    // The same list asked for in another mode is opened again in that mode, so that a list set
    // read-only never writes through a connection opened for writing.
    if (spec == GetDatabases() && readOnly == readOnly_) return;
    Clear();
    readOnly_ = readOnly;
    // Without this return an empty spec would still pass through the loop once and leave one
    // database with an empty path.
    if (spec.empty()) return;
    std::size_t start = 0;
    for (;;) {
        // "a.db;b.db" gives index 0 for a.db and 1 for b.db. Empty pieces are kept, so that
        // GetDatabases joins the list back into the same text for the comparison above; Open
        // refuses them later. For the last piece end is npos, and substr cuts the oversized length
        // to what is left.
        const std::size_t end = spec.find(';', start);
        const int index = Count();
        databases_.push_back(std::make_unique<Database>(index, spec.substr(start, end - start), readOnly, mapping));
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

std::string KZDatabaseList::GetDatabases() const {
    std::string joined;
    for (std::size_t i = 0; i < databases_.size(); ++i) joined += (i ? ";" : "") + databases_[i]->path;
    return joined;
}

const std::string& KZDatabaseList::GetPath(int n) const { return GetDatabase(n).path; }

std::string KZDatabaseList::GetTitle(int n) const { return FileTitle(GetDatabase(n).path); }

bool KZDatabaseList::IsReadOnly(int n) const { return GetDatabase(n).readOnly; }

// The explicit way to open, and unlike the queries it may create a missing file; the description
// is stored when the info table has to be made.
bool KZDatabaseList::Open(int n, const std::string& description, std::string& error) {
    return GetDatabase(n).Check(description, error);
}

bool KZDatabaseList::Unreadable(int n) const { return GetDatabase(n).unreadable; }

// Gives what follows the last blank line of a message, so "Cannot open\n\nfile is locked" becomes
// "file is locked". A message without a blank line is returned whole.
std::string ErrorReason(const std::string& error) {
    const std::size_t blank = error.rfind("\n\n");
    return blank == std::string::npos ? error : error.substr(blank + 2);
}

bool KZDatabaseList::Search(const std::string& answerPattern, const std::string& commentPattern,
                            std::vector<ClueRow>& rows, std::string& error, int* failed) {
    // Rows from all databases are appended to one vector in list order. The first failure stops
    // the search, leaving in rows whatever was gathered before it, and its index goes to failed if
    // the caller wants it.
    for (std::size_t n = 0; n < databases_.size(); ++n) {
        if (databases_[n]->Search(answerPattern, commentPattern, rows, error)) continue;
        if (failed != nullptr) *failed = static_cast<int>(n);
        return false;
    }
    return true;
}

bool KZDatabaseList::RandomClue(const std::string& answer, std::int32_t days, ClueRow& row, std::string& error,
                                const std::set<std::string>& taken) {
    // An empty entryFull is the sign that nothing was found, so a value left over from an earlier
    // call has to be cleared before the loop tests it.
    row.entryFull.clear();
    for (const auto& database : databases_) {
        if (!database->RandomClue(answer, days, row, error, taken)) return false;
        // The first database that yields a clue ends the search, so the order of the list is also
        // an order of preference.
        if (!row.entryFull.empty()) break;
    }
    return true;
}

bool KZDatabaseList::WordList(int n, QuarantineDays days, std::vector<std::string>& lines, WordListInfo& info,
                              std::string& error) {
    return GetDatabase(n).WordList(days, lines, info, error);
}

bool KZDatabaseList::SetDescription(int n, const std::string& text, std::string& error) {
    return GetDatabase(n).SetDescription(text, error);
}

KZDatabaseList::CrosswordRow* KZDatabaseList::GetCrossword(int n, int crosswordId) {
    return GetDatabase(n).GetCrossword(crosswordId);
}

bool KZDatabaseList::Info(int n, std::string& description, int* answers, int& clues, std::string& error) {
    return GetDatabase(n).Info(description, answers, clues, error);
}

// ---- one database ----

void KZDatabaseList::Database::Closer::operator()(sqlite3* db) const { sqlite3_close(db); }

// Inside the initialisers, mapping and path mean the parameters, not the members of the same name.
// A null mapping falls back to the default one, and the file's own mapping table replaces either
// when it is read.
KZDatabaseList::Database::Database(int index, std::string path, bool readOnly, const LetterMapping* mapping)
    : mapping(mapping ? *mapping : DefaultLetterMapping()), path(std::move(path)), readOnly(readOnly), index(index) {}

KZDatabaseList::Database::~Database() = default;

// Returns the open connection, opening it on the first call, or null with the reason in error. The
// Database keeps ownership, so callers must not close it. A failed attempt stores no connection,
// and the next call tries again from the start.
sqlite3* KZDatabaseList::Database::Open(bool allowCreate, const std::string& description, std::string& error) {
    if (connection_) return connection_.get();
    if (path.empty()) {
        error = kInvalidName;
        return nullptr;
    }
    const std::string systemPath = platform::SystemPath(path);
    struct stat status;
    // errno means something only when stat failed, which is why it is tested together with exists
    // below.
    const bool exists = ::stat(systemPath.c_str(), &status) == 0;
    if (!exists && errno == ELOOP) {
        error = kLinkLoop;
        return nullptr;
    }
    // A device or pipe is never handed to SQLite: reading one might never end, and a database is
    // only ever a plain file.
    if (exists && !S_ISREG(status.st_mode)) {
        unreadable = true;
        error = kNotAFile;
        return nullptr;
    }
    // The permission bits are checked besides access, because access reports a file as writable
    // for the superuser even when no write bit is set.
    const bool writable =
        exists && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(systemPath.c_str(), W_OK) == 0;
    // This changes the Database itself, not just this attempt, and SetDescription relies on it to
    // refuse the write.
    if (exists && !writable) readOnly = true;
    const bool create = !exists && allowCreate && !readOnly;
    if (!exists && !create) {
        // Only the explicit creation paths make a file; anything else reports the missing one.
        error = allowCreate ? kNotClueDatabase : kNotFound;
        return nullptr;
    }
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (create) flags |= SQLITE_OPEN_CREATE;
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(systemPath.c_str(), &raw, flags, nullptr);
    // SQLite usually hands back a connection even when opening fails, and it must be closed all
    // the same; taking ownership before the result is tested covers both paths. A null one means
    // there was no memory for it.
    std::unique_ptr<sqlite3, Closer> db(raw);
    if (opened != SQLITE_OK) {
        error = raw ? SqlError(raw) : std::string("out of memory");
        return nullptr;
    }
    // Comes before CheckSchema, the first step to run SQL on the file, so that the schema is
    // already read under these settings.
    if (!Guard(db.get())) {
        error = kUnguarded;
        return nullptr;
    }
    // Also needed before CheckSchema, so that a lock held during these first reads is waited for.
    sqlite3_busy_handler(db.get(), ClueDatabaseBusyHandler, this);
    // Clears the mark of an earlier attempt, since the file may have been replaced; CheckSchema
    // sets it again through Refuse.
    unreadable = false;
    if (!CheckSchema(db.get(), create, description, error)) {
        // Has to be read before the return closes the connection. Damage and files of another
        // format mark the database unreadable, while a busy lock does not, as it may pass.
        const int failure = sqlite3_errcode(db.get());
        unreadable = unreadable || failure == SQLITE_NOTADB || failure == SQLITE_CORRUPT;
        return nullptr;
    }
    connection_ = std::move(db);
    return connection_.get();
}

bool KZDatabaseList::Database::Check(const std::string& description, std::string& error) {
    return Open(true, description, error) != nullptr;
}

bool KZDatabaseList::Database::Begin(sqlite3* db, std::string& error) { return SqlExecute(db, "begin", error); }

bool KZDatabaseList::Database::End(sqlite3* db, bool commit, std::string& error) {
    if (SqlExecute(db, commit ? "commit" : "rollback", error)) return true;
    // A commit that fails (busy, or a deferred constraint) leaves the transaction open; it is
    // rolled back so that the connection is usable again, and the commit's message stands.
    if (commit && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "rollback", nullptr, nullptr, nullptr);
    return false;
}

// For files whose content is wrong rather than out of reach: it sets the unreadable mark besides
// the message, which plain Fail does not.
bool KZDatabaseList::Database::Refuse(std::string& error, const std::string& text) {
    unreadable = true;
    return Fail(error, text);
}

// Compares the file with kTables and adds whichever tables are missing. allowCreate matters only
// when none of the four exists: an existing file without them, even an empty one, is refused,
// while one with some of them is completed.
bool KZDatabaseList::Database::CheckSchema(sqlite3* db, bool allowCreate, const std::string& description,
                                           std::string& error) {
    std::array<bool, 4> present{};
    // The first object of the file that no clue database has: a trigger, a view, another table or
    // index, or a view or index under a table's name.
    std::string foreign;
    SqlStatement objects(db, "select type,name,tbl_name from sqlite_master");
    int step = objects.Step();
    for (; step == SQLITE_ROW; step = objects.Step()) {
        const std::string type = objects.Text(0);
        const std::string name = objects.Text(1);
        const auto table =
            std::find_if(std::begin(kTables), std::end(kTables), [&](const TableText& t) { return name == t.name; });
        if (type == "table" && table != std::end(kTables))
            present[static_cast<std::size_t>(table - std::begin(kTables))] = true;
        else if (foreign.empty() && !IsClueDatabaseObject(type, name, objects.Text(2)))
            foreign = "the " + type + " " + name;
    }
    if (!Finalize(objects, db, step == SQLITE_DONE, error)) return false;
    const bool any = present[0] || present[1] || present[2] || present[3];
    // Tested before the foreign objects, so that a database of some other kind is simply called no
    // clue database instead of being faulted for one of its tables.
    if (!any && !allowCreate) return Refuse(error, kNotClueDatabase);
    if (!foreign.empty()) return Refuse(error, "it holds " + foreign + ", which no clue database has");
    for (std::size_t t = 0; t < present.size(); ++t) {
        std::string fault;
        if (present[t] && !ReadColumnFault(db, kTables[t], fault, error)) return false;
        if (!fault.empty()) return Refuse(error, fault);
    }
    // Reached only after the tables present have passed, so nothing is added to a file that is
    // going to be refused.
    if (!(present[0] && present[1] && present[2] && present[3]) && !CreateTables(db, present, description, error))
        return false;
    // present still describes the file before CreateTables ran. A mapping table just created was
    // filled from the mapping in memory, so reading it back is not needed.
    return !present[kMappingTable] || ReadMapping(db, error);
}

// Creates the tables not marked in present and fills info and mapping if they are new. One
// transaction covers it all, and as SQLite rolls back table creation too, a failure leaves no
// half-made schema behind.
bool KZDatabaseList::Database::CreateTables(sqlite3* db, const std::array<bool, 4>& present,
                                            const std::string& description, std::string& error) {
    if (!Begin(db, error)) return false;
    bool ok = true;
    for (int t = 0; t < 4 && ok; ++t) {
        if (!present[t])
            ok = SqlExecute(db, (std::string("create table ") + kTables[t].name + kTables[t].columns).c_str(), error);
    }
    if (ok && !present[kInfoTable]) {
        SqlStatement insert(db, "insert into info (version,description) values (1, ?)");
        ok = Finalize(insert, db, insert.Bind(1, description) && insert.RunToEnd(), error);
    }
    if (ok && !present[kMappingTable]) {
        SqlStatement insert(db, "insert into mapping (code,letter) values (?,?)");
        for (int code = 0; code < 256 && ok; ++code) {
            // A code mapped to 0 gets no row, and ReadMapping gives a code without a row the value
            // 0, so both mean that the character has no letter.
            if (mapping[code])
                ok = insert.Reset() && insert.Bind(1, code) && insert.Bind(2, int(mapping[code])) && insert.RunToEnd();
        }
        ok = Finalize(insert, db, ok, error);
    }
    return EndWork(db, ok, error);
}

bool KZDatabaseList::Database::ReadMapping(sqlite3* db, std::string& error) {
    // Filled apart from the member and assigned only after the last row, so that a read failing
    // midway leaves the present mapping whole.
    LetterMapping read{};
    SqlStatement rows(db, "select code,letter from mapping");
    int step = rows.Step();
    for (; step == SQLITE_ROW; step = rows.Step()) {
        const std::int64_t code = rows.Int64(0);
        const std::int64_t letter = rows.Int64(1);
        const auto usable = [](std::int64_t v) { return v >= 1 && v <= 255 && v != 10 && v != 13; };
        // The range is checked on the 64-bit values before they are narrowed: a stored letter of
        // 321 would otherwise turn into 65, and a code beyond 255 would index past the array. Rows
        // with 0, line feed or carriage return are skipped.
        if (usable(code) && usable(letter)) read[static_cast<std::size_t>(code)] = static_cast<unsigned char>(letter);
    }
    if (!Finalize(rows, db, step == SQLITE_DONE, error)) return false;
    mapping = read;
    return true;
}

// Turns a search pattern into the SQL that follows a column name and the value to bind to it. If C
// and T map to themselves, "C.T*" becomes " like ?" with "C_T%", and "CT" becomes "=?" with "CT".
// Characters without a letter in the mapping are dropped.
std::pair<std::string, std::string> KZDatabaseList::Database::PatternCondition(const std::string& pattern) const {
    std::string value;
    for (char c : pattern) {
        if (c == '.')
            value += '_';
        else if (c == '*')
            value += '%';
        else if (const unsigned char letter = mapping[static_cast<unsigned char>(c)])
            value += static_cast<char>(letter);
    }
    // A pattern with nothing left, or a lone star, matches everything, so it adds no condition;
    // callers recognise this by the empty first part.
    if (value.empty() || value == "%") return {};
    const bool wild = value.find_first_of("_%") != std::string::npos;
    return {wild ? " like ?" : "=?", value};
}

bool KZDatabaseList::Database::Search(const std::string& answerPattern, const std::string& commentPattern,
                                      std::vector<ClueRow>& rows, std::string& error) {
    sqlite3* db = Open(false, {}, error);
    // Open is told not to create, so searching a missing file reports it instead of leaving an
    // empty database behind.
    if (!db || !Begin(db, error)) return false;
    const bool ok = SearchRows(db, answerPattern, commentPattern, rows, error);
    return EndWork(db, ok, error);
}

bool KZDatabaseList::Database::SearchRows(sqlite3* db, const std::string& answerPattern,
                                          const std::string& commentPattern, std::vector<ClueRow>& rows,
                                          std::string& error) {
    // The outer join keeps clues whose crossword is not in the table. The column order is fixed by
    // the numbers used in the row loop below.
    std::string sql =
        "select entryLetters,entryClue,entryNotes,entryComment,entryFull,entryCrosswordId,"
        "datetime(entryModified),crosswordDescription,crosswordTitle,crosswordAuthor,crosswordFile "
        "from clue left outer join crossword on clue.entryCrosswordId = crossword.crosswordId";
    const auto answer = PatternCondition(answerPattern);
    const auto comment = PatternCondition(commentPattern);
    std::vector<std::string> values;
    if (!answer.first.empty()) {
        sql += " where entryLetters" + answer.first;
        values.push_back(answer.second);
    }
    if (!comment.first.empty()) {
        // values is empty exactly when no answer condition was added, which decides between where
        // and and. Answer "CAT" with comment "*easy*" gives " where entryLetters=? and
        // entryComment like ?", and the values are pushed in the order of their question marks.
        sql += (values.empty() ? " where entryComment" : " and entryComment") + comment.first;
        values.push_back(comment.second);
    }
    SqlStatement query(db, sql.c_str());
    bool bound = query.IsPrepared();
    // SQLite counts parameters from 1, hence the offset.
    for (std::size_t i = 0; i < values.size() && bound; ++i) bound = query.Bind(static_cast<int>(i) + 1, values[i]);
    int step = bound ? query.Step() : SQLITE_ERROR;
    for (; step == SQLITE_ROW; step = query.Step()) {
        ClueRow row;
        row.entryLetters = query.Text(0);
        row.entryClue = query.Text(1);
        row.entryNotes = query.Text(2);
        row.entryComment = query.Text(3);
        row.entryFull = query.Text(4);
        // Keeps the answer and clue as they were read. Together they are the primary key of the
        // clue table, so the stored row can still be named after the entry fields change.
        row.keyLetters = row.entryLetters;
        row.keyClue = row.entryClue;
        row.crosswordId = query.Int(5);
        // The query passes the date through SQLite's datetime, whose result has the 19-character
        // form that ParseSqlDate requires.
        row.modified = ParseSqlDate(query.Text(6));
        row.databaseIndex = index;
        // Description, title, author and file, in the order CacheCrossword expects them.
        const std::string crossword[4] = {query.Text(7), query.Text(8), query.Text(9), query.Text(10)};
        CacheCrossword(row.crosswordId, crossword);
        rows.push_back(std::move(row));
    }
    return Finalize(query, db, step == SQLITE_DONE, error);
}

void KZDatabaseList::Database::CacheCrossword(int id, const std::string* columns) {
    // The lookup comes before the test for 0 so that an entry exists for that id too; it is left
    // blank, and GetCrossword can still return it.
    CrosswordRow* row = GetCrossword(id);
    if (id == 0) return;
    row->crosswordDescription = columns[0];
    row->crosswordTitle = columns[1];
    row->crosswordAuthor = columns[2];
    row->crosswordFile = columns[3];
    row->displayName = FileTitle(row->crosswordFile);
}

// Returns the row for an id, making a blank one at the first request, so the result is never null.
// Each row has its own allocation, so its address stays the same as more are added; the Database
// owns it.
KZDatabaseList::CrosswordRow* KZDatabaseList::Database::GetCrossword(int crosswordId) {
    auto& row = crosswords[crosswordId];
    if (!row) row = std::make_unique<CrosswordRow>();
    return row.get();
}

bool KZDatabaseList::Database::RandomClue(const std::string& answer, std::int32_t days, ClueRow& row,
                                          std::string& error, const std::set<std::string>& taken) {
    sqlite3* db = Open(false, {}, error);
    if (!db) return false;
    // A cut-off beyond the years a date text can hold leaves every clue available.
    const std::string cutoff = FormatSqlDate(DaysAgoFileTime(days));
    SqlStatement query(db, cutoff.empty()
                               ? "select entryClue,entryNotes,entryComment,entryfull from clue where entryLetters=?"
                               : "select entryClue,entryNotes,entryComment,entryfull from clue where "
                                 "entryLetters=? and entryModified<?");
    // The second parameter exists only in the query with a cut-off, so binding it must follow the
    // same condition as the choice of the query.
    bool ok = query.Bind(1, answer) && (cutoff.empty() || query.Bind(2, cutoff));
    int step = ok ? query.Step() : SQLITE_ERROR;
    // Each row is drawn with equal chance among the rows of its kind seen so far: a clue not taken
    // is drawn apart from the taken ones, and wins over any of them.
    ClueRow takenRow;
    int fresh = 0;
    int stale = 0;
    for (; step == SQLITE_ROW; step = query.Step()) {
        const bool isFresh = taken.count(query.Text(0)) == 0;
        // The nth row of a kind replaces the earlier choice with a chance of 1 in n. With three
        // fresh rows the first is taken at once, the second replaces it half the time and the
        // third a third of the time, which leaves about one third for each without storing the
        // rows.
        if (std::rand() % ++(isFresh ? fresh : stale) != 0) continue;
        ClueRow& into = isFresh ? row : takenRow;
        into.entryClue = query.Text(0);
        into.entryNotes = query.Text(1);
        into.entryComment = query.Text(2);
        into.entryFull = query.Text(3);
    }
    // A taken clue is used only if all matching rows were taken. With no match both counts are 0
    // and row stays as it came, which the list's RandomClue reads as nothing found here.
    if (fresh == 0 && stale > 0) row = takenRow;
    return Finalize(query, db, step == SQLITE_DONE, error);
}

namespace {

// The clues of one answer while the word list reads them.
struct AnswerGroup {
    std::string letters;
    // The full text of the last available clue read, and empty while there is none.
    std::string line;
    std::int32_t available = 0;
    // The newest date among all clues of the answer, including those that are not available.
    platform::FileTime latest = 0;
};

}  // namespace

// Appends one line for each answer that is free to use and counts the rest as quarantined.
// days.first is the age a clue must exceed, and days.second the age that the newest clue of an
// answer must exceed.
bool KZDatabaseList::Database::WordList(QuarantineDays days, std::vector<std::string>& lines, WordListInfo& info,
                                        std::string& error) {
    sqlite3* db = Open(false, {}, error);
    if (!db) return false;
    const platform::FileTime clueCutoff = DaysAgoFileTime(days.first);
    const platform::FileTime answerCutoff = DaysAgoFileTime(days.second);
    // The caller's vector may already hold lines, so the answers of this database are counted from
    // here.
    const std::size_t firstLine = lines.size();
    std::int32_t available = 0;
    std::int32_t groups = 0;
    AnswerGroup group;
    // Takes 30 days for clues and 10 for answers: clues 100, 50 and 20 days old give two available
    // ones, and as the newest is older than 10 days the line is added. An answer whose single clue
    // is 5 days old has no line and is left out.
    const auto endGroup = [&] {
        if (groups > 0 && !group.line.empty() && group.latest < answerCutoff) {
            lines.push_back(group.line);
            available += group.available;
        }
    };
    // The order is essential: groups are closed when the letters change, so all clues of one
    // answer must come one after another.
    SqlStatement query(db, "select entryLetters,entryfull,entryModified from clue order by entryLetters");
    int step = query.Step();
    for (; step == SQLITE_ROW; step = query.Step()) {
        const std::string letters = query.Text(0);
        if (groups == 0 || letters != group.letters) {
            // Closes the previous answer before its data is overwritten; for the first row groups
            // is still 0, and nothing happens.
            endGroup();
            group = AnswerGroup{letters, {}, 0, 0};
            ++groups;
        }
        const platform::FileTime modified = ParseSqlDate(query.Text(2));
        if (modified < clueCutoff) {
            ++group.available;
            group.line = query.Text(1);
        }
        group.latest = std::max(group.latest, modified);
    }
    if (!Finalize(query, db, step == SQLITE_DONE, error)) return false;
    // No further row follows to close the last answer, so it is done here, before the counts are
    // taken.
    endGroup();
    int clues = 0;
    // Supplies the description and the number of all clues. The answer count is not asked for,
    // since groups already holds it.
    if (!Info(info.description, nullptr, clues, error)) return false;
    info.cluesAvailable = available;
    // Clues that are old enough but belong to a quarantined answer are not in available, so they
    // are counted as quarantined here.
    info.cluesQuarantined = clues - available;
    info.answersAvailable = static_cast<std::int32_t>(lines.size() - firstLine);
    info.answersQuarantined = groups - info.answersAvailable;
    return true;
}

bool KZDatabaseList::Database::Info(std::string& description, int* answers, int& clues, std::string& error) {
    sqlite3* db = Open(false, {}, error);
    if (!db) return false;
    // The outputs are cleared first because the counts hang on the rows of info: if that table is
    // empty, the loop does not run and they remain 0.
    clues = 0;
    if (answers) *answers = 0;
    description.clear();
    std::string sql = "select version,description,(select count(*) from clue)";
    // Counting distinct answers is extra work, so it joins the query only on request; column 3,
    // read below, exists in that case alone.
    if (answers) sql += ",(select count(*) from (select distinct entryLetters from clue))";
    sql += " from info";
    SqlStatement query(db, sql.c_str());
    int step = query.Step();
    for (; step == SQLITE_ROW; step = query.Step()) {
        description = query.Text(1);
        clues = query.Int(2);
        if (answers) *answers = query.Int(3);
    }
    return Finalize(query, db, step == SQLITE_DONE, error);
}

bool KZDatabaseList::Database::SetDescription(const std::string& text, std::string& error) {
    sqlite3* db = Open(false, {}, error);
    if (!db) return false;
    // Must come after Open, which may have just switched the database to read-only because the
    // file cannot be written.
    if (readOnly) return Fail(error, kNoWriteAccessMessage);
    if (!Begin(db, error)) return false;
    SqlStatement update(db, "update info set description=?");
    bool ok = Finalize(update, db, update.Bind(1, text) && update.RunToEnd(), error);
    // An update of an empty info table succeeds without changing a row. The row is then inserted
    // with version 1, as CreateTables does, in the same transaction.
    if (ok && sqlite3_changes(db) == 0) {
        SqlStatement insert(db, "insert into info (version,description) values (1, ?)");
        ok = Finalize(insert, db, insert.Bind(1, text) && insert.RunToEnd(), error);
    }
    return EndWork(db, ok, error);
}
