// The chart window on Qt's chart module: one chart of land, one of units, a line per seat.
#include "ui/follow/ChartWindow.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QPen>
#include <QShortcut>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "vcl/QtPanels.h"

namespace {

// Builds a window with two charts, one above the other, and fills them from a round history on
// request. The constructor makes the charts and their views once; each call of Show then has Fill
// throw away a chart's lines and axes and build them anew. The window keeps no reference to the
// history, so the charts stay as they were at the last Show until it is called again.
QChart* MakeChart(const QString& title) {
    auto* chart = new QChart;
    // The seats' colours are those of the board, yellow among them: a dark ground shows all.
    chart->setTheme(QChart::ChartThemeDark);
    chart->setTitle(title);
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setAnimationOptions(QChart::NoAnimation);
    return chart;
}

QChartView* MakeView(QChart* chart, QWidget* parent) {
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

void Fill(QChart* chart, const RoundHistory& history, const std::vector<ChartSeat>& seats,
          bool land) {
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        // Removing the series deletes them, but removeAxis hands the axis back to the caller, so
        // without the delete each refill would leak two axes.
        chart->removeAxis(axis);
        delete axis;
    }
    const std::vector<RoundSample>& samples = history.Samples();
    // Division rounded up: 1500 samples give a stride of 1, 1501 give 2, and 4000 give 3, which
    // leaves 1334 points.
    const std::size_t stride =
        std::max<std::size_t>(1, (samples.size() + ChartWindow::MaxPoints - 1) /
                                     static_cast<std::size_t>(ChartWindow::MaxPoints));
    // The smaller count bounds the loop, so a seat with no entry in seats gets no line.
    const int count = std::min(history.Seats(), static_cast<int>(seats.size()));
    // Starting at 1 keeps the value axis from having no height when there are no samples or every
    // value is 0.
    int top = 1;
    auto* rounds = new QValueAxis;
    rounds->setTitleText(QStringLiteral("Turn"));
    rounds->setLabelFormat(QStringLiteral("%d"));
    auto* values = new QValueAxis;
    values->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(rounds, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    for (int seat = 0; seat < count; ++seat) {
        auto* line = new QLineSeries;
        line->setName(QString::fromStdString(seats[static_cast<std::size_t>(seat)].Name));
        QPen pen(seats[static_cast<std::size_t>(seat)].Colour);
        pen.setWidth(2);
        line->setPen(pen);
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(samples.size() / stride + 2));
        for (std::size_t i = 0; i < samples.size(); i += stride) {
            const RoundSample& s = samples[i];
            const int v = land ? s.Land[static_cast<std::size_t>(seat)]
                               : s.Units[static_cast<std::size_t>(seat)];
            points.append(QPointF(s.Round, v));
            top = std::max(top, v);
        }
        // The last round always shows, however the rest was thinned.
        if (!samples.empty() && (samples.size() - 1) % stride != 0) {
            const RoundSample& s = samples.back();
            const int v = land ? s.Land[static_cast<std::size_t>(seat)]
                               : s.Units[static_cast<std::size_t>(seat)];
            points.append(QPointF(s.Round, v));
            top = std::max(top, v);
        }
        line->replace(points);
        chart->addSeries(line);
        // A series can be attached only to axes of the chart it belongs to, so the axes and the
        // line are added to the chart first.
        line->attachAxis(rounds);
        line->attachAxis(values);
    }
    const int first = samples.empty() ? 0 : samples.front().Round;
    // The axis spans at least one round: a lone sample at round 5 gives 5 to 6, and no samples
    // give 0 to 1.
    const int last = samples.empty() ? 1 : std::max(samples.back().Round, first + 1);
    rounds->setRange(first, last);
    values->setRange(0, top);
    // This rounds the range already set out to even tick steps, so it has to follow setRange.
    values->applyNiceNumbers();
    rounds->applyNiceNumbers();
}

}  // namespace

ChartWindow::ChartWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Quorvane: Land and Units"));
    setFont(vcl::FormFont(13));
    Land = MakeChart(QStringLiteral("Land"));
    Troops = MakeChart(QStringLiteral("Units"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The view takes ownership of its chart and the window owns the view, so Land and Troops are
    // never deleted by hand.
    layout->addWidget(MakeView(Land, this));
    layout->addWidget(MakeView(Troops, this));
    resize(720, 640);
    // A window of its own, so it answers the keys that close a window.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }
}

// Fills both charts but does not make the window visible; that is left to the caller.
void ChartWindow::Show(const RoundHistory& history, const std::vector<ChartSeat>& seats) {
    Fill(Land, history, seats, true);
    Fill(Troops, history, seats, false);
}
