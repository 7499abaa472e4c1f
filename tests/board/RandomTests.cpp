// The program-wide random source.
#include <gtest/gtest.h>

#include "board/Random.h"

namespace {

TEST(RandomSource, FollowsTheCongruenceFromStateOne) {
    // s = s * 22695477 + 1 (mod 2^32), draw = (s >> 16) & 0x7FFF, worked out by hand:
    // s1 = 22695478 = 0x015A4E36 gives 0x015A = 346; s2 = 0x8082A52F gives 0x0082 = 130; ...
    RandomSource source;
    EXPECT_EQ(source.State(), 1u);
    EXPECT_EQ(source.Next(), 346);
    EXPECT_EQ(source.State(), 0x015A4E36u);
    EXPECT_EQ(source.Next(), 130);
    EXPECT_EQ(source.State(), 0x8082A52Fu);
    EXPECT_EQ(source.Next(), 10982);
    EXPECT_EQ(source.Next(), 1090);
    EXPECT_EQ(source.Next(), 11656);
}

TEST(RandomSource, RandomDrawsFromTheProgramSource) {
    RandomSource copy = ProgramRandom();
    EXPECT_EQ(Random(), copy.Next());
    EXPECT_EQ(Random(), copy.Next());
    EXPECT_EQ(ProgramRandom().State(), copy.State());
}

}  // namespace
