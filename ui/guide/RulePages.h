// The rules as pages of text, each with a small board before and after the rule at work.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/GameBoard.h"

struct RulePage {
    std::string Title;
    std::string Text;
    // The example: a board as the rule finds it and as the rule leaves it (either may be absent),
    // and what happened, in numbers the rule itself gave.
    std::unique_ptr<GameBoard> Before;
    std::unique_ptr<GameBoard> After;
    std::string Example;
};

// Every page, its examples worked out afresh by the board's own operations.
std::vector<RulePage> RulePages();

// A small board from rows of cells separated by '|'; cells are separated by blanks: "~" water,
// else an owner ('.' nobody, 'a' to 'd' seats 0 to 3), a units digit and '*' for a fort. The
// totals are the sums of the cells. Anything else gives an empty board.
std::unique_ptr<GameBoard> ExampleBoard(std::string_view rows, int players = 2);
