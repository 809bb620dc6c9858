// An assets folder of a test's own, made empty, set as the asset store's root, and removed after.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/asset_store.h"

namespace media_test {

class AssetFolder {
public:
    AssetFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("qd-media-") + test->test_suite_name() + "-" + test->name() +
                           "-" + std::to_string(::getpid());
        for (char& c : name)
            if (c == '/') c = '_';
        root_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        engine::assets().set_root(root_);
    }
    ~AssetFolder() {
        engine::assets().set_root({});
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }
    void write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories((root_ / name).parent_path());
        std::ofstream(root_ / name, std::ios::binary) << text;
    }

private:
    std::filesystem::path root_;
};

// A PCM WAV image: `frames` frames of a ramp, so sample values are checkable.
inline std::string wav(int channels, int rate, int bits, int frames) {
    std::string out;
    auto u16 = [&](std::uint32_t v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>((v >> 8) & 0xff);
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xffff);
        u16(v >> 16);
    };
    const auto align = static_cast<std::uint32_t>(channels * bits / 8);
    const auto data = align * static_cast<std::uint32_t>(frames);
    out += "RIFF";
    u32(36 + data);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(static_cast<std::uint32_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * align);
    u16(align);
    u16(static_cast<std::uint32_t>(bits));
    out += "data";
    u32(data);
    for (int i = 0; i < frames * channels; ++i) {
        if (bits == 8)
            out += static_cast<char>(128 + i % 100);
        else
            u16(static_cast<std::uint32_t>(i * 100));
    }
    return out;
}

}  // namespace media_test
