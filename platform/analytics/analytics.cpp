/*
 * Keeps analytics events in one in-memory list and appends each as a line of JSON to a file. Both
 * log_event forms end in the one taking an Event, which stores first and writes second, so a
 * missing directory or failed write still leaves the event readable. The queries look only at the
 * list, and clearing it leaves the file alone.
 */
#include "platform/analytics/analytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/settings.h"
#include "platform/analytics/analytics_log_items.h"

namespace analytics {

namespace {
std::vector<Event>& recorded() {
    static std::vector<Event> all;
    return all;
}
const engine::ProcessReset reset_events{[] { recorded().clear(); }};
}  // namespace

std::filesystem::path log_file() {
    try {
        return engine::settings().path().parent_path() / "analytics.jsonl";
    } catch (const std::exception&) {
        // The empty path tells log_event to skip the file.
        return {};
    }
}

void log_event(std::string_view name, std::string_view parameter, std::int64_t value) {
    Event e{std::string(name), {}};
    e.parameters.emplace(std::string(parameter), value);
    log_event(std::move(e));
}

void log_event(Event event) {
    // Built before the move below, which would leave the event's name and parameters unusable.
    nlohmann::json line{{"event", event.name}, {"parameters", event.parameters}};
    recorded().push_back(std::move(event));
    const auto file = log_file();
    if (file.empty()) return;
    std::ofstream out(file, std::ios::app);
    out << line.dump() << '\n';
    // Pushes buffered text out now, so that a failed write shows in the stream's state tested
    // next.
    out.flush();
    // Analytics must never stop the game; a lost line is only reported.
    if (!out)
        engine::log().write(log_items::analytics_append_failed,
                            "analytics: could not append to " + file.string());
}

const std::vector<Event>& events() {
    return recorded();
}

std::vector<std::int64_t> values_of(std::string_view name, std::string_view parameter) {
    std::vector<std::int64_t> out;
    for (const auto& e : recorded()) {
        if (e.name != name) continue;
        auto it = e.parameters.find(std::string(parameter));
        if (it != e.parameters.end()) out.push_back(it->second);
    }
    return out;
}

void clear() {
    recorded().clear();
}

}  // namespace analytics
