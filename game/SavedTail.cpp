// The saved file's tail: writing names, forts and the checksum, and reading them back checked.
#include "game/SavedTail.h"

#include <array>

#include "board/Fields.h"

namespace {

// Entry i is byte i taken through eight right shifts, with the reflected CRC-32 polynomial mixed
// in whenever a 1 bit drops out. For 128, seven shifts leave 1 and the eighth gives the polynomial
// itself.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[i] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> CrcTable = MakeCrcTable();

// Names are padded with zero bytes so that every field after them starts on four bytes.
constexpr std::size_t Padded(std::size_t bytes) {
    // Rounds up to a multiple of four: 5 gives 8, while 0 and 8 stay as they are.
    return (bytes + 3) / 4 * 4;
}

void AppendInt32(std::string& out, std::uint32_t value) {
    FieldWriter(out).Int32(static_cast<std::int32_t>(value));
}

// Writer and reader share this test, so a fort that is written is also accepted when read back.
bool FortMayStand(const GameBoard& board, int x, int y) {
    const int owner = board.GetOwner(x, y);
    return board.GetTerrain(x, y) == Terrain::Land && owner >= 1 && owner <= board.GetNumPlayers();
}

}  // namespace

std::uint32_t Crc32(std::string_view bytes) {
    // Starting from all ones makes leading zero bytes count. With no bytes at all, the final
    // inversion gives 0.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char b : bytes) {
        crc = CrcTable[(crc ^ static_cast<unsigned char>(b)) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

std::string_view CutBetweenCharacters(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    std::size_t n = maxBytes;
    // text[n] is the first byte dropped. While it is a UTF-8 continuation byte the cut would split
    // a character, so it moves back, by three bytes at most. A two-byte letter after "a", cut at
    // 2, leaves just "a".
    while (n > 0 && n + 3 > maxBytes && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) {
        --n;
    }
    return text.substr(0, n);
}

void AppendSavedTail(std::string& file, std::span<const std::string> names,
                     const GameBoard& board) {
    file += SavedTailTag;
    AppendInt32(file, SavedTailVersion);
    const int seats = board.GetNumPlayers();
    for (int i = 0; i < seats; ++i) {
        // A seat without a name still gets a record of length 0, because the reader expects one
        // for each of the board's seats.
        const std::string_view name =
            static_cast<std::size_t>(i) < names.size() ? SavedName(names[i]) : std::string_view{};
        AppendInt32(file, static_cast<std::uint32_t>(name.size()));
        file += name;
        file.append(Padded(name.size()) - name.size(), '\0');
    }
    const int w = board.GetWidth();
    const int h = board.GetHeight();
    // Gathered apart because the count goes before the forts and is known only after the scan.
    std::string forts;
    std::uint32_t count = 0;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            if (board.IsFort(x, y) && FortMayStand(board, x, y)) {
                AppendInt32(forts, static_cast<std::uint32_t>(x));
                AppendInt32(forts, static_cast<std::uint32_t>(y));
                ++count;
            }
        }
    }
    AppendInt32(file, count);
    file += forts;
    // The sum is worked out before its own field is added, and covers the whole file so far,
    // layout included.
    AppendInt32(file, Crc32(file));
}

std::optional<std::vector<std::string>> ReadSavedTail(std::string_view file,
                                                      std::size_t layoutBytes, GameBoard& board) {
    // The first test keeps the subtraction from wrapping; the second makes sure there are four
    // bytes for the checksum.
    if (layoutBytes > file.size() || file.size() - layoutBytes < 4) {
        return std::nullopt;
    }
    FieldReader in(file.substr(layoutBytes));
    std::string_view tag;
    std::int32_t version = 0;
    if (!in.Take(SavedTailTag.size(), tag) || tag != SavedTailTag || !in.Int32(version) ||
        version != SavedTailVersion) {
        return std::nullopt;
    }

    std::vector<std::string> names;
    for (int i = 0; i < board.GetNumPlayers(); ++i) {
        std::int32_t length = 0;
        std::string_view name;
        std::string_view padding;
        if (!in.Int32(length) || length < 0 ||
            static_cast<std::size_t>(length) > MaxSavedNameBytes ||
            !in.Take(static_cast<std::size_t>(length), name) ||
            !in.Take(Padded(name.size()) - name.size(), padding) ||
            padding.find_first_not_of('\0') != std::string_view::npos) {
            return std::nullopt;
        }
        names.emplace_back(name);
    }

    // Forts come column by column, each once, so that a file has one form for one game.
    const int w = board.GetWidth();
    const int h = board.GetHeight();
    std::int32_t count = 0;
    // Exactly 8 bytes for each fort and 4 for the checksum must remain, 20 for two forts. The
    // reads below therefore cannot run short and go untested.
    if (!in.Int32(count) || count < 0 || count > w * h ||
        in.Left() != 8 * static_cast<std::size_t>(count) + 4) {
        return std::nullopt;
    }
    std::vector<std::pair<int, int>> forts;
    long long last = -1;
    for (std::int32_t k = 0; k < count; ++k) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        in.Int32(x);
        in.Int32(y);
        // x * h + y numbers the cells in writing order and must rise each time. With h = 10, after
        // (2,3), which is 23, both a second (2,3) and (1,9), which is 19, are refused. The range
        // tests come before the board is asked about the cell.
        if (x < 0 || x >= w || y < 0 || y >= h || static_cast<long long>(x) * h + y <= last ||
            !FortMayStand(board, x, y)) {
            return std::nullopt;
        }
        last = static_cast<long long>(x) * h + y;
        forts.emplace_back(x, y);
    }
    std::int32_t checksum = 0;
    in.Int32(checksum);
    if (static_cast<std::uint32_t>(checksum) != Crc32(file.substr(0, file.size() - 4))) {
        return std::nullopt;
    }

    // The board is changed only after the checksum has matched, so a refused tail leaves it
    // without any of these forts.
    for (const auto& [x, y] : forts) {
        board.SetFort(x, y, 1);
    }
    return names;
}
