// The log: info, warning and error lines from the engine and the game.
// Lines go to stderr (unless silenced) and are kept in memory so tests can read them back.
// Depends on nothing but the standard library.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    const std::deque<LogEntry>& entries() const { return entries_; }
    // Every kept line of a level, oldest first.
    std::vector<std::string> lines(LogLevel level) const;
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
