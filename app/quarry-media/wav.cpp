/*
 * Builds a whole WAV file in memory: a 44-byte header, then the samples as 16-bit integers. The
 * small helpers append to one buffer, so the order of the calls is the file's layout.
 */
#include "app/quarry-media/wav.h"

#include <algorithm>
#include <cmath>

namespace media_gen {

namespace {
// Low byte first whatever the machine's own order: 0x01020304 becomes 04 03 02 01.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put_tag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}
}  // namespace

std::vector<std::uint8_t> encode_wav(const std::vector<float>& samples, int sample_rate) {
    const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + data_bytes);
    put_tag(out, "RIFF");
    // Counts what follows this field, so 8 bytes less than the file: three samples give 42 in a
    // file of 50.
    put32(out, 36 + data_bytes);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<std::uint32_t>(sample_rate));
    put32(out, static_cast<std::uint32_t>(sample_rate) * 2);
    put16(out, 2);
    put16(out, 16);
    put_tag(out, "data");
    put32(out, data_bytes);
    for (float s : samples) {
        // Without the clamp a louder sample would overflow 16 bits. The ends map to -32767 and
        // 32767.
        const float clipped = std::clamp(s, -1.0f, 1.0f);
        put16(out, static_cast<std::uint16_t>(
                       static_cast<std::int16_t>(std::lround(clipped * 32767.0f))));
    }
    return out;
}

}  // namespace media_gen
