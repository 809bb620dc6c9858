#include "app/quarry-dash/options.h"

#include <cctype>
#include <set>
#include <stdexcept>

namespace app {

std::string usage() {
    return "usage: quarry-dash [options]\n"
           "  --headless         run without a window at a fixed 1/60 s frame\n"
           "  --frames N         with --headless: stop after N frames (default: until quit)\n"
           "  --data-dir DIR     keep the settings store in DIR\n"
           "  --assets DIR       read the game's content from DIR\n"
           "  --help             show this text\n";
}

Options parse_options(const std::vector<std::string>& args) {
    Options o;
    std::set<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A value is never taken from an empty word or from the next option: either would
        // quietly use something other than what was meant.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            const std::string& v = args[++i];
            if (v.empty()) throw std::invalid_argument(a + " needs a value, not an empty one");
            if (!given.insert(a).second) {
                throw std::invalid_argument(a + " is given more than once");
            }
            return v;
        };
        auto folder = [&]() -> const std::string& {
            const std::string& v = value();
            if (v.front() == '-') {
                throw std::invalid_argument(a + " needs a folder, not \"" + v + "\" (write ./" + v +
                                            " for a folder of that name)");
            }
            return v;
        };
        if (a == "--headless")
            o.headless = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--data-dir")
            o.data_dir = folder();
        else if (a == "--assets")
            o.assets_dir = folder();
        else if (a == "--frames") {
            const std::string& v = value();
            std::size_t used = 0;
            long n = -1;
            try {
                // Digits only: stol would also take leading blanks and a sign.
                if (std::isdigit(static_cast<unsigned char>(v.front()))) n = std::stol(v, &used);
            } catch (const std::exception&) {
            }
            if (n < 0 || used != v.size())
                throw std::invalid_argument("--frames needs a whole number of frames, not \"" + v +
                                            "\"");
            o.frames = n;
        } else {
            throw std::invalid_argument("unknown option \"" + a + "\"");
        }
    }
    return o;
}

}  // namespace app
