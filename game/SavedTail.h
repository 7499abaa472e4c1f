// The saved file's tail: the seats' names, the forts and a checksum, after the board's totals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardLayer.h"
#include "board/GameBoard.h"

// A name keeps at most this many bytes in a file. The New Game dialog gives nine at most; a
// rename may give more, and is saved as its first bytes up to here, cut between characters.
inline constexpr std::size_t MaxSavedNameBytes = 255;

// The tail opens with the bytes "QVTL", then its version.
inline constexpr std::string_view SavedTailTag = "QVTL";
inline constexpr std::int32_t SavedTailVersion = 1;

// The longest tail: four names of the longest length and a fort on every cell of 60 x 60.
inline constexpr std::size_t MaxSavedTailBytes =
    8 + GameBoard::MaxPlayers * (4 + (MaxSavedNameBytes + 3) / 4 * 4) + 4 +
    8 * std::size_t{BoardLayer::MaxSide} * BoardLayer::MaxSide + 4;

// CRC-32 as zip and PNG compute it (reflected polynomial 0xEDB88320, start and final xor
// 0xFFFFFFFF): "123456789" gives 0xCBF43926.
std::uint32_t Crc32(std::string_view bytes);

// The longest start of text of at most maxBytes bytes that does not end inside a UTF-8
// sequence (a split character would reach the status bar as garbage). Bytes that are no UTF-8
// are cut through after at most three: no character is longer than four.
std::string_view CutBetweenCharacters(std::string_view text, std::size_t maxBytes);

// The name as saved: the whole name when it fits, else cut to MaxSavedNameBytes.
inline std::string_view SavedName(std::string_view name) {
    return CutBetweenCharacters(name, MaxSavedNameBytes);
}

// Appends the tail to file, which holds the game's bytes up to the board's totals: the first
// board.GetNumPlayers() names (as SavedName gives them), the forts of the board that stand on a
// seat's land (no other can arise in play), and the checksum of every byte before it.
void AppendSavedTail(std::string& file, std::span<const std::string> names, const GameBoard& board);

// Reads the tail that follows the first layoutBytes bytes of file and runs to its end, for the
// board those bytes hold. Gives the seats' names and puts the forts on the board; gives none and
// leaves the board untouched when anything is wrong: the tag, the version, a name's length or
// padding, a fort off the board, on water, on a cell no seat owns or out of order, the length
// of the file, or the checksum.
std::optional<std::vector<std::string>> ReadSavedTail(std::string_view file,
                                                      std::size_t layoutBytes, GameBoard& board);
