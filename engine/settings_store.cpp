#include "engine/settings_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Stamped into the header ("QDST") so a foreign SQLite file is refused instead of altered.
constexpr int kApplicationId = 0x51445354;
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;
// SQLite's smallest page; anything shorter cannot be an intact database.
constexpr off_t kMinimumFileSize = 512;
constexpr std::string_view kSqliteHeader{"SQLite format 3\0", 16};

// STRICT keeps each value's storage class exactly, so a value loads with the type it was set
// with.
std::string create_schema_sql() {
    return "CREATE TABLE settings ("
           " key TEXT PRIMARY KEY NOT NULL,"
           " value ANY NOT NULL CHECK (typeof(value) IN ('integer', 'real', 'text'))"
           ") STRICT, WITHOUT ROWID;"
           "PRAGMA user_version = " +
           std::to_string(kSchemaVersion) +
           ";"
           "PRAGMA application_id = " +
           std::to_string(kApplicationId) + ";";
}

constexpr const char* kUpsert =
    "INSERT INTO settings (key, value) VALUES (?1, ?2)"
    " ON CONFLICT (key) DO UPDATE SET value = excluded.value";

[[noreturn]] void fail(const fs::path& path, const std::string& what) {
    throw StoreError("settings file \"" + path.string() + "\" " + what);
}

std::string errno_text(int error) {
    return std::system_category().message(error);
}

struct CloseProbe {
    void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};
struct Finalize {
    void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

enum class FileState { Missing, Empty, Content, AbandonedCreation };

FileState stat_file(const fs::path& path, struct stat& info) {
    if (::stat(path.c_str(), &info) != 0) {
        const int error = errno;
        if (error != ENOENT) fail(path, "cannot be examined: " + errno_text(error));
        return FileState::Missing;
    }
    if (S_ISDIR(info.st_mode)) fail(path, "is a directory, not a settings file");
    if (!S_ISREG(info.st_mode)) fail(path, "is not a regular file");
    return info.st_size == 0 ? FileState::Empty : FileState::Content;
}

// Reads up to `size` bytes from the start of a file; fewer when it is shorter.
std::string read_start(const fs::path& path, std::size_t size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) fail(path, "cannot be read: " + errno_text(errno));
    std::string bytes(size, '\0');
    std::size_t got = 0;
    int read_error = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, bytes.data() + got, size - got);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
        } else if (n == 0 || errno != EINTR) {
            read_error = n < 0 ? errno : 0;
            break;
        }
    }
    ::close(fd);
    if (read_error != 0) fail(path, "cannot be read: " + errno_text(read_error));
    bytes.resize(got);
    return bytes;
}

std::uint32_t big_endian(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// A rollback journal that records an empty database as the state to go back to, beside a file
// no bigger than one page, is what a first open killed while switching to WAL leaves (earlier
// versions created the store in place). Rolled back, the file holds nothing: it never was a
// store.
bool is_abandoned_creation(const fs::path& path, const struct stat& info) {
    static constexpr std::string_view kJournalMagic{"\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8};
    const fs::path journal(path.native() + "-journal");
    struct stat journal_info {};
    if (::stat(journal.c_str(), &journal_info) != 0 || !S_ISREG(journal_info.st_mode)) return false;
    const std::string header = read_start(journal, 28);
    if (header.size() < 28 || std::string_view(header).substr(0, 8) != kJournalMagic) return false;
    const std::uint32_t original_pages = big_endian(header, 16);
    const std::uint32_t page_size = big_endian(header, 24);
    return original_pages == 0 && page_size >= 512 && info.st_size <= static_cast<off_t>(page_size);
}

// Looks at the file without SQLite so that garbage is refused before anything could write to
// it. Missing and empty files are created afresh; anything else must be a settings database.
FileState examine_file(const fs::path& path) {
    struct stat info {};
    const FileState state = stat_file(path, info);
    if (state != FileState::Content) return state;
    if (is_abandoned_creation(path, info)) return FileState::AbandonedCreation;
    if (info.st_size < kMinimumFileSize) {
        fail(path, "is not an intact settings database (only " + std::to_string(info.st_size) +
                       " bytes)");
    }
    if (read_start(path, kSqliteHeader.size()) != kSqliteHeader) {
        fail(path, "is not a settings database (unrecognised header)");
    }
    return FileState::Content;
}

// SQLite may be built to read any name starting with "file:" as a URI, so an ordinary path
// could pick options or land in memory. Always handing it a URI keeps the path literal.
std::string file_uri(const fs::path& path, bool immutable) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    if (ec) fail(path, "cannot be located: " + ec.message());
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char c : absolute.native()) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '.' || c == '_' ||
                           c == '~';
        if (plain) {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xF];
        }
    }
    if (immutable) uri += "?immutable=1";
    return uri;
}

bool sibling_exists(const fs::path& path, std::string_view suffix) {
    std::error_code ec;
    return fs::exists(fs::path(path.native() + std::string(suffix)), ec) || ec;
}

// SQLite's error number is often that of a side step (a missing -shm file it only tried to
// open) rather than the reason it could not write; the file and its folder tell that.
int write_errno(const fs::path& path, int system_errno) {
    if (system_errno == ENOSPC || system_errno == EDQUOT || system_errno == EROFS ||
        system_errno == EACCES || system_errno == EPERM || system_errno == EFBIG) {
        return system_errno;
    }
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    struct statvfs file_system {};
    if (::statvfs(folder.c_str(), &file_system) == 0 && (file_system.f_flag & ST_RDONLY) != 0) {
        return EROFS;
    }
    for (const fs::path& target : {path, folder}) {
        if (::access(target.c_str(), W_OK) != 0 && errno != ENOENT) return errno;
    }
    return system_errno;
}

// The last failure of this connection on `path`, worded by its cause.
std::string describe(sqlite3* db, const fs::path& path) {
    const int code = sqlite3_extended_errcode(db);
    const int primary = code & 0xFF;
    const bool environmental = primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN ||
                               primary == SQLITE_IOERR || primary == SQLITE_PERM;
    const int system_errno = sqlite3_system_errno(db);
    return describe_store_failure(
        code, environmental ? write_errno(path, system_errno) : system_errno, sqlite3_errmsg(db));
}

sqlite3* open_database(const fs::path& path, int flags, bool immutable = false) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file_uri(path, immutable).c_str(), &db,
                                   flags | SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message =
            db ? describe(db, path) : describe_store_failure(rc, 0, sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        fail(path, message);
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return db;
}

[[noreturn]] void fail_unreadable(sqlite3* db, const fs::path& path) {
    fail(path, describe(db, path));
}

Statement prepare(sqlite3* db, const fs::path& path, const char* sql, unsigned flags = 0) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, flags, &statement, nullptr) != SQLITE_OK) {
        fail_unreadable(db, path);
    }
    return Statement(statement);
}

void exec(sqlite3* db, const fs::path& path, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        sqlite3_free(error);
        fail(path, describe(db, path));
    }
}

std::string column_string(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

Statement query_row(sqlite3* db, const fs::path& path, const char* sql) {
    Statement statement = prepare(db, path, sql);
    if (sqlite3_step(statement.get()) != SQLITE_ROW) fail_unreadable(db, path);
    return statement;
}

std::int64_t query_int(sqlite3* db, const fs::path& path, const char* sql) {
    return sqlite3_column_int64(query_row(db, path, sql).get(), 0);
}

void check_integrity(sqlite3* db, const fs::path& path) {
    // The first problem is enough to refuse the file and keeps the message to one line.
    const Statement statement = query_row(db, path, "PRAGMA quick_check(1)");
    std::string verdict = column_string(statement.get(), 0);
    if (verdict == "ok") return;
    for (std::size_t at = 0; (at = verdict.find('\n', at)) != std::string::npos;) {
        verdict.replace(at, 1, "; ");
    }
    fail(path, "is damaged: " + verdict);
}

enum class Contents { Empty, Settings };

Contents inspect_schema(sqlite3* db, const fs::path& path) {
    const std::int64_t application_id = query_int(db, path, "PRAGMA application_id");
    const std::int64_t version = query_int(db, path, "PRAGMA user_version");
    const std::int64_t objects = query_int(db, path, "SELECT count(*) FROM sqlite_schema");
    if (objects == 0 && application_id == 0 && version == 0) return Contents::Empty;
    if (application_id != kApplicationId) fail(path, "is not a settings database");
    if (version > kSchemaVersion) {
        fail(path, "was written by a newer version (schema " + std::to_string(version) + ")");
    }
    if (version != kSchemaVersion) {
        fail(path, "has an unknown schema version " + std::to_string(version));
    }
    const std::int64_t columns = query_int(
        db, path,
        "SELECT count(*) FROM pragma_table_info('settings') WHERE name IN ('key', 'value')");
    if (columns != 2) fail(path, "is missing its settings table");
    return Contents::Settings;
}

constexpr std::string_view kCreatingSuffix = ".creating";
constexpr std::array<std::string_view, 3> kSqliteSiblings = {"-journal", "-wal", "-shm"};
constexpr int kOpenRounds = 8;

fs::path with_suffix(const fs::path& path, std::string_view suffix) {
    return fs::path(path.native() + std::string(suffix));
}

struct FileDescriptor {
    int fd = -1;
    explicit FileDescriptor(int descriptor) : fd(descriptor) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

bool is_same_file(int fd, const fs::path& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Returns the first error; ENOENT is not one.
int remove_siblings(const fs::path& database) {
    for (const std::string_view suffix : kSqliteSiblings) {
        if (::unlink(with_suffix(database, suffix).c_str()) != 0 && errno != ENOENT) return errno;
    }
    return 0;
}

void sync_parent(const fs::path& path) {
    const fs::path parent = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const FileDescriptor dir(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd < 0 || ::fsync(dir.fd) != 0) {
        fail(path, "cannot be made durable: " + errno_text(errno));
    }
}

// The whole store under its temporary name: no one else sees it until it is complete, so it is
// built without a journal and synced once at the end by the caller.
void build_store(const fs::path& temporary, const fs::path& path) {
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(file_uri(temporary, false).c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE,
                        nullptr) != SQLITE_OK) {
        const std::string message = raw ? describe(raw, path) : "cannot be created";
        sqlite3_close_v2(raw);
        fail(path, message);
    }
    // Failures are reported for the player's file, which this one becomes.
    std::unique_ptr<sqlite3, CloseProbe> db(raw);
    exec(db.get(), path,
         "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;" + create_schema_sql());
    if (column_string(query_row(db.get(), path, "PRAGMA journal_mode = WAL").get(), 0) != "wal") {
        fail(path, "cannot use write-ahead logging");
    }
    // Closing the last connection folds the log into the file and removes it.
    if (sqlite3_close(db.get()) != SQLITE_OK) fail_unreadable(db.get(), path);
    db.release();
    for (const std::string_view suffix : kSqliteSiblings) {
        if (fs::path left = with_suffix(temporary, suffix); sibling_exists(temporary, suffix)) {
            fail(path, "cannot be created: \"" + left.string() + "\" was left behind");
        }
    }
}

// A creator holds a lock on its temporary file for as long as it works on it, so whoever
// finds the file unlocked knows its creator was killed.
bool lock_temporary(const FileDescriptor& temporary_fd, const fs::path& temporary,
                    const fs::path& path, bool wait) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
    while (::flock(temporary_fd.fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            fail(path, "cannot be created: locking \"" + temporary.string() +
                           "\" failed: " + errno_text(errno));
        }
        if (!wait) return false;
        if (std::chrono::steady_clock::now() > deadline) {
            fail(path, "cannot be created: another process has been creating it for too long");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Another creator may have moved or removed the file while this one waited.
    return is_same_file(temporary_fd.fd, temporary);
}

void build_and_move(const FileDescriptor& fd, const fs::path& temporary, const fs::path& path,
                    FileState state);

// Creates a complete store (schema, WAL mode, synced) under a temporary name and moves it into
// place, so that a process killed at any moment leaves no store or a whole one. The caller
// examines the file again afterwards: another process may have created it meanwhile.
void create_store(const fs::path& path) {
    const fs::path temporary = with_suffix(path, kCreatingSuffix);
    const FileDescriptor fd(
        ::open(temporary.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0644));
    if (fd.fd < 0) {
        fail(path,
             "cannot be created: " + errno_text(errno) + " (at \"" + temporary.string() + "\")");
    }
    if (!lock_temporary(fd, temporary, path, true)) return;
    struct stat info {};
    const FileState state = stat_file(path, info);
    if (state == FileState::Content) {
        ::unlink(temporary.c_str());
        return;
    }
    try {
        build_and_move(fd, temporary, path, state);
    } catch (...) {
        // A failed creation (a full disk, say) leaves nothing behind.
        if (is_same_file(fd.fd, temporary)) {
            remove_siblings(temporary);
            ::unlink(temporary.c_str());
        }
        throw;
    }
}

void build_and_move(const FileDescriptor& fd, const fs::path& temporary, const fs::path& path,
                    FileState state) {
    // What a killed creator left here is of no use.
    if (::ftruncate(fd.fd, 0) != 0 || remove_siblings(temporary) != 0) {
        fail(path, "cannot be created: \"" + temporary.string() +
                       "\" cannot be reset: " + errno_text(errno));
    }
    build_store(temporary, path);
    if (::fsync(fd.fd) != 0) fail(path, "cannot be created: " + errno_text(errno));
    // Logs beside a missing or empty file hold nothing (SQLite discards them too), but would be
    // applied to the new file.
    if (const int error = remove_siblings(path); error != 0) {
        fail(path, "cannot be created: a leftover log cannot be removed: " + errno_text(error));
    }
    if (state == FileState::Missing) {
        if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) !=
            0) {
            const int error = errno;
            if (error == EEXIST) {
                // Created by someone else meanwhile: theirs is used.
                ::unlink(temporary.c_str());
                return;
            }
            // Some file systems cannot refuse to replace; creators here are serialised by the
            // lock, so a plain rename is safe among them.
            if ((error != EINVAL && error != ENOSYS) ||
                ::rename(temporary.c_str(), path.c_str()) != 0) {
                fail(path, "cannot be created: " + errno_text(errno));
            }
        }
    } else if (::rename(temporary.c_str(), path.c_str()) != 0) {
        fail(path, "cannot be created: " + errno_text(errno));
    }
    sync_parent(path);
}

// A creation killed after the store was already in place (or one by another version) may have
// left its temporary file; it goes when its creator is gone.
void remove_abandoned_temporary(const fs::path& path) {
    const fs::path temporary = with_suffix(path, kCreatingSuffix);
    struct stat info {};
    if (::lstat(temporary.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    const FileDescriptor fd(::open(temporary.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY));
    if (fd.fd < 0 || !lock_temporary(fd, temporary, path, false)) return;
    remove_siblings(temporary);
    ::unlink(temporary.c_str());
}

// Applying the journal empties the file again; SQLite removes the journal only once that is
// synced, so this too survives being killed.
void roll_back_abandoned_creation(const fs::path& path) {
    const std::unique_ptr<sqlite3, CloseProbe> db(open_database(path, SQLITE_OPEN_READWRITE));
    query_int(db.get(), path, "SELECT count(*) FROM sqlite_schema");
}

// Leaves a store with content at `path`, or throws.
void prepare_file(const fs::path& path) {
    // Each round finds a store or moves towards one; other processes working on the same file
    // can cost a round or two.
    for (int round = 0; round < kOpenRounds; ++round) {
        switch (examine_file(path)) {
            case FileState::Content:
                remove_abandoned_temporary(path);
                return;
            case FileState::AbandonedCreation:
                roll_back_abandoned_creation(path);
                break;
            case FileState::Missing: {
                std::error_code ec;
                if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
                if (ec) fail(path, "cannot be created: " + ec.message());
                create_store(path);
                break;
            }
            case FileState::Empty:
                create_store(path);
                break;
        }
    }
    fail(path, "keeps changing while it is being opened");
}

}  // namespace

std::string describe_store_failure(int code, int system_errno, std::string_view message) {
    const int primary = code & 0xFF;
    const bool environmental = primary == SQLITE_FULL || primary == SQLITE_READONLY ||
                               primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR ||
                               primary == SQLITE_PERM || primary == SQLITE_AUTH;
    if (code == SQLITE_READONLY_ROLLBACK) {
        return "is not an intact settings database: a rollback journal beside it holds an "
               "unfinished change (" +
               std::string(message) + ")";
    }
    if (!environmental) {
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
            return "is locked by another process (" + std::string(message) + ")";
        }
        if (primary == SQLITE_NOMEM)
            return "cannot be used: out of memory (" + std::string(message) + ")";
        return "is not an intact settings database: " + std::string(message);
    }
    // The operating system's reason is the one the player can act on; SQLite's own message
    // only tells what it was doing.
    std::string what;
    if (system_errno == ENOSPC || system_errno == EDQUOT || primary == SQLITE_FULL) {
        what = "cannot be written: the disk is full";
    } else if (system_errno == EFBIG) {
        what = "cannot be written: it has reached the largest size allowed";
    } else if (system_errno == EROFS) {
        what = "cannot be written: the file system is read-only";
    } else if (system_errno == EACCES || system_errno == EPERM || primary == SQLITE_PERM ||
               primary == SQLITE_AUTH) {
        what = "cannot be used: permission denied";
    } else if (primary == SQLITE_READONLY) {
        what = "cannot be written: the file or its folder is read-only";
    } else if (primary == SQLITE_CANTOPEN) {
        what = "cannot be opened";
    } else {
        what = "cannot be read or written";
    }
    std::string detail(message);
    if (system_errno != 0) detail = errno_text(system_errno) + "; " + detail;
    return what + " (" + detail + ")";
}

void SettingsStore::CloseDatabase::operator()(sqlite3* db) const noexcept {
    // close_v2 defers until statements are finalized, so member teardown order is not fragile.
    sqlite3_close_v2(db);
}

void SettingsStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const noexcept {
    sqlite3_finalize(statement);
}

SettingsStore::SettingsStore(std::filesystem::path file) : path_(std::move(file)) {
    prepare_file(path_);
    {
        // Validate through a read-only connection: a damaged or foreign file must be refused
        // before the read-write connection below could touch it. Even a read-only connection
        // creates -wal and -shm files next to a WAL database, so unless a log is already
        // there (a crash left one, or another process has the file open) the file is read as
        // immutable, which creates nothing.
        const bool has_log = sibling_exists(path_, "-wal") || sibling_exists(path_, "-journal");
        const std::unique_ptr<sqlite3, CloseProbe> probe(
            open_database(path_, SQLITE_OPEN_READONLY, !has_log));
        check_integrity(probe.get(), path_);
        inspect_schema(probe.get(), path_);
    }

    db_.reset(open_database(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
    sqlite3* db = db_.get();
    // SQLite quietly opens a file it may not write read-only; the store would then fail at its
    // first set instead of here.
    if (sqlite3_db_readonly(db, "main") == 1) {
        fail(path_,
             describe_store_failure(SQLITE_READONLY, write_errno(path_, 0), "opened read-only"));
    }
    // WAL with synchronous=FULL syncs the log on every commit, so a returned set survives a
    // crash or power loss.
    if (column_string(query_row(db, path_, "PRAGMA journal_mode = WAL").get(), 0) != "wal") {
        fail(path_, "cannot use write-ahead logging");
    }
    exec(db, path_, "PRAGMA synchronous = FULL");

    exec(db, path_, "BEGIN IMMEDIATE");
    try {
        // Checked again under the write lock: another process may have created it meanwhile.
        if (inspect_schema(db, path_) == Contents::Empty) exec(db, path_, create_schema_sql());
        exec(db, path_, "COMMIT");
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }

    load();
    upsert_.reset(prepare(db, path_, kUpsert, SQLITE_PREPARE_PERSISTENT).release());
}

SettingsStore::~SettingsStore() = default;
SettingsStore::SettingsStore(SettingsStore&&) noexcept = default;
SettingsStore& SettingsStore::operator=(SettingsStore&&) noexcept = default;

void SettingsStore::load() {
    const Statement statement = prepare(db_.get(), path_, "SELECT key, value FROM settings");
    sqlite3_stmt* row = statement.get();
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
        std::string key = column_string(row, 0);
        switch (sqlite3_column_type(row, 1)) {
            case SQLITE_INTEGER: {
                const std::int64_t value = sqlite3_column_int64(row, 1);
                if (value < std::numeric_limits<int>::min() ||
                    value > std::numeric_limits<int>::max()) {
                    fail(path_, "holds an out-of-range integer for \"" + key + "\"");
                }
                values_.insert_or_assign(std::move(key), static_cast<int>(value));
                break;
            }
            case SQLITE_FLOAT: {
                const double value = sqlite3_column_double(row, 1);
                if (std::isnan(value) || (std::isfinite(value) && std::fabs(value) > FLT_MAX)) {
                    fail(path_, "holds an out-of-range number for \"" + key + "\"");
                }
                values_.insert_or_assign(std::move(key), static_cast<float>(value));
                break;
            }
            case SQLITE_TEXT:
                values_.insert_or_assign(std::move(key), column_string(row, 1));
                break;
            default:
                fail(path_, "holds a value of an unknown type for \"" + key + "\"");
        }
    }
    if (rc != SQLITE_DONE) fail_unreadable(db_.get(), path_);
}

const SettingsStore::Value* SettingsStore::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool SettingsStore::has_key(std::string_view key) const {
    return find(key) != nullptr;
}

int SettingsStore::get_int(std::string_view key) const {
    const Value* value = find(key);
    const int* stored = value ? std::get_if<int>(value) : nullptr;
    return stored ? *stored : 0;
}

float SettingsStore::get_float(std::string_view key) const {
    const Value* value = find(key);
    const float* stored = value ? std::get_if<float>(value) : nullptr;
    return stored ? *stored : 0.0f;
}

std::string SettingsStore::get_string(std::string_view key) const {
    const Value* value = find(key);
    const std::string* stored = value ? std::get_if<std::string>(value) : nullptr;
    return stored ? *stored : std::string();
}

void SettingsStore::set_int(std::string_view key, int value) {
    write(key, value);
}

void SettingsStore::set_float(std::string_view key, float value) {
    // SQLite turns NaN into NULL, which would not load back as a float.
    if (std::isnan(value)) fail(path_, "cannot save NaN for \"" + std::string(key) + "\"");
    write(key, value);
}

void SettingsStore::set_string(std::string_view key, std::string_view value) {
    write(key, std::string(value));
}

void SettingsStore::write(std::string_view key, Value value) {
    auto it = values_.find(key);
    const bool inserted = it == values_.end();
    // Allocate the entry before writing, so that a committed value always reaches the map.
    if (inserted) it = values_.emplace(std::string(key), Value{}).first;
    try {
        persist(key, value);
    } catch (...) {
        if (inserted) values_.erase(it);
        throw;
    }
    it->second = std::move(value);
}

void SettingsStore::persist(std::string_view key, const Value& value) {
    sqlite3_stmt* statement = upsert_.get();
    if (!statement) fail(path_, "is not open (the store was moved from)");

    // An empty view may have a null data pointer, which SQLite would bind as NULL.
    const auto bind_text = [statement](int index, std::string_view text) {
        return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                                   SQLITE_STATIC, SQLITE_UTF8);
    };
    int rc = bind_text(1, key);
    if (rc == SQLITE_OK) {
        rc = std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) {
                    return sqlite3_bind_int(statement, 2, v);
                } else if constexpr (std::is_same_v<T, float>) {
                    return sqlite3_bind_double(statement, 2, static_cast<double>(v));
                } else {
                    return bind_text(2, v);
                }
            },
            value);
    }
    // A single statement in autocommit mode is its own transaction.
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    const std::string error = rc == SQLITE_DONE ? std::string() : describe(db_.get(), path_);
    sqlite3_reset(statement);
    // The bindings point into the caller's buffers.
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE) fail(path_, error + " (saving \"" + std::string(key) + "\")");
}

}  // namespace engine
