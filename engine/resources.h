// Resources by name: JSON data records under assets/resources/, loaded once and shared, read as
// raw JSON or as a described record type. Depends on the asset store and the field readers.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/asset_store.h"
#include "engine/field_io.h"

namespace engine {

class DataRecord {
public:
    DataRecord(std::string file, Json value) : file_(std::move(file)), value_(std::move(value)) {}
    const std::string& file() const { return file_; }
    const Json& json() const { return value_; }
    // The record's fields read into a described type; a ContentError names what is wrong.
    template <Record T>
    T read_as() const {
        T out{};
        LoadContext ctx{file_, {}};
        read_value(value_, out, ctx, "");
        return out;
    }

private:
    std::string file_;
    Json value_;
};

template <>
struct AssetLoader<DataRecord> {
    static std::shared_ptr<DataRecord> load(const std::filesystem::path& file, const std::string&);
};

// "Ad Sequence" → assets/resources/Ad Sequence.json; a missing file is a ContentError.
Asset<DataRecord> load_resource(const std::string& name);
// As load_resource, but an empty asset when there is no such file (bad content still throws).
Asset<DataRecord> find_resource(const std::string& name);

}  // namespace engine
