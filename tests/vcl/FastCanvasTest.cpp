// The canvas's quick way against the painter call by call, and tiles copied all at once against
// one by one: random drawing, the same pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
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

namespace {

// A tile of bands of a few colours, so that its lines repeat the one above or differ from it,
// now and then framed or with a disc, as the board's are; drawn the painter's way.
std::unique_ptr<TCanvas> BandedTile(int width, int height, std::mt19937& random) {
    static const std::vector<TColor> palette = {0x000000, 0xFFFFFF, 0x00FFFF, 0x808000};
    auto tile = std::make_unique<TCanvas>(width, height);
    tile->Fast = false;
    for (int y = 0; y < height;) {
        const int band = 1 + static_cast<int>(random() % 4);
        tile->FillRect({0, y, width, y + band}, palette[random() % palette.size()]);
        y += band;
    }
    tile->Pen.Color = palette[random() % palette.size()];
    tile->Brush.Color = palette[random() % palette.size()];
    switch (random() % 4) {
        case 0:
            tile->Rectangle(0, 0, width, height);
            break;
        case 1:
            tile->Ellipse(0, 0, width, height);
            break;
        case 2:
            tile->Pen.Color = 0x0000FF;
            tile->Rectangle(0, height / 3, width, height / 3 + 1);  // one line unlike its band
            break;
        default:
            break;
    }
    return tile;
}

// A picture of random boxes, so that what the tiles do not cover shows.
void Scribble(TCanvas& picture, std::mt19937& random) {
    for (int i = 0; i < 8; ++i) {
        const int x = static_cast<int>(random() % static_cast<unsigned>(picture.Width()));
        const int y = static_cast<int>(random() % static_cast<unsigned>(picture.Height()));
        picture.FillRect({x, y, x + 1 + static_cast<int>(random() % 50),
                          y + 1 + static_cast<int>(random() % 50)},
                         RandomColour(random));
    }
}

// The tiles copied all at once, and one by one the painter's way.
struct TiledPair {
    TCanvas Fast, Plain;
    TiledPair(int width, int height, std::mt19937& random)
        : Fast(width, height), Plain(width, height) {
        Fast.Fast = true;
        Plain.Fast = false;
        Scribble(Plain, random);
        const TRect all{0, 0, width, height};
        Fast.CopyRect(all, Plain, all);
    }
    // With beside, each picture line's rest from the line of beside that lines names: the part
    // right of the tiles, or the whole line below them.
    bool Copy(int width, int height, int columns, int rows,
              const std::vector<std::unique_ptr<TCanvas>>& tiles,
              const std::vector<std::uint32_t>& cells, const TCanvas* beside = nullptr,
              const std::vector<std::uint32_t>& lines = {}) {
        std::vector<const TCanvas*> pictures;
        for (const auto& tile : tiles) {
            pictures.push_back(tile.get());
        }
        if (!Fast.CopyTiles(width, height, columns, rows, pictures.data(), pictures.size(),
                            cells.data(), beside, beside != nullptr ? lines.data() : nullptr)) {
            return false;
        }
        for (int y = 0; beside != nullptr && y < Plain.Height(); ++y) {
            const int left = y < rows * height ? columns * width : 0;
            const int from = static_cast<int>(lines[static_cast<std::size_t>(y)]);
            Plain.CopyRect({left, y, Plain.Width(), y + 1}, *beside,
                           {left, from, Plain.Width(), from + 1});
        }
        for (int column = 0; column < columns; ++column) {
            for (int row = 0; row < rows; ++row) {
                const TCanvas& tile = *tiles[cells[static_cast<std::size_t>(column * rows + row)]];
                const int x = column * width;
                const int y = row * height;
                Plain.CopyRect({x, y, x + width, y + height}, tile, {0, 0, width, height});
            }
        }
        return true;
    }
};

}  // namespace

// Tiles of the widths copied in fixed moves and of others, tiny, odd and wider than a long run,
// from one kind to many, on pictures they fill or leave a margin of: the pixels CopyRect gives
// tile by tile, and the rest of the picture as it was, or as the lines beside give it.
TEST(CopyTiles, CopiesWhatCopyRectCopiesTileByTile) {
    struct Case {
        int Width, Height, Columns, Rows, PictureWidth, PictureHeight, Kinds;
    };
    const std::vector<Case> cases = {
        {1, 1, 5, 4, 5, 4, 3},     {2, 3, 7, 5, 20, 20, 4},        {3, 2, 9, 9, 27, 30, 6},
        {7, 5, 9, 6, 70, 40, 8},   {8, 8, 6, 6, 48, 48, 5},        {12, 12, 5, 7, 70, 90, 9},
        {16, 16, 4, 4, 64, 64, 1}, {18, 18, 12, 10, 300, 200, 24}, {20, 20, 3, 5, 61, 100, 6},
        {24, 24, 4, 3, 96, 80, 7}, {30, 30, 5, 5, 150, 151, 12},   {31, 17, 4, 4, 140, 90, 5},
        {70, 3, 3, 9, 250, 27, 4}, {5, 70, 6, 1, 30, 70, 3},       {1, 9, 40, 2, 41, 30, 2},
    };
    std::mt19937 random(8086);
    for (const Case& c : cases) {
        for (int round = 0; round < 4; ++round) {
            std::vector<std::unique_ptr<TCanvas>> tiles;
            for (int k = 0; k < c.Kinds; ++k) {
                tiles.push_back(BandedTile(c.Width, c.Height, random));
            }
            // Runs of one tile along a strip and down a column, as water and empty land lie.
            std::vector<std::uint32_t> cells(static_cast<std::size_t>(c.Columns * c.Rows));
            for (std::size_t i = 0; i < cells.size(); ++i) {
                cells[i] = i > 0 && random() % 3 == 0
                               ? cells[i - 1]
                               : static_cast<std::uint32_t>(random() % tiles.size());
            }
            // Odd rounds fill the rest of the picture from lines beside, named in runs (as the
            // land bar's repeat) and one by one.
            const int kinds = round % 2 == 1 ? 1 + round * 2 : 0;
            TCanvas beside(c.PictureWidth, std::max(kinds, 1));
            beside.Fast = false;
            Scribble(beside, random);
            std::vector<std::uint32_t> lines(static_cast<std::size_t>(c.PictureHeight));
            for (std::size_t y = 0; kinds > 0 && y < lines.size(); ++y) {
                lines[y] =
                    y > 0 && random() % 4 != 0
                        ? lines[y - 1]
                        : static_cast<std::uint32_t>(random() % static_cast<unsigned>(kinds));
            }
            TiledPair pair(c.PictureWidth, c.PictureHeight, random);
            ASSERT_TRUE(pair.Copy(c.Width, c.Height, c.Columns, c.Rows, tiles, cells,
                                  kinds > 0 ? &beside : nullptr, lines));
            ASSERT_EQ(test::FirstDifference(pair.Fast.Image(), pair.Plain.Image()), "")
                << c.Columns << " x " << c.Rows << " tiles of " << c.Width << " x " << c.Height
                << ", round " << round;
        }
    }
}

// A tile drawn on after a copy is copied as it is now, by each way of drawing on it.
TEST(CopyTiles, ATileDrawnOnSinceTheLastCopyIsCopiedAsItIsNow) {
    const std::vector<std::function<void(TCanvas&)>> changes = {
        [](TCanvas& t) {
            t.FillRect({0, 3, 18, 9}, 0x00FF00);
        },
        [](TCanvas& t) { t.Rectangle(2, 2, 16, 16); },
        [](TCanvas& t) { t.Ellipse(0, 0, 18, 18); },
        [](TCanvas& t) { t.TextOut(5, 3, "7"); },
        [](TCanvas& t) {
            TCanvas stripes(18, 18);
            stripes.Fast = false;
            for (int y = 0; y < 18; y += 2) {
                stripes.FillRect({0, y, 18, y + 1}, 0xFF00FF);
            }
            t.CopyRect({0, 0, 18, 18}, stripes, {0, 0, 18, 18});
        },
    };
    std::mt19937 random(31337);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        for (const bool fast : {true, false}) {
            std::vector<std::unique_ptr<TCanvas>> tiles;
            tiles.push_back(std::make_unique<TCanvas>(18, 18));
            tiles[0]->FillRect({0, 0, 18, 18}, 0x808080);
            tiles.push_back(BandedTile(18, 18, random));
            const std::vector<std::uint32_t> cells = {0, 1, 0, 0, 1, 0, 0, 0, 1};
            TiledPair pair(60, 60, random);
            ASSERT_TRUE(pair.Copy(18, 18, 3, 3, tiles, cells));
            tiles[0]->Fast = fast;
            changes[i](*tiles[0]);
            ASSERT_TRUE(pair.Copy(18, 18, 3, 3, tiles, cells));
            ASSERT_EQ(test::FirstDifference(pair.Fast.Image(), pair.Plain.Image()), "")
                << "change " << i << (fast ? " the quick way" : " the painter's way");
        }
    }
}

// What cannot be copied whole is not copied at all: false, and the picture as it was.
TEST(CopyTiles, RefusesAndCopiesNothingWhereNotEveryTileFitsOrIsATile) {
    std::mt19937 random(4004);
    std::vector<std::unique_ptr<TCanvas>> owned;
    owned.push_back(BandedTile(10, 10, random));
    owned.push_back(BandedTile(10, 10, random));
    owned.push_back(BandedTile(10, 9, random));
    struct Case {
        const char* What;
        int Columns, Rows;
        std::vector<std::uint32_t> Cells;  // into owned, the picture itself, or no tile
        bool Clipped = false;
        bool Slow = false;
    };
    constexpr std::uint32_t Itself = 3;
    constexpr std::uint32_t None = 4;
    const std::vector<Case> cases = {
        {"past the right edge", 5, 1, {0, 1, 0, 1, 0}},
        {"past the bottom edge", 1, 5, {0, 1, 0, 1, 0}},
        {"outside the clip box", 2, 2, {0, 1, 0, 1}, true},
        {"a tile of another size", 2, 2, {0, 1, 2, 0}},
        {"the picture itself", 2, 2, {0, Itself, 1, 0}},
        {"an index past the tiles", 2, 2, {0, 1, 7, 0}},
        {"no tile at the index", 2, 2, {0, None, 1, 0}},
        {"the painter's way", 2, 2, {0, 1, 1, 0}, false, true},
    };
    for (const Case& c : cases) {
        TCanvas picture(45, 45);
        Scribble(picture, random);
        picture.Fast = !c.Slow;
        const QImage before = picture.Image().copy();
        if (c.Clipped) {
            picture.SetClipRect({1, 0, 45, 45});
        }
        const std::vector<const TCanvas*> tiles = {owned[0].get(), owned[1].get(), owned[2].get(),
                                                   &picture, nullptr};
        EXPECT_FALSE(picture.CopyTiles(10, 10, c.Columns, c.Rows, tiles.data(), tiles.size(),
                                       c.Cells.data()))
            << c.What;
        picture.ClearClipRect();
        EXPECT_EQ(test::FirstDifference(picture.Image(), before), "") << c.What;
    }
}

// Lines beside that cannot fill the rest whole: false, and the picture as it was.
TEST(CopyTiles, RefusesLinesBesideThatDoNotFillTheRest) {
    std::mt19937 random(77);
    std::vector<std::unique_ptr<TCanvas>> tiles;
    tiles.push_back(BandedTile(10, 10, random));
    const std::vector<const TCanvas*> pictures = {tiles[0].get()};
    const std::vector<std::uint32_t> cells(4, 0);
    TCanvas narrower(44, 3);
    TCanvas beside(45, 3);
    TCanvas empty(0, 0);
    struct Case {
        const char* What;
        const TCanvas* Beside;  // none: the picture itself
        std::uint32_t Last;     // the line named for the picture's last line
        bool Named = true;
        bool Clipped = false;
    };
    const std::vector<Case> cases = {
        {"narrower than the picture", &narrower, 0}, {"no picture", &empty, 0},
        {"the picture itself", nullptr, 0},          {"a line past its lines", &beside, 3},
        {"no lines named", &beside, 0, false},       {"a clip box", &beside, 0, true, true},
    };
    for (const Case& c : cases) {
        TCanvas picture(45, 45);
        Scribble(picture, random);
        const QImage before = picture.Image().copy();
        std::vector<std::uint32_t> lines(45, 1);
        lines.back() = c.Last;
        if (c.Clipped) {
            picture.SetClipRect({0, 0, 45, 45});
        }
        EXPECT_FALSE(picture.CopyTiles(10, 10, 2, 2, pictures.data(), pictures.size(), cells.data(),
                                       c.Beside != nullptr ? c.Beside : &picture,
                                       c.Named ? lines.data() : nullptr))
            << c.What;
        picture.ClearClipRect();
        EXPECT_EQ(test::FirstDifference(picture.Image(), before), "") << c.What;
    }
}
