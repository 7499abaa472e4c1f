// By hand: a screenshot as viewers with each colour vision deficiency see it, and which seat
// colours come close for them.
#include <QImage>
#include <QString>
#include <cstdio>
#include <cstring>

#include "support/ColourVision.h"

namespace {

struct SeatColour {
    const char* Name;
    QRgb Rgb;
};

// As the board shows them, under the names the colour lists give them.
constexpr SeatColour SeatColours[] = {
    {"Yellow", qRgb(255, 255, 0)}, {"Red", qRgb(255, 0, 0)},  {"Gray", qRgb(0, 128, 128)},
    {"Pink", qRgb(255, 0, 255)},   {"Blue", qRgb(0, 0, 255)},
};
// What seats' cells lie beside.
constexpr SeatColour Ground[] = {{"land", qRgb(0, 128, 0)}, {"water", qRgb(0, 255, 255)}};

// Below this CIEDE2000 difference two seat colours are hard to tell apart in small cells that
// are seldom side by side; with normal vision the closest pair (Pink, Blue) is 32 apart.
constexpr double Close = 25;

void PrintPair(const SeatColour& a, const SeatColour& b, test::Vision vision) {
    const double d =
        test::ColourDifference(test::Simulate(a.Rgb, vision), test::Simulate(b.Rgb, vision));
    std::printf("  %-6s %-6s %5.1f%s\n", a.Name, b.Name, d, d < Close ? "  close" : "");
}

void PrintPairs() {
    for (const test::Vision vision : test::Visions) {
        std::printf("%s:\n", test::VisionName(vision));
        for (const SeatColour& a : SeatColours) {
            for (const SeatColour* b = &a + 1; b != std::end(SeatColours); ++b) {
                PrintPair(a, *b, vision);
            }
            for (const SeatColour& g : Ground) {
                PrintPair(a, g, vision);
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--seat-colours") == 0) {
        PrintPairs();
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: %s PICTURE OUTPUT_PREFIX  writes OUTPUT_PREFIX-<deficiency>.png\n"
                     "       %s --seat-colours          how far apart the seat colours, neutral\n"
                     "                                  land and water look, per vision\n",
                     argv[0], argv[0]);
        return 2;
    }
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    for (const test::Vision vision : test::Deficiencies) {
        const QString out = QString::fromLocal8Bit(argv[2]) + "-" +
                            QString::fromLatin1(test::VisionName(vision)) + ".png";
        if (!test::Simulate(picture, vision).save(out)) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], out.toLocal8Bit().constData());
            return 1;
        }
        std::printf("%s\n", out.toLocal8Bit().constData());
    }
    return 0;
}
