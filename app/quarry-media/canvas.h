// A small picture canvas: filled shapes with smooth edges (4x4 samples per pixel), composited
// over what is there, and PNG bytes through stb_image_write.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace media_gen {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};
Rgba hex(const std::string& code);  // "#rrggbb" or "#rrggbbaa"

struct Point {
    double x, y;
};

class Canvas {
public:
    Canvas(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // Fills where `inside(x, y)` holds, in pixel coordinates (y down), looking only at the pixels
    // of the box [x0, x1) x [y0, y1) (the whole canvas by default).
    void fill(const std::function<bool(double, double)>& inside, Rgba color, double x0 = -1e9,
              double y0 = -1e9, double x1 = 1e9, double y1 = 1e9);
    void circle(double cx, double cy, double r, Rgba color);
    void ring(double cx, double cy, double outer, double inner, Rgba color);
    void rounded_rect(double x, double y, double w, double h, double radius, Rgba color);
    void polygon(const std::vector<Point>& points, Rgba color);
    void line(Point a, Point b, double thickness, Rgba color);
    // A vertical gradient over the whole canvas.
    void vertical_gradient(Rgba top, Rgba bottom);
    // A radial glow: `color` at the centre fading to clear at `radius`.
    void glow(double cx, double cy, double radius, Rgba color);
    // One pixel as it is, and set outright (no blending), for pictures made pixel by pixel.
    Rgba at(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
    void set(int x, int y, Rgba color) {
        pixels_[static_cast<std::size_t>(y * width_ + x)] = color;
    }

    std::vector<std::uint8_t> png() const;

private:
    void blend(int x, int y, Rgba color, double coverage);
    int width_, height_;
    std::vector<Rgba> pixels_;
};

}  // namespace media_gen
