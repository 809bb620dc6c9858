// The ground's pictures: tiling asphalt (grain, wear, cracks, oil stains), concrete slabs, grass,
// snow and kerb stripes, each seamless at its edges so the ground repeats it by the metre, and
// the paint atlas of the marks on the ground, with worn edges. Pure functions of fixed seeds.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/quarry-media/canvas.h"
#include "app/quarry-media/decal_atlas.h"
#include "app/quarry-media/media_files.h"

namespace media_gen {

namespace {

// A number from 0 to 1 for a lattice point and a seed, the same on every run.
double hash01(int x, int y, int seed) {
    auto h = static_cast<std::uint32_t>(x) * 374761393u +
             static_cast<std::uint32_t>(y) * 668265263u +
             static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<double>(h & 0xffffffu) / static_cast<double>(0xffffffu);
}

int wrap(int i, int period) {
    return ((i % period) + period) % period;
}

// Smooth value noise over a square of `period` lattice cells that repeats at its edges; (u, v)
// in cells.
double noise(double u, double v, int period, int seed) {
    const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
    const double fx = u - x0, fy = v - y0;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    auto at = [&](int x, int y) { return hash01(wrap(x, period), wrap(y, period), seed); };
    const double top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const double bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Octaves of noise over a picture `size` pixels across, starting at `cells` lattice cells;
// (x, y) in pixels. From 0 to 1, around 0.5.
double fbm(double x, double y, int size, int cells, int octaves, int seed) {
    double sum = 0, weight = 0, amplitude = 1;
    for (int o = 0; o < octaves; ++o) {
        const double scale = static_cast<double>(cells << o) / size;
        sum += amplitude * noise(x * scale, y * scale, cells << o, seed + o * 101);
        weight += amplitude;
        amplitude *= 0.5;
    }
    return sum / weight;
}

Rgba shade(Rgba c, double f) {
    return {std::clamp(c.r * f, 0.0, 1.0), std::clamp(c.g * f, 0.0, 1.0),
            std::clamp(c.b * f, 0.0, 1.0), c.a};
}

Rgba mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Darkens by `amount` where `weight` (0 to 1) says, on a picture that wraps.
void darken_wrapped(Canvas& c, int x, int y, double amount) {
    const int px = wrap(x, c.width()), py = wrap(y, c.height());
    c.set(px, py, shade(c.at(px, py), 1 - amount));
}

// A hairline crack wandering from a start, drawn across the picture's edges as if it repeated.
void crack(Canvas& c, double x, double y, double heading, int steps, int seed) {
    for (int i = 0; i < steps; ++i) {
        heading += (hash01(i, seed, 7) - 0.5) * 0.4;
        x += std::cos(heading) * 1.5;
        y += std::sin(heading) * 1.5;
        const int ix = static_cast<int>(std::lround(x)), iy = static_cast<int>(std::lround(y));
        darken_wrapped(c, ix, iy, 0.25);
        darken_wrapped(c, ix + 1, iy, 0.1);
        // Now and then a short branch.
        if (hash01(i, seed, 9) > 0.985 && steps > 40)
            crack(c, x, y, heading + (hash01(i, seed, 11) > 0.5 ? 1.0 : -1.0), steps / 4,
                  seed * 31 + i);
    }
}

// A soft dark stain with a ragged edge where a car stood and dripped.
void stain(Canvas& c, double cx, double cy, double radius, double strength, int seed) {
    const int r = static_cast<int>(radius * 1.6);
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const double ragged = 0.75 + 0.5 * noise((cx + dx) / 9.0, (cy + dy) / 9.0, 4096, seed);
            const double d = std::hypot(dx / 1.3, static_cast<double>(dy)) / (radius * ragged);
            if (d >= 1) continue;
            darken_wrapped(c, static_cast<int>(cx) + dx, static_cast<int>(cy) + dy,
                           strength * (1 - d * d));
        }
}

// Grain per pixel: most pixels a little lighter or darker, a few stones clearly so.
double grain(int x, int y, int seed, double fine, double stones) {
    const double h = hash01(x, y, seed);
    double f = 1 + (h - 0.5) * fine;
    if (h > 0.97) f += stones;
    if (h < 0.03) f -= stones;
    return f;
}

Canvas asphalt() {
    constexpr int kSize = 512;
    Canvas c(kSize, kSize);
    const Rgba base = hex("#4b4f57");
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Wear: broad lighter patches where tyres polish it, darker ones where it is newer.
            const double wear = fbm(x, y, kSize, 3, 3, 11) - 0.5;
            const double blotch = fbm(x, y, kSize, 16, 2, 23) - 0.5;
            const double f = (1 + wear * 0.22 + blotch * 0.1) * grain(x, y, 5, 0.16, 0.22);
            c.set(x, y, shade(base, f));
        }
    const double starts[][3] = {{60, 80, 0.3}, {300, 420, 2.2}, {420, 140, 4.0}};
    for (int i = 0; i < 3; ++i) crack(c, starts[i][0], starts[i][1], starts[i][2], 180, 40 + i);
    stain(c, 140, 300, 26, 0.22, 3);
    stain(c, 380, 60, 16, 0.28, 4);
    stain(c, 470, 330, 11, 0.3, 5);
    return c;
}

Canvas concrete() {
    constexpr int kSize = 256;
    Canvas c(kSize, kSize);
    const Rgba base = hex("#9d9c96");
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double cloud = fbm(x, y, kSize, 4, 4, 61) - 0.5;
            double f = (1 + cloud * 0.16) * grain(x, y, 62, 0.08, 0.1);
            // The joint between slabs along two edges: the picture is one slab.
            if (x < 2 || y < 2) f *= 0.72;
            c.set(x, y, shade(base, f));
        }
    for (int i = 0; i < 40; ++i) {
        const int px = static_cast<int>(hash01(i, 0, 63) * kSize);
        const int py = static_cast<int>(hash01(i, 1, 63) * kSize);
        darken_wrapped(c, px, py, 0.3);
    }
    return c;
}

Canvas grass() {
    constexpr int kSize = 256;
    Canvas c(kSize, kSize);
    const Rgba light = hex("#6da24a"), dark = hex("#3f7431");
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double patch = fbm(x, y, kSize, 4, 3, 71);
            // Blades: noise stretched upright, so the texture reads as grass, not moss.
            const double blades = noise(x / 1.5, y / 6.0, kSize * 2 / 3, 72);
            const double t = std::clamp(patch * 0.7 + blades * 0.5 - 0.1, 0.0, 1.0);
            c.set(x, y, shade(mix(dark, light, t), grain(x, y, 73, 0.12, 0.08)));
        }
    return c;
}

Canvas snow() {
    constexpr int kSize = 256;
    Canvas c(kSize, kSize);
    const Rgba white = hex("#f2f6fb"), blue = hex("#c9d8ea");
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Soft drifts in blue shadow, and a glint here and there.
            const double drift = fbm(x, y, kSize, 3, 4, 81);
            Rgba p = mix(blue, white, std::clamp(drift * 1.6 - 0.3, 0.0, 1.0));
            if (hash01(x, y, 82) > 0.995) p = {1, 1, 1, 1};
            c.set(x, y, shade(p, grain(x, y, 83, 0.04, 0.0)));
        }
    return c;
}

// Red and white blocks, two of each across, the top lit and the bottom shaded like the face of
// a kerb stone.
Canvas kerb() {
    constexpr int kWidth = 256, kHeight = 64;
    Canvas c(kWidth, kHeight);
    const Rgba red = hex("#c8302c"), white = hex("#ecebe4");
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Rgba p = (x / (kWidth / 4)) % 2 == 0 ? red : white;
            double f = grain(x, y, 91, 0.08, 0.06);
            if (y < 6) f *= 1.12;
            if (y > kHeight - 8) f *= 0.78;
            // A dark joint between blocks.
            if (x % (kWidth / 4) < 2) f *= 0.6;
            c.set(x, y, shade(p, f));
        }
    return c;
}

// --- the paint atlas ---

const Rgba kPaint = hex("#f6f5ef");

struct CellBox {
    double x0, y0;  // the cell's top left, in atlas pixels
    double size;
};

CellBox cell_box(int cell) {
    const int n = decal_atlas::kGrid, s = decal_atlas::kCellPixels;
    return {static_cast<double>(cell % n * s), static_cast<double>(cell / n * s),
            static_cast<double>(s)};
}

// Seven strokes make every digit, as stencilled road numbers are.
void digit(Canvas& c, CellBox b, int d) {
    // a top, b top right, c bottom right, d bottom, e bottom left, f top left, g middle.
    static constexpr const char* kSegments[10] = {"abcdef", "bc",     "abged", "abgcd",   "fgbc",
                                                  "afgcd",  "afgedc", "abc",   "abcdefg", "abcdfg"};
    const double left = b.x0 + 40, right = b.x0 + 88, top = b.y0 + 20, middle = b.y0 + 64,
                 bottom = b.y0 + 108, stroke = 17;
    if (d == 1) {
        const double x = b.x0 + 68;
        c.line({x, top}, {x, bottom}, stroke, kPaint);
        c.line({x, top}, {x - 16, top + 14}, stroke * 0.8, kPaint);
        return;
    }
    for (const char* s = kSegments[d]; *s; ++s) {
        switch (*s) {
            case 'a':
                c.line({left, top}, {right, top}, stroke, kPaint);
                break;
            case 'b':
                c.line({right, top}, {right, middle}, stroke, kPaint);
                break;
            case 'c':
                c.line({right, middle}, {right, bottom}, stroke, kPaint);
                break;
            case 'd':
                c.line({left, bottom}, {right, bottom}, stroke, kPaint);
                break;
            case 'e':
                c.line({left, middle}, {left, bottom}, stroke, kPaint);
                break;
            case 'f':
                c.line({left, top}, {left, middle}, stroke, kPaint);
                break;
            case 'g':
                c.line({left, middle}, {right, middle}, stroke, kPaint);
                break;
            default:
                break;
        }
    }
}

// Paint wears: its edge wanders a pixel or two and flakes off in specks, more near the edge.
// Reads and writes the cell's alpha only.
void wear(Canvas& c, CellBox b, int seed) {
    const int x0 = static_cast<int>(b.x0), y0 = static_cast<int>(b.y0);
    const int n = static_cast<int>(b.size);
    std::vector<double> alpha(static_cast<std::size_t>(n * n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            alpha[static_cast<std::size_t>(y * n + x)] = c.at(x0 + x, y0 + y).a;
    auto alpha_at = [&](int x, int y) {
        return alpha[static_cast<std::size_t>(std::clamp(y, 0, n - 1) * n +
                                              std::clamp(x, 0, n - 1))];
    };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int jx =
                static_cast<int>(std::lround((noise(x / 6.0, y / 6.0, 64, seed) - 0.5) * 5));
            const int jy =
                static_cast<int>(std::lround((noise(x / 6.0, y / 6.0, 64, seed + 1) - 0.5) * 5));
            double a = alpha_at(x + jx, y + jy);
            const double fleck = noise(x / 2.5, y / 2.5, 256, seed + 2);
            a *= fleck > 0.78 ? 0.35 : 0.92 + 0.08 * hash01(x, y, seed + 3);
            Rgba p = c.at(x0 + x, y0 + y);
            p.a = a;
            c.set(x0 + x, y0 + y, p);
        }
}

Canvas decals() {
    using namespace decal_atlas;
    Canvas c(kPixels, kPixels);
    const double m = kMargin;
    {
        // Paint from edge to edge of the inner part; only the sides wear, so a line stays whole
        // along its length.
        const CellBox b = cell_box(kLine);
        c.fill([&](double x, double) { return x > b.x0 + m + 3 && x < b.x0 + b.size - m - 3; },
               kPaint, b.x0, b.y0, b.x0 + b.size - 1, b.y0 + b.size - 1);
        wear(c, b, 101);
    }
    {
        // Drawn squat: the painter stretches it three times along a lane.
        const CellBox b = cell_box(kArrow);
        const double cx = b.x0 + b.size / 2;
        c.fill(
            [&](double x, double y) {
                return std::abs(x - cx) < 11 && y > b.y0 + 44 && y < b.y0 + b.size - m - 2;
            },
            kPaint, b.x0, b.y0, b.x0 + b.size - 1, b.y0 + b.size - 1);
        c.polygon({{cx, b.y0 + m + 2}, {cx + 40, b.y0 + 48}, {cx - 40, b.y0 + 48}}, kPaint);
        wear(c, b, 102);
    }
    {
        // Stripes at 45 degrees, four to the inner part, so tiles of it meet without a seam.
        const CellBox b = cell_box(kHatch);
        const double period = (b.size - 2 * m) / 4;
        const Rgba red = hex("#d22a24f0"), white = hex("#f4f1e8e0");
        for (int y = 0; y < static_cast<int>(b.size); ++y)
            for (int x = 0; x < static_cast<int>(b.size); ++x) {
                const double t = std::fmod(x + y + 4 * period - 2 * m, period) / period;
                Rgba p = t < 0.5 ? red : white;
                p = shade(p, grain(x, y, 103, 0.1, 0.0));
                c.set(static_cast<int>(b.x0) + x, static_cast<int>(b.y0) + y, p);
            }
    }
    {
        const CellBox b = cell_box(kTint);
        for (int y = 0; y < static_cast<int>(b.size); ++y)
            for (int x = 0; x < static_cast<int>(b.size); ++x) {
                Rgba p = kPaint;
                p.a = 0.7 + 0.08 * (fbm(x, y, 128, 4, 2, 104) - 0.5);
                c.set(static_cast<int>(b.x0) + x, static_cast<int>(b.y0) + y, p);
            }
    }
    for (int d = 0; d <= 9; ++d) {
        const CellBox b = cell_box(kDigit0 + d);
        digit(c, b, d);
        wear(c, b, 110 + d);
    }
    // Clear pixels keep the paint's colour, so filtering towards them fades the paint out
    // instead of darkening its edge.
    const CellBox hatch = cell_box(kHatch);
    for (int y = 0; y < kPixels; ++y)
        for (int x = 0; x < kPixels; ++x) {
            if (x >= hatch.x0 && x < hatch.x0 + hatch.size && y >= hatch.y0 &&
                y < hatch.y0 + hatch.size)
                continue;
            Rgba p = kPaint;
            p.a = c.at(x, y).a;
            c.set(x, y, p);
        }
    return c;
}

MediaFile picture(const std::string& name, const Canvas& canvas) {
    return {"pictures/" + name + ".png", canvas.png()};
}

}  // namespace

std::vector<MediaFile> make_surface_pictures() {
    std::vector<MediaFile> out;
    out.push_back(picture("ground_asphalt", asphalt()));
    out.push_back(picture("ground_concrete", concrete()));
    out.push_back(picture("ground_grass", grass()));
    out.push_back(picture("ground_snow", snow()));
    out.push_back(picture("kerb_stripes", kerb()));
    out.push_back(picture("decals", decals()));
    return out;
}

}  // namespace media_gen
