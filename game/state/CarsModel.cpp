/*
 * Fills a new vehicle record from its JSON file, field by field through describe, with the file's
 * path in the load context.
 */
#include "game/state/CarsModel.h"

#include "engine/field_io.h"
#include "engine/scene_format.h"

std::shared_ptr<CarsModel> engine::AssetLoader<CarsModel>::load(const std::filesystem::path& file,
                                                                const std::string&) {
    auto record = std::make_shared<CarsModel>();
    engine::LoadContext ctx{file.string(), {}};
    engine::read_value(engine::read_json_file(file), *record, ctx, "");
    return record;
}
