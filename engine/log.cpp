/*
 * Keeps the newest log lines in memory, optionally echoes them to stderr, and answers queries
 * about them. Every query scans the kept entries from oldest to newest, so a line that has been
 * dropped no longer counts.
 */
#include "engine/log.h"

#include <cstdio>

namespace engine {

namespace {
const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::write(const LogItem& item, std::string_view text) {
    // The views need not end in a null character, hence the explicit lengths.
    if (echo_)
        std::fprintf(stderr, "[%s %.*s] %.*s\n", prefix(item.level), int(item.id.size()),
                     item.id.data(), int(text.size()), text.data());
    // Dropping before appending keeps the size within kKeep: with 20000 lines held, one leaves and
    // the new one makes 20000 again.
    if (entries_.size() >= kKeep) entries_.pop_front();
    // The text is copied, but item.id stays a view, so its characters must outlive the entry; the
    // string literals made by the declaring macro do.
    entries_.push_back({item, std::string(text)});
}

std::size_t Log::count(const LogItem& item) const {
    std::size_t n = 0;
    for (const auto& e : entries_)
        if (e.item == item) ++n;
    return n;
}

bool Log::has(const LogItem& item, std::string_view fragment) const {
    for (const auto& e : entries_)
        if (e.item == item && e.text.find(fragment) != std::string::npos) return true;
    return false;
}

std::vector<std::string> Log::lines(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.level() == level) out.push_back(e.text);
    return out;
}

bool Log::contains(std::string_view fragment, LogLevel level) const {
    for (const auto& e : entries_)
        if (e.level() == level && e.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool Log::contains_any_level(std::string_view fragment) const {
    for (const auto& e : entries_)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

// Built on the first call, so code running during static initialization can already log.
Log& log() {
    static Log instance;
    return instance;
}

}  // namespace engine
