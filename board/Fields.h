// The saved file's fields: 32-bit integers least significant byte first, and runs of bytes. The
// one writer and reader of them, for the layers, the board's totals, the seats and the header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::size_t FieldBytes = 4;

// Appends fields to a byte string.
class FieldWriter {
public:
    explicit FieldWriter(std::string& out) : Out(out) {}
    void Int32(std::int32_t value);
    void Bytes(std::string_view bytes) { Out.append(bytes); }

private:
    std::string& Out;
};

// Reads fields forward through bytes. A read past the end, or a value its reader refuses (Fail),
// fails the reader: that read and every one after it give false and leave their output alone.
class FieldReader {
public:
    explicit FieldReader(std::string_view bytes) : Rest(bytes) {}
    bool Int32(std::int32_t& value);
    bool Take(std::size_t count, std::string_view& bytes);
    void Fail() { Failed_ = true; }

    bool Failed() const { return Failed_; }
    std::size_t Left() const { return Rest.size(); }
    bool AtEnd() const { return Rest.empty(); }

private:
    std::string_view Rest;
    bool Failed_ = false;
};
