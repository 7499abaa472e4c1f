// The idle event: once per emptied queue, again on Done = false, in modal loops, not re-entered.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "vcl/Forms.h"
#include "vcl/Vcl_p.h"

namespace {

// Posts itself another event until the chain is used up; counts what it receives.
class Chain : public QObject {
public:
    // Takes only QEvent::User into its own count and leaves the rest, such as timer or
    // deferred-delete events, to QObject. The caller sets Left and posts the first event by hand.
    // Each delivery then posts at most one successor, so the queue never holds more than one link
    // of the chain.
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) {
            return QObject::event(e);
        }
        ++Received;
        // The decrement comes before the test, so Left counts the event being handled: with Left =
        // 1 nothing more is posted, with Left = 200 this line posts 199 more and Received ends at
        // 200.
        if (--Left > 0) {
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        }
        return true;
    }
    int Left = 0;
    int Received = 0;
};

// State of one scenario. The idle handler and ShowDialog write it; the scenario's Over and Check
// read it. Lambdas hold it by reference, so it must outlive the handler and any timer that uses
// it.
struct Probe {
    int Calls = 0;
    int Depth = 0;
    int MaxDepth = 0;
    int CallsWhileModal = 0;
    int CallsAfterModal = 0;
    bool ModalShown = false;
    bool ModalOver = false;
    int KeepGoing = 0;  // calls that answer Done = false
    std::function<void(Probe&)> OnCall;
    // Owned here rather than in ShowDialog, so the form still exists after that function has
    // returned.
    std::unique_ptr<TForm> Dialog;
    Chain Events;           // the scenario's own arrivals
    // Has one entry per call, so comparing it with a list checks the number of calls and their
    // timing together.
    std::vector<int> Seen;  // per call: how many of them had been received
    QObject Elsewhere;      // stands for Qt's own objects: cache timers, worker threads' calls
    // Only harmless while a filter keeps Elsewhere out of the arrivals. Without one, each call
    // would bring on the next and the calls would not end.
    bool PostElsewhere = true;
};

void PostOne(Probe& probe) {
    probe.Events.Left = 1;
    QCoreApplication::postEvent(&probe.Events, new QEvent(QEvent::User));
}

// A modal dialog that receives one of the probe's events, lets the loop go quiet, and closes.
void ShowDialog(Probe& probe) {
    probe.Dialog = std::make_unique<TForm>();
    probe.Dialog->SetBounds(100, 100, 200, 120);
    TForm* dialog = probe.Dialog.get();
    // Must be queued before ShowModal(), which returns only once the dialog has closed; the lambda
    // runs inside the modal loop. The widget as context drops the timer if the dialog goes first.
    QTimer::singleShot(0, dialog->Widget(), [&probe, dialog] {
        PostOne(probe);
        // Delivers the event and lets the queue empty while the dialog is still up, so that an
        // idle call has its chance before Close().
        test::ProcessEvents();
        dialog->Close();
    });
    probe.ModalShown = true;
    dialog->ShowModal();
    probe.ModalShown = false;
    probe.ModalOver = true;
}

struct IdleScenario {
    std::string Name;
    std::function<void(Probe&)> Start;
    std::function<bool(const Probe&)> Over;  // nothing more is to come
    std::function<void(const Probe&)> Check;
};

void RunScenario(const IdleScenario& scenario, Probe& probe) {
    SCOPED_TRACE(scenario.Name);
    // With no handler set, whatever earlier tests left in the queue is drained here and can't be
    // counted as a call of this scenario.
    Application->OnIdle = nullptr;
    test::ProcessEvents();
    Application->OnIdle = [&probe](TObject* sender, bool& done) {
        EXPECT_EQ(sender, Application);
        EXPECT_TRUE(done) << "the flag starts true";
        ++probe.Calls;
        // Recorded before OnCall runs, so events that the handler itself causes show up in the
        // next entry, not in this one.
        probe.Seen.push_back(probe.Events.Received);
        // Stays raised until the end of the handler, OnCall included. A nested call would find it
        // at 1, raise it to 2 and leave that in MaxDepth.
        ++probe.Depth;
        probe.MaxDepth = std::max(probe.MaxDepth, probe.Depth);
        if (probe.ModalShown) {
            ++probe.CallsWhileModal;
        } else if (probe.ModalOver) {
            ++probe.CallsAfterModal;
        }
        // With KeepGoing = 4, calls one to four answer false and the fifth leaves done true, which
        // makes five calls for one event.
        if (probe.KeepGoing > 0) {
            --probe.KeepGoing;
            done = false;
        }
        if (probe.PostElsewhere) {
            QCoreApplication::postEvent(&probe.Elsewhere, new QEvent(QEvent::User));
        }
        if (probe.OnCall) {
            probe.OnCall(probe);
        }
        --probe.Depth;
    };
    scenario.Start(probe);
    EXPECT_TRUE(test::RunUntil([&] { return scenario.Over(probe); })) << "it never played out";
    // Quiet passes of the loop, in which a call that nothing asked for would show.
    test::ProcessEvents();
    // The handler refers to the probe, so it has to go before the caller destroys the probe.
    Application->OnIdle = nullptr;
    scenario.Check(probe);
    test::ProcessEvents();
}

// Only the scenario's own events count as arrivals, and every call makes an event arrive
// elsewhere as well, the way Qt's housekeeping does at any moment in a real program: the counts
// below hold whatever else runs.
TEST(IdleEvent, ScenariosOfArrivingEvents) {
    using Seen = std::vector<int>;
    const IdleScenario scenarios[] = {
        {"an emptied queue gives one call, then none while nothing arrives",
         [](Probe& p) { PostOne(p); }, [](const Probe& p) { return p.Calls >= 1; },
         [](const Probe& p) { EXPECT_EQ(p.Seen, Seen({1})); }},
        {"each later event gives one more call",
         [](Probe& p) {
             // Calls 1 and 2 each start a timer for one more event and call 3 does not, so the
             // scenario ends with three arrivals.
             p.OnCall = [](Probe& q) {
                 if (q.Calls < 3) {
                     QTimer::singleShot(1, [&q] { PostOne(q); });
                 }
             };
             PostOne(p);
         },
         [](const Probe& p) { return p.Calls >= 3; },
         [](const Probe& p) {
             EXPECT_EQ(p.Seen, Seen({1, 2, 3}));
         }},
        {"a chain of posted events gives one call after the chain",
         [](Probe& p) {
             p.Events.Left = 200;
             QCoreApplication::postEvent(&p.Events, new QEvent(QEvent::User));
         },
         [](const Probe& p) { return p.Calls >= 1; },
         [](const Probe& p) { EXPECT_EQ(p.Seen, Seen({200})); }},
        {"Done = false calls again at once",
         [](Probe& p) {
             p.KeepGoing = 4;
             PostOne(p);
         },
         [](const Probe& p) { return p.Calls >= 5; },
         [](const Probe& p) {
             // Received stays at 1 throughout: the four further calls come from the answer, not
             // from new events.
             EXPECT_EQ(p.Seen, Seen({1, 1, 1, 1, 1}));
         }},
        {"it goes on during a modal dialog",
         [](Probe& p) { QTimer::singleShot(0, [&p] { ShowDialog(p); }); },
         [](const Probe& p) { return p.ModalOver; },
         [](const Probe& p) {
             EXPECT_EQ(p.CallsWhileModal, 1);
             EXPECT_EQ(p.Calls, 1);
             EXPECT_EQ(p.MaxDepth, 1);
         }},
        {"a handler that opens a dialog is not re-entered, and calls resume after it",
         [](Probe& p) {
             p.OnCall = [](Probe& q) {
                 // Without this test the call that follows the dialog would open another one.
                 if (q.Calls == 1) {
                     ShowDialog(q);
                 }
             };
             PostOne(p);
         },
         [](const Probe& p) { return p.Calls >= 2; },
         [](const Probe& p) {
             // The first call sees one event and opens the dialog. The dialog's event raises
             // Received to 2, but the handler is still running, so no call comes while the dialog
             // is up. Once the handler returns, the second call records 2 and counts as after the
             // dialog.
             EXPECT_EQ(p.MaxDepth, 1);
             EXPECT_EQ(p.CallsWhileModal, 0);
             EXPECT_EQ(p.CallsAfterModal, 1);
             EXPECT_EQ(p.Seen, Seen({1, 2}));
         }},
    };
    for (const IdleScenario& scenario : scenarios) {
        Probe probe;
        // The filter holds a reference to this round's probe, so it is set anew for each scenario
        // and reset before the probe is destroyed.
        vcl::SetIdleArrivals(
            [&probe](QObject* receiver, QEvent*) { return receiver == &probe.Events; });
        RunScenario(scenario, probe);
        vcl::SetIdleArrivals(nullptr);
    }
    EXPECT_TRUE(test::TakeMessages().empty());
}

TEST(IdleEvent, AnEventToAnyObjectIsAnArrival) {
    Probe probe;
    probe.PostElsewhere = false;
    // No filter is set here, so events of other objects may add calls. The test therefore waits
    // for at least two and leaves Check empty.
    RunScenario({"an event elsewhere after the call gives another call",
                 [](Probe& p) {
                     p.OnCall = [](Probe& q) {
                         if (q.Calls == 1) {
                             QCoreApplication::postEvent(&q.Elsewhere, new QEvent(QEvent::User));
                         }
                     };
                     PostOne(p);
                 },
                 [](const Probe& p) { return p.Calls >= 2; }, [](const Probe&) {}},
                probe);
}

TEST(IdleEvent, AnExceptionInTheHandlerIsShownAndTheEventGoesOn) {
    Application->OnIdle = nullptr;
    test::ProcessEvents();
    // Discards messages left from before, since the final comparison is with the whole list.
    test::TakeMessages();
    int calls = 0;
    Application->OnIdle = [&calls](TObject*, bool&) {
        ++calls;
        StrToInt("x");
    };
    Chain events;
    // The second round shows that the handler is still called after it has thrown once.
    for (int i = 1; i <= 2; ++i) {
        events.Left = 1;
        QCoreApplication::postEvent(&events, new QEvent(QEvent::User));
        EXPECT_TRUE(test::RunUntil([&] { return calls >= i; }));
    }
    Application->OnIdle = nullptr;
    // Expects one message per call rather than two in all, as other events may cause further
    // calls.
    EXPECT_EQ(test::TakeMessages(), std::vector<std::string>(static_cast<std::size_t>(calls),
                                                             "'x' is not a valid integer value."));
}

}  // namespace
