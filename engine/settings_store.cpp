#include "engine/settings_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>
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

// Looks at the file without SQLite so that garbage is refused before anything could write to
// it. Creates the parent directories of a missing file. Returns whether there is content to
// validate (false for a missing or empty file, which start a fresh store).
bool examine_file(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        const int error = errno;
        if (error != ENOENT) fail(path, "cannot be examined: " + errno_text(error));
        std::error_code ec;
        if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
        if (ec) fail(path, "cannot be created: " + ec.message());
        return false;
    }
    if (S_ISDIR(info.st_mode)) fail(path, "is a directory, not a settings file");
    if (!S_ISREG(info.st_mode)) fail(path, "is not a regular file");
    if (info.st_size == 0) return false;
    if (info.st_size < kMinimumFileSize) {
        fail(path, "is not an intact settings database (only " + std::to_string(info.st_size) +
                       " bytes)");
    }

    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) fail(path, "cannot be read: " + errno_text(errno));
    std::array<char, kSqliteHeader.size()> header{};
    std::size_t got = 0;
    int read_error = 0;
    while (got < header.size()) {
        const ssize_t n = ::read(fd, header.data() + got, header.size() - got);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
        } else if (n == 0 || errno != EINTR) {
            read_error = n < 0 ? errno : 0;
            break;
        }
    }
    ::close(fd);
    if (read_error != 0) fail(path, "cannot be read: " + errno_text(read_error));
    if (std::string_view(header.data(), got) != kSqliteHeader) {
        fail(path, "is not a settings database (unrecognised header)");
    }
    return true;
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

sqlite3* open_database(const fs::path& path, int flags, bool immutable = false) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file_uri(path, immutable).c_str(), &db,
                                   flags | SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        fail(path, "cannot be opened: " + message);
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return db;
}

// Every failure while reading the file's structure means it is not usable as it is.
[[noreturn]] void fail_unreadable(sqlite3* db, const fs::path& path) {
    fail(path, "is not an intact settings database: " + std::string(sqlite3_errmsg(db)));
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
        const std::string message = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        fail(path, "cannot be prepared for use: " + message);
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

}  // namespace

void SettingsStore::CloseDatabase::operator()(sqlite3* db) const noexcept {
    // close_v2 defers until statements are finalized, so member teardown order is not fragile.
    sqlite3_close_v2(db);
}

void SettingsStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const noexcept {
    sqlite3_finalize(statement);
}

SettingsStore::SettingsStore(std::filesystem::path file) : path_(std::move(file)) {
    if (examine_file(path_)) {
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
    const std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_.get());
    sqlite3_reset(statement);
    // The bindings point into the caller's buffers.
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE) fail(path_, "could not save \"" + std::string(key) + "\": " + error);
}

}  // namespace engine
