// The board's picture: the off-screen set-up, the redraw, the geometry of a resize, cell colours.
#include <algorithm>
#include <cstdio>

#include "ui/Quorvane.h"
#include "vcl/Controls.h"

namespace {

constexpr int PlayerColours = ceFort - cePlayer0;

// The colour of the seat's player, or none where the seat holds nobody. A colour index outside
// the five player colours (a damaged saved game) is held to the nearest one.
const TColor* SeatColour(const TMain& main, int seat) {
    if (seat < 0 || seat >= static_cast<int>(main.Players.size()) || !main.Players[seat]) {
        return nullptr;
    }
    const int colour = std::clamp(main.Players[seat]->GetColour(), 0, PlayerColours - 1);
    return &main.Colours[cePlayer0 + colour];
}

// A band of the land bar ends where the count times the scale, added to the previous band's
// truncated end, truncates to.
int BandBottom(int top, int count, float scale) {
    return static_cast<int>(top + count * static_cast<double>(scale));
}

}  // namespace

void TMain::SetUpDrawing() {
    const int w = Board->ClientWidth();
    const int h = Board->ClientHeight();
    OffScreen = std::make_unique<TCanvas>(w, h);
    OffScreen->CopyMode = cmBlackness;
    BoardRect = {0, 0, w, h};
    BaseRect = BoardRect;
    OffScreen->CopyRect(BoardRect, *OffScreen, BoardRect);
    OffScreen->SetFontSize(18);
    OffScreen->RealizePalette();
    Board->Canvas()->CopyRect(BoardRect, *OffScreen, BoardRect);
    NeedsRedraw = false;
    FullRedraw = false;
}

void TMain::SetCellColour(int x, int y) {
    if (!OffScreen) {
        return;
    }
    TColor colour = Colours[ceNeutral];
    if (GameUnits->GetTerrain(x, y) == tWater) {
        colour = Colours[ceWater];
    } else if (const int owner = GameUnits->GetOwner(x, y); owner != 0) {
        if (const TColor* seat = SeatColour(*this, owner - 1)) {
            colour = *seat;
        }
    }
    OffScreen->Brush.Color = colour;
}

void TMain::PaintCB(TObject*) {
    // Paint events come from the window system from the first show on; there is nothing to
    // draw into before the first activation.
    if (!OffScreen) {
        return;
    }
    const int w0 = OffScreen->TextWidth("0");
    const int h0 = OffScreen->TextHeight("0");
    const int W = Board->ClientWidth();
    const int H = Board->ClientHeight();
    const int CW = CellWidth;
    const int CH = CellHeight;

    const int free = GameUnits->GetFreeLand();
    const int cells = MapWidth * MapHeight;
    int rest = cells - free;
    const float scale = cells > 0 ? static_cast<float>(static_cast<double>(H) / cells) : 0.0f;
    const int gap = W - MapWidth * CW;
    const int B = gap / 2;
    const int XB = W - B;

    if (!NeedsRedraw) {
        return;
    }

    OffScreen->CopyRect(BoardRect, *OffScreen, BoardRect);
    for (int x = 0; x < MapWidth; ++x) {
        for (int y = 0; y < MapHeight; ++y) {
            OffScreen->Pen.Color =
                x == SelX && y == SelY ? Colours[ceWhitePen] : Colours[ceBlackPen];
            const bool fort = GameUnits->IsFort(x, y);
            if (fort) {
                OffScreen->Brush.Color = Colours[ceFort];
            } else {
                SetCellColour(x, y);
            }
            const int x1 = x * CW;
            const int y1 = y * CH;
            OffScreen->Rectangle(x1, y1, x1 + CW, y1 + CH);
            if (fort) {
                SetCellColour(x, y);
                OffScreen->Ellipse(x1, y1, x1 + CW, y1 + CH);
            }
            if (const int n = GameUnits->GetUnits(x, y); n > 0) {
                char text[16];
                std::snprintf(text, sizeof text, "%.1d", n);
                OffScreen->TextOut(x1 + (CW - w0) / 2, y1 + (CH - h0) / 2, text);
            }
        }
    }

    OffScreen->Pen.Color = Colours[ceBlackPen];
    int t = 0;
    for (int i = 0; i < std::min(NumPlayers, Units::MaxPlayers); ++i) {
        const int land = GameUnits->GetPlayerLand(i);
        rest -= land;
        const int bottom = BandBottom(t, land, scale);
        if (const TColor* colour = SeatColour(*this, i)) {
            OffScreen->Brush.Color = *colour;
            OffScreen->Rectangle(XB, t, XB + B, bottom);
        }
        t = bottom;
    }
    int bottom = BandBottom(t, free, scale);
    OffScreen->Brush.Color = Colours[ceNeutral];
    OffScreen->Rectangle(XB, t, XB + B, bottom);
    t = bottom;
    // What is left of the cells after the free land and every seat's land is water.
    bottom = BandBottom(t, rest, scale);
    OffScreen->Brush.Color = Colours[ceWater];
    OffScreen->Rectangle(XB, t, XB + B, bottom);

    if (const TColor* colour = SeatColour(*this, CurrentPlayer)) {
        OffScreen->Brush.Color = *colour;
        const int XM = MapWidth * CW + (gap - B) / 2;
        OffScreen->Rectangle(XM, H - CH, XM + CW, H);
    }
    OffScreen->RealizePalette();

    TCanvas* screen = Board->Canvas();
    if (FullRedraw) {
        screen->CopyRect(BoardRect, *OffScreen, BoardRect);
        FullRedraw = false;
    } else {
        screen->CopyRect(BaseRect, *OffScreen, BaseRect);
        screen->CopyRect(DirtyRect, *OffScreen, DirtyRect);
    }
    // Cleared first: a paint that the repaint brings about finds nothing to do.
    NeedsRedraw = false;
    Board->Repaint();
    UpdateStatusBar();
}

void TMain::ResizeCB(TObject*) {
    Board->SetClientWidth(ClientWidth());
    Board->SetClientHeight(std::max(ClientHeight() - 50, 0));
    const int W = Board->ClientWidth();
    const int H = Board->ClientHeight();
    BoardRect = {0, 0, W, H};
    // A grid without rows is never set up; it must still not divide by zero.
    CellHeight = H / std::max(MapHeight, 1);
    CellWidth = CellHeight;
    DirtyRect = {(MapWidth + 1) * CellWidth, 0, W, H};
    if (OffScreen) {
        OffScreen->SetFontSize((CellHeight / 10) * 6);
    }
    NeedsRedraw = true;
    FullRedraw = true;
    if (OffScreen) {
        PaintCB(this);
    }
}
