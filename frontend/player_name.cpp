/*
 * Works in two passes. The first decodes the UTF-8 input one code point at a time and builds a
 * cleaned string; the second converts that to UTF-16, which ICU segments, and cuts it. Cleaning
 * comes first so that dropped characters do not use up the limit.
 */
#include "frontend/player_name.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <memory>

namespace frontend {

namespace {

// U+200E, U+200F and U+061C lie outside both ranges, which is how the direction marks get through.
bool is_removed_bidi_control(UChar32 c) {
    return (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

bool is_space_like(UChar32 c) {
    return c == '\t' || c == '\n' || c == '\r' || c == 0x0b || c == 0x0c || c == 0x85 ||
           c == 0x2028 || c == 0x2029 || u_isUWhiteSpace(c);
}

// Cut after `limit` user-perceived characters; whole code points are kept when ICU cannot
// segment.
icu::UnicodeString first_characters(const icu::UnicodeString& text, std::size_t limit) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !breaks) {
        // moveIndex32 counts code points and stops at the end of the text, so a surrogate pair is
        // not split and a short name is kept whole.
        const int32_t end = text.moveIndex32(0, static_cast<int32_t>(limit));
        return icu::UnicodeString(text, 0, end);
    }
    breaks->setText(text);
    int32_t end = breaks->first();
    for (std::size_t n = 0; n < limit; ++n) {
        const int32_t next = breaks->next();
        // Running out of boundaries means the text is shorter than the limit. With exactly 20
        // characters the loop completes and end is the full length.
        if (next == icu::BreakIterator::DONE) return text;
        end = next;
    }
    return icu::UnicodeString(text, 0, end);
}

}  // namespace

std::string clean_player_name(std::string_view typed) {
    std::string kept;
    bool pending_space = false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(typed.data());
    const auto length = static_cast<int32_t>(typed.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        // U8_NEXT reports an invalid sequence as a negative value and has already moved i on, so
        // skipping it cannot stall the loop.
        if (c < 0) continue;
        // Tested before the control check because a tab is itself a control character: in the
        // other order "A\tB" would become "AB" instead of "A B".
        if (is_space_like(c)) {
            // Only remembered here and written before the next kept character, so leading and
            // trailing spaces vanish and a run becomes one.
            pending_space = !kept.empty();
            continue;
        }
        if (u_charType(c) == U_CONTROL_CHAR || is_removed_bidi_control(c)) continue;
        if (pending_space) kept += ' ';
        pending_space = false;
        char buffer[U8_MAX_LENGTH];
        int32_t size = 0;
        UBool error = false;
        U8_APPEND(reinterpret_cast<uint8_t*>(buffer), size, U8_MAX_LENGTH, c, error);
        if (!error) kept.append(buffer, static_cast<std::size_t>(size));
    }
    std::string out;
    // The cut can fall right after a space: 19 letters, a space and another letter are cut to 20
    // characters ending in that space, which the trim below removes.
    first_characters(icu::UnicodeString::fromUTF8(kept), kPlayerNameLimit).toUTF8String(out);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace frontend
