// The game's pictures: white glyphs for icons (the UI tints them), plates for buttons and cards,
// coloured marks (coin, stars, lock), avatars and side views of the vehicles.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "app/quarry-media/canvas.h"
#include "app/quarry-media/media_files.h"
#include "app/quarry-media/plates.h"

namespace media_gen {

namespace {

constexpr double kPi = std::numbers::pi;
const Rgba kWhite{1, 1, 1, 1};

// Takes the bare name and adds folder and extension, so "coin" becomes pictures/coin.png. The
// plates' names "button" and "card" must stay as they are, because border_of in plates.h looks
// them up by the same strings.
MediaFile picture(const std::string& name, const Canvas& canvas) {
    return {"pictures/" + name + ".png", canvas.png()};
}

// Walks round the centre in steps of pi / tips, even points on the outer radius and odd ones on
// the inner, which gives 2 * tips corners. Angles start at -pi/2 and y grows downwards, so the
// first tip points straight up: centre (64, 68) with outer 60 puts it at (64, 8).
std::vector<Point> star_points(double cx, double cy, double outer, double inner, int tips = 5) {
    std::vector<Point> p;
    for (int i = 0; i < 2 * tips; ++i) {
        const double a = -kPi / 2 + i * kPi / tips;
        const double r = i % 2 == 0 ? outer : inner;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return p;
}

// Gives each glyph the same 128 by 128 canvas, so the coordinates in the drawing functions are
// absolute pixels with the centre at (64, 64).
Canvas icon(const std::function<void(Canvas&)>& draw) {
    Canvas c(128, 128);
    draw(c);
    return c;
}

// Mirrors one set of offsets about x = 64 through the sign s. Pointing left, the tip lands at x =
// 20 and the shaft runs from 98 to 34, stopping short of the tip so that its thick end does not
// blunt the point.
void arrow(Canvas& c, bool right) {
    const double s = right ? 1 : -1;
    c.line({64 - s * 34, 64}, {64 + s * 30, 64}, 16, kWhite);
    c.polygon({{64 + s * 44, 64}, {64 + s * 8, 28}, {64 + s * 8, 100}}, kWhite);
}

void chevron(Canvas& c, bool right) {
    const double s = right ? 1 : -1;
    c.line({64 - s * 16, 28}, {64 + s * 20, 64}, 18, kWhite);
    c.line({64 + s * 20, 64}, {64 - s * 16, 100}, 18, kWhite);
}

void gear(Canvas& c) {
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4;
        // The teeth start at radius 30, inside the ring's 40 drawn next, so they join it without a
        // gap and stick out to 52.
        c.line({64 + 30 * std::cos(a), 64 + 30 * std::sin(a)},
               {64 + 52 * std::cos(a), 64 + 52 * std::sin(a)}, 18, kWhite);
    }
    c.ring(64, 64, 40, 16, kWhite);
}

void lock(Canvas& c, Rgba color) {
    c.ring(64, 50, 30, 18, color);
    // Straight legs that carry the shackle down into the body. Their x ranges are the ring's own
    // band on either side of the centre, 64 - 30 to 64 - 18 and 64 + 18 to 64 + 30, and they end
    // at 62, past the body's top at 56. Change them together with the ring.
    c.fill([](double x,
              double y) { return y > 50 && y < 62 && ((x > 34 && x < 46) || (x > 82 && x < 94)); },
           color);
    // The body has the shackle's colour and hides the lower arc of the ring, which would otherwise
    // close the loop. It must come before the keyhole, which is a translucent shade laid over it.
    c.rounded_rect(24, 56, 80, 60, 10, color);
    c.circle(64, 80, 8, hex("#00000060"));
    c.line({64, 82}, {64, 98}, 7, hex("#00000060"));
}

void person(Canvas& c, Rgba color) {
    c.circle(64, 44, 22, color);
    c.fill(
        [](double x, double y) {
            // Shoulders are the top of an ellipse, cut flat at y = 112. It peaks at 118 - 46 = 72
            // while the head ends at 44 + 22 = 66, which leaves a gap of 6 pixels between them.
            const double dx = (x - 64) / 42, dy = (y - 118) / 46;
            return dx * dx + dy * dy <= 1 && y <= 112;
        },
        color);
}

// Paints from back to front: disc, shoulders, face, hair, eyes, mouth. The index picks from three
// tables of six colours without a range check, so it must be 0 to 5; its remainders by 2 and 3
// also vary the clothes and the hair.
Canvas avatar(int index) {
    const char* backs[] = {"#4fc3f7", "#ffb74d", "#81c784", "#e57373", "#ba68c8", "#fff176"};
    const char* skins[] = {"#ffe0bd", "#f1c27d", "#c68642", "#ffdbac", "#8d5524", "#e0ac69"};
    const char* hairs[] = {"#4e342e", "#212121", "#ff7043", "#fdd835", "#3e2723", "#6d4c41"};
    Canvas c(128, 128);
    c.circle(64, 64, 62, hex(backs[index]));
    c.fill(
        [](double x, double y) {
            const double dx = (x - 64) / 44, dy = (y - 128) / 38;
            // The second test clips the shoulders to the backing disc of radius 62, so they do not
            // spill past its edge at the bottom.
            return dx * dx + dy * dy <= 1 && (x - 64) * (x - 64) + (y - 64) * (y - 64) <= 62 * 62;
        },
        hex(index % 2 ? "#3949ab" : "#00897b"));
    c.circle(64, 58, 30, hex(skins[index]));
    // Hair: a cap over the top of the head, longer for odd avatars.
    c.fill(
        [index](double x, double y) {
            const double dx = x - 64, dy = y - 58;
            // The cap's radius is 33 against the head's 30, so the hair stands 3 pixels proud of
            // the skull. The hairline takes one of three heights: y = 50, 48 or 46 for index % 3
            // of 0, 1 or 2.
            const bool top = dx * dx + dy * dy <= 33 * 33 && y < 50 - (index % 3) * 2;
            // Side locks begin 22 pixels from the centre line, clear of the eyes, which reach out
            // to 11 + 4 = 15.
            const bool sides =
                index % 2 == 1 && std::abs(dx) > 22 && std::abs(dx) < 34 && y > 45 && y < 78;
            return top || sides;
        },
        hex(hairs[index]));
    c.circle(53, 60, 4, hex("#263238"));
    c.circle(75, 60, 4, hex("#263238"));
    c.fill(
        [](double x, double y) {
            // The smile is the lower arc of a thin ring about (64, 66); the limit y > 70 removes
            // the rest of it.
            const double d = std::hypot(x - 64, y - 66);
            return d > 11 && d < 15 && y > 70;
        },
        hex("#263238"));
    return c;
}

// A rival driver: a racing helmet with a dark visor and a stripe, on a dark backing, each in
// its own colours.
Canvas rival(int index) {
    const char* backs[] = {"#37474f", "#4e342e", "#1a237e", "#263238", "#3e2723", "#311b92"};
    const char* shells[] = {"#e53935", "#fb8c00", "#43a047", "#8e24aa", "#fdd835", "#00acc1"};
    const char* stripes[] = {"#ffffff", "#212121", "#ffeb3b", "#ffffff", "#d32f2f", "#ffffff"};
    Canvas c(128, 128);
    c.circle(64, 64, 62, hex(backs[index]));
    // Shoulders in the helmet's colour.
    c.fill(
        [](double x, double y) {
            const double dx = (x - 64) / 46, dy = (y - 128) / 36;
            return dx * dx + dy * dy <= 1 && (x - 64) * (x - 64) + (y - 64) * (y - 64) <= 62 * 62;
        },
        hex(shells[index]));
    c.circle(64, 60, 36, hex(shells[index]));
    c.fill(
        [index](double x, double y) {
            // The stripe is 10 pixels wide and sits 8 to the right of centre for odd indexes, 8 to
            // the left for even ones. The distance test trims it to the helmet's radius of 36; it
            // runs down to y = 60, under the visor that starts at 54.
            return std::abs(x - 64 - (index % 2 ? 8 : -8)) < 5 && y < 60 &&
                   std::hypot(x - 64, y - 60) < 36;
        },
        hex(stripes[index]));
    c.rounded_rect(36, 54, 56, 20, 9, hex("#102027"));
    c.rounded_rect(42, 57, 22, 5, 2, hex("#ffffff50"));
    return c;
}

// The versus emblem between the two drivers: a jagged burst with "VS" across it.
Canvas versus() {
    Canvas c(128, 128);
    // Two bursts with the same centre and number of tips, the smaller painted second, so the
    // larger shows as a darker rim: 10 pixels at the tips and 6 at the notches.
    c.polygon(star_points(64, 64, 62, 44, 12), hex("#ff6f00"));
    c.polygon(star_points(64, 64, 52, 38, 12), hex("#ffca28"));
    const Rgba ink = hex("#b71c1c");
    // V
    c.line({24, 42}, {38, 86}, 9, ink);
    c.line({38, 86}, {52, 42}, 9, ink);
    // S
    c.line({102, 44}, {76, 44}, 8, ink);
    c.line({76, 44}, {72, 52}, 8, ink);
    c.line({72, 52}, {76, 62}, 8, ink);
    c.line({76, 62}, {98, 66}, 8, ink);
    c.line({98, 66}, {102, 76}, 8, ink);
    c.line({102, 76}, {98, 84}, 8, ink);
    c.line({98, 84}, {72, 84}, 8, ink);
    return c;
}

// A side view, nose to the right, in the vehicle's colours.
Canvas vehicle_side(const game::VehicleSpec& v) {
    Canvas c(256, 160);
    c.glow(128, 128, 120, hex("#ffffff80"));
    // Vehicles of length 4.5 or more fill 220 of the 256 pixels. Shorter ones keep the scale for
    // 4.5, about 48.9 pixels per unit, so they look shorter: a length of 3 gives about 147 pixels.
    // The height uses the same scale and has no limit of its own.
    const double scale = 220 / std::max(v.length, 4.5);
    const double len = v.length * scale, body_h = v.height * 0.5 * scale,
                 cabin_h = v.height * 0.5 * scale;
    const double x0 = 128 - len / 2, ground = 130, wheel_r = 0.35 * scale;
    // The body's underside lies at the height of the wheel centres, so the wheels painted last
    // overlap its lower part.
    const double body_top = ground - wheel_r - body_h;
    c.rounded_rect(x0, body_top, len, body_h, 8, hex(v.body_color));
    const double cabin_len = len * v.cabin_share;
    // Centres the cabin, then shifts it towards the tail by a fifth of the spare length, so 30% of
    // that length is left behind it and 70% in front. With len 220 and a share of 0.5, the cabin
    // is 110 long with 33 pixels behind and 77 ahead.
    const double cabin_x = x0 + (len - cabin_len) / 2 - (len - cabin_len) * 0.2;
    // The added 6 sinks the cabin's foot into the body, so its rounded lower corners leave no gap
    // at the join.
    c.rounded_rect(cabin_x, body_top - cabin_h + 6, cabin_len, cabin_h, 10, hex(v.cabin_color));
    // Windows along the cabin.
    const int windows = std::max(1, static_cast<int>(cabin_len / 44));
    const double gap = 6, wlen = (cabin_len - gap * (windows + 1)) / windows;
    for (int i = 0; i < windows; ++i)
        c.rounded_rect(cabin_x + gap + i * (wlen + gap), body_top - cabin_h + 12, wlen,
                       cabin_h * 0.55, 5, hex("#80deeaff"));
    // The headlight sits flush with the right end of the body, which is the nose.
    c.rounded_rect(x0 + len - 10, body_top + 6, 10, 10, 3, hex("#fff59d"));
    c.rounded_rect(x0 - 2, body_top + body_h - 12, len + 4, 8, 4, hex(v.trim_color));
    // The axles lie half a wheel base either side of the picture's centre, in the same scale as
    // the body: at 20 pixels per unit, a base of 6 puts them at x = 68 and 188.
    const double axle = v.wheel_base / 2 * scale;
    for (double wx : {128 - axle, 128 + axle}) {
        c.circle(wx, ground - wheel_r, wheel_r, hex("#212121"));
        c.circle(wx, ground - wheel_r, wheel_r * 0.45, hex("#b0bec5"));
    }
    return c;
}

}  // namespace

std::vector<MediaFile> make_pictures() {
    std::vector<MediaFile> out;
    // Plates the UI tints with its colours.
    {
        Canvas c(256, 96);
        // The shadow goes down first and the face covers all but its lowest strip, from y = 90 to
        // 96.
        c.rounded_rect(0, 4, 256, 92, media_plates::kButtonRadius, hex("#00000040"));
        c.rounded_rect(0, 0, 256, 90, media_plates::kButtonRadius, kWhite);
        // The gloss ends at y = 40, and its rounded ends at 26 pixels from each side. Both lie
        // within kButtonBorder's 44 at the top and 32 at the sides, so stretching the plate does
        // not distort them; keep that border in step with any change here.
        c.rounded_rect(8, 6, 240, 34, 18, hex("#ffffff40"));
        out.push_back(picture("button", c));
    }
    {
        Canvas c(128, 128);
        // The same disc set 5 pixels lower, so only a crescent of shadow shows beneath the plate.
        c.circle(64, 67, 60, hex("#00000040"));
        c.circle(64, 62, 60, kWhite);
        out.push_back(picture("round", c));
    }
    {
        Canvas c(256, 256);
        // The corner radius of 36 must stay within kCardBorder's 40, or stretching would bend the
        // corners.
        c.rounded_rect(0, 0, 256, 256, media_plates::kCardRadius, kWhite);
        out.push_back(picture("card", c));
    }
    {
        Canvas c(128, 128);
        c.glow(64, 64, 64, kWhite);
        out.push_back(picture("glow", c));
    }
    {
        Canvas c(320, 180);
        c.vertical_gradient(hex("#4fc3f7"), hex("#b3e5fc"));
        // Two dunes with sine crests, the farther one first. Its crest swings between y = 102 and
        // 138, the nearer one's between 130 and 150, and the added 1 shifts the nearer wave so the
        // two do not run in step.
        c.fill([](double x, double y) { return y > 120 + 18 * std::sin(x / 40); }, hex("#ffcc80"));
        c.fill([](double x, double y) { return y > 140 + 10 * std::sin(x / 25 + 1); },
               hex("#ffb74d"));
        c.circle(260, 40, 22, hex("#fff59d"));
        out.push_back(picture("backdrop", c));
    }
    // Icons: white glyphs.
    out.push_back(picture("icon_play", icon([](Canvas& c) {
                              c.polygon({{40, 24}, {108, 64}, {40, 104}}, kWhite);
                          })));
    out.push_back(picture("icon_settings", icon(gear)));
    out.push_back(picture("icon_exit", icon([](Canvas& c) {
                              c.fill(
                                  [](double x, double y) {
                                      const double d = std::hypot(x - 64, y - 68);
                                      // Leaves a notch 40 pixels wide in the top of the ring, so
                                      // the upright stroke of width 14 stands free of it.
                                      return d > 30 && d < 44 && !(y < 60 && std::abs(x - 64) < 20);
                                  },
                                  kWhite);
                              c.line({64, 18}, {64, 62}, 14, kWhite);
                          })));
    out.push_back(picture("icon_back", icon([](Canvas& c) { arrow(c, false); })));
    out.push_back(picture("icon_next", icon([](Canvas& c) { chevron(c, true); })));
    out.push_back(picture("icon_prev", icon([](Canvas& c) { chevron(c, false); })));
    out.push_back(picture("icon_plus", icon([](Canvas& c) {
                              c.line({28, 64}, {100, 64}, 18, kWhite);
                              c.line({64, 28}, {64, 100}, 18, kWhite);
                          })));
    out.push_back(picture("icon_minus", icon([](Canvas& c) {
                              c.line({28, 64}, {100, 64}, 18, kWhite);
                          })));
    out.push_back(picture("icon_check", icon([](Canvas& c) {
                              c.line({26, 66}, {54, 94}, 18, kWhite);
                              c.line({54, 94}, {104, 36}, 18, kWhite);
                          })));
    out.push_back(picture(
        "icon_sound", icon([](Canvas& c) {
            c.polygon({{20, 48}, {44, 48}, {72, 22}, {72, 106}, {44, 80}, {20, 80}}, kWhite);
            c.fill(
                [](double x, double y) {
                    const double d = std::hypot(x - 72, y - 64);
                    // The limit x > 84 keeps only the right-hand arcs of the two rings, clear of
                    // the speaker's edge at x = 72.
                    return x > 84 && ((d > 20 && d < 28) || (d > 38 && d < 46));
                },
                kWhite);
        })));
    out.push_back(picture("icon_music", icon([](Canvas& c) {
                              c.circle(44, 92, 16, kWhite);
                              c.circle(92, 80, 16, kWhite);
                              // Each stem stands 12 pixels right of its note head's centre, inside
                              // the radius of 16, and its top ends within the slanted beam, so the
                              // parts join.
                              c.line({56, 92}, {56, 30}, 10, kWhite);
                              c.line({104, 80}, {104, 20}, 10, kWhite);
                              c.polygon({{52, 24}, {108, 12}, {108, 32}, {52, 44}}, kWhite);
                          })));
    out.push_back(picture("icon_share", icon([](Canvas& c) {
                              c.line({36, 64}, {92, 32}, 10, kWhite);
                              c.line({36, 64}, {92, 96}, 10, kWhite);
                              c.circle(36, 64, 18, kWhite);
                              c.circle(92, 32, 18, kWhite);
                              c.circle(92, 96, 18, kWhite);
                          })));
    out.push_back(picture("icon_rate",
                          icon([](Canvas& c) { c.polygon(star_points(64, 68, 56, 24), kWhite); })));
    out.push_back(picture("icon_more", icon([](Canvas& c) {
                              // Counts through a two by two grid, i % 2 being the column and i / 2
                              // the row. Squares of 38 at steps of 46 leave gaps of 8 and equal
                              // margins of 22 all round.
                              for (int i = 0; i < 4; ++i)
                                  c.rounded_rect(22 + (i % 2) * 46, 22 + (i / 2) * 46, 38, 38, 8,
                                                 kWhite);
                          })));
    out.push_back(picture(
        "icon_privacy", icon([](Canvas& c) {
            c.polygon({{64, 14}, {108, 30}, {104, 70}, {64, 114}, {24, 70}, {20, 30}}, kWhite);
            // The tick is blue because a white one would vanish against the white shield.
            c.line({46, 62}, {60, 78}, 10, hex("#1e88e5"));
            c.line({60, 78}, {86, 46}, 10, hex("#1e88e5"));
        })));
    out.push_back(picture("icon_profile", icon([](Canvas& c) { person(c, kWhite); })));
    out.push_back(picture("icon_controls", icon([](Canvas& c) {
                              c.ring(64, 64, 52, 40, kWhite);
                              c.circle(64, 64, 12, kWhite);
                              c.line({24, 64}, {104, 64}, 10, kWhite);
                              c.line({64, 64}, {64, 108}, 10, kWhite);
                          })));
    // The parking HUD's glyphs: pause, reset (a turning arrow), the clock by the timer and the
    // pedals' marks.
    out.push_back(picture("icon_pause", icon([](Canvas& c) {
                              c.rounded_rect(34, 26, 22, 76, 6, kWhite);
                              c.rounded_rect(72, 26, 22, 76, 6, kWhite);
                          })));
    out.push_back(picture("icon_reset", icon([](Canvas& c) {
                              c.fill(
                                  [](double x, double y) {
                                      const double d = std::hypot(x - 64, y - 66);
                                      // Drops the upper right quarter of the ring to open the
                                      // turn.
                                      return d > 30 && d < 44 && !(x > 64 && y < 66);
                                  },
                                  kWhite);
                              // The arrowhead is centred on y = 29, the middle of the ring's band
                              // at the top (66 - 37), and starts at x = 60 to overlap the cut end
                              // at 64.
                              c.polygon({{60, 6}, {94, 29}, {60, 52}}, kWhite);
                          })));
    out.push_back(picture("icon_clock", icon([](Canvas& c) {
                              c.ring(64, 64, 54, 42, kWhite);
                              c.line({64, 64}, {64, 34}, 10, kWhite);
                              c.line({64, 64}, {86, 76}, 10, kWhite);
                              c.circle(64, 64, 8, kWhite);
                          })));
    out.push_back(picture("icon_gas", icon([](Canvas& c) {
                              c.polygon({{64, 14}, {108, 62}, {20, 62}}, kWhite);
                              c.rounded_rect(44, 58, 40, 54, 6, kWhite);
                          })));
    out.push_back(picture("icon_brake", icon([](Canvas& c) {
                              c.ring(64, 64, 52, 38, kWhite);
                              c.rounded_rect(38, 54, 52, 20, 6, kWhite);
                          })));
    // Mode marks.
    out.push_back(
        picture("mode_parking", icon([](Canvas& c) {
                    c.rounded_rect(14, 14, 100, 100, 22, kWhite);
                    c.rounded_rect(44, 32, 14, 66, 2, hex("#1e88e5"));
                    c.ring(66, 51, 22, 10, hex("#1e88e5"));
                    // Squares off the left of the ring to make the bowl of the P meet its stem.
                    // The ranges are the stem's width, 44 to 58, and the ring's full height, 51 -
                    // 22 to 51 + 22.
                    c.fill([](double x, double y) { return x < 58 && x > 44 && y > 29 && y < 73; },
                           hex("#1e88e5"));
                })));
    out.push_back(picture("mode_racing", icon([](Canvas& c) {
                              c.line({30, 16}, {30, 116}, 8, kWhite);
                              for (int i = 0; i < 4; ++i)
                                  for (int j = 0; j < 3; ++j)
                                      c.fill(
                                          [i, j](double x, double y) {
                                              // Cells are 18 pixels square from (34, 18), and only
                                              // those with an even i + j are painted, 6 of the 12;
                                              // the others are left as they were.
                                              return x > 34 + i * 18 && x < 52 + i * 18 &&
                                                     y > 18 + j * 18 && y < 36 + j * 18 &&
                                                     (i + j) % 2 == 0;
                                          },
                                          kWhite);
                          })));
    out.push_back(picture("mode_snow", icon([](Canvas& c) {
                              // Three strokes through the centre, 60 degrees apart, make six arms
                              // because each one reaches 50 pixels both ways.
                              for (int i = 0; i < 3; ++i) {
                                  const double a = i * kPi / 3;
                                  c.line({64 - 50 * std::cos(a), 64 - 50 * std::sin(a)},
                                         {64 + 50 * std::cos(a), 64 + 50 * std::sin(a)}, 10,
                                         kWhite);
                              }
                              c.circle(64, 64, 12, kWhite);
                          })));
    // Coloured marks.
    {
        Canvas c(128, 128);
        // The darker disc lies 4 pixels lower and shows as the coin's thick edge; the ring and the
        // bar share the upper disc's centre, y = 62.
        c.circle(64, 66, 58, hex("#f9a825"));
        c.circle(64, 62, 58, hex("#ffd54f"));
        c.ring(64, 62, 44, 36, hex("#f9a825"));
        c.rounded_rect(56, 36, 16, 52, 6, hex("#f9a825"));
        out.push_back(picture("coin", c));
    }
    {
        Canvas c(128, 128);
        c.polygon(star_points(64, 68, 60, 26), hex("#ffc107"));
        out.push_back(picture("star", c));
        Canvas e(128, 128);
        // Uses the same points as the full star, so either can replace the other in place; change
        // both together.
        e.polygon(star_points(64, 68, 60, 26), hex("#b0bec5"));
        out.push_back(picture("star_empty", e));
    }
    out.push_back(picture("lock", icon([](Canvas& c) { lock(c, hex("#546e7a")); })));
    // The counts here and for the rivals match the six entries in each colour table; a higher
    // count needs longer tables first.
    for (int i = 0; i < 6; ++i) out.push_back(picture("avatar_" + std::to_string(i), avatar(i)));
    for (int i = 0; i < 6; ++i) out.push_back(picture("rival_" + std::to_string(i), rival(i)));
    out.push_back(picture("versus", versus()));
    for (MediaFile& f : make_surface_pictures()) out.push_back(std::move(f));
    return out;
}

// Returns one sketch for each vehicle, in the order given. The file is named after the vehicle, so
// two with the same name would give two entries with one path.
std::vector<MediaFile> make_vehicle_sketches(const std::vector<game::VehicleSpec>& vehicles) {
    std::vector<MediaFile> out;
    for (const game::VehicleSpec& v : vehicles)
        out.push_back(picture("vehicle_" + v.name, vehicle_side(v)));
    return out;
}

}  // namespace media_gen
