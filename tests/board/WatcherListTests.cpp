// The watcher list the game, the board's view and the window tell their watchers through: order,
// removal, and a list that changes while it is being told.
#include <gtest/gtest.h>

#include <string>

#include "board/WatcherList.h"

namespace {

TEST(WatcherList, TellsLowerLayersFirstThenInTheOrderAdded) {
    WatcherList<void(std::string&)> list;
    list.Add([](std::string& heard) { heard += "a"; });
    list.Add([](std::string& heard) { heard += "b"; }, 1);
    list.Add([](std::string& heard) { heard += "c"; }, -1);
    const int d = list.Add([](std::string& heard) { heard += "d"; });
    std::string heard;
    list.Tell(heard);
    EXPECT_EQ(heard, "cadb");
    list.Remove(d);
    list.Remove(d);  // an id already gone is no fault
    heard.clear();
    list.Tell(heard);
    EXPECT_EQ(heard, "cab");
}

// Those told are the watchers as they stood when the telling began: one that goes meanwhile is
// still told this once, one that comes is told from the next time.
TEST(WatcherList, AWatcherMayChangeTheListWhileItIsTold) {
    WatcherList<void(std::string&)> list;
    int second = -1;
    const int first = list.Add([&](std::string& heard) {
        heard += "1";
        list.Remove(first);
        list.Remove(second);
        list.Add([](std::string& later) { later += "3"; });
    });
    second = list.Add([](std::string& heard) { heard += "2"; });
    std::string heard;
    list.Tell(heard);
    EXPECT_EQ(heard, "12");
    heard.clear();
    list.Tell(heard);
    EXPECT_EQ(heard, "3");
}

TEST(WatcherList, AskStopsAtTheFirstWatcherThatTakesIt) {
    WatcherList<bool(int)> list;
    std::string asked;
    list.Add([&](int key) {
        asked += "a";
        return key == 1;
    });
    list.Add([&](int key) {
        asked += "b";
        return key == 2;
    });
    EXPECT_TRUE(list.Ask(1));
    EXPECT_EQ(asked, "a");
    asked.clear();
    EXPECT_FALSE(list.Ask(3));
    EXPECT_EQ(asked, "ab");
}

}  // namespace
