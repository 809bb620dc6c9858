// What the Google SDK stand-in reports with its events: errors with a code and a message,
// rewards and paid-event values.
#pragma once

#include <cstdint>
#include <string>

namespace gads {

// Load error codes.
inline constexpr int kErrorInternal = 0;
inline constexpr int kErrorInvalidRequest = 1;
inline constexpr int kErrorNetwork = 2;
inline constexpr int kErrorNoFill = 3;
// Show error codes.
inline constexpr int kShowErrorInternal = 0;
inline constexpr int kShowErrorAdReused = 1;
inline constexpr int kShowErrorNotReady = 2;
inline constexpr int kShowErrorAnotherAdShowing = 3;

struct AdError {
    int code = 0;
    std::string message;
};

// The message a load error of that code carries.
std::string load_error_message(int code);

struct Reward {
    std::string type = "coins";
    double amount = 1;
};

struct AdValue {
    std::int64_t value_micros = 0;
    std::string currency_code = "USD";
};

}  // namespace gads
