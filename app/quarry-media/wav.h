// Mono 16-bit PCM WAV bytes from samples in -1..1 (clipped).
#pragma once

#include <cstdint>
#include <vector>

namespace media_gen {

inline constexpr int kSampleRate = 22050;

std::vector<std::uint8_t> encode_wav(const std::vector<float>& samples);

}  // namespace media_gen
