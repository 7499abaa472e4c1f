// The status bar's panels: the round, whose go it is or who has won, and each seat's units and
// land, kept up to date by watching the game. What the board draws too shows with the board's
// next picture, so that the two never tell different games; the rest (a name) shows at once.
#pragma once

class Game;
struct GameChange;
class TStatusBar;

class GameStatus {
public:
    // From now on the bar shows the game as it changes; both outlive this.
    GameStatus(Game& game, TStatusBar& bar);
    ~GameStatus();
    GameStatus(const GameStatus&) = delete;
    GameStatus& operator=(const GameStatus&) = delete;

    // The board's picture has been drawn: the panels follow it.
    void BoardDrawn();

private:
    void Changed(const GameChange& change);
    // Every panel from the game as it stands.
    void Show();

    Game& Played;
    TStatusBar& Bar;
    int Watching = -1;
    bool Stale = true;  // until the first picture, the panels show nothing of the game
};
