#include "app/quarry-dash/options.h"

#include <cctype>
#include <set>
#include <stdexcept>

namespace app {

std::string usage() {
    return "usage: quarry-dash [options]\n"
           "  --headless         run without a window at a fixed 1/60 s frame\n"
           "  --frames N         with --headless: stop after N frames (default: until quit)\n"
           "  --autoplay         with --headless: the computer driver plays the levels\n"
           "  --mode M           with --autoplay: the mode to play (default 4, parking)\n"
           "  --level N          with --autoplay: play level N only (default: every level)\n"
           "  --data-dir DIR     keep the settings store in DIR\n"
           "  --assets DIR       read the game's content from DIR\n"
           "  --help             show this text\n";
}

namespace {

long whole_number(const std::string& option, const std::string& v, const char* what) {
    std::size_t used = 0;
    long n = -1;
    try {
        // Digits only: stol would also take leading blanks and a sign.
        if (std::isdigit(static_cast<unsigned char>(v.front()))) n = std::stol(v, &used);
    } catch (const std::exception&) {
    }
    if (n < 0 || used != v.size() || n > 1000000000L)
        throw std::invalid_argument(option + " needs a whole number of " + what + ", not \"" + v +
                                    "\"");
    return n;
}

}  // namespace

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
        else if (a == "--frames")
            o.frames = whole_number(a, value(), "frames");
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--mode")
            o.mode = static_cast<int>(whole_number(a, value(), "a mode"));
        else if (a == "--level")
            o.level = static_cast<int>(whole_number(a, value(), "a level"));
        else {
            throw std::invalid_argument("unknown option \"" + a + "\"");
        }
    }
    if ((given.contains("--mode") || given.contains("--level")) && !o.autoplay)
        throw std::invalid_argument(
            "--mode and --level choose what --autoplay plays; add --autoplay");
    return o;
}

}  // namespace app
