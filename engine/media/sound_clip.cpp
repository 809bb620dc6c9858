/*
 * Decodes WAV data into interleaved 16-bit samples and makes silent clips. The loader reads the
 * whole file into memory, then parse walks its chunks: the format chunk must come first, as it
 * tells how to read the data chunk. WavReader does no range checks of its own, so the parsing
 * functions test sizes before they read.
 */
#include "engine/media/sound_clip.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <string_view>

#include "engine/content_error.h"

namespace engine {

namespace {

// Reads the little-endian fields of a WAV image; every fault names the byte it was found at.
class WavReader {
public:
    // Holds a view of the bytes and a reference to the file name, so both must outlive the reader.
    WavReader(std::span<const std::byte> bytes, const std::string& file)
        : bytes_(bytes), file_(file) {}

    [[noreturn]] void fail(std::size_t at, const std::string& what) const {
        throw ContentError(file_, "byte " + std::to_string(at), what);
    }
    std::size_t size() const { return bytes_.size(); }
    // The caller must know that both bytes exist. Low byte first: 0x44 then 0xAC gives 0xAC44,
    // which is 44100.
    std::uint32_t u16(std::size_t at) const { return byte(at) | byte(at + 1) << 8; }
    std::uint32_t u32(std::size_t at) const { return u16(at) | u16(at + 2) << 16; }
    std::string_view tag(std::size_t at) const {
        return {reinterpret_cast<const char*>(bytes_.data() + at), 4};
    }
    std::span<const std::byte> slice(std::size_t at, std::size_t n) const {
        return bytes_.subspan(at, n);
    }

private:
    std::uint32_t byte(std::size_t at) const { return std::to_integer<std::uint32_t>(bytes_[at]); }

    std::span<const std::byte> bytes_;
    const std::string& file_;
};

struct Format {
    int channels = 0;
    int sample_rate = 0;
    int bits = 0;
};

Format read_format(const WavReader& r, std::size_t at, std::size_t size) {
    // The fields below reach up to byte 15 of the chunk, so this test also keeps their reads in
    // range.
    if (size < 16) r.fail(at, "expected a 'fmt ' chunk of at least 16 bytes");
    const auto tag = r.u16(at);
    if (tag != 1)
        r.fail(at,
               "expected uncompressed PCM data (format 1), found format " + std::to_string(tag));
    Format f;
    f.channels = static_cast<int>(r.u16(at + 2));
    f.sample_rate = static_cast<int>(r.u32(at + 4));
    f.bits = static_cast<int>(r.u16(at + 14));
    if (f.channels != 1 && f.channels != 2)
        r.fail(at + 2, "expected 1 or 2 channels, found " + std::to_string(f.channels));
    // The rate is read unsigned and cast to int, so values from 2^31 up turn negative and are
    // refused here along with 0.
    if (f.sample_rate <= 0) r.fail(at + 4, "expected a sample rate above 0");
    if (f.bits != 8 && f.bits != 16)
        r.fail(at + 14, "expected 8 or 16 bits per sample, found " + std::to_string(f.bits));
    const auto align = r.u16(at + 12);
    // For 16-bit stereo this must be 2 * 16 / 8 = 4. read_samples assumes such tightly packed
    // frames.
    if (align != static_cast<std::uint32_t>(f.channels * f.bits / 8))
        r.fail(at + 12, "expected a block size of channels × bytes per sample, found " +
                            std::to_string(align));
    return f;
}

std::vector<std::int16_t> read_samples(const WavReader& r, const Format& f, std::size_t at,
                                       std::size_t size) {
    const std::size_t width = static_cast<std::size_t>(f.bits / 8);
    const std::size_t frame = width * static_cast<std::size_t>(f.channels);
    // The frame size cannot be 0 because read_format admits only 8 or 16 bits and 1 or 2 channels.
    // With 4-byte frames, 10 bytes are refused since 2 would be left over.
    if (size % frame != 0)
        r.fail(at, "expected the 'data' chunk to hold whole frames of " + std::to_string(frame) +
                       " bytes, found " + std::to_string(size) + " bytes");
    std::vector<std::int16_t> out(size / width);
    const auto data = r.slice(at, size);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (width == 1) {
            // 8-bit samples are unsigned around 128.
            const int v = std::to_integer<int>(data[i]) - 128;
            // Scales to the 16-bit range: byte 0 gives -32768, 128 gives 0 and 255 gives 32512.
            out[i] = static_cast<std::int16_t>(v * 256);
        } else {
            const auto lo = std::to_integer<std::uint16_t>(data[2 * i]);
            const auto hi = std::to_integer<std::uint16_t>(data[2 * i + 1]);
            // Joined as unsigned and then reinterpreted as signed, so bytes 0x00 0x80 give -32768
            // whatever the byte order of the machine.
            out[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | hi << 8));
        }
    }
    return out;
}

}  // namespace

SoundClip::SoundClip(std::string name, int channels, int sample_rate,
                     std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      channels_(channels),
      sample_rate_(sample_rate),
      samples_(std::move(samples)) {}

std::shared_ptr<SoundClip> SoundClip::silence(std::string name, double seconds, int sample_rate,
                                              int channels) {
    // Negative lengths count as 0, and the rest is rounded to the nearest frame: 0.01 seconds at
    // 44100 gives 441 frames.
    const auto frames =
        static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * sample_rate));
    return std::make_shared<SoundClip>(std::move(name), channels, sample_rate,
                                       std::vector<std::int16_t>(frames * channels, 0));
}

std::shared_ptr<SoundClip> SoundClip::parse(std::span<const std::byte> bytes,
                                            const std::string& file, std::string name) {
    const WavReader r(bytes, file);
    // The size is tested first, since both this tag and the one at byte 8 need the 12-byte header
    // to be there.
    if (r.size() < 12 || r.tag(0) != "RIFF") r.fail(0, "expected a WAV file starting with 'RIFF'");
    if (r.tag(8) != "WAVE") r.fail(8, "expected the RIFF form type 'WAVE'");
    Format format;
    bool have_format = false;
    std::size_t at = 12;
    // Goes on while a whole 8-byte chunk header fits; fewer trailing bytes are ignored.
    while (at + 8 <= r.size()) {
        const std::string_view id = r.tag(at);
        const std::size_t size = r.u32(at + 4);
        const std::size_t body = at + 8;
        // Compares with what is left instead of adding size to body, which could overflow where
        // size_t is 32 bits. The loop condition guarantees that body is not past the end.
        if (size > r.size() - body)
            r.fail(at, "chunk '" + std::string(id) + "' of " + std::to_string(size) +
                           " bytes runs past the end of the file");
        if (id == "fmt ") {
            format = read_format(r, body, size);
            have_format = true;
        } else if (id == "data") {
            if (!have_format) r.fail(at, "expected the 'fmt ' chunk before the 'data' chunk");
            // The first data chunk ends the parse, so anything after it is not looked at.
            return std::make_shared<SoundClip>(std::move(name), format.channels, format.sample_rate,
                                               read_samples(r, format, body, size));
        }
        // Chunks are padded to an even size.
        at = body + size + (size % 2);
    }
    // Reached only when no data chunk was found. fail never returns, so no return value is needed
    // here.
    r.fail(r.size(), have_format ? "expected a 'data' chunk" : "expected a 'fmt ' chunk");
}

std::shared_ptr<SoundClip> AssetLoader<SoundClip>::load(const std::filesystem::path& file,
                                                        const std::string& name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file.string(), "", "expected a WAV file, but it cannot be read");
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<char> raw((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
    return SoundClip::parse(std::as_bytes(std::span(raw)), file.string(), name);
}

Asset<SoundClip> load_sound(const std::string& name) {
    return assets().get<SoundClip>("sounds/" + name + ".wav");
}

}  // namespace engine
