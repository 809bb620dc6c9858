// An assets folder of a test's own, made empty, set as the asset store's root, and removed after.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/asset_store.h"
#include "engine/testing/temp_dir.h"

namespace media_test {

class AssetFolder {
public:
    // The folder exists by now, because members are constructed before this body runs. The asset
    // store's root is shared, so two of these alive at once would replace each other's.
    AssetFolder() { engine::assets().set_root(dir_.path()); }
    // Runs before dir_ is destroyed, so the store lets go of the path before the folder is
    // removed.
    ~AssetFolder() { engine::assets().set_root({}); }
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    const std::filesystem::path& root() const { return dir_.path(); }
    // Creates parent folders first, as the folder starts empty. Binary mode keeps the bytes of a
    // WAV unchanged on each platform.
    void write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories((root() / name).parent_path());
        std::ofstream(root() / name, std::ios::binary) << text;
    }

private:
    engine::testing::TempDir dir_{"qd-media"};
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
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36.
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
