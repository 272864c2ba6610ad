#include "pagekit/besidewindow.h"
#include "pagekit/besidewindowparts.h"

#include "platform/events.h"

#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using namespace mosaicon;

namespace {

// How the run ends early, if it does.
enum class Ending
{
    None,
    Refused, // the hand-back answers false
    Failed,  // the job fails
    Stopped  // the window's thread sets the stop (its window closed)
};

qsizetype workerCount(qsizetype jobs)
{
    return std::min<qsizetype>(std::max(1u, std::thread::hardware_concurrency()), jobs);
}

} // namespace

// qsizetype and qint64 are one type here: one declaration serves both columns.
Q_DECLARE_METATYPE(std::vector<qsizetype>)

class TestBesideWindow : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { platform::setDoEventsHook({}); }

    // Jobs after the one that ends the run wait in their worker until the
    // stop is set, so the jobs in hand are all that may still run.
    void aRunEndsWithTheJobsInHand_data()
    {
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<int>("at");
        QTest::addRow("every job runs and is handed back in list order") << Ending::None << -1;
        QTest::addRow("a false answer ends the work") << Ending::Refused << 3;
        QTest::addRow("a failed job ends the work, and is handed back") << Ending::Failed << 5;
        QTest::addRow("a stop from the window's thread ends the run") << Ending::Stopped << 0;
    }
    void aRunEndsWithTheJobsInHand()
    {
        QFETCH(Ending, ending);
        QFETCH(int, at);
        const qsizetype count = 300;
        RunStop stop;
        std::mutex lock;
        std::vector<qsizetype> ran;
        std::vector<qsizetype> handed;
        platform::setDoEventsHook([&] {
            if (ending == Ending::Stopped)
                stop.stop();
        });
        const auto waitForTheStop = [&] {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!stop.stopped() && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
        const bool whole = run_beside_window(
            count,
            [&](platform::ImageControl&, qsizetype i) {
                if (ending != Ending::None && i > at)
                    waitForTheStop();
                // Later jobs finish sooner: the hand-back still keeps list order.
                std::this_thread::sleep_for(std::chrono::microseconds((i * 37) % 300));
                const std::lock_guard hold(lock);
                ran.push_back(i);
                return !(ending == Ending::Failed && i == at);
            },
            [&](qsizetype i) {
                handed.push_back(i);
                return !(ending == Ending::Refused && i == at);
            },
            stop);

        std::sort(ran.begin(), ran.end());
        const qsizetype made = qsizetype(ran.size());
        // The jobs that ran are the first ones, each once.
        for (qsizetype i = 0; i < made; ++i)
            QCOMPARE(ran[size_t(i)], i);
        for (qsizetype i = 0; i < qsizetype(handed.size()); ++i)
            QCOMPARE(handed[size_t(i)], i);
        QCOMPARE(whole, ending == Ending::None);
        QCOMPARE(stop.stopped(), ending != Ending::None);
        if (ending == Ending::None) {
            QCOMPARE(made, count);
            QCOMPARE(qsizetype(handed.size()), count);
            return;
        }
        // At most one job more a worker than had started when the run was ended.
        QVERIFY2(made <= at + 1 + workerCount(count), qPrintable(QString::number(made)));
        if (ending == Ending::Refused)
            QCOMPARE(qsizetype(handed.size()), qsizetype(at + 1));
        else
            // Every job that ran is handed back: its results are recorded.
            QCOMPARE(qsizetype(handed.size()), made);
    }

    // Each finished job is handed back once every job before it is done.
    void jobsGoBackInListOrder_data()
    {
        QTest::addColumn<std::vector<qsizetype>>("finished");
        QTest::addColumn<std::vector<qsizetype>>("ready");
        QTest::addRow("jobs finishing in list order go at once")
            << std::vector<qsizetype>{0, 1, 2} << std::vector<qsizetype>{1, 2, 3};
        QTest::addRow("a later job waits for the one before it")
            << std::vector<qsizetype>{1, 2, 0, 3} << std::vector<qsizetype>{0, 0, 3, 4};
        QTest::addRow("jobs finishing backwards all go with the first")
            << std::vector<qsizetype>{3, 2, 1, 0} << std::vector<qsizetype>{0, 0, 0, 4};
        QTest::addRow("a gap holds back everything after it")
            << std::vector<qsizetype>{0, 2, 4, 1, 3} << std::vector<qsizetype>{1, 1, 1, 3, 5};
    }
    void jobsGoBackInListOrder()
    {
        QFETCH(std::vector<qsizetype>, finished);
        QFETCH(std::vector<qsizetype>, ready);
        beside::ListOrder order(qsizetype(finished.size()));
        QCOMPARE(order.ready(), 0);
        for (size_t i = 0; i < finished.size(); ++i) {
            order.finish(finished[i]);
            QCOMPARE(order.ready(), ready[i]);
        }
    }

    // Jobs already started (each cost, on an engine keeping nothing), then
    // one more of `cost` on an engine that keeps `kept` of it counted already.
    void aJobIsAdmittedWithinTheBudget_data()
    {
        QTest::addColumn<std::vector<qint64>>("running");
        QTest::addColumn<qint64>("kept");
        QTest::addColumn<qint64>("cost");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<qint64>("inHandAfter");
        QTest::addRow("a job that fills the budget exactly starts")
            << std::vector<qint64>{40, 20} << qint64(0) << qint64(40) << true << qint64(100);
        QTest::addRow("one pixel over the budget waits")
            << std::vector<qint64>{40, 20} << qint64(0) << qint64(41) << false << qint64(101);
        QTest::addRow("a job takes the place of what its engine kept")
            << std::vector<qint64>{40} << qint64(30) << qint64(60) << true << qint64(100);
        QTest::addRow("an engine keeping more than the job is charged what it keeps")
            << std::vector<qint64>{50} << qint64(40) << qint64(10) << true << qint64(90);
        QTest::addRow("a job larger than the budget never fits beside others")
            << std::vector<qint64>{} << qint64(0) << qint64(150) << false << qint64(150);
    }
    void aJobIsAdmittedWithinTheBudget()
    {
        QFETCH(std::vector<qint64>, running);
        QFETCH(qint64, kept);
        QFETCH(qint64, cost);
        QFETCH(bool, fits);
        QFETCH(qint64, inHandAfter);
        beside::PixelBudget budget(100);
        // What the engine kept is counted from its last job.
        budget.end(budget.start(kept, 0), kept);
        for (const qint64 pixels : running)
            budget.start(pixels, 0);
        QCOMPARE(budget.fits(cost, kept), fits);
        const qint64 charge = budget.start(cost, kept);
        QCOMPARE(budget.inHand(), inHandAfter);
        // Once the job ends, its engine keeps its picture: the job's cost.
        budget.end(charge, cost);
        QCOMPARE(budget.inHand(), inHandAfter - charge + cost);
    }

    // The pool hands out idle engines before it makes one, the one keeping
    // the most first, and gives up what idle engines keep when room is needed.
    void thePoolReusesItsEngines_data()
    {
        QTest::addColumn<int>("together");
        QTest::addColumn<int>("rounds");
        QTest::addRow("one job at a time uses one engine") << 1 << 1000;
        QTest::addRow("eight jobs at a time use eight engines") << 8 << 1000;
    }
    void thePoolReusesItsEngines()
    {
        QFETCH(int, together);
        QFETCH(int, rounds);
        beside::EnginePool pool;
        beside::PixelBudget budget(1000);
        for (int r = 0; r < rounds; ++r) {
            std::vector<beside::PooledEngine> held;
            for (int j = 0; j < together; ++j)
                held.push_back(pool.take());
            for (int j = 0; j < together; ++j) {
                held[size_t(j)].kept = 10 * (j + 1);
                budget.end(budget.start(held[size_t(j)].kept, 0), held[size_t(j)].kept);
                pool.giveBack(std::move(held[size_t(j)]));
            }
            budget.release(budget.inHand());
            for (int j = 0; j < together; ++j) {
                beside::PooledEngine engine = pool.take();
                // The engine keeping the most goes first.
                QCOMPARE(engine.kept, qint64(10 * (together - j)));
                engine.kept = 0;
                pool.giveBack(std::move(engine));
            }
        }
        QCOMPARE(pool.made(), qsizetype(together));
        QCOMPARE(pool.idle(), qsizetype(together));

        // Room for 25 pixels is made from idle engines, and no more than that.
        std::vector<beside::PooledEngine> held;
        for (int j = 0; j < together; ++j)
            held.push_back(pool.take());
        for (beside::PooledEngine& engine : held) {
            engine.kept = 20;
            budget.end(budget.start(20, 0), 20);
            pool.giveBack(std::move(engine));
        }
        // A held engine is swapped for an idle one keeping more.
        beside::PooledEngine waiting = pool.take();
        const qint64 waitingKept = waiting.kept;
        waiting.kept = 0;
        budget.release(waitingKept);
        pool.preferKeepingMore(waiting);
        QCOMPARE(waiting.kept, together > 1 ? qint64(20) : qint64(0));
        pool.giveBack(std::move(waiting));
        const qint64 before = budget.inHand();
        pool.releaseIdle(budget, [&] { return budget.inHand() <= before - 25; });
        QCOMPARE(budget.inHand(), std::max<qint64>(0, before - 40));
    }

    // A run of many small jobs keeps one engine a worker, whatever the count.
    void aRunKeepsNoMoreEnginesThanWorkers()
    {
        const qsizetype count = 5000;
        std::mutex lock;
        std::set<const platform::ImageControl*> engines;
        RunStop stop;
        QVERIFY(run_beside_window(
            count,
            [&](platform::ImageControl& engine, qsizetype) {
                const std::lock_guard hold(lock);
                engines.insert(&engine);
                return true;
            },
            [](qsizetype) { return true; }, stop));
        QVERIFY2(qsizetype(engines.size()) <= workerCount(count),
                 qPrintable(QString::number(engines.size())));
    }

    // Jobs declare their pixels before they start: together those in hand
    // stay within the budget, and a job larger than it runs alone.
    void jobsStartWithinThePixelBudget()
    {
        const qint64 budget = 100;
        const std::vector<qint64> pixels{40, 40, 40, 10, 10, 10, 10, 150,
                                         30, 30, 30, 30, 60, 60, 20, 20};
        std::atomic<qint64> inHand{0};
        std::atomic<qint64> most{0};
        std::atomic<int> running{0};
        std::atomic<bool> largeNotAlone{false};
        RunStop stop;
        const bool whole = run_beside_window(
            qsizetype(pixels.size()),
            [&](platform::ImageControl&, qsizetype i) {
                const qint64 now = inHand += pixels[size_t(i)];
                const int together = ++running;
                if (pixels[size_t(i)] > budget && together > 1)
                    largeNotAlone = true;
                else if (pixels[size_t(i)] <= budget)
                    most = std::max(most.load(), now);
                std::this_thread::sleep_for(std::chrono::milliseconds(3));
                --running;
                inHand -= pixels[size_t(i)];
                return true;
            },
            [](qsizetype) { return true; }, stop, [&](qsizetype i) { return pixels[size_t(i)]; },
            budget);
        QVERIFY(whole);
        QVERIFY2(most <= budget, qPrintable(QString::number(most.load())));
        QVERIFY(!largeNotAlone);
    }
};

QTEST_GUILESS_MAIN(TestBesideWindow)
#include "tst_besidewindow.moc"
