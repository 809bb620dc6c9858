// A folder of a test's own under the system's temporary directory, made empty and unique, and
// removed with everything in it (even what a test made unreadable) when the object goes.
#pragma once

#include <filesystem>
#include <string_view>

namespace engine::testing {

class TempDir {
public:
    explicit TempDir(std::string_view prefix = "quarry-dash-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace engine::testing
