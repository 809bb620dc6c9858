/*
 * Turns the "Ad Sequence" resource into an AdSequenceLoad that carries either a configuration or
 * an error text. find_ad_sequence looks the resource up and passes it to read_ad_sequence;
 * load_ad_sequence adds the log line for callers that do not decide about reporting themselves.
 */
#include "admediation/config/ad_sequence_loader.h"

#include "admediation/admediation_log_items.h"
#include "admediation/config/catalogue_field_kind.h"
#include "engine/resources.h"

namespace Korvale {

bool is_debug_build() {
#ifdef KORVALE_DEBUG_BUILD
    return true;
#else
    return false;
#endif
}

namespace {
// The missing flag stays false here, which is how a bad asset is told from an absent one.
AdSequenceLoad failure(const engine::ContentError& e) {
    AdSequenceLoad out;
    out.file = e.file();
    out.location = e.location();
    out.error = e.what();
    return out;
}
}  // namespace

AdSequenceLoad read_ad_sequence(const engine::DataRecord& record) {
    try {
        AdSequenceLoad out;
        out.config = std::make_shared<AdSequence>(record.read_as<AdSequence>());
        return out;
    } catch (const engine::ContentError& e) {
        return failure(e);
    }
}

AdSequenceLoad find_ad_sequence() {
    const std::string name(AdSequence::databaseName);
    AdSequenceLoad out;
    try {
        const auto record = engine::find_resource(name);
        if (!record) {
            out.missing = true;
            out.error = "no resource named \"" + name + "\"";
        } else {
            out = read_ad_sequence(*record);
        }
    } catch (const engine::ContentError& e) {
        // Catches errors of the lookup itself; read_ad_sequence has already turned its own into a
        // result.
        out = failure(e);
    }
    // ok() is tested first because config is null on failure. A record read directly with
    // read_ad_sequence keeps its own log level.
    if (out.ok() && is_debug_build()) out.config->logType = NetworkType::LogLevel::Full;
    return out;
}

void report_ad_sequence_failure(const AdSequenceLoad& load) {
    engine::log().write(
        load.missing ? log_items::ad_sequence_missing : log_items::ad_sequence_invalid,
        "Ads are off: " + load.error);
}

AdSequenceLoad load_ad_sequence() {
    AdSequenceLoad out = find_ad_sequence();
    if (!out.ok()) report_ad_sequence_failure(out);
    return out;
}

}  // namespace Korvale
