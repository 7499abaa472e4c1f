// GameBoard: construction, set-up, status, forts, the consistency check and the stream form.
#include "board/GameBoard.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>

// Sets up a board, answers for its seats and carries it to and from saved fields. Cells live in
// layers, while the land count and each seat's units and land are stored beside them, so
// PlayerStatus and GetFreeLand need no scan. GenerateTerrain counts land as it draws, PlaceStart
// writes a seat's cells and totals together, and FillNeutral reads both terrain and owners, so it
// comes after them. CheckInvariants recounts the cells to show whether the stored totals still
// agree.
GameBoard::GameBoard() : GameBoard(20, 20, 2) {}

// The seat count indexes the four-entry totals, so it is held to 0..MaxPlayers.
GameBoard::GameBoard(int width, int height, int players)
    : NumPlayers(std::clamp(players, 0, MaxPlayers)),
      OwnerLayer(width, height),
      UnitLayer(width, height),
      TerrainLayer(width, height),
      FortLayer(width, height) {}

// Land is tested first, so a seat with neither land nor units is NoLand. A seat whose only cell
// spends its nine units reclaiming water holds two cells and no units: NoUnits.
SeatStatus GameBoard::PlayerStatus(int i) const {
    if (PlayerLand[i] == 0) {
        return SeatStatus::NoLand;
    }
    if (PlayerUnits[i] == 0) {
        return SeatStatus::NoUnits;
    }
    return SeatStatus::CanMove;
}

int GameBoard::GetFreeLand() const {
    int owned = 0;
    for (int i = 0; i < NumPlayers; ++i) {
        owned += PlayerLand[i];
    }
    return LandCells - owned;
}

void GameBoard::GenerateTerrain(RandomSource& random) {
    const int w = GetWidth();
    const int h = GetHeight();
    LandCells = 0;
    // Cells left and above are already drawn, so land tends to grow in clumps.
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            int chance = 300;
            // With 20 columns w / 3 is 6, so columns 7 to 11 get the bonus; with fewer than six
            // columns none do.
            if (w / 3 < x && x < 2 * (w / 3)) {
                chance += 150;
            }
            if (h / 3 < y && y < 2 * (h / 3)) {
                chance += 150;
            }
            if (x > 0 && GetTerrain(x - 1, y) == Terrain::Land) {
                chance += 150;
            }
            if (y > 0 && GetTerrain(x, y - 1) == Terrain::Land) {
                chance += 150;
            }
            // The chance is in thousandths: 300 with no bonus, 900 with all four, so even the
            // likeliest cell can turn out water.
            if (random.Next() % 1000 < chance) {
                TerrainLayer.Set(x, y, static_cast<int>(Terrain::Land));
                ++LandCells;
            } else {
                TerrainLayer.Set(x, y, static_cast<int>(Terrain::Water));
            }
        }
    }
}

void GameBoard::ClearBoard() {
    for (int x = 0; x < GetWidth(); ++x) {
        for (int y = 0; y < GetHeight(); ++y) {
            UnitLayer.Set(x, y, 0);
            OwnerLayer.Set(x, y, 0);
        }
    }
}

void GameBoard::PlaceStart(int x, int y, int i) {
    for (const Cell cell : StartCross({x, y})) {
        OwnerLayer.Set(cell.X, cell.Y, i + 1);
        UnitLayer.Set(cell.X, cell.Y, MaxUnits);
    }
    // Totals are assigned, not added: five cells of nine units make 45. This is right only if the
    // seat held nothing elsewhere and the whole cross is on the board, since Set ignores cells
    // outside.
    PlayerUnits[i] = StartCrossCells * MaxUnits;
    PlayerLand[i] = StartCrossCells;
}

void GameBoard::FillNeutral(RandomSource& random) {
    for (int x = 0; x < GetWidth(); ++x) {
        for (int y = 0; y < GetHeight(); ++y) {
            if (GetTerrain(x, y) == Terrain::Water) {
                UnitLayer.Set(x, y, 0);
            } else if (OwnerLayer.Get(x, y) == 0) {
                UnitLayer.Set(x, y, random.Next() % 10);
            }
        }
    }
}

bool GameBoard::CheckInvariants() const {
    if (NumPlayers < 2 || NumPlayers > MaxPlayers) {
        return false;
    }
    const int w = GetWidth();
    const int h = GetHeight();
    // Get reads 0 outside a layer, so without this a smaller layer could pass as one with empty
    // cells.
    for (const BoardLayer* layer : {&OwnerLayer, &UnitLayer, &FortLayer}) {
        if (layer->GetWidth() != w || layer->GetHeight() != h) {
            return false;
        }
    }
    int units[MaxPlayers] = {};
    int land[MaxPlayers] = {};
    int landCells = 0;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            const int owner = OwnerLayer.Get(x, y);
            const int count = UnitLayer.Get(x, y);
            const Terrain terrain = GetTerrain(x, y);
            // Bounds the owner code before it indexes the sums below.
            if (owner < 0 || owner > NumPlayers || count < 0 || count > MaxUnits) {
                return false;
            }
            if (terrain == Terrain::Water) {
                if (owner != 0 || count != 0 || IsFort(x, y)) {
                    return false;
                }
                continue;
            }
            if (terrain != Terrain::Land) {
                return false;
            }
            ++landCells;
            if (owner > 0) {
                units[owner - 1] += count;
                ++land[owner - 1];
            }
        }
    }
    // All four entries are compared, so a seat beyond NumPlayers must have totals of zero.
    return landCells == LandCells && std::equal(units, units + MaxPlayers, PlayerUnits) &&
           std::equal(land, land + MaxPlayers, PlayerLand);
}

void GameBoard::Save(FieldWriter& out) const {
    OwnerLayer.Save(out);
    UnitLayer.Save(out);
    TerrainLayer.Save(out);
    out.Int32(LandCells);
    for (const int units : PlayerUnits) {
        out.Int32(units);
    }
    for (const int land : PlayerLand) {
        out.Int32(land);
    }
}

void GameBoard::Load(FieldReader& in) {
    // Read everything aside first so that a stream which fails part-way leaves the board whole.
    BoardLayer owners(0, 0);
    BoardLayer unitCounts(0, 0);
    BoardLayer terrain(0, 0);
    owners.Load(in);
    unitCounts.Load(in);
    terrain.Load(in);
    std::int32_t totals[TotalsFields] = {};
    // Once the reader has failed, these reads change nothing, so one check after the loop covers
    // the layers and the totals.
    for (std::int32_t& value : totals) {
        in.Int32(value);
    }
    if (in.Failed()) {
        return;
    }
    OwnerLayer = std::move(owners);
    UnitLayer = std::move(unitCounts);
    TerrainLayer = std::move(terrain);
    LandCells = totals[0];
    // Entries 1 to 4 are units and 5 to 8 land, the order Save writes them in.
    std::copy(totals + 1, totals + 1 + MaxPlayers, PlayerUnits);
    std::copy(totals + 1 + MaxPlayers, totals + 1 + 2 * MaxPlayers, PlayerLand);
}
