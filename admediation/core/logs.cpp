/*
 * Filters messages by kind before they reach the engine's log. The two-argument ShowLog only picks
 * an item and hands over to the three-argument one, the single place that asks prints() and
 * writes.
 */
#include "admediation/core/logs.h"

#include "admediation/admediation_log_items.h"
#include "admediation/config/ad_sequence.h"

namespace Korvale {

bool Logs::prints(LogType logType) {
    switch (logType) {
        case LogType::Error:
            return true;
        case LogType::Warning:
        case LogType::Log: {
            const AdSequence* config = AdSequence::Instance();
            return config && config->logType == NetworkType::LogLevel::Full;
        }
        // These two kinds are dropped even when the log level is Full.
        case LogType::Assert:
        case LogType::Exception:
            return false;
    }
    return false;
}

void Logs::ShowLog(std::string_view message, LogType logType) {
    switch (logType) {
        case LogType::Error:
            ShowLog(log_items::korvale_error, message, logType);
            break;
        case LogType::Warning:
            ShowLog(log_items::korvale_warning, message, logType);
            break;
        // Assert and Exception land here together with Log, but prints() then discards them.
        default:
            ShowLog(log_items::korvale_info, message, logType);
            break;
    }
}

void Logs::ShowLog(const engine::LogItem& item, std::string_view message, LogType logType) {
    if (prints(logType)) engine::log().write(item, message);
}

}  // namespace Korvale
