// Games for the saved game tests: valid files to start from and the damaged files made of them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/BoardText.h"
#include "game/SavedGame.h"

// Seats of the given type codes, seat i with colour i and start (i, i + 1).
SeatArray MakeSeats(const std::vector<PlayerType>& types);

// The bytes of a game on the board drawn as text.
std::string EncodeGame(const SavedHeader& header, const std::vector<PlayerType>& types,
                       const std::string& board);

// A three-seat game on four columns and three rows with water, seat 2 (a computer) to move.
std::string ThreeSeatGame();

// The file without its tail: the layout alone, as files without names and forts are.
std::string Layout(const std::string& file);

// A tail written field by field, apart from the game's own writer, so that a test can damage
// any field. The checksum is worked out over the file unless one is given.
struct TailFields {
    std::string Tag = "QVTL";
    std::int32_t Version = 1;
    std::vector<std::string> Names;
    std::vector<std::pair<int, int>> Forts;
    std::optional<std::int32_t> Count;  // the number of forts, if not Forts.size()
    std::string Padding = std::string(4, '\0');
    std::optional<std::uint32_t> Checksum;
};
TailFields Tail(std::vector<std::string> names, std::vector<std::pair<int, int>> forts = {});
std::string WithTail(const std::string& layout, const TailFields& tail);

// The checksum in the last four bytes worked out again, after a change to the bytes before it.
void Reseal(std::string& file);

// The file an accepted file is saved back as: unknown type codes read as human, a file without a
// tail given the one of seats named "Player N" and no forts, and the state, if given, replaced.
std::string SavedBack(const std::string& file, std::optional<GameState> state = std::nullopt);

// Offsets of a file with n seats on a w x h board.
struct FileLayout {
    int N, W, H;
    std::size_t Seat(int i) const { return 32 + 20 * static_cast<std::size_t>(i); }
    std::size_t Layer(int k) const {  // 0 owners, 1 units, 2 terrain
        return 32 + 20 * static_cast<std::size_t>(N) +
               k * (8 + 4 * static_cast<std::size_t>(W * H));
    }
    std::size_t Cell(int k, int x, int y) const {
        return Layer(k) + 8 + 4 * static_cast<std::size_t>(x * H + y);
    }
    std::size_t LandCells() const { return Layer(3); }
    std::size_t PlayerUnits(int i) const { return Layer(3) + 4 + 4 * static_cast<std::size_t>(i); }
    std::size_t PlayerLand(int i) const { return Layer(3) + 20 + 4 * static_cast<std::size_t>(i); }
};

struct DamagedFile {
    std::string Fault;
    std::string Bytes;
};

// One file for each way a file can be unfit to load, each made from ThreeSeatGame with that one
// fault and, where the fault allows it, its length and totals kept consistent.
std::vector<DamagedFile> DamagedFiles();

// Files a loader could be led astray by that are games all the same: each loads, and either
// goes on (the first refused move passes seats over into a reinforcement) or is already won.
struct HostileFile {
    std::string What;
    std::string Bytes;
    bool Won;  // by the seat whose go the file names
};
std::vector<HostileFile> HostileFiles();

// Valid files of several shapes, the committed fuzz seeds among them.
std::vector<std::string> AcceptedFiles();
