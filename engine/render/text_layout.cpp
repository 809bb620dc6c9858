/*
 * Splits a text at its newlines and wraps each paragraph greedily, appending to one list of lines.
 * A line is a byte range into the caller's text, not a copy, so it holds only while that text is
 * unchanged. All widths come from the measuring callback.
 */
#include "engine/render/text_layout.h"

namespace engine::render {

namespace {

// UTF-8 bytes after a character's first have the form 10xxxxxx: in "é" (C3 A9), A9 & C0 is 80, so
// A9 never starts a cut.
bool is_continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

std::size_t next_char(std::string_view s, std::size_t i) {
    ++i;
    while (i < s.size() && is_continuation(s[i])) ++i;
    return i;
}

// The longest run of whole characters from `begin` that fits, but at least one character.
TextLine cut_word(std::string_view text, std::size_t begin, std::size_t limit, int wrap_width,
                  const MeasureText& width_of) {
    // The first character is taken without checking its width, so the caller's loop moves on even
    // when nothing fits.
    TextLine line{begin, next_char(text, begin), 0};
    line.width = width_of(text.substr(begin, line.end - begin));
    while (line.end < limit) {
        const std::size_t end = next_char(text, line.end);
        const int width = width_of(text.substr(begin, end - begin));
        if (width > wrap_width) break;
        line.end = end;
        line.width = width;
    }
    return line;
}

void wrap_paragraph(std::string_view text, std::size_t begin, std::size_t end, int wrap_width,
                    const MeasureText& width_of, std::vector<TextLine>& lines) {
    std::size_t at = begin;
    // Runs at least once, so an empty paragraph still yields one empty line and blank lines keep
    // their height.
    while (true) {
        TextLine line{at, at, 0};
        // Grows the line a word (with the spaces before it) at a time while it fits.
        for (std::size_t next = at; next < end;) {
            std::size_t word_end = next;
            while (word_end < end && text[word_end] == ' ') ++word_end;
            while (word_end < end && text[word_end] != ' ') ++word_end;
            // Measured from the line's start, spaces included. At one pixel per byte and a width
            // of 5, "ab cd ef" tries 2, 5 and 8, giving [0,5) and then [6,8).
            const int width = width_of(text.substr(at, word_end - at));
            if (wrap_width > 0 && width > wrap_width) break;
            line.end = next = word_end;
            line.width = width;
        }
        // No progress means that even the first word is too wide.
        if (line.end == at && at < end) line = cut_word(text, at, end, wrap_width, width_of);
        lines.push_back(line);
        at = line.end;
        while (at < end && text[at] == ' ') ++at;
        if (at >= end) return;
    }
}

}  // namespace

void wrap_text(std::string_view text, int wrap_width, const MeasureText& width_of,
               std::vector<TextLine>& lines) {
    lines.clear();
    std::size_t begin = 0;
    while (true) {
        const std::size_t newline = text.find('\n', begin);
        const std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        wrap_paragraph(text, begin, end, wrap_width, width_of, lines);
        // Checked after wrapping, so a final newline adds an empty line: "a\n" gives [0,1) and
        // [2,2).
        if (newline == std::string_view::npos) return;
        begin = newline + 1;
    }
}

}  // namespace engine::render
