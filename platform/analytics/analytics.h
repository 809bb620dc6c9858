// The analytics service stand-in: named custom events with parameters, kept in memory for tests
// and appended as JSON lines to analytics.jsonl in the data directory.
// Depends on the engine's settings (for the data directory) and log.
#pragma once

#include <cstdint>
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

// Records a custom event with one integer parameter.
void log_event(std::string_view name, std::string_view parameter, std::int64_t value);
void log_event(Event event);

// Every event recorded since the process started (or the last reset).
const std::vector<Event>& events();
// Events of one name that carry the parameter, in order.
std::vector<std::int64_t> values_of(std::string_view name, std::string_view parameter);
void clear();

// The file events are appended to; empty when no data directory is known.
std::filesystem::path log_file();

}  // namespace analytics
