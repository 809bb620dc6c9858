/*
 * Reads an ad network profile from JSON into plain structs. load_profile takes the file's text and
 * hands it to parse_profile, which parses it and walks the tree through a Reader. On the way down
 * the Reader extends a JSON pointer, so a failed check can throw a ContentError that names the
 * exact spot. Unknown keys are errors, while keys left out keep the defaults of their struct.
 * parse_profile lets the error reach its caller; load_profile catches it, logs it and returns a
 * default profile.
 */
#include "platform/adsim/profile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/content_error.h"
#include "engine/log.h"
#include "platform/adsim/adsim_log_items.h"

namespace adsim {

namespace {

using nlohmann::json;

// Holds the file name by reference, for error messages only, so a Reader must not outlive the
// string it was made with.
struct Reader {
    const std::string& file;

    [[noreturn]] void fail(const std::string& at, const std::string& what) const {
        throw engine::ContentError(file, at, what);
    }
    // Hands back its own argument, so a loop can check and iterate in one expression without
    // copying the JSON.
    const json& object(const json& j, const std::string& at) const {
        if (!j.is_object()) fail(at, "expected an object");
        return j;
    }
    double number(const json& j, const std::string& at, double min, double max) const {
        if (!j.is_number()) fail(at, "expected a number");
        const double v = j.get<double>();
        // Both ends are allowed: with 0 to 1, a value of 1 passes and 1.5 throws. The negated form
        // also rejects NaN, which fails every comparison.
        if (!(v >= min && v <= max))
            fail(at,
                 "expected a number from " + std::to_string(min) + " to " + std::to_string(max));
        return v;
    }

    // Starts from a default KindProfile and overwrites only the keys present, so {"latency": 2}
    // still has a fill_rate of 1 and a duration of 5.
    KindProfile kind(const json& j, const std::string& at) const {
        KindProfile k;
        for (const auto& [key, value] : object(j, at).items()) {
            const std::string here = at + "/" + key;
            if (key == "fill_rate") {
                k.fill_rate = number(value, here, 0, 1);
            } else if (key == "latency") {
                k.latency = number(value, here, 0, 3600);
            } else if (key == "duration") {
                k.duration = number(value, here, 0, 3600);
            } else if (key == "failure_codes") {
                if (!value.is_array() || value.empty())
                    fail(here, "expected a non-empty array of error codes");
                // The default list already holds 3; without this, [1, 2] would be read as 3, 1, 2.
                k.failure_codes.clear();
                for (std::size_t i = 0; i < value.size(); ++i) {
                    if (!value[i].is_number_integer())
                        fail(here + "/" + std::to_string(i), "expected an integer error code");
                    k.failure_codes.push_back(value[i].get<int>());
                }
            } else {
                fail(here, "expected one of fill_rate, latency, duration, failure_codes");
            }
        }
        return k;
    }

    NetworkProfile network(const json& j, const std::string& at) const {
        NetworkProfile n;
        for (const auto& [key, value] : object(j, at).items()) {
            const std::string here = at + "/" + key;
            if (key == "init_latency") {
                n.init_latency = number(value, here, 0, 3600);
            } else if (key == "placements") {
                for (const auto& [placement, kind] : object(value, here).items()) {
                    // A value that is not a string becomes nullopt as well, so a wrong type and an
                    // unknown name fail in the same check.
                    const auto k =
                        kind.is_string() ? kind_from_name(kind.get<std::string>()) : std::nullopt;
                    if (!k) fail(here + "/" + placement, "expected an ad kind name");
                    n.placements[placement] = *k;
                }
            } else if (auto k = kind_from_name(key)) {
                n.kind(*k) = kind(value, here);
            } else {
                fail(here,
                     "expected init_latency, placements or an ad kind (interstitial, rewarded, "
                     "rewarded_interstitial, banner, native)");
            }
        }
        return n;
    }
};

}  // namespace

// Returns a copy, so changing the result leaves the profile as it was. The map's transparent
// comparison lets find take the string_view without building a string.
NetworkProfile Profile::network(std::string_view name) const {
    auto it = networks.find(name);
    return it == networks.end() ? NetworkProfile{} : it->second;
}

Profile parse_profile(std::string_view text, const std::string& file) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        // Turned into a ContentError so that callers have one type to catch; the byte offset
        // stands where other errors have a JSON pointer.
        throw engine::ContentError(file, "byte " + std::to_string(e.byte),
                                   "expected valid JSON (" + std::string(e.what()) + ")");
    }
    const Reader r{file};
    Profile p;
    // The root's pointer is the empty string, and each level adds a slash and its key, as in
    // "/networks/a/rewarded/fill_rate".
    for (const auto& [key, value] : r.object(root, "").items()) {
        const std::string here = "/" + key;
        if (key == "seed") {
            // The parser stores only integers without a minus sign as unsigned: 7 passes, while -7
            // and 7.0 throw.
            if (!value.is_number_unsigned()) r.fail(here, "expected a non-negative integer seed");
            p.seed = value.get<std::uint64_t>();
        } else if (key == "networks") {
            for (const auto& [name, section] : r.object(value, here).items())
                p.networks[name] = r.network(section, here + "/" + name);
        } else {
            r.fail(here, "expected seed or networks");
        }
    }
    return p;
}

Profile load_profile(const std::filesystem::path& data_dir) {
    const auto path = data_dir / kProfileFileName;
    std::ifstream in(path);
    // A file that cannot be opened gives the defaults without a log line; only one that is read
    // and found bad is logged.
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    try {
        // A failure halfway through throws away what was read so far, so the caller gets either
        // the whole file's values or pure defaults, never a mix.
        Profile p = parse_profile(text.str(), path.string());
        engine::log().write(log_items::ad_profile_loaded,
                            "ads: network profile from " + path.string());
        return p;
    } catch (const engine::ContentError& e) {
        engine::log().write(log_items::ad_profile_bad,
                            std::string("ads: ") + e.what() + "; using the default profile");
        return {};
    }
}

}  // namespace adsim
