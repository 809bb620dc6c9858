// The log: info, warning and error lines from the engine and the game. Every line carries a
// log item: a stable id with its level, declared by the module that writes it, so tests assert
// the id instead of a fragment of the text. Lines go to stderr (unless silenced) and are kept in
// memory so tests can read them back. Depends on nothing but the standard library.
//
// A module declares its items once, in an X-macro list:
//     #define QD_MEDIA_LOG_ITEMS(X) X(audio_no_clip, Warning) X(animator_no_state, Warning)
//     namespace engine::log_items { QD_DECLARE_LOG_ITEMS(QD_MEDIA_LOG_ITEMS) }
// and writes with `log().write(log_items::audio_no_clip, text)`.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// What kind of line this is. Items are compared by id, which is unique across the program.
struct LogItem {
    std::string_view id;
    LogLevel level;
    friend bool operator==(const LogItem& a, const LogItem& b) { return a.id == b.id; }
};

#define QD_LOG_ITEM_DECLARE_ONE(name, level) \
    inline constexpr ::engine::LogItem name{#name, ::engine::LogLevel::level};
#define QD_DECLARE_LOG_ITEMS(list) list(QD_LOG_ITEM_DECLARE_ONE)

struct LogEntry {
    LogItem item;
    std::string text;
    LogLevel level() const { return item.level; }
};

class Log {
public:
    void write(const LogItem& item, std::string_view text);

    const std::deque<LogEntry>& entries() const { return entries_; }
    // Every kept line of a level, oldest first.
    std::vector<std::string> lines(LogLevel level) const;
    // How many kept lines are of the item.
    std::size_t count(const LogItem& item) const;
    bool has(const LogItem& item) const { return count(item) > 0; }
    // True when some kept line of the item contains the fragment.
    bool has(const LogItem& item, std::string_view fragment) const;
    // True when some kept line of the level contains the fragment.
    bool contains(std::string_view fragment, LogLevel level = LogLevel::Info) const;
    bool contains_any_level(std::string_view fragment) const;
    void clear() { entries_.clear(); }

    void set_echo(bool echo) { echo_ = echo; }
    // Oldest lines are dropped past this many, so a long session does not grow without end.
    static constexpr std::size_t kKeep = 20000;

private:
    std::deque<LogEntry> entries_;
    bool echo_ = true;
};

// The process-wide log.
Log& log();

}  // namespace engine
