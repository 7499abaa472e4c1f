// Redraws that paint only what changed leave the pictures as a whole repaint makes them.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <random>
#include <string>

#include "common/RandomBoards.h"
#include "support/PictureDifference.h"
#include "ui/window/WindowFixture.h"
#include "vcl/Forms.h"

namespace {

// Random play checks that drawing only the changes gives the same pixels as drawing everything.
// Both windows share one Game: steps are played through main, which updates itself as it goes,
// while whole is fully repainted after each step. Both the off-screen picture and the screen
// canvas are then compared. RandomGame supplies the opening position of each game and the
// positions loaded midway.
GamePosition RandomGame(std::mt19937& random) {
    const int width = 1 + static_cast<int>(random() % 30);
    const int height = 1 + static_cast<int>(random() % 30);
    const int players = 2 + static_cast<int>(random() % 3);
    GamePosition position;
    position.Board = *MakeBoard(RandomPosition(random, width, height, players));
    position.SeatCount = players;
    // Seats past the player count are filled too, because the recolour step picks from all
    // MaxSeats seats.
    for (int seat = 0; seat < MaxSeats; ++seat) {
        position.Seats[static_cast<std::size_t>(seat)] = std::make_unique<HumanPlayer>(
            seat, static_cast<int>(random() % SeatColourCount), "Seat " + std::to_string(seat));
    }
    position.State = GameState::ChooseFrom;
    position.CurrentSeat = static_cast<int>(random() % players);
    position.Round = static_cast<int>(random() % 10);
    // The range runs one cell past the board on each side: a width of 30 gives -1 to 30, and both
    // ends are off the board. This covers drawing with no cell selected.
    position.Selection = {static_cast<int>(random() % (width + 2)) - 1,
                          static_cast<int>(random() % (height + 2)) - 1};
    return position;
}

}  // namespace

// One game seen by two windows: the one played redraws as it goes, only what changed; the other
// is repainted whole after every step. Moves (with their reinforcements), chosen and dropped
// sources, forts, recolours, loads and resizes, at random.
TEST(PartialRedraw, EveryStepLeavesThePicturesAsAWholeRepaint) {
    // The fixed seed repeats the same sequence of draws, so a failing game and step can be run
    // again. Adding or removing a draw changes everything after it.
    std::mt19937 random(8086);
    const std::pair<int, int> sizes[] = {{600, 301}, {640, 420},  {333, 500},
                                         {150, 90},  {1000, 200}, {47, 300}};
    for (int game = 0; game < 8; ++game) {
        Game played;
        MainWindow main(played);
        MainWindow whole(played);
        // Cleared once both windows exist, so a handler set while constructing them does not stay
        // either.
        Application->OnIdle = nullptr;
        // These are copies, not references into sizes, because the resize step assigns new values
        // to them.
        auto [w, h] = sizes[random() % std::size(sizes)];
        for (MainWindow* window : {&main, &whole}) {
            window->View().Resize(w, h);
            window->OnActivate(window);
        }
        played.SetPosition(RandomGame(random));
        for (MainWindow* window : {&main, &whole}) {
            window->View().FitCells();
            window->View().Invalidate(true);
            window->OnPaint(window);
        }
        std::string log;
        for (int step = 0; step < 120; ++step) {
            const int cell = main.View().CellSize();
            const GameBoard& board = played.Board();
            // Nine values in twelve fall to default, so about three quarters of the steps are
            // clicks.
            switch (random() % 12) {
                case 0:
                    played.RecolourSeat(static_cast<int>(random() % MaxSeats),
                                        static_cast<int>(random() % SeatColourCount));
                    // False asks for a redraw of the changes only; passing true here would repaint
                    // everything and leave nothing to compare.
                    main.View().Invalidate(false);
                    main.OnPaint(&main);
                    log += "recolour; ";
                    break;
                case 1:
                    // No paint call follows, so the click itself has to bring the picture up to
                    // date. The same goes for the mouse click on the board below.
                    main.SpecialBuildFort->Click();
                    log += "fort; ";
                    break;
                case 2:
                    if (random() % 3 == 0) {
                        played.SetPosition(RandomGame(random));
                        main.View().FitCells();
                        // Each view keeps its own cell size, so whole must be fitted to the new
                        // board as well, or its repaint would use the old size.
                        whole.View().FitCells();
                        main.View().Invalidate(false);
                        main.OnPaint(&main);
                        log += "load; ";
                    } else {
                        std::tie(w, h) = sizes[random() % std::size(sizes)];
                        main.View().Resize(w, h);
                        whole.View().Resize(w, h);
                        // Nothing is invalidated first, so this paint relies on Resize having
                        // asked for the redraw.
                        main.OnPaint(&main);
                        log += "resize " + std::to_string(w) + " x " + std::to_string(h) + "; ";
                    }
                    break;
                default: {
                    // A click on a cell, most often one of the current seat's or next to the
                    // selection, with a count now and then.
                    Cell at{static_cast<int>(random() % board.GetWidth()),
                            static_cast<int>(random() % board.GetHeight())};
                    const Cell selected = played.Selection();
                    // About half the clicks go next to the selection, provided it is on the board.
                    // A neighbour can still fall outside: from (0, 3) the step {-1, 0} gives (-1,
                    // 3), which the next check drops.
                    if (random() % 2 && board.Contains(selected.X, selected.Y)) {
                        static constexpr int Steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                        const auto& d = Steps[random() % 4];
                        at = {selected.X + d[0], selected.Y + d[1]};
                    }
                    // With no cell size a click cannot be aimed at a cell. The break leaves only
                    // the switch, so the pictures are still compared for this step.
                    if (!board.Contains(at.X, at.Y) || cell <= 0) {
                        break;
                    }
                    main.CountBox->SetText(std::to_string(random() % 10));
                    // The click lands mid-cell: with cells of 20 pixels, column 3 gives 3 * 20 +
                    // 10 = 70. The count box is filled beforehand so that the handler finds the
                    // new count.
                    main.BoardImage->OnMouseDown(main.BoardImage, mbLeft, 0, at.X * cell + cell / 2,
                                                 at.Y * cell + cell / 2);
                    log += "click " + std::to_string(at.X) + "," + std::to_string(at.Y) + "; ";
                    break;
                }
            }
            whole.View().Invalidate(true);
            whole.OnPaint(&whole);
            // The log holds every action of this game so far, since a difference may stem from an
            // earlier step.
            const std::string where = "game " + std::to_string(game) + ", step " +
                                      std::to_string(step) + " at " + std::to_string(w) + " x " +
                                      std::to_string(h) + ": " + log;
            ASSERT_EQ(test::FirstDifference(main.View().Picture()->Image(),
                                            whole.View().Picture()->Image()),
                      "")
                << where;
            // The screen canvas is a separate image, so a correct off-screen picture that was not
            // fully copied over shows up here.
            ASSERT_EQ(test::FirstDifference(main.BoardImage->Canvas()->Image(),
                                            whole.BoardImage->Canvas()->Image()),
                      "")
                << where;
        }
    }
}
