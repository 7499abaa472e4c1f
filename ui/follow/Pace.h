// The pace of computer play: the speed setting, pause and single steps, driven by a timer.
#pragma once

#include <functional>
#include <memory>

enum class ComputerSpeed { Instant, Fast, Normal, Slow };

struct SpeedChoice {
    ComputerSpeed Speed;
    const char* Caption;  // the Options menu's entry
    int MoveMs;           // one whole computer move: the source shown, then the destination
};

inline constexpr SpeedChoice SpeedChoices[] = {
    {ComputerSpeed::Instant, "Instant", 0},
    {ComputerSpeed::Fast, "Fast", 100},
    {ComputerSpeed::Normal, "Normal", 400},
    {ComputerSpeed::Slow, "Slow", 1000},
};

const SpeedChoice& ChoiceOf(ComputerSpeed speed);
// The remembered choice (Normal until one is made), and remembering one.
ComputerSpeed RememberedSpeed();
void RememberSpeed(ComputerSpeed speed);

// Waits a while, then calls back once; the game's uses a Qt timer, tests fire it by hand.
class PaceTimer {
public:
    virtual ~PaceTimer() = default;
    virtual void Start(int ms, std::function<void()> fire) = 0;
    virtual void Stop() = 0;
    virtual bool Active() const = 0;
};
std::unique_ptr<PaceTimer> MakeQtPaceTimer();

// Which step of a computer move the game waits for.
enum class ComputerStep { None, Source, Destination };

// Spaces computer steps out in time without ever blocking: the window's idle event asks it to
// go on, and it either steps at once (Instant, the pace of the idle event itself) or arms its
// timer and steps when that fires. The steps are the same at every pace; only their moments
// differ, so the game does not depend on the pace.
class PaceController {
public:
    // waiting: the step the game waits for; step: carries it out.
    PaceController(std::function<ComputerStep()> waiting, std::function<void()> step,
                   std::unique_ptr<PaceTimer> timer);

    void SetSpeed(ComputerSpeed speed);
    ComputerSpeed Speed() const { return Speed_; }
    // The wait before each of a move's two steps.
    int StepDelayMs() const;

    void SetPaused(bool paused);
    bool Paused() const { return Paused_; }
    void TogglePause() { SetPaused(!Paused_); }
    // While paused and a computer is to move: its next step at once, the rest of its move at
    // the pace.
    void StepOneMove();

    // The idle event: the game may be waiting for a computer step.
    void Idle();
    // A new or loaded game: whatever the timer waits for belongs to the old one.
    void Restart();
    // Another timer in place of the one it has (tests fire theirs by hand).
    void SetTimer(std::unique_ptr<PaceTimer> timer);

    std::function<void()> OnPausedChanged;

private:
    void Fire();
    bool MayStep() const { return !Paused_ || StepsAllowed > 0; }
    void Step();

    std::function<ComputerStep()> Waiting;
    std::function<void()> DoStep;
    std::unique_ptr<PaceTimer> Timer;
    ComputerSpeed Speed_ = ComputerSpeed::Instant;
    bool Paused_ = false;
    int StepsAllowed = 0;  // steps a paused game may still take
};
