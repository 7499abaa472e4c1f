// The rules' pages: every topic is there, and every example is what the board's rules make of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/BoardText.h"
#include "ui/guide/RulePages.h"

namespace {

const RulePage& Page(const std::vector<RulePage>& pages, const std::string& title) {
    for (const RulePage& page : pages) {
        if (page.Title == title) {
            return page;
        }
    }
    ADD_FAILURE() << "no page " << title;
    return pages.front();
}

TEST(RulePages, CoverEveryTopicInOrder) {
    std::vector<std::string> titles;
    for (const RulePage& page : RulePages()) {
        titles.push_back(page.Title);
        EXPECT_FALSE(page.Text.empty()) << page.Title;
        EXPECT_EQ(page.Before == nullptr, page.Example.empty()) << page.Title;
        // An example drawn wrong would show as an empty board.
        if (page.Before != nullptr) {
            EXPECT_GT(page.Before->GetWidth(), 0) << page.Title;
            EXPECT_TRUE(page.Before->CheckInvariants()) << page.Title;
        }
    }
    EXPECT_EQ(titles,
              (std::vector<std::string>{"The aim", "Placement", "Moving", "Merging", "Attacking",
                                        "Forts and ties", "Reclaiming water", "Reinforcement",
                                        "The computer", "Saving and loading"}));
}

// The numbers in the words come from running the board's rules on the example, so each is what
// the rules give for that position.
TEST(RulePages, ExamplesSayWhatTheRulesDid) {
    const std::vector<RulePage> pages = RulePages();
    struct Case {
        const char* Title;
        const char* Example;
        const char* After;  // the board the rule left, in the tests' notation
    };
    const Case cases[] = {
        {"Moving",
         "Three of five units sent into an empty cell. Move in: the empty cell becomes "
         "yours with 3, 2 stay behind.",
         ".1 .2 | a2 a3 | ~ .3"},
        {"Merging", "Nine units sent onto a cell of 6. Merge: the cell fills to 9, 6 stay.",
         ".1 .2 | a6 a9 | ~ .3"},
        {"Attacking",
         "Seven units from a cell of 9 against Red's 5. Attack 7 against 5: "
         "captures, 4 hold it, 2 stay behind.",
         ".3 .2 .4 | a2 a4 .1 | ~ .0 b6"},
        {"Forts and ties",
         "Four units against Red's fort of 2. Attack the fort of 2 with 4: a "
         "tie, one survives on each side.",
         ".3 .2 .4 | a6 b1* .1 | ~ .0 b6"},
        {"Reclaiming water", "Reclaim: all 9 units are used up and the water becomes your land.",
         ".1 .2 | a0 a0 | ~ .3"},
        {"Placement", "A start in the third column, third row: five cells of 9 units each.",
         ".0 .0 .0 ~ .0 | .0 .0 a9 .0 .0 | .0 a9 a9 a9 .0 | ~ .0 a9 .0 .0"},
        {"Reinforcement", "Yellow holds 13 cells and receives 3 units.",
         "a9 a1 a9 a2 | a9 a9 a2 a9 | a9 a1 a9 .4 | a9 ~ a9 .2"},
    };
    for (const Case& c : cases) {
        const RulePage& page = Page(pages, c.Title);
        EXPECT_EQ(page.Example, c.Example) << c.Title;
        ASSERT_NE(page.After, nullptr) << c.Title;
        EXPECT_EQ(BoardToText(*page.After), BoardToText(*BoardFromText(c.After))) << c.Title;
        EXPECT_TRUE(page.After->CheckInvariants()) << c.Title;
        EXPECT_TRUE(page.Before->CheckInvariants()) << c.Title;
    }
}

}  // namespace
