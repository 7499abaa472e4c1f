// Colours and the canvas: a picture with a pen, a brush, a font and the GDI-like drawing calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "vcl/System.h"

class QFont;
class QImage;

// 0x00BBGGRR: the low byte is red, then green, then blue.
using TColor = std::uint32_t;
inline constexpr TColor RGBColor(int r, int g, int b) {
    return static_cast<TColor>(r) | static_cast<TColor>(g) << 8 | static_cast<TColor>(b) << 16;
}

class TCanvas {
public:
    // A canvas that draws into its own picture of width x height pixels (the memory surface with
    // its compatible bitmap). The picture's content is undefined until something is drawn.
    TCanvas(int width, int height);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    struct TPen {
        TColor Color = 0x000000;
    } Pen;
    struct TBrush {
        TColor Color = 0xFFFFFF;
    } Brush;
    // Called after each drawing call; an image control shows its picture's changes through it.
    std::function<void()> OnChange;
    // The quick way (boxes filled straight into the picture, each distinct text drawn once and
    // then copied, measures kept per font) paints the same pixels as the toolkit's painter does
    // call by call. Off: every call goes through the painter, the reference the quick way is
    // checked against.
    bool Fast = true;

    // Outline with the pen (one pixel wide), inside with the brush; x2 and y2 are not painted.
    void Rectangle(int x1, int y1, int x2, int y2);
    // The ellipse inscribed in the same box, outlined with the pen and filled with the brush.
    void Ellipse(int x1, int y1, int x2, int y2);
    // The text's top-left corner at (x, y), in the font's colour on the brush colour.
    void TextOut(int x, int y, const std::string& text);
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;
    // The box that TextOut at (0, 0) may paint: the background box joined with the glyphs' ink,
    // a pixel more all round.
    TRect TextBounds(const std::string& text) const;
    // Drawing calls, fills and copies onto this canvas paint only inside the clip box until it
    // is cleared, each pixel there as it would be painted without it.
    void SetClipRect(const TRect& clip);
    void ClearClipRect();
    // Copies source's sourceRect onto dest of this canvas, unscaled; source may be this canvas.
    void CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect);
    // Copies tiles of width x height pixels side by side from the top-left corner, columns x
    // rows of them, as CopyRect would one by one: cells names them column by column, by their
    // index in tiles. With beside, a picture as wide as this one, the rest of the picture (right
    // of the tiles, and whole lines below them) is copied too, each picture line y from line
    // besideLines[y] of beside: the whole picture is then written once, line by line. False,
    // having copied nothing, where the tiles would not all lie whole within the picture and its
    // clip box, a cell names no tile of that size, or (with beside) a clip box is set or beside
    // is not a picture of that width and format with every line named.
    bool CopyTiles(int width, int height, int columns, int rows, const TCanvas* const* tiles,
                   std::size_t tileCount, const std::uint32_t* cells,
                   const TCanvas* beside = nullptr, const std::uint32_t* besideLines = nullptr);
    // Fills rect with the colour, outline and inside alike; pen and brush are left as they were.
    void FillRect(const TRect& rect, TColor colour);
    // The platform's default face; points map to pixels at 96 per inch. 0 leaves the height to
    // the platform's default.
    void SetFontSize(int points);
    int FontSize() const;
    const QFont& Font() const;  // as text is drawn and measured; for painters over the picture

    // The picture takes the size given and is black all over; pen, brush, font and the rest stay.
    void SetSize(int width, int height);
    int Width() const;
    int Height() const;
    TColor Pixel(int x, int y) const;  // 0 outside the picture
    const QImage& Image() const;       // for the layer itself and its tests

private:
    struct Impl;
    std::unique_ptr<Impl> P;
};
