// The board's colours: water, neutral land, the seats' five colours, forts and the two pens.
#pragma once

#include <array>

#include "game/Game.h"
#include "vcl/Graphics.h"

struct BoardColours {
    TColor Water;
    TColor Neutral;
    std::array<TColor, SeatColourCount> Seats;  // in the dialogs' order
    TColor Fort;                                // behind a fort's disc
    TColor Pen;
    TColor SelectedPen;  // the frame of the selected cell
};

inline constexpr BoardColours Colours{
    RGBColor(0, 255, 255),  // aqua
    RGBColor(0, 128, 0),    // dark green
    {
        RGBColor(255, 255, 0),  // "Yellow"
        RGBColor(255, 0, 0),    // "Red"
        RGBColor(0, 128, 128),  // "Gray": teal
        RGBColor(255, 0, 255),  // "Pink": fuchsia
        RGBColor(0, 0, 255),    // "Blue"
    },
    RGBColor(192, 192, 192),  // silver
    RGBColor(0, 0, 0),
    RGBColor(255, 255, 255),
};
