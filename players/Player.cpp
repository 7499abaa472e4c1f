// Player: the fields every seat has and the seat record.
#include "players/Player.h"

#include <cstdint>

Player::Player(int index, int colour, const std::string& name)
    : Name(name), Colour(colour), Index(index) {}

void Player::Load(FieldReader& in) {
    std::int32_t index = 0;
    std::int32_t colour = 0;
    std::int32_t startX = 0;
    std::int32_t startY = 0;
    if (!in.Int32(index) || !in.Int32(colour) || !in.Int32(startX) || !in.Int32(startY)) {
        return;
    }
    Index = index;
    Colour = colour;
    StartX = startX;
    StartY = startY;
    // Widened so that a damaged record's Index of INT32_MAX still gives a name.
    Name = "Player " + std::to_string(static_cast<long long>(Index) + 1);
}

void Player::Save(FieldWriter& out) const {
    out.Int32(Index);
    out.Int32(Colour);
    out.Int32(StartX);
    out.Int32(StartY);
}

void Player::SetStart(int x, int y) {
    StartX = x;
    StartY = y;
}

void Player::SetName(const std::string& name) {
    Name = name;
}
