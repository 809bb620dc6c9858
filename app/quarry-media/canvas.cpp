/*
 * Draws shapes by asking, for points inside each pixel, whether they belong to the shape. Most
 * shapes only supply such a test and a bounding box to fill, which turns the share of points hit
 * into coverage; gradients and glows work out a value per pixel instead. Everything lands through
 * blend, so later calls cover earlier ones and the order of drawing matters. Colours stay as
 * doubles until png rounds them to bytes.
 */
#include "app/quarry-media/canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <stb/stb_image_write.h>

namespace media_gen {

// The length is checked before any digits are read, and the first character is skipped unchecked.
// "#ff8000" gives 1.0, 0.502, 0.0 and full opacity.
Rgba hex(const std::string& code) {
    auto byte = [&](std::size_t at) { return std::stoi(code.substr(at, 2), nullptr, 16) / 255.0; };
    if (code.size() != 7 && code.size() != 9) throw std::invalid_argument("colour " + code);
    return {byte(1), byte(3), byte(5), code.size() == 9 ? byte(7) : 1.0};
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width * height), Rgba{0, 0, 0, 0}) {}

// Source-over compositing with colours not premultiplied by alpha, hence the division by the
// resulting alpha. White at half coverage over opaque black gives 0.5 grey, still opaque. The
// caller keeps x and y inside the canvas.
void Canvas::blend(int x, int y, Rgba c, double coverage) {
    Rgba& d = pixels_[static_cast<std::size_t>(y * width_ + x)];
    const double a = c.a * coverage;
    const double out_a = a + d.a * (1 - a);
    // Clear over clear would divide by zero.
    if (out_a <= 0) return;
    d.r = (c.r * a + d.r * d.a * (1 - a)) / out_a;
    d.g = (c.g * a + d.g * d.a * (1 - a)) / out_a;
    d.b = (c.b * a + d.b * d.a * (1 - a)) / out_a;
    d.a = out_a;
}

void Canvas::fill(const std::function<bool(double, double)>& inside, Rgba color, double x0,
                  double y0, double x1, double y1) {
    constexpr int kSamples = 4;
    const int left = std::max(0, static_cast<int>(std::floor(x0)));
    const int top = std::max(0, static_cast<int>(std::floor(y0)));
    const int right = std::min(width_, static_cast<int>(std::ceil(x1)) + 1);
    const int bottom = std::min(height_, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            int hits = 0;
            // Samples sit at 0.125, 0.375, 0.625 and 0.875 across the pixel on both axes; 8 hits
            // of 16 give coverage 0.5.
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    if (inside(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples)) ++hits;
            if (hits) blend(x, y, color, static_cast<double>(hits) / (kSamples * kSamples));
        }
}

void Canvas::circle(double cx, double cy, double r, Rgba color) {
    fill([=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; },
         color);
}

void Canvas::ring(double cx, double cy, double outer, double inner, Rgba color) {
    fill(
        [=](double x, double y) {
            const double d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            return d <= outer * outer && d >= inner * inner;
        },
        color, cx - outer, cy - outer, cx + outer, cy + outer);
}

// Clamping a point into the rectangle of corner centres leaves a distance that matters only near
// edges and corners. In a 100x40 box at the origin with radius 10, (2, 2) clamps to (10, 10),
// squared distance 128 against 100, so it is outside. The radius must not exceed half the shorter
// side, or the clamp bounds cross.
void Canvas::rounded_rect(double x0, double y0, double w, double h, double radius, Rgba color) {
    fill(
        [=](double x, double y) {
            if (x < x0 || x > x0 + w || y < y0 || y > y0 + h) return false;
            const double cx = std::clamp(x, x0 + radius, x0 + w - radius);
            const double cy = std::clamp(y, y0 + radius, y0 + h - radius);
            return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
        },
        color, x0, y0, x0 + w, y0 + h);
}

// Needs at least one point. The outline closes itself from last point to first, and areas it
// covers twice become holes by the even-odd rule.
void Canvas::polygon(const std::vector<Point>& points, Rgba color) {
    Point lo = points.front(), hi = points.front();
    for (const Point& p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    fill(
        [&](double x, double y) {
            bool in = false;
            for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Point& a = points[i];
                const Point& b = points[j];
                // Only edges whose ends lie on different sides of y count, so horizontal ones are
                // skipped and the division is never by zero.
                if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                    in = !in;
            }
            return in;
        },
        color, lo.x, lo.y, hi.x, hi.y);
}

// Measures the distance to the nearest point of the segment, which gives round ends; when both
// ends coincide the result is a dot as wide as the thickness.
void Canvas::line(Point a, Point b, double thickness, Rgba color) {
    fill(
        [=](double x, double y) {
            const double dx = b.x - a.x, dy = b.y - a.y;
            const double len2 = dx * dx + dy * dy;
            const double t =
                len2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.0, 1.0) : 0;
            const double px = a.x + t * dx - x, py = a.y + t * dy - y;
            return px * px + py * py <= thickness * thickness / 4;
        },
        color, std::min(a.x, b.x) - thickness, std::min(a.y, b.y) - thickness,
        std::max(a.x, b.x) + thickness, std::max(a.y, b.y) + thickness);
}

void Canvas::vertical_gradient(Rgba top, Rgba bottom) {
    for (int y = 0; y < height_; ++y) {
        // Dividing by height minus one lets the last row reach `bottom` exactly; a single row
        // takes `top`.
        const double t = height_ > 1 ? static_cast<double>(y) / (height_ - 1) : 0;
        const Rgba c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                     top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
        for (int x = 0; x < width_; ++x) blend(x, y, c, 1);
    }
}

void Canvas::glow(double cx, double cy, double radius, Rgba color) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / radius;
            // The fade is squared: halfway out, coverage is 0.25.
            if (d < 1) blend(x, y, color, (1 - d) * (1 - d));
        }
}

std::vector<std::uint8_t> Canvas::png() const {
    std::vector<std::uint8_t> rgba(pixels_.size() * 4);
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const Rgba& p = pixels_[i];
        rgba[i * 4 + 0] = static_cast<std::uint8_t>(std::lround(std::clamp(p.r, 0.0, 1.0) * 255));
        rgba[i * 4 + 1] = static_cast<std::uint8_t>(std::lround(std::clamp(p.g, 0.0, 1.0) * 255));
        rgba[i * 4 + 2] = static_cast<std::uint8_t>(std::lround(std::clamp(p.b, 0.0, 1.0) * 255));
        rgba[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(p.a, 0.0, 1.0) * 255));
    }
    std::vector<std::uint8_t> out;
    // The encoder takes a plain function pointer, so the lambda captures nothing and reaches `out`
    // through the context argument. It appends, so output may come in pieces.
    auto sink = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* begin = static_cast<const std::uint8_t*>(data);
        bytes->insert(bytes->end(), begin, begin + size);
    };
    if (!stbi_write_png_to_func(sink, &out, width_, height_, 4, rgba.data(), width_ * 4))
        throw std::runtime_error("PNG encoding failed");
    return out;
}

}  // namespace media_gen
