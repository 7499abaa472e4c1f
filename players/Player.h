// Player: the seat interface shared by human and computer seats, and the seat record.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "board/Fields.h"
#include "board/Move.h"

class GameBoard;

// What kind of seat a player is. The values are the saved file's type codes, which may hold any
// other value; the loader reads those as a person's seat.
enum class PlayerType : int { Human = 0, Computer = 1 };

class Player {
public:
    // Only for loading: Load fills the fields right after construction. Until then the name is
    // empty and the numbers are 0.
    Player() = default;
    Player(int index, int colour, const std::string& name);
    Player& operator=(const Player&) = delete;
    virtual ~Player() = default;

    virtual PlayerType GetType() const = 0;
    // A seat alike in every respect, for taking a move back; none from a seat that cannot be
    // copied, which leaves the game without undo while it plays.
    virtual std::unique_ptr<Player> Clone() const { return nullptr; }
    // Called when the seat's go begins: the move the seat wants to make, or none when it leaves
    // the go to the mouse. The board is only read.
    virtual std::optional<Move> TakeTurn(const GameBoard& board) = 0;
    // Seat record: Index, Colour, StartX, StartY, a field each; the name is not stored. Load
    // takes the numbers as stored and renames the seat "Player <Index + 1>". A record that ends
    // early fails the reader and leaves the player as it was.
    static constexpr int RecordFields = 4;
    virtual void Load(FieldReader& in);
    virtual void Save(FieldWriter& out) const;

    void SetStart(int x, int y);
    int GetStartX() const { return StartX; }
    int GetStartY() const { return StartY; }
    int GetIndex() const { return Index; }
    // The player's own text: valid until the next SetName, Load or destruction.
    const std::string& GetName() const { return Name; }
    void SetName(const std::string& name);
    int GetColour() const { return Colour; }
    void SetColour(int c) { Colour = c; }

protected:
    // Only for Clone.
    Player(const Player&) = default;

    std::string Name;
    int Colour = 0;
    int StartX = 0;
    int StartY = 0;
    int Index = 0;  // seat 0..3; its cells carry owner code Index + 1
};
