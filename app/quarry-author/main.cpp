// quarry-author: turns the hand-written level descriptions under content/ into the templates,
// scene and materials the game loads from assets/. `--check` writes nothing and fails when the
// committed files are out of date.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/quarry-author/authoring.h"
#include "app/quarry-author/route_planner.h"

namespace {

// Printed to stderr only after a rejected argument; there is no help option, so "--help" gets this
// text by being refused, with exit code 2.
constexpr const char* kUsage =
    "usage: quarry-author [--content DIR] [--assets DIR] [--check | --check-legs]\n"
    "  --content DIR   the level and race track descriptions (default: content)\n"
    "  --assets DIR    where the generated files go (default: assets)\n"
    "  --check         write nothing; list the generated files that are out of date\n"
    "  --check-legs    write nothing; plan each parking level's route with the route planner\n"
    "                  (start, its legs' end poses, its bay) and list the levels it cannot plan\n";

}  // namespace

int main(int argc, char** argv) {
    std::string content = "content", assets = "assets";
    bool check = false, check_legs = false;
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The value must follow as a separate, non-empty argument. A trailing "--content" or an
        // empty value fails this test and drops through to the bad option branch.
        if ((args[i] == "--content" || args[i] == "--assets") && i + 1 < args.size() &&
            !args[i + 1].empty()) {
            (args[i] == "--content" ? content : assets) = args[i + 1];
            // Steps over the value so it isn't read as an option itself: in "--assets out
            // --check", i goes from 0 to 1 here and the loop moves on to "--check" at 2.
            ++i;
        } else if (args[i] == "--check") {
            check = true;
        } else if (args[i] == "--check-legs") {
            check_legs = true;
        } else {
            std::fprintf(stderr, "quarry-author: bad option \"%s\"\n%s", args[i].c_str(), kUsage);
            return 2;
        }
    }
    try {
        // Returns before anything is generated, so it wins when both check options are given.
        if (check_legs) {
            const auto levels = author::read_parking_levels(content);
            int failed = 0;
            for (const auto& c : author::check_legs(levels, author::parking_check_options())) {
                if (c.problem.empty())
                    std::printf("level %02d: %d legs planned in %.2f s\n", c.level, c.legs,
                                c.seconds);
                else
                    std::printf("level %02d: cannot be planned: %s\n", c.level, c.problem.c_str());
                // One unplannable level doesn't stop the report; the count only decides the exit
                // code.
                failed += c.problem.empty() ? 0 : 1;
            }
            return failed == 0 ? 0 : 1;
        }
        auto files =
            author::generate(author::read_parking_levels(content),
                             author::read_night_levels(content), author::read_snow_levels(content));
        // Has to come before the branch below, so that the comparison and the writing both cover
        // the race track files.
        author::add_race_track_files(files, author::read_race_tracks(content));
        if (check) {
            const auto stale = author::stale_files(files, assets);
            for (const auto& name : stale) std::printf("out of date: %s\n", name.c_str());
            return stale.empty() ? 0 : 1;
        }
        const int changed = author::write_files(files, assets);
        std::printf("quarry-author: %zu files, %d written\n", files.size(), changed);
        return 0;
    } catch (const std::exception& e) {
        // A thrown error exits with 1, the same code as stale files or unplannable levels; only
        // the message on stderr tells them apart.
        std::fprintf(stderr, "quarry-author: %s\n", e.what());
        return 1;
    }
}
