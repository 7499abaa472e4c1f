// The rules as pages of text, each with a small board before and after the rule at work.
#pragma once

#include <memory>
#include <string>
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
