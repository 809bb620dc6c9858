#include "engine/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr const char* kAppDirName = "quarry-dash";

std::optional<std::filesystem::path> non_empty_env(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::filesystem::path(value);
}

// For processes started without HOME (some service managers do that).
std::optional<std::filesystem::path> account_home() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* result = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &result) != 0 ||
        result == nullptr || result->pw_dir == nullptr || *result->pw_dir == '\0') {
        return std::nullopt;
    }
    return std::filesystem::path(result->pw_dir);
}

}  // namespace

std::filesystem::path resolve_data_dir(std::optional<std::filesystem::path> flag) {
    // The player's own choices, given empty, are mistakes: using another directory instead would
    // keep the player's data where they did not ask.
    if (flag) {
        if (flag->empty()) throw std::runtime_error("the data directory flag is empty");
        return std::move(*flag);
    }
    if (const char* own = std::getenv("QUARRY_DASH_DATA_DIR")) {
        if (*own == '\0') {
            throw std::runtime_error(
                "QUARRY_DASH_DATA_DIR is set but empty: name the data directory, or unset it to "
                "use the default one");
        }
        return std::filesystem::path(own);
    }
    // The base directory convention says relative values are to be ignored.
    if (auto xdg = non_empty_env("XDG_DATA_HOME"); xdg && xdg->is_absolute()) {
        return *xdg / kAppDirName;
    }
    auto home = non_empty_env("HOME");
    if (!home) home = account_home();
    if (!home) {
        throw std::runtime_error(
            "cannot choose a data directory: set QUARRY_DASH_DATA_DIR or HOME, or pass the "
            "data directory flag");
    }
    return *home / ".local" / "share" / kAppDirName;
}

}  // namespace engine
