// The saved file's fields, written and read.
#include "board/Fields.h"

// Splits a 32-bit integer into four bytes and joins them again; 258 goes out as 2, 1, 0, 0, and
// Int32 reads it back from the last byte down.
void FieldWriter::Int32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        Out.push_back(static_cast<char>((bits >> shift) & 0xFFu));
    }
}

bool FieldReader::Take(std::size_t count, std::string_view& bytes) {
    if (Failed_ || Rest.size() < count) {
        Failed_ = true;
        return false;
    }
    bytes = Rest.substr(0, count);
    Rest.remove_prefix(count);
    return true;
}

bool FieldReader::Int32(std::int32_t& value) {
    std::string_view field;
    if (!Take(FieldBytes, field)) {
        return false;
    }
    std::uint32_t bits = 0;
    for (std::size_t k = FieldBytes; k-- > 0;) {
        // Without the unsigned cast, a byte of 0x80 or more could sign-extend and overwrite the
        // higher bits.
        bits = bits << 8 | static_cast<unsigned char>(field[k]);
    }
    value = static_cast<std::int32_t>(bits);
    return true;
}
