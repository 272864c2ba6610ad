#include "pagekit/besidewindow.h"

#include "pagekit/besidewindowparts.h"

#include "platform/events.h"
#include "platform/imagecontrol.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace mosaicon {

namespace {

// One run's shared state, guarded by its lock. Workers take jobs in list
// order, weigh each against the budget before it starts, and run it on an
// engine of the pool; the window's thread hands the finished ones back.
class BesideRun
{
public:
    BesideRun(qsizetype count, const BesideWork& work, RunStop& stop, const BesidePixels& pixels,
              qint64 budget)
        : m_count(count), m_work(work), m_stop(stop), m_pixels(pixels), m_inHand(budget),
          m_order(count)
    {
    }

    // A worker's life: jobs until none is left or the run is stopped.
    void work()
    {
        std::unique_lock hold(m_lock);
        for (;;) {
            m_workersWake.wait(hold, [&] { return over() || !m_weighing; });
            if (over())
                return;
            // One worker at a time weighs the next job, so jobs start in list order.
            m_weighing = true;
            const qsizetype job = m_next;
            hold.unlock();
            const qint64 cost = m_pixels ? std::max<qint64>(0, m_pixels(job)) : 0;
            hold.lock();
            beside::PooledEngine engine = m_engines.take();
            const bool admitted = admit(hold, cost, engine);
            m_weighing = false;
            if (!admitted) {
                m_engines.giveBack(std::move(engine));
                m_workersWake.notify_all();
                return;
            }
            m_next = job + 1;
            ++m_running;
            const qint64 charge = m_inHand.start(cost, engine.kept);
            hold.unlock();
            m_workersWake.notify_all();
            const bool ok = m_work(*engine.control, job);
            hold.lock();
            --m_running;
            m_inHand.end(charge, cost);
            engine.kept = cost;
            m_engines.giveBack(std::move(engine));
            m_order.finish(job);
            // No job starts after a failure.
            if (!ok)
                m_stop.stop();
            m_workersWake.notify_all();
            m_windowWake.notify_one();
        }
    }

    // The window's side: waits a tick at most for the job after the last
    // handed back; gives how many jobs are done in list order, and whether
    // the run is over (every job done, or stopped with every started job done).
    std::pair<qsizetype, bool> awaitDone(qsizetype told, bool handing)
    {
        // Often enough for the window to repaint smoothly while nothing lands.
        constexpr std::chrono::milliseconds tick(15);
        std::unique_lock hold(m_lock);
        m_windowWake.wait_for(hold, tick, [&] {
            const bool allIn = m_stop.stopped() && m_running == 0;
            return handing ? told == m_count || m_order.ready() > told || allIn : allIn;
        });
        const qsizetype ready = m_order.ready();
        const bool finished =
            ready == m_count || (m_stop.stopped() && m_running == 0 && ready == m_next);
        // A stop set from the window's thread reaches the waiting workers.
        if (m_stop.stopped())
            m_workersWake.notify_all();
        return {ready, finished};
    }

    // The run is stopped from the window's thread.
    void stop()
    {
        m_stop.stop();
        const std::lock_guard hold(m_lock);
        m_workersWake.notify_all();
    }

private:
    bool over() const { return m_stop.stopped() || m_next == m_count; }

    // Waits until a job of `cost` pixels fits the budget on `engine`, giving
    // up what idle engines (and then this one) keep to make room; a job
    // larger than the budget runs alone. False when the run was stopped
    // meanwhile.
    bool admit(std::unique_lock<std::mutex>& hold, qint64 cost, beside::PooledEngine& engine)
    {
        for (;;) {
            m_engines.preferKeepingMore(engine);
            const auto fits = [&] { return m_inHand.fits(cost, engine.kept); };
            m_engines.releaseIdle(m_inHand, fits);
            if (!fits() && engine.kept > cost)
                beside::EnginePool::releaseKept(m_inHand, engine);
            if (m_stop.stopped())
                return false;
            if (fits() || (m_running == 0 && m_inHand.inHand() == engine.kept))
                return true;
            m_workersWake.wait(hold);
        }
    }

    const qsizetype m_count;
    const BesideWork& m_work;
    RunStop& m_stop;
    const BesidePixels& m_pixels;

    std::mutex m_lock;
    // Workers wait for their turn and for room in the budget; the window's
    // thread waits for a finished job.
    std::condition_variable m_workersWake;
    std::condition_variable m_windowWake;
    // Jobs start in list order, so those that started are always the first m_next.
    qsizetype m_next = 0;
    bool m_weighing = false; // a worker holds job m_next while it weighs it
    qsizetype m_running = 0;
    beside::PixelBudget m_inHand;
    beside::EnginePool m_engines;
    beside::ListOrder m_order;
};

} // namespace

bool run_beside_window(qsizetype count, const BesideWork& work, const BesideLanded& landed,
                       RunStop& stop, const BesidePixels& pixels, qint64 budget)
{
    if (count <= 0)
        return !stop.stopped();
    platform::ImageControl::prepareDecoder();
    BesideRun run(count, work, stop, pixels, budget);
    // As many workers as cores: the window's thread only waits, so the work
    // goes as fast as when it was one of them.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const qsizetype threads = std::min<qsizetype>(cores, count);
    std::vector<std::thread> pool;
    pool.reserve(size_t(threads));
    for (qsizetype t = 0; t < threads; ++t)
        pool.emplace_back([&run] { run.work(); });

    bool handing = true;
    for (qsizetype told = 0;;) {
        const auto [ready, finished] = run.awaitDone(told, handing);
        for (; told < ready && handing; ++told) {
            handing = landed(told);
            if (!handing)
                run.stop();
        }
        if (finished && (told == ready || !handing))
            break;
        platform::doEvents();
    }
    for (std::thread& t : pool)
        t.join();
    return !stop.stopped();
}

} // namespace mosaicon
