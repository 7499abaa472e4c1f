// The idle event's watch over the queue, and the arrivals it counts.
#include "vcl/Idle_p.h"

#include <QThread>

#include "vcl/Application.h"
#include "vcl/Vcl_p.h"

namespace {

vcl::IdleArrivals& CountedArrivals() {
    static vcl::IdleArrivals counts;
    return counts;
}

}  // namespace

void vcl::SetIdleArrivals(IdleArrivals counts) {
    CountedArrivals() = std::move(counts);
}

namespace vcl {

IdleWatch::IdleWatch(TApplication* app) : App(app) {
    Timer.setSingleShot(true);
    Timer.setInterval(0);
    QObject::connect(&Timer, &QTimer::timeout, this, [this] { Fire(); });
    Arm();
}

bool IdleWatch::eventFilter(QObject* object, QEvent* event) {
    if (object == &Timer || (CountedArrivals() && !CountedArrivals()(object, event))) {
        return false;
    }
    // Events sent by the idle handler itself are part of it, not arrivals; a modal loop
    // it opens receives real ones.
    if (InIdle && QThread::currentThread()->loopLevel() <= IdleLevel) {
        return false;
    }
    ++Arrived;
    if (!Timer.isActive()) {
        Arm();
    }
    return false;
}

void IdleWatch::Arm() {
    Armed = Arrived;
    Timer.start();
}

void IdleWatch::Fire() {
    if (Arrived != Armed) {
        Arm();
        return;
    }
    if (InIdle || !App->OnIdle) {
        return;
    }
    InIdle = true;
    IdleLevel = QThread::currentThread()->loopLevel();
    const unsigned long long before = Arrived;
    bool done = true;
    TApplication* app = App;
    app->Dispatch([app, &done] { app->OnIdle(app, done); });
    InIdle = false;
    if (!done || Arrived != before) {
        Arm();
    }
}

}  // namespace vcl
