// Text-to-integer conversion with the platform's conversion error.
#include "vcl/System.h"

#include <charconv>
#include <cstdint>
#include <limits>

// Converts decimal text to an int by checking its form character by character first and then
// letting from_chars work out the magnitude; each rejection goes through one lambda, which throws
// EConvertError quoting the whole text.
int StrToInt(const std::string& text) {
    const auto fail = [&text]() -> int {
        throw EConvertError("'" + text + "' is not a valid integer value.");
    };
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // from_chars alone would take a second sign or stop early; only digits may follow.
    if (i == text.size()) {
        return fail();
    }
    for (std::size_t k = i; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9') {
            return fail();
        }
    }
    std::int64_t magnitude = 0;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, magnitude);
    if (ec != std::errc() || end != last) {
        return fail();
    }
    // The sign is applied in 64 bits so that "-2147483648" gets through: its magnitude,
    // 2147483648, is one too large for an int, but the negated value is exactly the minimum.
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return fail();
    }
    return static_cast<int>(value);
}
