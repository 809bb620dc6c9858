// Errors in authored content (scenes, templates, data records): each names the file, the JSON
// location (a JSON pointer) and what was expected there.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// What a component's own check found in content it read (see engine/field_io.h).
struct ContentProblem {
    std::string location;  // JSON pointer below the record ("/parameters/2"); "" when none
    std::string message;   // empty when nothing is wrong
};

class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string location, std::string what)
        : std::runtime_error(file + (location.empty() ? "" : " at " + location) + ": " + what),
          file_(std::move(file)),
          location_(std::move(location)) {}
    const std::string& file() const { return file_; }
    const std::string& location() const { return location_; }

protected:
    // For an error that words its whole message itself (several places at once).
    struct WholeMessage {
        std::string text;
    };
    ContentError(std::string file, std::string location, WholeMessage message)
        : std::runtime_error(std::move(message.text)),
          file_(std::move(file)),
          location_(std::move(location)) {}

private:
    std::string file_;
    std::string location_;
};

}  // namespace engine
