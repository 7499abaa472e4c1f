// The computer pace: speeds and their remembered choice, the timer, and the controller.
#include "ui/follow/Pace.h"

#include <QTimer>
#include <iterator>

#include "vcl/Settings.h"

namespace {

// Stored as the choice's place in SpeedChoices.
constexpr const char* SpeedSetting = "computerSpeed";

class QtPaceTimer : public PaceTimer {
public:
    QtPaceTimer() {
        Timer.setSingleShot(true);
        QObject::connect(&Timer, &QTimer::timeout, [this] {
            // The callback may start the timer again; it must find this one's copy gone.
            std::function<void()> fire = std::move(Fire);
            Fire = nullptr;
            if (fire) {
                fire();
            }
        });
    }
    void Start(int ms, std::function<void()> fire) override {
        Fire = std::move(fire);
        Timer.start(ms);
    }
    void Stop() override {
        Timer.stop();
        Fire = nullptr;
    }
    bool Active() const override { return Timer.isActive(); }

private:
    QTimer Timer;
    std::function<void()> Fire;
};

}  // namespace

const SpeedChoice& ChoiceOf(ComputerSpeed speed) {
    for (const SpeedChoice& choice : SpeedChoices) {
        if (choice.Speed == speed) {
            return choice;
        }
    }
    return SpeedChoices[2];
}

ComputerSpeed RememberedSpeed() {
    const int stored = TSettings().ReadInt(SpeedSetting, -1);
    if (stored < 0 || stored >= static_cast<int>(std::size(SpeedChoices))) {
        return ComputerSpeed::Normal;
    }
    return SpeedChoices[stored].Speed;
}

void RememberSpeed(ComputerSpeed speed) {
    for (std::size_t i = 0; i < std::size(SpeedChoices); ++i) {
        if (SpeedChoices[i].Speed == speed) {
            TSettings().WriteInt(SpeedSetting, static_cast<int>(i));
        }
    }
}

std::unique_ptr<PaceTimer> MakeQtPaceTimer() {
    return std::make_unique<QtPaceTimer>();
}

PaceController::PaceController(std::function<ComputerStep()> waiting, std::function<void()> step,
                               std::unique_ptr<PaceTimer> timer)
    : Waiting(std::move(waiting)), DoStep(std::move(step)), Timer(std::move(timer)) {}

void PaceController::SetSpeed(ComputerSpeed speed) {
    if (speed == Speed_) {
        return;
    }
    Speed_ = speed;
    // A wait armed at the old speed would hold the next step to it; the next idle call arms
    // the new one.
    Timer->Stop();
}

int PaceController::StepDelayMs() const {
    return ChoiceOf(Speed_).MoveMs / 2;
}

void PaceController::SetPaused(bool paused) {
    if (paused == Paused_) {
        return;
    }
    Paused_ = paused;
    StepsAllowed = 0;
    if (paused) {
        Timer->Stop();
    }
    if (OnPausedChanged) {
        OnPausedChanged();
    }
}

void PaceController::StepOneMove() {
    const ComputerStep waiting = Waiting();
    if (!Paused_ || waiting == ComputerStep::None) {
        return;
    }
    // The key's own step comes at once; the rest of the move keeps the pace.
    StepsAllowed = waiting == ComputerStep::Source ? 2 : 1;
    Timer->Stop();
    Step();
}

void PaceController::Idle() {
    if (Waiting() == ComputerStep::None || !MayStep()) {
        return;
    }
    if (Speed_ == ComputerSpeed::Instant) {
        Step();
        return;
    }
    if (!Timer->Active()) {
        Timer->Start(StepDelayMs(), [this] { Fire(); });
    }
}

void PaceController::Restart() {
    Timer->Stop();
    StepsAllowed = 0;
}

void PaceController::SetTimer(std::unique_ptr<PaceTimer> timer) {
    Timer->Stop();
    Timer = std::move(timer);
}

void PaceController::Fire() {
    // The game may have moved on since the timer was armed (a new game, a seat made human).
    if (Waiting() != ComputerStep::None && MayStep()) {
        Step();
    }
}

void PaceController::Step() {
    if (StepsAllowed > 0) {
        --StepsAllowed;
    }
    DoStep();
}
