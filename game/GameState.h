// GameState: what a game waits for next. The values are the saved file's.
#pragma once

enum class GameState : int {
    NoGame = 0,        // no game set up or loaded: every idle call draws new terrain
    Placing = 1,       // the seats place their start crosses, seat 0 first
    ChooseFrom = 2,    // the current seat's source is chosen by the mouse
    ChooseTo = 3,      // a source is selected; the destination is chosen by the mouse
    GameOver = 6,      // one seat holds all the land that is owned
    ComputerFrom = 7,  // a computer's move is planned; its source is to be played
    ComputerTo = 8,    // the computer's source has been played; its destination is next
};
