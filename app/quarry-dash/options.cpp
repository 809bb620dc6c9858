/*
 * Turns the command line into an Options, or throws std::invalid_argument with a message for the
 * user. parse_options works in two stages: the loop takes the words one by one and checks each
 * value by itself, and the checks after it judge how the options fit together, whatever order they
 * were typed in. The mode is settled first there, since --screenshot changes it and later checks
 * ask for it. The first fault found ends the parsing.
 */
#include "app/quarry-dash/options.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>

namespace app {

namespace {

// Digits only: stol would also take leading blanks and a sign. -1 when it is not a number.
long whole_number(const std::string& v) {
    // A first character that is not a digit, or a number too large for long, which makes stol
    // throw, leaves this at 0, so the length test fails and -1 comes back. Trailing text fails the
    // same way: in "12x" stol uses 2 of 3 characters.
    std::size_t used = 0;
    long n = -1;
    try {
        if (std::isdigit(static_cast<unsigned char>(v.front()))) n = std::stol(v, &used);
    } catch (const std::exception&) {
    }
    return used == v.size() ? n : -1;
}

// "1280x720" splits at index 4 into 1280 and 720. Only the first x splits, so in "1280x720x2" the
// height is read from "720x2" and comes back as -1. A missing side is caught before whole_number,
// which looks at the first character. Zero and anything above kMaxSide are refused; kMaxSide
// itself is allowed.
glm::ivec2 window_size(const std::string& v) {
    const std::size_t x = v.find('x');
    const long w = x == std::string::npos || x == 0 ? -1 : whole_number(v.substr(0, x));
    const long h = x == std::string::npos || x + 1 == v.size() ? -1 : whole_number(v.substr(x + 1));
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
        throw std::invalid_argument("--size needs WIDTHxHEIGHT in pixels, each 1 to " +
                                    std::to_string(kMaxSide) + ", not \"" + v + "\"");
    }
    return {static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace

std::string usage() {
    return "usage: quarry-dash [options]\n"
           "  (no option)        open the game's window; F11 fullscreen, F3 frame statistics\n"
           "  --headless         run without a window at a fixed 1/60 s frame\n"
           "  --screenshot FILE  run --frames frames (default 1) at a fixed 1/60 s frame without\n"
           "                     a window and write the last one to FILE as a PNG\n"
           "  --frames N         stop after N frames (default: until the game quits); with\n"
           "                     --level, frames of the level's play after its start panel\n"
           "  --size WxH         the window's first size or the screenshot's (default 1280x720)\n"
           "  --tap X,Y@N        with --screenshot or in the window: tap pixel X,Y (from the top\n"
           "                     left) in frame N, to reach a screen; repeatable\n"
           "  --mute             no sound\n"
           "  --gles             draw with OpenGL ES 3.0 instead of OpenGL 3.3 (window and\n"
           "                     screenshot)\n"
           "  --autoplay         with --headless: the computer driver plays the levels\n"
           "  --mode M           with --autoplay or --level: the mode to play (default 4, "
           "parking)\n"
           "  --level N          with --autoplay: play level N only (default: every level);\n"
           "                     with --screenshot: start level N and picture it, the car "
           "standing\n"
           "  --vehicle N        with --autoplay or --level: drive vehicle N, the car screen's\n"
           "                     index from 0 (default 0, the starter)\n"
           "  --all              with --autoplay: the whole game from the boot scene, every\n"
           "                     mode through the menu and the success panel's next\n"
           "  --pace P           with --autoplay: best (default) or human, a person's pace;\n"
           "                     in the races (--mode 2) slow: 80 % of the opponent's pace\n"
           "  --monkey SEED      with --headless: a random player taps and presses keys for\n"
           "                     --frames frames (default 3000), the same run for a seed\n"
           "  --data-dir DIR     keep the settings store in DIR\n"
           "  --assets DIR       read the game's content from DIR\n"
           "  --help             show this text\n";
}

namespace {

// "X,Y@N": a tap at picture pixel (X, Y) in frame N.
Tap tap(const std::string& v) {
    // "640,360@5" has its comma at index 3 and its @ at 7, giving x 640, y 360 and frame 5. A
    // missing mark, or a comma after the @, makes all three -1, so the one test below covers
    // shape, digits and range.
    const std::size_t comma = v.find(',');
    const std::size_t at = v.find('@');
    const bool shaped = comma != std::string::npos && at != std::string::npos && comma < at;
    const long x = shaped ? whole_number(v.substr(0, comma)) : -1;
    const long y = shaped ? whole_number(v.substr(comma + 1, at - comma - 1)) : -1;
    const long frame = shaped ? whole_number(v.substr(at + 1)) : -1;
    if (x < 0 || y < 0 || frame < 0 || x > kMaxSide || y > kMaxSide) {
        throw std::invalid_argument(
            "--tap needs X,Y@FRAME (picture pixels from the top left), "
            "not \"" +
            v + "\"");
    }
    return {{static_cast<int>(x), static_cast<int>(y)}, frame};
}

}  // namespace

Options parse_options(const std::vector<std::string>& args) {
    Options o;
    // Holds the options that went through value(). This is how repeats are caught, and how the
    // checks below tell a given --mode, --level, --vehicle or --pace from a default. Flags and
    // --tap are not entered, so they may be repeated.
    std::set<std::string> given;
    // Needed because --screenshot and --monkey each bring their own default count, and the number
    // alone cannot show whether --frames was typed.
    bool frames_given = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Bound before any value is read: value() moves i on to the value's word, while this still
        // names the option in the messages.
        const std::string& a = args[i];
        // A value is never taken from an empty word or from the next option: either would
        // quietly use something other than what was meant.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            const std::string& v = args[++i];
            if (v.empty()) throw std::invalid_argument(a + " needs a value, not an empty one");
            // With --frames 5 --frames 9 the second one stops here, rather than the last one
            // winning.
            if (!given.insert(a).second) {
                throw std::invalid_argument(a + " is given more than once");
            }
            return v;
        };
        // A leading dash is refused for paths because a forgotten value would otherwise swallow
        // the next option: --data-dir --mute would name a folder "--mute". The numeric options
        // need no such test, as whole_number fails on a dash.
        auto path = [&](const char* kind) -> const std::string& {
            const std::string& v = value();
            if (v.front() == '-') {
                throw std::invalid_argument(a + " needs a " + kind + ", not \"" + v +
                                            "\" (write ./" + v + " for a " + kind +
                                            " of that name)");
            }
            return v;
        };
        auto count = [&]() {
            const std::string& v = value();
            const long n = whole_number(v);
            if (n < 0)
                throw std::invalid_argument(a + " needs a whole number of frames, not \"" + v +
                                            "\"");
            return n;
        };
        if (a == "--headless")
            o.mode = Mode::Headless;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--mute")
            o.mute = true;
        else if (a == "--gles")
            o.gles = true;
        else if (a == "--data-dir")
            o.data_dir = path("folder");
        else if (a == "--assets")
            o.assets_dir = path("folder");
        else if (a == "--screenshot")
            o.screenshot = path("file");
        else if (a == "--size")
            o.size = window_size(value());
        else if (a == "--frames") {
            o.frames = count();
            frames_given = true;
        } else if (a == "--close-after") {
            o.close_after = count();
        } else if (a == "--tap") {
            // Repeatable, unlike the other values.
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            // Goes past value() so that the name is not entered as given; an empty word fails in
            // tap() instead.
            o.taps.push_back(tap(args[++i]));
        } else if (a == "--monkey") {
            const std::string& v = value();
            const long n = whole_number(v);
            // The upper limit is the largest 32-bit unsigned number, so the cast below keeps the
            // seed as typed.
            if (n < 0 || n > 4294967295L)
                throw std::invalid_argument("--monkey needs a whole number for its seed, not \"" +
                                            v + "\"");
            o.monkey_seed = static_cast<unsigned>(n);
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--all") {
            o.autoplay_all = true;
        } else if (a == "--pace") {
            const std::string& v = value();
            if (v != "best" && v != "human" && v != "slow")
                throw std::invalid_argument("--pace needs best, human or slow, not \"" + v + "\"");
            o.autoplay_pace = v;
        } else if (a == "--mode" || a == "--level" || a == "--vehicle") {
            const std::string& v = value();
            const long n = whole_number(v);
            // The limit keeps the casts to int exact. It does not say that such a mode, level or
            // vehicle exists.
            if (n < 0 || n > 1000000)
                throw std::invalid_argument(a + " needs a whole number of a " + a.substr(2) +
                                            ", not \"" + v + "\"");
            if (a == "--mode")
                o.autoplay_mode = static_cast<int>(n);
            else
                (a == "--level" ? o.autoplay_level : o.autoplay_vehicle) = static_cast<int>(n);
        } else {
            throw std::invalid_argument("unknown option \"" + a + "\"");
        }
    }
    if (o.screenshot) {
        if (o.mode == Mode::Headless) {
            throw std::invalid_argument(
                "--screenshot already runs without a window; leave out --headless");
        }
        o.mode = Mode::Screenshot;
        // Set before the taps are checked, because they are compared with the final count.
        if (!frames_given) o.frames = 1;
        if (o.frames == 0) {
            throw std::invalid_argument("--screenshot needs at least one frame to picture");
        }
    }
    if (!o.taps.empty() && o.mode == Mode::Headless) {
        throw std::invalid_argument(
            "--tap reaches the screen a --screenshot pictures or the window shows; add "
            "--screenshot or leave out --headless");
    }
    for (const Tap& t : o.taps) {
        // The picture is the last frame, number frames - 1. With the default of 1 only a tap in
        // frame 0 passes; with --frames 30 the last allowed is frame 29. The window has no
        // pictured frame, so its taps are not limited.
        if (o.mode == Mode::Screenshot && t.frame >= o.frames) {
            throw std::invalid_argument("--tap at frame " + std::to_string(t.frame) +
                                        " comes after the pictured frame " +
                                        std::to_string(o.frames - 1));
        }
    }
    // Sorted by frame so that typing order does not matter across frames; stable, so that taps in
    // the same frame keep the order they were typed in.
    std::stable_sort(o.taps.begin(), o.taps.end(),
                     [](const Tap& a, const Tap& b) { return a.frame < b.frame; });
    // A screenshot takes --mode and --vehicle only beside --level; --screenshot with --vehicle 2
    // alone is refused below.
    const bool level_shot = o.mode == Mode::Screenshot && given.contains("--level");
    if (o.autoplay_all && !o.autoplay)
        throw std::invalid_argument("--all plays the whole game with --autoplay; add --autoplay");
    if (o.autoplay_all &&
        (given.contains("--mode") || given.contains("--level") || given.contains("--vehicle")))
        throw std::invalid_argument(
            "--all plays every mode and level with the vehicles it buys; leave out --mode, "
            "--level and --vehicle");
    if (given.contains("--pace") && !o.autoplay)
        throw std::invalid_argument("--pace sets how --autoplay drives; add --autoplay");
    if ((given.contains("--mode") || given.contains("--level") || given.contains("--vehicle")) &&
        !o.autoplay && !level_shot) {
        throw std::invalid_argument(
            "--mode, --level and --vehicle choose what --autoplay plays, or with --screenshot "
            "and --level the level to picture; add --autoplay, or --screenshot and --level");
    }
    if (o.gles && o.mode == Mode::Headless)
        throw std::invalid_argument(
            "--gles chooses how the window or a screenshot draws; "
            "--headless draws nothing");
    // Also catches --autoplay with --screenshot and --level, which the check on --mode, --level
    // and --vehicle lets through.
    if (o.autoplay && o.mode != Mode::Headless) {
        throw std::invalid_argument("--autoplay plays without a window; add --headless");
    }
    if (o.monkey_seed) {
        if (o.mode != Mode::Headless || o.autoplay)
            throw std::invalid_argument(
                "--monkey plays without a window and without --autoplay; use it with --headless");
        // A typed --frames 0 is kept, and the monkey then plays no frames.
        if (!frames_given) o.frames = 3000;
    }
    if (o.close_after > 0 && o.mode != Mode::Window) {
        throw std::invalid_argument("--close-after closes the window; there is none here");
    }
    return o;
}

}  // namespace app
