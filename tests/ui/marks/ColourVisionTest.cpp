// The colour vision simulation and the colour difference the seat marks are checked with.
#include <gtest/gtest.h>

#include "support/ColourVision.h"

using test::Simulate;
using test::Vision;

TEST(ColourVisionTest, SimulationKeepsGreysAndMovesColoursAsPublished) {
    for (const Vision vision : test::Visions) {
        EXPECT_EQ(Simulate(qRgb(0, 0, 0), vision), qRgb(0, 0, 0));
        EXPECT_EQ(Simulate(qRgb(255, 255, 255), vision), qRgb(255, 255, 255));
    }
    // Worked out by hand from the matrices on linear values; a simulation on the stored values
    // instead would give red under protanopia as (39, 29, 0).
    struct Case {
        QRgb In;
        Vision Seen;
        QRgb Out;
    };
    const Case cases[] = {
        {qRgb(255, 0, 0), Vision::Protanopia, qRgb(109, 95, 0)},
        {qRgb(255, 0, 0), Vision::Deuteranopia, qRgb(163, 144, 0)},
        {qRgb(255, 0, 255), Vision::Protanopia, qRgb(0, 127, 255)},
        {qRgb(0, 0, 255), Vision::Tritanopia, qRgb(0, 107, 150)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Simulate(c.In, c.Seen), c.Out) << test::VisionName(c.Seen);
    }
}

TEST(ColourVisionTest, Ciede2000MatchesPublishedPairs) {
    // From Sharma, Wu and Dalal's test data for CIEDE2000.
    struct Case {
        test::Lab A, B;
        double Difference;
    };
    const Case cases[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 3.1571, -77.2803}, {50, 0, -82.7485}, 2.8615},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(test::Ciede2000(c.A, c.B), c.Difference, 5e-4);
        EXPECT_NEAR(test::Ciede2000(c.B, c.A), c.Difference, 5e-4);
    }
    EXPECT_EQ(test::ColourDifference(qRgb(10, 200, 30), qRgb(10, 200, 30)), 0.0);
}
