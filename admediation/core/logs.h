// The ad library's logger: errors are always printed, warnings and information only when the
// configuration's log level is Full (read on every call; no configuration counts as None).
// Depends on the configuration and the engine's log.
#pragma once

#include <string_view>

#include "engine/log.h"

namespace Korvale {

// The engine's log kinds, by their numbers.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

class Logs {
public:
    // Under the library's own items: korvale_error, korvale_warning, korvale_info.
    static void ShowLog(std::string_view message, LogType logType);
    // Under the caller's item, filtered by logType as above.
    static void ShowLog(const engine::LogItem& item, std::string_view message, LogType logType);
    // Whether a message of this kind is printed under the current configuration.
    static bool prints(LogType logType);
};

}  // namespace Korvale
