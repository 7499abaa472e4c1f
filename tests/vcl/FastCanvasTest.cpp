// The canvas's quick way against the painter call by call: random drawing, the same pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/PictureDifference.h"
#include "vcl/Graphics.h"

namespace {

// Texts a board shows, and ones whose glyphs reach past their box or fall back to another face.
const std::vector<std::string> Texts = [] {
    std::vector<std::string> texts;
    for (char digit = '0'; digit <= '9'; ++digit) {
        texts.emplace_back(1, digit);
    }
    for (const char* text : {"10",       "42",       "9999",         "-1",      " ",   "f",
                             "j",        "W",        "fj",           "Ty",      "/",   "_",
                             "|",        "gq",       "Wj",           "\t",      "a b", "ffi",
                             "\xC3\xA9", "\xC3\x9F", "\xE2\x82\xAC", "\xD0\x96"}) {
        texts.emplace_back(text);
    }
    texts.emplace_back("This text is too long to be kept as a stamp, so it is drawn each time.");
    return texts;
}();

// Point sizes with 0 (the default face's own) and sizes small and large.
const std::vector<int> FontSizes = {0, 1, 2, 5, 6, 7, 12, 18, 24, 48, 49, 72, 138};

// A few colours met on the board and in the bar, and random ones; a stray high byte must not
// matter.
TColor RandomColour(std::mt19937& random) {
    static const std::vector<TColor> board = {0xFFFF00, 0x008000, 0x00FFFF, 0x0000FF, 0x808000,
                                              0xFF00FF, 0xFF0000, 0xC0C0C0, 0x000000, 0xFFFFFF};
    switch (random() % 4) {
        case 0:
            return static_cast<TColor>(random() & 0xFFFFFF);
        case 1:
            return static_cast<TColor>(random());
        default:
            return board[random() % board.size()];
    }
}

// Two canvases given the same calls, one the quick way and one the painter's way.
class Pair {
public:
    Pair(int width, int height)
        : Fast(width, height), Plain(width, height), Source(width + 10, height + 10) {
        Fast.Fast = true;
        Plain.Fast = false;
        // Another picture to copy from: rings of colours.
        Source.Fast = false;
        for (int i = 0; 2 * i < std::min(width, height) + 10; ++i) {
            Source.Pen.Color = Source.Brush.Color = RGBColor(i * 40 % 256, i * 90 % 256, i * 15);
            Source.Rectangle(i, i, width + 10 - i, height + 10 - i);
        }
    }

    // One random call on both; the log says which, for a failure's message.
    void RandomCall(std::mt19937& random) {
        const int w = Fast.Width();
        const int h = Fast.Height();
        const auto coordinate = [&](int extent) {
            switch (random() % 8) {
                case 0:
                    return static_cast<int>(random() % 5) - 2;
                case 1:
                    return extent + static_cast<int>(random() % 5) - 2;
                case 2:
                    return static_cast<int>(random() % 401) - 200;
                case 3:  // far out, on either side of where the quick way hands over
                    return random() % 2 ? static_cast<int>(random() % 400001) - 200000
                                        : (random() % 2 ? 65536 : -65536) + extent / 2;
                default:
                    return static_cast<int>(random() % (extent + 41)) - 20;
            }
        };
        int x1 = coordinate(w);
        int y1 = coordinate(h);
        int x2 = coordinate(w);
        int y2 = coordinate(h);
        switch (random() % 4) {
            case 0:  // thin: one or two pixels, either way round
                x2 = x1 + static_cast<int>(random() % 5) - 2;
                break;
            case 1:
                y2 = y1 + static_cast<int>(random() % 5) - 2;
                break;
            case 2:  // a cell-sized box
                x2 = x1 + static_cast<int>(random() % 40);
                y2 = y1 + static_cast<int>(random() % 40);
                break;
            default:
                break;
        }
        // A huge ellipse takes the painter a long time, and a copy of a picture onto itself
        // first copies the whole rectangle asked for: these get boxes near the picture.
        const auto keepNear = [&] {
            const auto clamp = [](int c, int extent) { return std::clamp(c, -200, extent + 200); };
            x1 = clamp(x1, w);
            x2 = clamp(x2, w);
            y1 = clamp(y1, h);
            y2 = clamp(y2, h);
        };
        switch (random() % 14) {
            case 0:
            case 1: {
                const TColor pen = RandomColour(random);
                Both([&](TCanvas& c) { c.Pen.Color = pen; });
                Log << "pen " << std::hex << pen << std::dec << "; ";
                break;
            }
            case 2:
            case 3: {
                const TColor brush = RandomColour(random);
                Both([&](TCanvas& c) { c.Brush.Color = brush; });
                Log << "brush " << std::hex << brush << std::dec << "; ";
                break;
            }
            case 4:
            case 5:
                Both([&](TCanvas& c) { c.Rectangle(x1, y1, x2, y2); });
                Log << "rectangle " << x1 << ' ' << y1 << ' ' << x2 << ' ' << y2 << "; ";
                break;
            case 6: {
                keepNear();
                Both([&](TCanvas& c) { c.Ellipse(x1, y1, x2, y2); });
                Log << "ellipse " << x1 << ' ' << y1 << ' ' << x2 << ' ' << y2 << "; ";
                break;
            }
            case 7:
            case 8:
            case 9: {
                const std::string& text = Texts[random() % Texts.size()];
                Both([&](TCanvas& c) { c.TextOut(x1, y1, text); });
                Log << "text " << x1 << ' ' << y1 << " '" << text << "'; ";
                break;
            }
            case 10: {
                const int points = FontSizes[random() % FontSizes.size()];
                Both([&](TCanvas& c) { c.SetFontSize(points); });
                Log << "font " << points << "; ";
                break;
            }
            case 11: {
                keepNear();
                Both([&](TCanvas& c) { c.CopyRect({x1, y1, x2, y2}, Source, {x1, y2, x2, y1}); });
                Log << "copy " << x1 << ' ' << y1 << ' ' << x2 << ' ' << y2 << "; ";
                break;
            }
            case 12:
                if (random() % 3 == 0) {
                    Both([&](TCanvas& c) { c.ClearClipRect(); });
                    Log << "no clip; ";
                } else {
                    Both([&](TCanvas& c) { c.SetClipRect({x1, y1, x2, y2}); });
                    Log << "clip " << x1 << ' ' << y1 << ' ' << x2 << ' ' << y2 << "; ";
                }
                break;
            default: {
                const bool fill = random() % 2 != 0;
                if (!fill) {
                    keepNear();
                }
                const TColor colour = RandomColour(random);
                Both([&](TCanvas& c) {
                    if (fill) {
                        c.FillRect({x1, y1, x2, y2}, colour);
                    } else {
                        c.CopyRect({x1, y1, x2, y2}, c, {x1, y1, x2, y2});
                    }
                });
                Log << (fill ? "fill " : "self copy ") << x1 << ' ' << y1 << ' ' << x2 << ' ' << y2
                    << "; ";
                break;
            }
        }
    }

    // Empty when both pictures agree; otherwise the first pixel that differs.
    std::string Difference() const { return test::FirstDifference(Fast.Image(), Plain.Image()); }

    TCanvas Fast;
    TCanvas Plain;
    TCanvas Source;
    std::ostringstream Log;

private:
    template <typename Call>
    void Both(Call call) {
        call(Fast);
        call(Plain);
    }
};

TEST(FastCanvas, RandomDrawingPaintsWhatThePainterPaints) {
    struct Size {
        int Width, Height;
    };
    const std::vector<Size> sizes = {{1, 1}, {2, 3}, {7, 5}, {40, 30}, {97, 61}, {320, 200}};
    std::mt19937 random(20240611);
    for (int sequence = 0; sequence < 600; ++sequence) {
        const Size size = sizes[sequence % sizes.size()];
        Pair pair(size.Width, size.Height);
        const int calls = 10 + static_cast<int>(random() % 90);
        for (int i = 0; i < calls; ++i) {
            pair.RandomCall(random);
            // Reading pixels ends the painter in the middle of a sequence now and then.
            if (random() % 16 == 0) {
                ASSERT_EQ(pair.Fast.Pixel(0, 0), pair.Plain.Pixel(0, 0));
            }
        }
        const std::string difference = pair.Difference();
        ASSERT_EQ(difference, "") << "sequence " << sequence << " on " << size.Width << " x "
                                  << size.Height << ": " << pair.Log.str();
    }
}

// One call at a time from the same random picture, once without a clip and once with one: inside
// the clip the same pixels, outside it the picture as it was. Both ways of drawing.
TEST(FastCanvas, AClipKeepsWhatLiesOutsideAndPaintsInsideAsWithoutIt) {
    std::mt19937 random(5150);
    for (int i = 0; i < 3000; ++i) {
        Pair start(61, 47);
        for (int k = 0; k < 20; ++k) {
            start.RandomCall(random);
        }
        start.Fast.ClearClipRect();
        start.Plain.ClearClipRect();
        const std::string before = start.Log.str();
        const auto setClip = [&](TCanvas& c) {
            const int x = static_cast<int>(random() % 70) - 5;
            const int y = static_cast<int>(random() % 55) - 5;
            const TRect clip{x, y, x + static_cast<int>(random() % 30),
                             y + static_cast<int>(random() % 30)};
            c.SetClipRect(clip);
            return clip;
        };
        for (TCanvas* drawn : {&start.Fast, &start.Plain}) {
            TCanvas unclipped(61, 47);
            TCanvas clipped(61, 47);
            unclipped.Fast = clipped.Fast = drawn->Fast;
            const TRect all{0, 0, 61, 47};
            for (TCanvas* c : {&unclipped, &clipped}) {
                c->CopyRect(all, *drawn, all);
                c->SetFontSize(drawn->FontSize());
            }
            const TRect clip = setClip(clipped);
            // A rectangle, an ellipse, a text or a fill at a random box.
            const int kind = static_cast<int>(random() % 4);
            const int x1 = static_cast<int>(random() % 80) - 10;
            const int y1 = static_cast<int>(random() % 60) - 10;
            const int x2 = x1 + static_cast<int>(random() % 40);
            const int y2 = y1 + static_cast<int>(random() % 40);
            const TColor pen = RandomColour(random);
            const TColor brush = RandomColour(random);
            const std::string& text = Texts[random() % Texts.size()];
            const int points = FontSizes[random() % FontSizes.size()];
            for (TCanvas* c : {&unclipped, &clipped}) {
                c->Pen.Color = pen;
                c->Brush.Color = brush;
                c->SetFontSize(points);
                switch (kind) {
                    case 0:
                        c->Rectangle(x1, y1, x2, y2);
                        break;
                    case 1:
                        c->Ellipse(x1, y1, x2, y2);
                        break;
                    case 2:
                        c->TextOut(x1, y1, text);
                        break;
                    default:
                        c->FillRect({x1, y1, x2, y2}, brush);
                        break;
                }
            }
            for (int y = 0; y < 47; ++y) {
                for (int x = 0; x < 61; ++x) {
                    const bool inside =
                        x >= clip.Left && x < clip.Right && y >= clip.Top && y < clip.Bottom;
                    const TColor expected = inside ? unclipped.Pixel(x, y) : drawn->Pixel(x, y);
                    ASSERT_EQ(clipped.Pixel(x, y), expected)
                        << (drawn->Fast ? "quick" : "painter") << " way, call " << kind << " at "
                        << x1 << ',' << y1 << ',' << x2 << ',' << y2 << " '" << text << "' "
                        << points << " points, clip " << clip.Left << ',' << clip.Top << ','
                        << clip.Right << ',' << clip.Bottom << ", pixel " << x << ',' << y
                        << " after " << before;
                }
            }
        }
    }
}

// Every text on every kind of background and at every size, each at many places, over random
// pixels: a glyph's edge that blends with what is under it must come out the same.
TEST(FastCanvas, TextsOverAnyBackgroundMatchThePainter) {
    std::mt19937 random(7);
    for (const int points : FontSizes) {
        Pair pair(120, 90);
        for (int y = 0; y < 90; ++y) {
            for (int x = 0; x < 120; x += 3) {
                const TColor colour = RandomColour(random);
                pair.Fast.Pen.Color = pair.Plain.Pen.Color = colour;
                pair.Fast.Rectangle(x, y, x + 3, y + 1);
                pair.Plain.Rectangle(x, y, x + 3, y + 1);
            }
        }
        pair.Fast.SetFontSize(points);
        pair.Plain.SetFontSize(points);
        for (const std::string& text : Texts) {
            EXPECT_EQ(pair.Fast.TextWidth(text), pair.Plain.TextWidth(text))
                << "'" << text << "' at " << points;
            EXPECT_EQ(pair.Fast.TextHeight(text), pair.Plain.TextHeight(text));
            for (int i = 0; i < 6; ++i) {
                const TColor brush = RandomColour(random);
                const int x = static_cast<int>(random() % 160) - 20;
                const int y = static_cast<int>(random() % 130) - 20;
                pair.Fast.Brush.Color = pair.Plain.Brush.Color = brush;
                pair.Fast.TextOut(x, y, text);
                pair.Plain.TextOut(x, y, text);
                pair.Log << "'" << text << "' at " << x << "," << y << " on " << std::hex << brush
                         << std::dec << "; ";
            }
        }
        ASSERT_EQ(pair.Difference(), "") << points << " points: " << pair.Log.str();
    }
}

// The same text drawn again after the font changed back and forth is measured and drawn for
// the font in force.
TEST(FastCanvas, MeasuresAndTextsFollowTheFont) {
    Pair pair(200, 80);
    for (const int points : {18, 6, 18, 0, 36, 0}) {
        pair.Fast.SetFontSize(points);
        pair.Plain.SetFontSize(points);
        EXPECT_EQ(pair.Fast.TextWidth("7"), pair.Plain.TextWidth("7")) << points;
        EXPECT_EQ(pair.Fast.TextHeight("7"), pair.Plain.TextHeight("7")) << points;
        pair.Fast.TextOut(points * 4, 10, "7");
        pair.Plain.TextOut(points * 4, 10, "7");
    }
    EXPECT_EQ(pair.Difference(), "");
}

}  // namespace
