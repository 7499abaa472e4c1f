// Player: the fields every seat has and the seat record.
#include "players/Player.h"

#include <cstdint>

#include "board/Stream.h"

Player::Player(int index, int colour, const std::string& name)
    : Name(name), Colour(colour), Index(index) {}

void Player::Load(std::istream& in) {
    std::int32_t index = 0;
    std::int32_t colour = 0;
    std::int32_t startX = 0;
    std::int32_t startY = 0;
    if (!ReadInt32(in, index) || !ReadInt32(in, colour) || !ReadInt32(in, startX) ||
        !ReadInt32(in, startY)) {
        return;
    }
    Index = index;
    Colour = colour;
    StartX = startX;
    StartY = startY;
    // Widened so that a damaged record's Index of INT32_MAX still gives a name.
    Name = "Player " + std::to_string(static_cast<long long>(Index) + 1);
}

void Player::Save(std::ostream& out) const {
    WriteInt32(out, Index);
    WriteInt32(out, Colour);
    WriteInt32(out, StartX);
    WriteInt32(out, StartY);
}

void Player::SetStart(int x, int y) {
    StartX = x;
    StartY = y;
}

void Player::SetName(const std::string& name) {
    Name = name;
}
