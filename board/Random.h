// The pseudo-random source: the program-wide one the window's games draw from, and sources a
// game can own.
#pragma once

#include <cstdint>

// A linear congruential generator. The program-wide source starts at state 1 and is never
// reseeded, so what a game receives depends only on how many draws came before it; a source of
// its own lets a game be played the same way whatever else the program draws.
class RandomSource {
public:
    RandomSource() = default;
    explicit RandomSource(std::uint32_t state) : State_(state) {}
    // Advances the state to s * 22695477 + 1 (mod 2^32) and returns bits 16 to 30: 0..32767.
    int Next() {
        State_ = State_ * 22695477u + 1u;
        return static_cast<int>((State_ >> 16) & 0x7FFFu);
    }
    std::uint32_t State() const { return State_; }
    // Puts back a state read before: a game taken back draws again what it drew then.
    void Restore(std::uint32_t state) { State_ = state; }

private:
    std::uint32_t State_ = 1;
};

// The one source the window's games draw from.
RandomSource& ProgramRandom();

// The next draw of the program-wide source.
inline int Random() {
    return ProgramRandom().Next();
}
