// Little-endian 32-bit integers on byte streams, the one encoding of every saved number.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

void WriteInt32(std::ostream& out, std::int32_t value);

// Reads one value; on a short read the stream is marked failed and value is left as it was.
bool ReadInt32(std::istream& in, std::int32_t& value);
