// The hint line: what the game waits for, why a click did nothing, what a move would do.
#pragma once

#include <optional>
#include <string>

#include "ui/guide/MovePreview.h"

enum class HintStage {
    NoGame,
    Placing,         // the seat places its start cross
    ChooseSource,    // a human chooses the cell to move from
    ChooseTarget,    // a source is chosen; the destination is next
    ComputerMoving,  // a computer seat's move is being played
    ComputerPaused,  // a computer seat is to move while computer play is held
    ComputerStuck,   // a computer seat found no move: the mouse plays for it
    GameOver,
};

// Why a click, a command or the cell under the pointer does nothing.
enum class HintReason {
    None,
    StartNearEdge,  // the cross would reach past the board's edge
    StartOnWater,
    StartTaken,  // the cross would cover a seat's cell
    SourceWater,
    SourceNeutral,
    SourceEnemy,  // Owner names the seat
    NotNeighbour,
    CountTooLarge,  // Count is what the source holds
    CountBelowOne,  // the selection was let go
    CountNotNumber,
    TargetFull,
    TooFewForWater,
    FortNoSource,
    FortAlready,
    FortTooFew,
    SaveNoGame,
    SavePlacing,
    SaveOver,
    Saved,  // Path is where
};

struct HintSituation {
    HintStage Stage = HintStage::NoGame;
    std::string Seat;  // the seat whose go it is, or the winner
    // What the last click or command did not do; it speaks until the next one.
    HintReason Reason = HintReason::None;
    std::string Owner;
    int Count = 0;
    std::string Path;
    // Computer play is held: a computer's move waits until it goes on.
    bool Paused = false;
    // About the cell under the pointer: during placement why no cross may start there, when a
    // source is to be chosen why it cannot be one.
    HintReason Pointed = HintReason::None;
    // With a source chosen and the pointer on one of its neighbours: the move there.
    std::optional<MoveEffect> Preview;
};

// The hint for a refusal of the game's: what the line says of it (None where it says nothing).
HintReason ReasonFor(Refusal why);

// The one place that turns a situation into the words of the hint line.
std::string HintText(const HintSituation& situation);

// The words for a previewed move alone ("Attack 7 against 5: captures, 4 hold it").
std::string OutcomeText(const MoveEffect& outcome);
