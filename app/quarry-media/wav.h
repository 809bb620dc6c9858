// Mono 16-bit PCM WAV bytes from samples in -1..1 (clipped).
#pragma once

#include <cstdint>
#include <vector>

namespace media_gen {

inline constexpr int kSampleRate = 22050;
// The music loops: soft timbres with nothing above a few kHz, at half the rate to keep them small.
inline constexpr int kMusicSampleRate = 11025;

std::vector<std::uint8_t> encode_wav(const std::vector<float>& samples,
                                     int sample_rate = kSampleRate);

}  // namespace media_gen
