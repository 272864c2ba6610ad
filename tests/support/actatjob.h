#pragma once

#include "pagekit/imagecopies.h"

#include "platform/imagecontrol.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

// Acts at a chosen job of a run beside the window, never after a delay: when
// a job is about to read the picture numbered index ("p05.jpg" is 5) for the
// nth time, by a copy or a decode, act runs on the window's thread, and that
// read goes on once it has. With taken given, the reads of higher-numbered
// pictures on workers wait, from the start, until it holds, and so does that
// read unless its own job is what makes it hold (a failing job): after the
// act only the jobs then in hand run on, at most one a worker, however busy
// the machine is. Reads on the window's thread never wait.
class ActAtJob
{
public:
    enum class Chosen
    {
        Waits,
        MakesItHold
    };
    ActAtJob(int index, int nth, std::function<void()> act, std::function<bool()> taken = {},
             Chosen chosen = Chosen::Waits)
        : m_index(index), m_nth(nth), m_act(std::move(act)), m_taken(std::move(taken)),
          m_chosen(chosen)
    {
        active().store(this);
        mosaicon::platform::set_decode_watcher(&seen);
        mosaicon::set_copy_watcher(&seen);
    }
    ~ActAtJob()
    {
        mosaicon::platform::set_decode_watcher(nullptr);
        mosaicon::set_copy_watcher(nullptr);
        active().store(nullptr);
    }
    ActAtJob(const ActAtJob&) = delete;
    ActAtJob& operator=(const ActAtJob&) = delete;

    bool acted() const { return m_acted; }

private:
    static std::atomic<ActAtJob*>& active()
    {
        static std::atomic<ActAtJob*> a{nullptr};
        return a;
    }
    static void seen(const QString& path)
    {
        if (ActAtJob* self = active().load())
            self->read(path);
    }

    void read(const QString& path)
    {
        bool numbered = false;
        const int number = QFileInfo(path).completeBaseName().mid(1).toInt(&numbered);
        if (!numbered)
            return;
        const bool onWindow = QThread::currentThread() == QCoreApplication::instance()->thread();
        if (number == m_index) {
            if (++m_reads != m_nth)
                return;
            if (onWindow) {
                actNow();
                return;
            }
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [this] { actNow(); }, Qt::QueuedConnection);
            waitUntil([this] {
                return m_acted && (!m_taken || m_chosen == Chosen::MakesItHold || m_taken());
            });
        } else if (number > m_index && m_taken && !onWindow) {
            waitUntil([this] { return m_acted && m_taken(); });
        }
    }

    void actNow()
    {
        m_act();
        m_acted = true;
    }

    // A window's thread that never takes the act is a fault: the test ends
    // there, naming it, instead of hanging.
    static void waitUntil(const std::function<bool()>& done)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until)
                qFatal("The window's thread never took the act at the chosen job");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    const int m_index;
    const int m_nth;
    const std::function<void()> m_act;
    const std::function<bool()> m_taken;
    const Chosen m_chosen;
    std::atomic<int> m_reads{0};
    std::atomic<bool> m_acted{false};
};
