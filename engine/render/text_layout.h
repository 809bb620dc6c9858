// Breaking a text into lines that fit a width, for the canvas's text pictures. Needs only a
// way to measure a piece of text, so it runs (and is tested) without a font or a display.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace engine::render {

// A line of a laid-out text: bytes [begin, end) of it and their width in pixels.
struct TextLine {
    std::size_t begin = 0;
    std::size_t end = 0;
    int width = 0;
};

// The width in pixels of a piece of UTF-8 text.
using MeasureText = std::function<int(std::string_view)>;

// Fills `lines` (cleared first) with the lines of `text`: a '\n' always ends a line; with a
// `wrap_width` above 0 a line also breaks at the last space that keeps it within the width,
// the spaces at the break dropped, and a word wider than the width on its own is cut between
// characters (never inside one, and at least one character per line).
void wrap_text(std::string_view text, int wrap_width, const MeasureText& width_of,
               std::vector<TextLine>& lines);

}  // namespace engine::render
