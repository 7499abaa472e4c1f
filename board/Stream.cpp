// Little-endian 32-bit integers on byte streams.
#include "board/Stream.h"

void WriteInt32(std::ostream& out, std::int32_t value) {
    // Shifting the unsigned form keeps the bytes independent of the host's byte order: -2 becomes
    // 0xFFFFFFFE and goes out as FE FF FF FF.
    const auto bits = static_cast<std::uint32_t>(value);
    const char bytes[4] = {
        static_cast<char>(bits & 0xFFu),
        static_cast<char>((bits >> 8) & 0xFFu),
        static_cast<char>((bits >> 16) & 0xFFu),
        static_cast<char>((bits >> 24) & 0xFFu),
    };
    out.write(bytes, sizeof bytes);
}

bool ReadInt32(std::istream& in, std::int32_t& value) {
    unsigned char bytes[4];
    if (!in.read(reinterpret_cast<char*>(bytes), sizeof bytes)) {
        return false;
    }
    // Each byte is widened before its shift, since a top byte of 0x80 or more shifted by 24 would
    // not fit a signed int.
    const std::uint32_t bits =
        static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
        static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    value = static_cast<std::int32_t>(bits);
    return true;
}
