/*
 * Turns the type of file behind a path into a short phrase for an error message, with an empty
 * string meaning a regular file.
 */
#include "engine/file_kind.h"

namespace engine {

std::string not_a_regular_file(const std::filesystem::path& file) {
    std::error_code ec;
    // status() follows symbolic links, so a link is judged by its target. Passing ec makes a
    // failed query come back as a type for the default branch instead of an exception.
    switch (std::filesystem::status(file, ec).type()) {
        case std::filesystem::file_type::regular:
            return "";
        case std::filesystem::file_type::not_found:
            return "it does not exist";
        case std::filesystem::file_type::directory:
            return "it is a folder";
        case std::filesystem::file_type::fifo:
            return "it is a pipe";
        case std::filesystem::file_type::socket:
            return "it is a socket";
        case std::filesystem::file_type::block:
        case std::filesystem::file_type::character:
            return "it is a device";
        default:
            return ec ? "it cannot be examined (" + ec.message() + ")" : "it is not a regular file";
    }
}

}  // namespace engine
