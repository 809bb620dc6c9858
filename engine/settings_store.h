// Persistent key-value store for player settings (ints, floats, strings) in one SQLite file.
// Reads come from memory; every write is committed durably before it returns.
// Depends on libsqlite3 (C API) and the standard library only.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Opening, validating or writing the store failed; the message names the file.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How a failed SQLite call on a store is reported after the file's path: by the cause the
// player can act on (disk full, read-only, permission denied, locked) and as "not an intact
// settings database" only for a damaged or foreign file. Takes SQLite's extended result code,
// the operating system's error number (0 when none) and SQLite's message.
std::string describe_store_failure(int code, int system_errno, std::string_view message);

// Not thread-safe: use one store from one thread. Non-copyable (it owns the connection);
// movable, and a moved-from store may only be destroyed or assigned to.
class SettingsStore {
public:
    // Opens or creates the file and its parent directories. A new store is built complete under
    // a temporary name beside it and then moved into place, so a process killed while creating
    // it leaves either no store or a whole one. An existing file is checked read-only first and
    // is never modified when it is not an intact settings database; only a missing or empty
    // file, or the first page of a creation that never finished (with the journal that empties
    // it), is replaced by a fresh store.
    explicit SettingsStore(std::filesystem::path file);
    ~SettingsStore();

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    SettingsStore(SettingsStore&&) noexcept;
    SettingsStore& operator=(SettingsStore&&) noexcept;

    bool has_key(std::string_view key) const;
    // The getters return 0, 0.0f or "" when the key is missing or holds another type.
    int get_int(std::string_view key) const;
    float get_float(std::string_view key) const;
    std::string get_string(std::string_view key) const;

    // Each set replaces a value of any type and is on disk when it returns. On failure it
    // throws StoreError and the value read back stays what it was. NaN cannot be stored.
    void set_int(std::string_view key, int value);
    void set_float(std::string_view key, float value);
    void set_string(std::string_view key, std::string_view value);

    const std::filesystem::path& path() const { return path_; }

private:
    using Value = std::variant<int, float, std::string>;

    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    struct CloseDatabase {
        void operator()(sqlite3* db) const noexcept;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const noexcept;
    };

    void load();
    void write(std::string_view key, Value value);
    void persist(std::string_view key, const Value& value);
    const Value* find(std::string_view key) const;

    std::filesystem::path path_;
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
    // Declared before the statement so the statement is finalized first.
    std::unique_ptr<sqlite3, CloseDatabase> db_;
    std::unique_ptr<sqlite3_stmt, FinalizeStatement> upsert_;
};

}  // namespace engine
