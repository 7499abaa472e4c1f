// Finding the form whose modal loop runs, for tests that answer it from inside that loop.
#include "support/ModalForms.h"

#include <QApplication>
#include <QTimer>
#include <memory>

#include "support/TestSupport.h"
#include "vcl/Vcl_p.h"

namespace test {

void AnswerNextModal(std::function<void(TForm& form)> answer) {
    auto* timer = new QTimer(qApp);
    auto ticks = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, ticks, answer = std::move(answer)] {
        auto* window = dynamic_cast<vcl::FormWindow*>(QApplication::activeModalWidget());
        const bool found = window && window->Form && window->ModalLoop;
        if (found || ++*ticks > 500) {
            timer->stop();
            timer->deleteLater();
        }
        if (found) {
            // Keys typed into the form reach it only once the window system has made it active.
            RunUntil([window] { return window->isActiveWindow(); });
            answer(*window->Form);
        }
    });
    timer->start();
}

}  // namespace test
