// The game's chart: each seat's land and units over the rounds, in the seats' colours.
#pragma once

#include <QColor>
#include <QWidget>
#include <string>
#include <vector>

#include "ui/follow/RoundHistory.h"

class QChart;

struct ChartSeat {
    std::string Name;
    QColor Colour;
};

class ChartWindow : public QWidget {
public:
    explicit ChartWindow(QWidget* parent = nullptr);

    // Draws the history afresh; seats holds one entry per seat of the game.
    void Show(const RoundHistory& history, const std::vector<ChartSeat>& seats);

    QChart* LandChart() const { return Land; }
    QChart* UnitsChart() const { return Troops; }

    // A long game has more rounds than the chart has pixels: at most this many points a line.
    static constexpr int MaxPoints = 1500;

private:
    QChart* Land = nullptr;
    QChart* Troops = nullptr;
};
