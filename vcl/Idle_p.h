// The idle event: the application's handler called whenever the event queue has run dry.
#pragma once

#include <QObject>
#include <QTimer>

class QEvent;
class TApplication;

namespace vcl {

// Marks every event that arrives and calls the idle handler once the queue has stayed empty
// for a whole pass of the loop.
class IdleWatch : public QObject {
public:
    explicit IdleWatch(TApplication* app);

    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void Arm();
    void Fire();

    TApplication* App;
    QTimer Timer;
    unsigned long long Arrived = 0;
    unsigned long long Armed = 0;
    bool InIdle = false;
    int IdleLevel = 0;
};

}  // namespace vcl
