// Times the scheduler of work beside the window on trivial jobs, 10,000 and
// 100,000 of them, so that what it costs a job shows apart from any work: the
// time per job must not grow with the number of jobs. Each count runs once a
// round, alternating; the table shows medians.
// Rounds: the first argument or BENCH_ROUNDS (default 5).
#include "benchrounds.h"

#include "pagekit/besidewindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>

using namespace mosaicon;

namespace {

double runJobs(qsizetype count)
{
    std::atomic<qsizetype> ran{0};
    qsizetype handed = 0;
    RunStop stop;
    QElapsedTimer clock;
    clock.start();
    const bool whole = run_beside_window(
        count,
        [&ran](platform::ImageControl&, qsizetype) {
            ran.fetch_add(1, std::memory_order_relaxed);
            return true;
        },
        [&handed](qsizetype) {
            ++handed;
            return true;
        },
        stop);
    const double seconds = clock.nsecsElapsed() / 1e9;
    if (!whole || ran != count || handed != count)
        std::printf("note: %lld jobs: %lld ran, %lld handed back\n", qlonglong(count),
                    qlonglong(ran.load()), qlonglong(handed));
    return seconds;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = roundCount(argc, argv);
    const QList<qsizetype> counts{10000, 100000};
    QList<QList<double>> times(counts.size());
    for (int r = 0; r < rounds; ++r) {
        for (qsizetype k = 0; k < counts.size(); ++k) {
            const qsizetype i = (r + k) % counts.size();
            times[i].append(runJobs(counts.at(i)));
        }
    }
    std::printf("%d rounds of trivial jobs on the scheduler; medians.\n\n", rounds);
    std::printf("%10s %12s %14s\n", "jobs", "wall s", "us a job");
    QList<double> perJob;
    for (qsizetype i = 0; i < counts.size(); ++i) {
        const double wall = median(times[i]);
        perJob.append(wall / double(counts.at(i)) * 1e6);
        std::printf("%10lld %12.3f %14.2f\n", qlonglong(counts.at(i)), wall, perJob.last());
    }
    const double growth = perJob.last() / perJob.first();
    std::printf("\ngoal: time linear in the jobs (a job at 100,000 within 2x of one at 10,000)  "
                "%.2fx  %s\n",
                growth, verdict(growth <= 2.0));
    return 0;
}
