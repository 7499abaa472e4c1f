// The computer pace: steps at the idle event or at the timer, pause, single steps, the setting.
#include <gtest/gtest.h>

#include <QSettings>
#include <memory>
#include <vector>

#include "ui/follow/HandTimer.h"
#include "ui/follow/Pace.h"

namespace {

// A stand-in for the game: computer moves of two steps each, as many as are left.
struct FakeGame {
    int MovesLeft = 0;
    // The step that is due. The controller asks for it through its first callback, and None means
    // no computer is to move.
    ComputerStep Next = ComputerStep::None;
    std::vector<ComputerStep> Steps;

    // Leaves the log in Steps alone, so a test that wants an empty one assigns a new FakeGame
    // first.
    void Begin(int moves) {
        MovesLeft = moves;
        Next = moves > 0 ? ComputerStep::Source : ComputerStep::None;
    }
    void Step() {
        // Logged before anything else, even when nothing is due, so a step the controller should
        // not have taken shows up in the log.
        Steps.push_back(Next);
        if (Next == ComputerStep::Source) {
            Next = ComputerStep::Destination;
        } else if (Next == ComputerStep::Destination) {
            // A move counts as played only at its destination. Begin(2) therefore gives Source,
            // Destination, Source, Destination and then None.
            --MovesLeft;
            Next = MovesLeft > 0 ? ComputerStep::Source : ComputerStep::None;
        }
    }
};

}  // namespace

class PaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto timer = std::make_unique<HandTimer>();
        // The controller takes the timer over below, so keep a plain pointer to it first; it is
        // for use only while Pace lives.
        Timer = timer.get();
        Pace = std::make_unique<PaceController>([this] { return Game.Next; },
                                                [this] { Game.Step(); }, std::move(timer));
    }

    // Declared before Pace and so destroyed after it, since the controller's callbacks reach into
    // this object.
    FakeGame Game;
    HandTimer* Timer = nullptr;
    std::unique_ptr<PaceController> Pace;
};

TEST_F(PaceTest, InstantStepsAtEachIdleCallAndNeverArmsTheTimer) {
    Game.Begin(2);
    // Two moves take four steps; the two calls left over must do nothing.
    for (int call = 0; call < 6; ++call) {
        Pace->Idle();
    }
    EXPECT_EQ(Game.Steps.size(), 4u);
    EXPECT_EQ(Game.Next, ComputerStep::None);
    EXPECT_TRUE(Timer->Started.empty());
}

TEST_F(PaceTest, PacedSpeedsStepOnlyWhenTheTimerFiresHalfAMoveApart) {
    const struct {
        ComputerSpeed Speed;
        // The wait before each step. A move has two, so a whole one takes 100, 400 or 1000 ms.
        int StepMs;
    } speeds[] = {
        {ComputerSpeed::Fast, 50}, {ComputerSpeed::Normal, 200}, {ComputerSpeed::Slow, 500}};
    for (const auto& s : speeds) {
        Game = FakeGame{};
        Timer->Started.clear();
        Pace->SetSpeed(s.Speed);
        Game.Begin(1);
        // However many idle calls come, one wait is armed and nothing steps before it ends.
        Pace->Idle();
        Pace->Idle();
        EXPECT_TRUE(Game.Steps.empty());
        ASSERT_TRUE(Timer->FireNow());
        EXPECT_EQ(Game.Steps, std::vector<ComputerStep>{ComputerStep::Source});
        Pace->Idle();
        ASSERT_TRUE(Timer->FireNow());
        // The move is finished, so this call must not arm another wait.
        Pace->Idle();
        EXPECT_FALSE(Timer->Active()) << "nothing left to wait for";
        EXPECT_EQ(Game.Steps,
                  (std::vector<ComputerStep>{ComputerStep::Source, ComputerStep::Destination}));
        EXPECT_EQ(Timer->Started, (std::vector<int>{s.StepMs, s.StepMs}));
    }
}

TEST_F(PaceTest, ATimerThatFiresAfterTheGameMovedOnDoesNothing) {
    Pace->SetSpeed(ComputerSpeed::Normal);
    Game.Begin(1);
    Pace->Idle();
    Game.Begin(0);  // a new game began while the wait ran
    // True because a wait was armed; when it ends, the step due has become None and nothing may be
    // played.
    EXPECT_TRUE(Timer->FireNow());
    EXPECT_TRUE(Game.Steps.empty());

    Game.Begin(1);
    Pace->Idle();
    // Here a move is still due, yet the wait is dropped and no step is taken in its place.
    Pace->Restart();
    EXPECT_FALSE(Timer->Active());
    EXPECT_TRUE(Game.Steps.empty());
}

TEST_F(PaceTest, PausedPlayTakesNoStepUntilResumed) {
    for (ComputerSpeed speed : {ComputerSpeed::Instant, ComputerSpeed::Normal}) {
        Game = FakeGame{};
        Pace->SetSpeed(speed);
        Game.Begin(1);
        Pace->SetPaused(true);
        Pace->Idle();
        // False shows that no wait was armed at all while paused, not merely that its end was
        // ignored.
        EXPECT_FALSE(Timer->FireNow());
        EXPECT_TRUE(Game.Steps.empty());
        Pace->TogglePause();
        EXPECT_FALSE(Pace->Paused());
        // At Instant the idle call steps by itself and FireNow finds nothing; at Normal each step
        // needs both calls. Four rounds are more than the two steps need either way.
        for (int i = 0; i < 4; ++i) {
            Pace->Idle();
            Timer->FireNow();
        }
        EXPECT_EQ(Game.Steps.size(), 2u);
    }
}

TEST_F(PaceTest, PausingStopsAWaitAlreadyArmed) {
    Pace->SetSpeed(ComputerSpeed::Slow);
    Game.Begin(1);
    Pace->Idle();
    // The pause must cancel the running wait, or its end would still play a step.
    Pace->SetPaused(true);
    EXPECT_FALSE(Timer->FireNow());
    EXPECT_TRUE(Game.Steps.empty());
}

TEST_F(PaceTest, AStepWhilePausedPlaysOneWholeMoveThenHolds) {
    for (ComputerSpeed speed : {ComputerSpeed::Instant, ComputerSpeed::Normal}) {
        Game = FakeGame{};
        Pace->SetSpeed(speed);
        Pace->SetPaused(true);
        Game.Begin(3);
        Pace->StepOneMove();
        // The key's own step comes at once.
        EXPECT_EQ(Game.Steps, std::vector<ComputerStep>{ComputerStep::Source});
        // The first round or two finish the move; the others give a second move the chance to
        // start, which the pause must prevent.
        for (int i = 0; i < 4; ++i) {
            Pace->Idle();
            Timer->FireNow();
        }
        EXPECT_EQ(Game.Steps,
                  (std::vector<ComputerStep>{ComputerStep::Source, ComputerStep::Destination}));
        EXPECT_TRUE(Pace->Paused());
        EXPECT_EQ(Game.MovesLeft, 2);
    }
}

TEST_F(PaceTest, AStepPausedBetweenSourceAndDestinationOnlyFinishesThatMove) {
    Pace->SetSpeed(ComputerSpeed::Normal);
    Game.Begin(2);
    Pace->Idle();
    Timer->FireNow();  // the source is shown
    // The source step is done and the destination is due, so the single step has only half a move
    // left to play. A second move is waiting and would show up as a third step.
    Pace->SetPaused(true);
    Pace->StepOneMove();
    for (int i = 0; i < 3; ++i) {
        Pace->Idle();
        Timer->FireNow();
    }
    EXPECT_EQ(Game.Steps,
              (std::vector<ComputerStep>{ComputerStep::Source, ComputerStep::Destination}));
}

TEST_F(PaceTest, AStepWithNoComputerToMoveLeavesTheNextOnePaused) {
    Pace->SetPaused(true);
    // The request must not be kept for later, or the idle call below would play the move that
    // begins after it.
    Pace->StepOneMove();  // a person is to move
    Game.Begin(1);
    Pace->Idle();
    EXPECT_TRUE(Game.Steps.empty());
}

TEST_F(PaceTest, PauseChangesAreAnnouncedOncePerChange) {
    int told = 0;
    Pace->OnPausedChanged = [&told] { ++told; };
    Pace->SetPaused(true);
    Pace->SetPaused(true);
    // This resumes, which is the second change; the repeated SetPaused(true) above changed nothing
    // and is not announced.
    Pace->TogglePause();
    EXPECT_EQ(told, 2);
}

TEST(ComputerSpeedSetting, IsNormalUntilChosenAndRememberedOnceChosen) {
    // QSettings outlives the program, so a choice left from an earlier run has to go before the
    // default can be seen.
    QSettings("Quorvane", "Quorvane").remove("computerSpeed");
    EXPECT_EQ(RememberedSpeed(), ComputerSpeed::Normal);
    for (const SpeedChoice& choice : SpeedChoices) {
        RememberSpeed(choice.Speed);
        EXPECT_EQ(RememberedSpeed(), choice.Speed) << choice.Caption;
    }
    // One text that is no number and two numbers that stand for no speed: all must fall back to
    // Normal.
    for (const char* stored : {"warp", "-1", "4"}) {
        QSettings("Quorvane", "Quorvane").setValue("computerSpeed", stored);
        EXPECT_EQ(RememberedSpeed(), ComputerSpeed::Normal) << stored;
    }
    QSettings("Quorvane", "Quorvane").remove("computerSpeed");
}
