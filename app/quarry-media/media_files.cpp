/*
 * Writes generated files to disk in order, replacing existing ones and stopping at the first
 * failure, with earlier files left in place.
 */
#include "app/quarry-media/media_files.h"

#include <fstream>
#include <stdexcept>

namespace media_gen {

void write_files(const std::filesystem::path& root, const std::vector<MediaFile>& files) {
    for (const MediaFile& f : files) {
        const std::filesystem::path file = root / f.name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(f.bytes.data()),
                  static_cast<std::streamsize>(f.bytes.size()));
        // A failed open is caught here too, because the stream keeps its error state.
        if (!out) throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace media_gen
