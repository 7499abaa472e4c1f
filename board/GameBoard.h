// GameBoard: the board of one game (four layers, per-seat totals) and the rules that change it.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "board/BoardLayer.h"
#include "board/Cell.h"
#include "board/Fields.h"
#include "board/Move.h"
#include "board/Random.h"

// Results of PlayerStatus.
enum class SeatStatus : int {
    CanMove = 0,
    NoUnits = -1,  // holds land but no units: passed over
    NoLand = -2,   // holds no land: out of the game
};

// A cell's ground; the values are the terrain layer's, and so the saved file's.
enum class Terrain : int { Land = 0, Water = -1 };

class GameBoard {
public:
    static constexpr int MaxPlayers = 4;
    static constexpr int MaxUnits = 9;
    static constexpr int FortPrice = 8;  // units a fort takes from its cell

    GameBoard();  // 20 x 20, two players
    // The seat count is held to 0..MaxPlayers, the entries of the totals.
    GameBoard(int width, int height, int players);
    // A copy is a board of its own: what a move would do can be tried on it.
    GameBoard(const GameBoard&) = default;
    GameBoard& operator=(const GameBoard&) = default;

    int GetOwner(int x, int y) const { return OwnerLayer.Get(x, y); }
    void SetOwner(int x, int y, int code) { OwnerLayer.Set(x, y, code); }
    int GetUnits(int x, int y) const { return UnitLayer.Get(x, y); }
    void SetUnits(int x, int y, int n) { UnitLayer.Set(x, y, n); }
    Terrain GetTerrain(int x, int y) const { return static_cast<Terrain>(TerrainLayer.Get(x, y)); }
    bool IsFort(int x, int y) const { return FortLayer.Get(x, y) == 1; }
    void SetFort(int x, int y, int value) { FortLayer.Set(x, y, value); }
    int GetWidth() const { return TerrainLayer.GetWidth(); }
    int GetHeight() const { return TerrainLayer.GetHeight(); }
    bool Contains(int x, int y) const { return TerrainLayer.Contains(x, y); }
    int GetNumPlayers() const { return NumPlayers; }
    // Every layer's cells column by column, cell (x, y) at x * GetHeight() + y, for reading the
    // whole board in one sweep; none where the layers' sizes differ.
    struct CellLayers {
        const std::int32_t* Owner;
        const std::int32_t* Units;
        const std::int32_t* Terrain;
        const std::int32_t* Fort;
    };
    std::optional<CellLayers> Layers() const {
        for (const BoardLayer* layer : {&OwnerLayer, &UnitLayer, &FortLayer}) {
            if (layer->GetWidth() != GetWidth() || layer->GetHeight() != GetHeight()) {
                return std::nullopt;
            }
        }
        return CellLayers{OwnerLayer.Data(), UnitLayer.Data(), TerrainLayer.Data(),
                          FortLayer.Data()};
    }

    int GetPlayerUnits(int i) const { return PlayerUnits[i]; }
    int GetPlayerLand(int i) const { return PlayerLand[i]; }
    int GetLandCells() const { return LandCells; }
    SeatStatus PlayerStatus(int i) const;
    int GetFreeLand() const;

    // Terrain and garrisons draw from the given source, the program-wide one unless a game owns
    // its own.
    void GenerateTerrain(RandomSource& random = ProgramRandom());
    void ClearBoard();
    // A seat's start cross: the cell, then its left, upper, right and lower neighbour.
    static constexpr int StartCrossCells = 5;
    static constexpr std::array<Cell, StartCrossCells> StartCross(Cell centre) {
        return {{centre,
                 {centre.X - 1, centre.Y},
                 {centre.X, centre.Y - 1},
                 {centre.X + 1, centre.Y},
                 {centre.X, centre.Y + 1}}};
    }
    void PlaceStart(int x, int y, int i);
    void FillNeutral(RandomSource& random = ProgramRandom());

    // Count units from (x1, y1) to (x2, y2): merged, walked in, captured, tied, repelled or
    // reclaimed, or refused with the reason (nothing then changes). The caller has checked that
    // the cells are orthogonal neighbours; a source no seat owns is refused as another seat's.
    MoveOutcome MoveUnits(int x1, int y1, int x2, int y2, int n);
    // What MoveUnits would give, the board left as it is.
    MoveOutcome CheckMove(int x1, int y1, int x2, int y2, int n) const;
    int Reinforce();
    // The cells in seat i's reinforcement order, given to visit(x, y) until it returns false:
    // columns form the outer loop and rows the inner one, each from the seat's own corner (seat
    // 0 bottom-right, 1 top-left, 2 bottom-left, 3 top-right). True when every cell was visited.
    template <class Visit>
    bool ScanInSeatOrder(int i, Visit visit) const;

    // Spends FortPrice units of an owned cell on a fort there; the owner's total drops by the
    // same. Refused on a cell no seat owns, one with a fort, or one holding fewer than FortPrice.
    MoveOutcome BuildFort(int x, int y);
    MoveOutcome CheckFort(int x, int y) const;

    // True when the board is one a game can hold: 2..4 seats, equal layer sizes, units 0..9,
    // terrain 0 or -1, owner codes 0..NumPlayers, water unowned, empty and unfortified, and every
    // total equal to the sum it stands for. Used by the loader and by the tests after every
    // operation.
    bool CheckInvariants() const;

    // OwnerLayer, UnitLayer and Terrain in the layer stream form, LandCells, then all four
    // PlayerUnits and all four PlayerLand. FortLayer are not stored. Load takes sizes and totals as
    // stored (CheckInvariants judges them); fields that fail part-way leave the board as it was.
    static constexpr int StoredLayers = 3;
    static constexpr int TotalsFields = 1 + 2 * MaxPlayers;
    static constexpr std::int64_t StreamFields(std::int64_t width, std::int64_t height) {
        return StoredLayers * BoardLayer::StreamFields(width, height) + TotalsFields;
    }
    void Save(FieldWriter& out) const;
    void Load(FieldReader& in);

private:
    struct ScanOrder {
        bool ColumnsDown;
        bool RowsDown;
    };
    static constexpr ScanOrder ScanOrders[MaxPlayers] = {
        {true, true}, {false, false}, {false, true}, {true, false}};
    struct Resolution;
    Resolution Resolve(int x1, int y1, int x2, int y2, int n) const;

    int NumPlayers;
    BoardLayer OwnerLayer;
    BoardLayer UnitLayer;
    BoardLayer TerrainLayer;
    BoardLayer FortLayer;
    int PlayerUnits[MaxPlayers] = {};
    int PlayerLand[MaxPlayers] = {};
    int LandCells = 0;
};

template <class Visit>
bool GameBoard::ScanInSeatOrder(int i, Visit visit) const {
    const ScanOrder order = ScanOrders[i];
    const int w = GetWidth();
    const int h = GetHeight();
    for (int cx = 0; cx < w; ++cx) {
        const int x = order.ColumnsDown ? w - 1 - cx : cx;
        for (int cy = 0; cy < h; ++cy) {
            if (!visit(x, order.RowsDown ? h - 1 - cy : cy)) {
                return false;
            }
        }
    }
    return true;
}
