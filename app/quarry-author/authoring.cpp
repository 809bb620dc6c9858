/*
 * Reads the level descriptions from their content folders, checks that each set is complete, and
 * turns them into the game's asset files. The generated files stay in memory as a map from asset
 * name to text until write_files() puts them on disk or stale_files() compares them with it. The
 * generate() overloads build on each other: snow adds to night, which adds to parking and the
 * materials. add_race_track_files() edits the night scene already in the map, so it has to follow
 * a generate() that made one. Problems in the descriptions found here are thrown as ContentError,
 * naming the file or folder.
 */
#include "app/quarry-author/authoring.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "app/quarry-author/dressing.h"
#include "app/quarry-author/level_paint.h"
#include "app/quarry-author/level_template.h"
#include "app/quarry-author/materials.h"
#include "app/quarry-author/night_scene.h"
#include "app/quarry-author/parking_scene.h"
#include "app/quarry-author/race_scene.h"
#include "app/quarry-author/race_track_template.h"
#include "app/quarry-author/route_planner.h"
#include "app/quarry-author/snow_scene.h"
#include "engine/content_error.h"

namespace author {

namespace fs = std::filesystem;

namespace {

// The NN of "level_NN.json" (two digits), 0 for any other name.
int level_of_file_name(const std::string& name) {
    const std::string prefix = "level_", suffix = ".json";
    // The exact length is checked first, so both digit positions exist and "level_7.json" or
    // "level_007.json" gives 0.
    if (name.size() != prefix.size() + 2 + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix))
        return 0;
    const char tens = name[prefix.size()], ones = name[prefix.size() + 1];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return 0;
    // "level_07.json" gives 0 * 10 + 7 = 7. "level_00.json" also gives 0, so it is refused like
    // any wrong name.
    return (tens - '0') * 10 + (ones - '0');
}

}  // namespace

namespace {

// The descriptions of one folder, by level number (1 to `count`); an empty slot for a level not
// written.
std::vector<LevelDescription> read_folder(const fs::path& content, const char* name, int count,
                                          std::vector<std::string>& seen) {
    const fs::path folder = content / name;
    const std::string shown_folder = (content.filename() / name).generic_string();
    if (!fs::is_directory(folder))
        throw engine::ContentError(shown_folder, "", "a folder of level descriptions");
    std::vector<fs::path> files;
    // Files with other extensions are passed over without an error, so notes can lie beside the
    // levels.
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // A directory is listed in no fixed order; sorting makes the first error reported the same on
    // every run.
    std::sort(files.begin(), files.end());

    std::vector<LevelDescription> levels(static_cast<std::size_t>(count));
    // Holds the shown path of the file that filled each slot. Callers test it for empty to tell a
    // level that was read from a slot still at its defaults.
    seen.assign(static_cast<std::size_t>(count), "");
    for (const fs::path& path : files) {
        const std::string shown = shown_folder + "/" + path.filename().string();
        const int named = level_of_file_name(path.filename().string());
        if (named == 0)
            throw engine::ContentError(shown, "", "a file named level_NN.json (NN the level)");
        LevelDescription d = read_level(path, shown);
        const std::string kind = name;
        // Any name other than "night" and "snow" counts as mode 4, so a new kind of folder needs
        // its own case here.
        const int mode = kind == "night" ? 1 : kind == "snow" ? 3 : 4;
        if (d.mode != mode)
            throw engine::ContentError(shown, "/mode",
                                       std::to_string(mode) + ", the mode of the folder " +
                                           shown_folder + ", found " + std::to_string(d.mode));
        // As the number must match the name, and a folder cannot hold one name twice, no two files
        // can claim the same level.
        if (d.level != named)
            throw engine::ContentError(shown, "/level",
                                       "level " + std::to_string(named) +
                                           ", the number in the file's name, found " +
                                           std::to_string(d.level));
        seen[static_cast<std::size_t>(d.level - 1)] = shown;
        levels[static_cast<std::size_t>(d.level - 1)] = std::move(d);
    }
    return levels;
}

// Pads to two digits, as the file names do: 7 gives "level_07.json is missing".
std::string missing_text(int level) {
    return std::string("level_") + (level < 10 ? "0" : "") + std::to_string(level) +
           ".json is missing";
}

}  // namespace

// Unlike the route levels, this set must be whole: the first level without a file stops the run,
// even if it is the last one.
std::vector<LevelDescription> read_parking_levels(const fs::path& content) {
    const std::string shown_folder = (content.filename() / "parking").generic_string();
    std::vector<std::string> seen;
    std::vector<LevelDescription> levels = read_folder(content, "parking", kParkingLevels, seen);
    for (int level = 1; level <= kParkingLevels; ++level)
        if (seen[static_cast<std::size_t>(level - 1)].empty())
            throw engine::ContentError(shown_folder, "",
                                       "a description for every level 1 to " +
                                           std::to_string(kParkingLevels) + ": level_" +
                                           (level < 10 ? "0" : "") + std::to_string(level) +
                                           ".json is missing");
    return levels;
}

namespace {

// A folder of route levels, written from level 1 on without a gap (up to `count`); legs a
// description leaves out are planned by `plan`, the same ones on every run.
std::vector<LevelDescription> read_route_levels(const fs::path& content, const char* name,
                                                int count,
                                                std::vector<Leg> (*plan)(const LevelDescription&)) {
    const std::string shown_folder = (content.filename() / name).generic_string();
    std::vector<std::string> seen;
    std::vector<LevelDescription> levels = read_folder(content, name, count, seen);
    // Written from level 1 on, without gaps; the rest are still to come.
    std::size_t written = 0;
    while (written < seen.size() && !seen[written].empty()) ++written;
    // Looks for a file beyond the first hole. With levels 1, 2 and 4 present, `written` is 2, slot
    // 3 is filled, and the error names level_03.json.
    for (std::size_t i = written; i < seen.size(); ++i)
        if (!seen[i].empty())
            throw engine::ContentError(shown_folder, "",
                                       std::string(name) +
                                           " levels written from 1 on without a gap: " +
                                           missing_text(static_cast<int>(written) + 1));
    // Reached only when no slot is filled; a folder with just level_02.json has already failed
    // above as a gap.
    if (written == 0) throw engine::ContentError(shown_folder, "", "at least level_01.json");
    // Drops the unwritten slots before planning, so the planner sees only descriptions that were
    // read, and callers get a list as long as the levels written.
    levels.resize(written);
    for (LevelDescription& d : levels)
        if (d.autoplay.empty()) d.autoplay = plan(d);
    return levels;
}

// A route level's own files: its template and its ground, paint, verge and pavement models.
void add_level_files(GeneratedFiles& out, const LevelDescription& d) {
    // The verge and pavement names come from the lot, and for the verge from the snow setting, not
    // from the level. Levels that agree on these share one entry, and the later one overwrites the
    // earlier.
    out[level_template_name(d)] = write_json(build_level_template(d));
    out[ground_model_name(d)] = ground_model(d);
    if (has_paint(d)) out[paint_model_name(d)] = paint_model(d);
    if (d.dressing.around_lot) {
        out[verge_model_name(d.lot, d.dressing.snow)] = verge_model(d.lot, d.dressing.snow);
        out[pavement_model_name(d.lot)] = pavement_model(d.lot);
    }
}

}  // namespace

// kNightLevels is an upper limit, so a shorter result is normal.
std::vector<LevelDescription> read_night_levels(const fs::path& content) {
    return read_route_levels(content, "night", kNightLevels, plan_night_legs);
}

// Differs from the night levels in its folder, its limit and the planner that fills in missing
// legs.
std::vector<LevelDescription> read_snow_levels(const fs::path& content) {
    return read_route_levels(content, "snow", kSnowLevels, plan_snow_legs);
}

GeneratedFiles generate(const std::vector<LevelDescription>& levels,
                        const std::vector<LevelDescription>& night,
                        const std::vector<LevelDescription>& snow,
                        const std::vector<game::VehicleSpec>& vehicles) {
    GeneratedFiles out = generate(levels, night, vehicles);
    for (const LevelDescription& d : snow) add_level_files(out, d);
    // Left out when there are no snow levels, whereas the night scene below is made even from an
    // empty list.
    if (!snow.empty()) out[kSnowScene] = write_json(build_snow_scene(snow, vehicles));
    return out;
}

GeneratedFiles generate(const std::vector<LevelDescription>& levels,
                        const std::vector<LevelDescription>& night,
                        const std::vector<game::VehicleSpec>& vehicles) {
    GeneratedFiles out = generate(levels, vehicles);
    for (const LevelDescription& d : night) add_level_files(out, d);
    // Starts with the races series_races() gives without tracks; add_race_track_files() replaces
    // them once there are written tracks.
    out[kNightScene] = write_json(build_night_scene(night, series_races(), vehicles));
    out[kRaceIntroTemplate] = write_json(race_intro_template());
    return out;
}

// The base the other two overloads start from, so the materials are in every generated set.
GeneratedFiles generate(const std::vector<LevelDescription>& levels,
                        const std::vector<game::VehicleSpec>& vehicles) {
    GeneratedFiles out;
    for (const auto& m : kMaterials) {
        // Emission and picture are written only when the material has them, which keeps those keys
        // out of the plain ones.
        Json material = {{"color", m.colour}};
        if (m.emission > 0) material["floats"] = {{"_Emission", rounded(m.emission)}};
        if (m.picture) material["picture"] = m.picture;
        out[std::string("materials/") + m.name + ".json"] = write_json(material);
    }
    for (const LevelDescription& d : levels) {
        out[level_template_name(d)] = write_json(build_level_template(d));
        out[ground_model_name(d)] = ground_model(d);
        // Written for every parking level without the has_paint() test that route levels go
        // through.
        out[paint_model_name(d)] = paint_model(d);
        if (d.dressing.around_lot) {
            out[verge_model_name(d.lot, d.dressing.snow)] = verge_model(d.lot, d.dressing.snow);
            out[pavement_model_name(d.lot)] = pavement_model(d.lot);
        }
    }
    if (!levels.empty()) out[kParkingScene] = write_json(build_parking_scene(levels, vehicles));
    return out;
}

void add_race_track_files(GeneratedFiles& files, const std::vector<TrackDescription>& tracks) {
    for (const TrackDescription& d : tracks)
        for (auto& [name, contents] : track_files(d)) files[name] = std::move(contents);
    // The racing part of scene 3 drives the written tracks.
    if (const auto scene = files.find(kNightScene); scene != files.end() && !tracks.empty()) {
        // The map holds finished text, so the scene is parsed, given its new series and written
        // out again. With no night scene in the map or no tracks, this step is skipped without an
        // error.
        Json night = Json::parse(scene->second);
        set_race_series(night, series_races(tracks));
        scene->second = write_json(night);
    }
}

namespace {

// A file that cannot be opened reads as empty, just like one with nothing in it, so callers check
// that it exists first. Binary mode keeps line endings as they are, for an exact comparison.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int write_files(const GeneratedFiles& files, const fs::path& assets) {
    int changed = 0;
    for (const auto& [name, contents] : files) {
        const fs::path path = assets / name;
        // Files that already match are not touched, so they keep their modification time and are
        // not counted.
        if (fs::exists(path) && read_file(path) == contents) continue;
        fs::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << contents;
        // Stops at the first file that fails; those written before it stay in place.
        if (!out) throw std::runtime_error("cannot write " + path.string());
        ++changed;
    }
    return changed;
}

// Uses the same test as write_files() but writes nothing. Names come in the map's sorted order,
// and files on disk that the map does not know are not reported.
std::vector<std::string> stale_files(const GeneratedFiles& files, const fs::path& assets) {
    std::vector<std::string> stale;
    for (const auto& [name, contents] : files)
        if (!fs::exists(assets / name) || read_file(assets / name) != contents)
            stale.push_back(name);
    return stale;
}

}  // namespace author
