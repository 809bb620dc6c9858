#include "engine/media/picture_file.h"

#include <png.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <string_view>
#include <utility>

#include "engine/content_error.h"
#include "engine/file_kind.h"

namespace engine {

namespace {

// libpng and zlib say what they found in their own words; the common ones are put plainly.
std::string plainly(std::string_view message) {
    if (message == "incorrect data check") return "the image data fails its checksum";
    if (message == "read beyond end of data" || message == "Not enough image data")
        return "the file ends inside the image data";
    if (message == "Not a PNG file") return "it is not a PNG file";
    if (message == "CRC error") return "its CRC does not match its contents";
    return std::string(message);
}

// libpng names the chunk a fault was found in as "IDAT: CRC error"; the chunk becomes the
// location and the rest what was wrong. Other faults are at `where`: what was being read.
[[noreturn]] void fail(const std::string& file, std::string_view message, std::string where) {
    std::string location = std::move(where);
    std::string what(message);
    if (const auto colon = message.find(": ");
        colon == 4 && std::isalpha(static_cast<unsigned char>(message[0]))) {
        location = "chunk " + std::string(message.substr(0, 4));
        what = std::string(message.substr(colon + 2));
        if (location == "chunk IDAT") location = "image data";
    }
    throw ContentError(file, location, "expected an undamaged PNG picture, but " + plainly(what));
}

}  // namespace

PictureData decode_png(std::span<const std::uint8_t> bytes, const std::string& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        fail(file,
             bytes.size() < 8 ? std::string_view("the file is too short")
                              : std::string_view(image.message),
             "");
    image.format = PNG_FORMAT_RGBA;
    PictureData out;
    out.size = {static_cast<int>(image.width), static_cast<int>(image.height)};
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        const std::string message = image.message;
        png_image_free(&image);
        fail(file, message, "image data");
    }
    // A warning is kept in the message with the read otherwise done.
    if (image.warning_or_error & PNG_IMAGE_WARNING) fail(file, image.message, "");
    return out;
}

PictureData read_png_file(const std::filesystem::path& file) {
    if (const std::string kind = not_a_regular_file(file); !kind.empty())
        throw ContentError(file.string(), "", "expected a PNG picture, but " + kind);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file.string(), "", "expected a PNG picture, but it cannot be read");
    const std::vector<std::uint8_t> raw((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
    return decode_png(raw, file.string());
}

std::string picture_asset(const std::string& picture_name) {
    return "pictures/" + picture_name + ".png";
}

}  // namespace engine
