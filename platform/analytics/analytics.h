// The analytics service stand-in: named custom events with parameters, the newest kept in
// memory for tests and every one appended as a JSON line to analytics.jsonl in the data
// directory. Both are bounded, so a long session neither grows in memory nor fills the disk:
// the memory keeps the last kKeptEvents, and the file is rotated to analytics.jsonl.1 (the
// one before that dropped) when a line would take it past kFileLimitBytes.
// Depends on the engine's settings (for the data directory) and log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace analytics {

struct Event {
    std::string name;
    std::map<std::string, std::int64_t> parameters;
};

// About 500 levels' events (a start and an end each), some 200 KB: what tests read back.
inline constexpr std::size_t kKeptEvents = 1000;
// About 15,000 events a file; at most twice this is on disk.
inline constexpr std::uintmax_t kFileLimitBytes = 1024 * 1024;

// Records a custom event with one integer parameter.
void log_event(std::string_view name, std::string_view parameter, std::int64_t value);
void log_event(Event event);

// The last kKeptEvents events recorded since the process started (or the last reset), oldest
// first.
const std::deque<Event>& events();
// Events of one name that carry the parameter, in order.
std::vector<std::int64_t> values_of(std::string_view name, std::string_view parameter);
void clear();

// The file events are appended to; empty when no data directory is known.
std::filesystem::path log_file();
// Where the file goes when it is full: analytics.jsonl.1.
std::filesystem::path rotated_log_file();

}  // namespace analytics
