// The idle event: once per emptied queue, again on Done = false, in modal loops, not re-entered.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "support/TestSupport.h"
#include "vcl/Forms.h"

namespace {

// Posts itself another event until the chain is used up.
class Chain : public QObject {
public:
    explicit Chain(int length) : Left(length) {}
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) {
            return QObject::event(e);
        }
        if (--Left > 0) {
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        }
        return true;
    }
    int Left;
};

struct Probe {
    int Calls = 0;
    int Depth = 0;
    int MaxDepth = 0;
    int CallsWhileModal = 0;
    int CallsAfterModal = 0;
    bool ModalShown = false;
    int KeepGoing = 0;  // calls that answer Done = false
    std::function<void(Probe&)> OnCall;
    std::unique_ptr<TForm> Dialog;
    Chain Events{1};
};

void PostOne(Probe& probe) {
    probe.Events.Left = 1;
    QCoreApplication::postEvent(&probe.Events, new QEvent(QEvent::User));
}

void ShowDialogFor(Probe& probe, int ms) {
    probe.Dialog = std::make_unique<TForm>();
    probe.Dialog->SetBounds(100, 100, 200, 120);
    TForm* dialog = probe.Dialog.get();
    QTimer::singleShot(20, [&probe] { PostOne(probe); });
    QTimer::singleShot(ms, [dialog] { dialog->Close(); });
    probe.ModalShown = true;
    dialog->ShowModal();
    probe.ModalShown = false;
}

struct IdleScenario {
    std::string Name;
    std::function<void(Probe&)> Start;
    int RunMs;
    std::function<void(const Probe&)> Check;
};

TEST(IdleEvent, ScenariosOfArrivingEvents) {
    const IdleScenario scenarios[] = {
        {"an emptied queue gives one call, then none while nothing arrives",
         [](Probe& p) { PostOne(p); }, 150, [](const Probe& p) { EXPECT_EQ(p.Calls, 1); }},
        {"each later event gives one more call",
         [](Probe& p) {
             PostOne(p);
             QTimer::singleShot(40, [] {});
             QTimer::singleShot(80, [] {});
         },
         150, [](const Probe& p) { EXPECT_EQ(p.Calls, 3); }},
        {"a chain of posted events gives one call after the chain",
         [](Probe& p) {
             p.Events.Left = 200;
             QCoreApplication::postEvent(&p.Events, new QEvent(QEvent::User));
         },
         150,
         [](const Probe& p) {
             EXPECT_EQ(p.Events.Left, 0);
             EXPECT_EQ(p.Calls, 1);
         }},
        {"Done = false calls again at once",
         [](Probe& p) {
             p.KeepGoing = 4;
             PostOne(p);
         },
         150, [](const Probe& p) { EXPECT_EQ(p.Calls, 5); }},
        {"it goes on during a modal dialog",
         [](Probe& p) { QTimer::singleShot(0, [&p] { ShowDialogFor(p, 120); }); }, 200,
         [](const Probe& p) {
             EXPECT_GE(p.CallsWhileModal, 1);
             EXPECT_EQ(p.MaxDepth, 1);
         }},
        {"a handler that opens a dialog is not re-entered, and calls resume after it",
         [](Probe& p) {
             p.OnCall = [](Probe& q) {
                 if (q.Calls == 1) {
                     ShowDialogFor(q, 100);
                 }
             };
             PostOne(p);
         },
         200,
         [](const Probe& p) {
             EXPECT_EQ(p.MaxDepth, 1);
             EXPECT_EQ(p.CallsWhileModal, 0);
             EXPECT_GE(p.CallsAfterModal, 1);
         }},
    };
    for (const IdleScenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.Name);
        Application->OnIdle = nullptr;
        test::ProcessEvents();
        Probe probe;
        Application->OnIdle = [&probe](TObject* sender, bool& done) {
            EXPECT_EQ(sender, Application);
            EXPECT_TRUE(done) << "the flag starts true";
            ++probe.Calls;
            ++probe.Depth;
            probe.MaxDepth = std::max(probe.MaxDepth, probe.Depth);
            if (probe.ModalShown) {
                ++probe.CallsWhileModal;
            } else if (probe.Dialog) {
                ++probe.CallsAfterModal;
            }
            if (probe.KeepGoing > 0) {
                --probe.KeepGoing;
                done = false;
            }
            if (probe.OnCall) {
                probe.OnCall(probe);
            }
            --probe.Depth;
        };
        scenario.Start(probe);
        test::RunEventLoopFor(scenario.RunMs);
        Application->OnIdle = nullptr;
        scenario.Check(probe);
        test::ProcessEvents();
    }
    EXPECT_TRUE(test::TakeMessages().empty());
}

TEST(IdleEvent, AnExceptionInTheHandlerIsShownAndTheEventGoesOn) {
    Application->OnIdle = nullptr;
    test::ProcessEvents();
    test::TakeMessages();
    int calls = 0;
    Application->OnIdle = [&calls](TObject*, bool&) {
        ++calls;
        StrToInt("x");
    };
    QTimer::singleShot(0, [] {});
    QTimer::singleShot(40, [] {});
    test::RunEventLoopFor(80);
    Application->OnIdle = nullptr;
    EXPECT_GE(calls, 2);
    EXPECT_EQ(test::TakeMessages(), std::vector<std::string>(static_cast<std::size_t>(calls),
                                                             "'x' is not a valid integer value."));
}

}  // namespace
