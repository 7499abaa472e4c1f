// The computer seat's planning as first written, scan by scan: the reference the fast search in
// players/ must agree with, plan for plan.
#pragma once

#include <cstdint>

#include "board/GameBoard.h"
#include "board/Grid.h"
#include "players/CellValues.h"

// The literal search: a fresh scan of the whole board at every threshold level of the fall-back
// search, on the cell scoring read through the board's bounds-checked accessors. It keeps its
// planned move between turns as the seat does, and draws nothing from the random source.
class LiteralComputer {
public:
    using Score = CellScorer::Score;
    using ScoreGrid = GridLayer<Score>;

    LiteralComputer(int index, int temper)
        : Index(index), Temper(temper), Scorer(index + 1, temper) {}

    void GetFrom(int& x, int& y) const;
    void GetTo(int& x, int& y) const;
    int GetMoveCount() const;
    // True with the move in GetFrom, GetTo and GetMoveCount; false when it finds none.
    bool TakeTurn(GameBoard* board);

private:
    bool IsOwn(const GameBoard& board, int x, int y) const;
    void LookForDirectMove(const GameBoard& board, int x, int y);
    void TryMerge(const GameBoard& board, int x, int y, int nx, int ny);
    void TryAttack(const GameBoard& board, int x, int y, int nx, int ny);
    bool IsFrontier(const GameBoard& board, int x, int y) const;
    void ChooseTarget(const GameBoard& board, int x, int y);
    bool FindFallbackSource(const GameBoard& board, const ScoreGrid& scores, Score& threshold);
    void PlanMove(int fromX, int fromY, int toX, int toY, int count);

    int Index = 0;
    int BestX = 0;
    int BestY = 0;
    int FromX = 0;
    int FromY = 0;
    int ToX = 0;
    int ToY = 0;
    int MoveCount = 0;
    bool MoveFound = false;
    int Temper = 0;
    // The seat's own scoring: the search is what this reference stands for.
    CellScorer Scorer;
};
