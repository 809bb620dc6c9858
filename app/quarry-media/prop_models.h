// The dressing's models: lamp posts, trees, bushes, fence panels, buildings, barriers,
// bollards and signs, low-poly and bevelled, in day colours with gentle shading baked in, each
// with a snow-capped twin. Depends on the model kit and the level tool's table of kinds.
#pragma once

#include <string>
#include <vector>

#include "app/quarry-media/media_files.h"

namespace media_gen {

// models/<model>.json and models/<model>_snow.json for every kind of dressing.
std::vector<MediaFile> make_prop_models();
// The text of one kind's model (by its model name), plain or snow-capped; empty for a name
// that is no kind's.
std::string prop_model_text(const std::string& model, bool snow);

}  // namespace media_gen
