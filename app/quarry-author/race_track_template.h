// Turns a race track description into what the racing scene loads: the track template
// (templates/race_track_07.json, root "Track07") with its race start poses, barriers, checkpoints,
// finish line, the opponent's route, brake zones and speed volumes, and the track's models (the
// ground, the road, its paint, and the kerbs and barriers as drawn). Depends on the track's
// layout, the dressing and the JSON writer.
#pragma once

#include <map>
#include <string>

#include "app/quarry-author/json_out.h"
#include "app/quarry-author/race_track.h"

namespace author {

std::string track_root_name(int race);
std::string track_template_name(int race);

Json build_track_template(const TrackDescription& track, const TrackLayout& layout);

// Asset name → file contents of every file of the track, its template included.
std::map<std::string, std::string> track_files(const TrackDescription& track);

}  // namespace author
