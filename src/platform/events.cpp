#include "platform/events.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <future>
#include <thread>

namespace mosaicon::platform {

namespace {

std::function<void()> doEventsHook;
std::function<void()> endHook;
bool ended = false;

// A wait on the window's thread (waitAnswering, runAnswering). It holds the
// user's clicks and keys back, so that no command starts inside it; a window
// manager's close is kept instead and reaches its window when the wait ends,
// where a run under way can stop. (Qt's own ExcludeUserInputEvents parks the
// close too, and a modal prompt shown next drops it: the close was lost.)
class Wait final : public QObject
{
public:
    explicit Wait(std::shared_future<void> work) : work(std::move(work))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    // Ends the wait: the closes kept during it reach their windows, as the
    // window manager's own would have.
    void end()
    {
        QCoreApplication::instance()->removeEventFilter(this);
        const QList<QPointer<QWindow>> closed = std::exchange(m_closed, {});
        for (const QPointer<QWindow>& window : closed) {
            if (!window)
                continue;
            QCloseEvent close;
            QCoreApplication::sendEvent(window, &close);
        }
    }

    // runAnswering's work, while the wait (or a wait inside it) is for one.
    std::shared_future<void> work;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Close:
            if (!event->spontaneous() || !watched->isWindowType())
                return false;
            if (!m_closed.contains(watched))
                m_closed.append(static_cast<QWindow*>(watched));
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::NativeGesture:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return event->spontaneous();
        default:
            return false;
        }
    }

private:
    QList<QPointer<QWindow>> m_closed;
};

// The outermost wait under way; a wait inside it (a timer's) is part of it.
Wait* waiting = nullptr;

// Runs loop as a wait, with work the work it waits for, if any.
void runWait(QEventLoop& loop, std::shared_future<void> work = {})
{
    if (waiting) {
        const std::shared_future<void> outer = waiting->work;
        if (work.valid())
            waiting->work = std::move(work);
        loop.exec();
        waiting->work = outer;
        return;
    }
    Wait wait(std::move(work));
    waiting = &wait;
    loop.exec();
    // A close that came as the wait ended is still the wait's.
    QCoreApplication::processEvents();
    waiting = nullptr;
    wait.end();
}

} // namespace

void doEvents()
{
    if (doEventsHook) {
        doEventsHook();
        return;
    }
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

void setDoEventsHook(std::function<void()> hook)
{
    doEventsHook = std::move(hook);
}

void waitAnswering(std::chrono::milliseconds time)
{
    if (!QCoreApplication::instance()) {
        std::this_thread::sleep_for(time);
        return;
    }
    const auto until = std::chrono::steady_clock::now() + time;
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    runWait(loop);
    // A program that is quitting runs no more loops: the wait then still lasts,
    // so that a caller testing its condition between waits does not spin.
    std::this_thread::sleep_until(until);
}

void runAnswering(const std::function<void()>& work)
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        work();
        return;
    }
    if (waiting && waiting->work.valid()) {
        waiting->work.wait();
        work();
        return;
    }
    std::promise<void> done;
    QEventLoop loop;
    std::thread worker([&] {
        work();
        done.set_value();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // A program that is quitting runs no more loops: the wait is then a plain one.
    runWait(loop, done.get_future().share());
    worker.join();
}

BusyCursor::BusyCursor()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
}

void endProgram()
{
    if (ended)
        return;
    ended = true;
    if (endHook) {
        endHook();
        return;
    }
    if (QCoreApplication::instance())
        QCoreApplication::exit(0);
}

bool programEnded()
{
    return ended;
}

void resetProgramEnded()
{
    ended = false;
}

void setEndProgramHook(std::function<void()> hook)
{
    endHook = std::move(hook);
}

} // namespace mosaicon::platform
