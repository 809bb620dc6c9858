/*
 * Records events twice: in memory, where events() and values_of() read them back, and as one line
 * of JSON each in a file beside the settings. log_event() feeds both, dropping the oldest event in
 * memory and rotating the file when a limit is reached.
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
std::deque<Event>& recorded() {
    static std::deque<Event> kept;
    return kept;
}
const engine::ProcessReset reset_events{[] { recorded().clear(); }};
}  // namespace

// An empty path means there is no place for the file; log_event() then keeps events in memory
// only.
std::filesystem::path log_file() {
    try {
        return engine::settings().path().parent_path() / "analytics.jsonl";
    } catch (const std::exception&) {
        return {};
    }
}

std::filesystem::path rotated_log_file() {
    auto file = log_file();
    return file.empty() ? file : file.replace_filename("analytics.jsonl.1");
}

namespace {

// Makes room for a line of `bytes`: a file it would take past the limit becomes the rotated one.
void rotate_if_full(const std::filesystem::path& file, std::size_t bytes) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // A missing file sets ec, and there is nothing to rotate. The rename below replaces an earlier
    // rotated file, so older lines do not pile up.
    if (ec || size + bytes <= kFileLimitBytes) return;
    std::filesystem::rename(file, rotated_log_file(), ec);
    if (ec)
        engine::log().write(log_items::analytics_append_failed,
                            "analytics: could not rotate " + file.string() + ": " + ec.message());
}

}  // namespace

void log_event(std::string_view name, std::string_view parameter, std::int64_t value) {
    Event e{std::string(name), {}};
    e.parameters.emplace(std::string(parameter), value);
    log_event(std::move(e));
}

void log_event(Event event) {
    // Built first, because the event is moved into the deque below.
    const std::string line =
        nlohmann::json{{"event", event.name}, {"parameters", event.parameters}}.dump() + '\n';
    if (recorded().size() >= kKeptEvents) recorded().pop_front();
    recorded().push_back(std::move(event));
    const auto file = log_file();
    if (file.empty()) return;
    rotate_if_full(file, line.size());
    std::ofstream out(file, std::ios::app);
    out << line;
    // Makes a failed write show in the test below; left to the destructor, it would go unreported.
    out.flush();
    // Analytics must never stop the game; a lost line is only reported.
    if (!out)
        engine::log().write(log_items::analytics_append_failed,
                            "analytics: could not append to " + file.string());
}

// A live reference: later events and clear() change what it shows.
const std::deque<Event>& events() {
    return recorded();
}

std::vector<std::int64_t> values_of(std::string_view name, std::string_view parameter) {
    std::vector<std::int64_t> out;
    for (const auto& e : recorded()) {
        // Oldest first. Events without the parameter are passed over too, so there can be fewer
        // values than events of that name.
        if (e.name != name) continue;
        auto it = e.parameters.find(std::string(parameter));
        if (it != e.parameters.end()) out.push_back(it->second);
    }
    return out;
}

// Empties the memory only; lines already in the file stay.
void clear() {
    recorded().clear();
}

}  // namespace analytics
