/*
 * Reads a network profile from JSON and refuses keys it does not know. load_profile() tries the
 * data directory's file, then the shipped one; each goes through a Reader, which walks down from
 * the root to networks and kinds, passing along the location as a path such as
 * /networks/X/rewarded/latency. The first bad key or value throws engine::ContentError, so a
 * half-read profile is never returned, and load_profile() logs it and moves on. Keys that are left
 * out keep the defaults of the structs.
 */
#include "platform/adsim/profile.h"

#include <climits>
#include <nlohmann/json.hpp>

#include "engine/asset_store.h"
#include "engine/content_error.h"
#include "engine/field_io.h"
#include "engine/log.h"
#include "engine/scene_format.h"
#include "platform/adsim/adsim_log_items.h"

namespace adsim {

namespace {

using nlohmann::json;

constexpr double kLongestSeconds = 3600;
constexpr int kMostShowsPerSession = 1000000;

// Keeps only a reference to the file name, which must outlive it; both users make a Reader for a
// single expression.
struct Reader {
    const std::string& file;

    [[noreturn]] void fail(const std::string& at, const std::string& what) const {
        throw engine::ContentError(file, at, what);
    }
    // Hands back the same object rather than a copy, because items() refers to it for as long as
    // the callers' loops run.
    const json& object(const json& j, const std::string& at) const {
        if (!j.is_object()) fail(at, "expected an object");
        return j;
    }
    double number(const json& j, const std::string& at, double min, double max) const {
        if (!j.is_number()) fail(at, "expected a number");
        const double v = j.get<double>();
        // Written as a negation so that NaN, which fails both comparisons, is refused too.
        if (!(v >= min && v <= max))
            fail(at, "expected a number from " + engine::format_number(min) + " to " +
                         engine::format_number(max) + ", found " + j.dump());
        return v;
    }
    // A whole number, never narrowed: one outside [min, max] is an error.
    int whole(const json& j, const std::string& at, int min, int max,
              const std::string& what) const {
        // 3.0 is refused as well, being stored as a float; v then stays empty, which is tested
        // before it is read.
        const auto v = j.is_number_integer() ? engine::whole_number(j) : std::nullopt;
        if (!v || *v < min || *v > max)
            fail(at, "expected " + what + " from " + std::to_string(min) + " to " +
                         std::to_string(max) + ", found " + j.dump());
        return static_cast<int>(*v);
    }

    // One field of a frequency cap, which only full-screen kinds have.
    void cap_field(const std::string& key, const json& value, const std::string& at, AdKind kind,
                   double& min_interval, std::optional<int>& max_per_session) const {
        if (!is_full_screen(kind))
            fail(at,
                 "expected no frequency cap: only full-screen kinds (interstitial, "
                 "rewarded, rewarded_interstitial) have one");
        // The else branch stands for max_per_session: both callers have already ruled out other
        // keys. A 0 is stored as 0, unlike a missing key, which leaves the optional empty and
        // means no cap.
        if (key == "min_interval")
            min_interval = number(value, at, 0, kLongestSeconds);
        else
            max_per_session = whole(value, at, 0, kMostShowsPerSession, "a number of shows");
    }

    // "all_networks": per full-screen kind, the cap every network's shows count towards.
    void shared_caps(const json& j, const std::string& at, Profile& p) const {
        for (const auto& [name, section] : object(j, at).items()) {
            const std::string here = at + "/" + name;
            const auto kind = kind_from_name(name);
            if (!kind)
                fail(here,
                     "expected an ad kind (interstitial, rewarded, rewarded_interstitial, banner, "
                     "native)");
            FrequencyCap& cap = p.all_networks[static_cast<std::size_t>(*kind)];
            for (const auto& [key, value] : object(section, here).items()) {
                if (key != "min_interval" && key != "max_per_session")
                    fail(here + "/" + key, "expected min_interval or max_per_session");
                cap_field(key, value, here + "/" + key, *kind, cap.min_interval,
                          cap.max_per_session);
            }
        }
    }

    // Starts from the defaults, so a section with just a latency of 2 still has fill_rate 1,
    // duration 5 and failure code 3.
    KindProfile kind(const json& j, const std::string& at, AdKind kind) const {
        KindProfile k;
        for (const auto& [key, value] : object(j, at).items()) {
            const std::string here = at + "/" + key;
            if (key == "fill_rate") {
                k.fill_rate = number(value, here, 0, 1);
            } else if (key == "latency") {
                k.latency = number(value, here, 0, kLongestSeconds);
            } else if (key == "duration") {
                k.duration = number(value, here, 0, kLongestSeconds);
            } else if (key == "failure_codes") {
                // An empty list would leave Network::next_load() nothing to pick, and it would
                // report code 0, which KindStatus uses for no failure yet.
                if (!value.is_array() || value.empty())
                    fail(here, "expected a non-empty array of error codes");
                // Drops the default code 3, so the file's list replaces it: [0, 2] gives 0 and 2,
                // not 3, 0 and 2.
                k.failure_codes.clear();
                for (std::size_t i = 0; i < value.size(); ++i)
                    k.failure_codes.push_back(whole(value[i], here + "/" + std::to_string(i), 0,
                                                    INT_MAX, "an error code"));
            } else if (key == "min_interval" || key == "max_per_session") {
                cap_field(key, value, here, kind, k.min_interval, k.max_per_session);
            } else {
                fail(here,
                     "expected one of fill_rate, latency, duration, failure_codes, min_interval, "
                     "max_per_session");
            }
        }
        return k;
    }

    NetworkProfile network(const json& j, const std::string& at) const {
        NetworkProfile n;
        for (const auto& [key, value] : object(j, at).items()) {
            const std::string here = at + "/" + key;
            if (key == "init_latency") {
                n.init_latency = number(value, here, 0, kLongestSeconds);
            } else if (key == "placements") {
                for (const auto& [placement, kind] : object(value, here).items()) {
                    const auto k =
                        kind.is_string() ? kind_from_name(kind.get<std::string>()) : std::nullopt;
                    if (!k) fail(here + "/" + placement, "expected an ad kind name");
                    n.placements[placement] = *k;
                }
            } else if (auto k = kind_from_name(key)) {
                n.kind(*k) = kind(value, here, *k);
            } else {
                fail(here,
                     "expected init_latency, placements or an ad kind (interstitial, rewarded, "
                     "rewarded_interstitial, banner, native)");
            }
        }
        return n;
    }

    Profile profile(const json& root) const {
        Profile p;
        for (const auto& [key, value] : object(root, "").items()) {
            const std::string here = "/" + key;
            if (key == "seed") {
                // Negative numbers and fractions fail this test, while the full range of 64
                // unsigned bits passes.
                if (!value.is_number_unsigned()) fail(here, "expected a non-negative integer seed");
                p.seed = value.get<std::uint64_t>();
            } else if (key == "networks") {
                // Network names are free, so a misspelled one is no error: its section is merely
                // not found under the right name by Profile::network().
                for (const auto& [name, section] : object(value, here).items())
                    p.networks[name] = network(section, here + "/" + name);
            } else if (key == "all_networks") {
                shared_caps(value, here, p);
            } else {
                fail(here, "expected seed, networks or all_networks");
            }
        }
        return p;
    }
};

// The file's profile; nothing when there is no file there (a link to nothing is a bad file).
std::optional<Profile> read_profile_file(const std::filesystem::path& path) {
    std::error_code ec;
    // symlink_status() does not follow the link, so a dangling one counts as present and goes on
    // to the read below. Through ec, a path that cannot be examined counts as absent instead of
    // throwing.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return std::nullopt;
    const std::string file = path.string();
    Profile p = Reader{file}.profile(engine::read_json_file(path, kMaxProfileBytes));
    engine::log().write(log_items::ad_profile_loaded, "ads: network profile from " + file);
    return p;
}

}  // namespace

// A name the file does not mention is no error and gets the defaults, so adsim::network() can make
// a network of any name.
NetworkProfile Profile::network(std::string_view name) const {
    auto it = networks.find(name);
    return it == networks.end() ? NetworkProfile{} : it->second;
}

Profile parse_profile(std::string_view text, const std::string& file) {
    return Reader{file}.profile(engine::parse_json(text, file));
}

Profile load_profile(const std::filesystem::path& data_dir) {
    const std::filesystem::path files[] = {data_dir / kProfileFileName,
                                           engine::assets().resolve(kProfileFileName)};
    for (const auto& path : files) {
        // Inside the loop, so a bad first file leads on to the second. The files are not merged:
        // the first good one is taken whole. Other standard exceptions leave the function, and
        // current_profile() answers them with the defaults.
        try {
            if (auto p = read_profile_file(path)) return *p;
        } catch (const engine::ContentError& e) {
            // path is a reference into files, so comparing addresses tells which of the two
            // failed.
            const bool shipped = &path != &files[0];
            engine::log().write(
                log_items::ad_profile_bad,
                std::string("ads: ") + e.what() +
                    (shipped ? "; using the built-in profile" : "; using the default profile"));
        }
    }
    return {};
}

}  // namespace adsim
