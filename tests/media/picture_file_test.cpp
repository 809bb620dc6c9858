// The picture decoder refuses damaged PNG files with the file and the damaged part named,
// where a decoder that skips the checks draws them damaged.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content_error.h"
#include "engine/media/picture_file.h"

namespace {

// A 16×16 picture of a ramp, so a change in its data changes its pixels.
std::vector<std::uint8_t> ramp_png() {
    std::vector<std::uint8_t> rgba(16 * 16 * 4);
    // The cast keeps the value modulo 256. As 7 is odd, the bytes run through all 256 values
    // before they repeat, so neighbouring bytes differ.
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7);
    png_image image{};
    // libpng's simplified API checks this field and refuses an image whose version is not set.
    image.version = PNG_IMAGE_VERSION;
    image.width = 16;
    image.height = 16;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer given, this call only works out the size needed; the next one writes into a
    // buffer of that size.
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr));
    std::vector<std::uint8_t> out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr));
    // The second call sets size to the bytes it really wrote, so the vector ends where the PNG
    // does.
    out.resize(size);
    return out;
}

// The byte offset of a chunk's first data byte.
std::size_t chunk_data(const std::vector<std::uint8_t>& png, const std::string& type) {
    // Chunks start after the 8-byte signature. Each has a 4-byte big-endian length, a 4-byte type,
    // the data and a 4-byte CRC, hence the step of 12 plus the length. IHDR, at 8 with 13 bytes of
    // data, has its data at 16 and is followed by a chunk at 33.
    for (std::size_t at = 8; at + 8 <= png.size();) {
        const std::size_t length = static_cast<std::size_t>(png[at]) << 24 | png[at + 1] << 16 |
                                   png[at + 2] << 8 | png[at + 3];
        if (std::string(png.begin() + static_cast<long>(at) + 4,
                        png.begin() + static_cast<long>(at) + 8) == type)
            return at + 8;
        at += 12 + length;
    }
    ADD_FAILURE() << "no " << type << " chunk";
    return 0;
}

TEST(PictureFile, DecodesAnUndamagedPicture) {
    const auto png = ramp_png();
    const auto picture = engine::decode_png(png, "ramp.png");
    EXPECT_EQ(picture.size, glm::ivec2(16, 16));
    ASSERT_EQ(picture.rgba.size(), 16u * 16u * 4u);
    // Byte 69 is the green of pixel 17, the second pixel of the second row, so a mix-up of rows or
    // channels would show. Its value is 69 * 7 = 483, which is 227 modulo 256.
    EXPECT_EQ(picture.rgba[4 * 17 + 1], static_cast<std::uint8_t>((4 * 17 + 1) * 7));
}

TEST(PictureFile, DamageIsAContentErrorNamingTheFileAndThePart) {
    struct Case {
        const char* what;
        void (*damage)(std::vector<std::uint8_t>&);
        const char* location;
    };
    const Case cases[] = {
        {"a flipped byte in the image data (its CRC no longer matches)",
         [](auto& png) { png[chunk_data(png, "IDAT") + 3] ^= 0x10; }, "image data"},
        {"a flipped byte in the header chunk",
         [](auto& png) { png[chunk_data(png, "IHDR") + 9] ^= 0x01; }, "chunk IHDR"},
        {"cut short inside the image data",
         [](auto& png) { png.resize(chunk_data(png, "IDAT") + 10); }, "image data"},
        {"no PNG signature", [](auto& png) { png[1] = 'X'; }, ""},
        {"two bytes long", [](auto& png) { png.resize(2); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The damage is done in place, so each case starts from a newly encoded picture.
        auto png = ramp_png();
        c.damage(png);
        try {
            engine::decode_png(png, "pictures/ramp.png");
            ADD_FAILURE() << "decoded";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.file(), "pictures/ramp.png");
            EXPECT_EQ(e.location(), c.location) << e.what();
        }
    }
}

TEST(PictureFile, AMissingFileIsAContentError) {
    EXPECT_THROW(engine::read_png_file("/nonexistent/picture.png"), engine::ContentError);
}

}  // namespace
