#pragma once

// The pieces of the scheduler of work beside the window: each is plain,
// single-threaded bookkeeping, guarded by the scheduler's one lock.

#include "platform/imagecontrol.h"

#include <QtGlobal>

#include <algorithm>
#include <memory>
#include <vector>

namespace mosaicon::beside {

// Hands finished jobs back in list order: a job goes once it and every job
// before it are done. Each job is looked at once, however the jobs finish.
class ListOrder
{
public:
    explicit ListOrder(qsizetype count) : m_done(size_t(std::max<qsizetype>(count, 0)), 0) {}

    void finish(qsizetype job)
    {
        m_done[size_t(job)] = 1;
        while (m_ready < qsizetype(m_done.size()) && m_done[size_t(m_ready)])
            ++m_ready;
    }
    // Jobs 0 to ready() - 1 are done.
    qsizetype ready() const { return m_ready; }

private:
    std::vector<char> m_done;
    qsizetype m_ready = 0;
};

// The pixels the jobs in hand may hold together. An engine keeps the picture
// of its last job for the next one (it saves a fresh one's page faults for
// each photo), so what idle engines keep counts too: a job run on an engine
// takes the place of what that engine kept.
class PixelBudget
{
public:
    explicit PixelBudget(qint64 budget) : m_budget(budget) {}

    // Whether a job of `cost` pixels, on an engine keeping `kept`, fits now.
    bool fits(qint64 cost, qint64 kept) const
    {
        return m_inHand - kept + std::max(cost, kept) <= m_budget;
    }
    // A job starts on that engine: what it is charged until it ends.
    qint64 start(qint64 cost, qint64 kept)
    {
        const qint64 charge = std::max(cost, kept);
        m_inHand += charge - kept;
        return charge;
    }
    // The job charged `charge` ended: its engine now keeps `cost`.
    void end(qint64 charge, qint64 cost) { m_inHand += cost - charge; }
    // An engine gave up what it kept.
    void release(qint64 kept) { m_inHand -= kept; }
    qint64 inHand() const { return m_inHand; }

private:
    qint64 m_budget;
    qint64 m_inHand = 0;
};

// An engine and the pixels of the picture it keeps from its last job.
struct PooledEngine
{
    std::unique_ptr<platform::ImageControl> control;
    qint64 kept = 0;
};

// The engines between jobs. An idle one is reused before a new one is made,
// so there are never more engines than jobs that ran at once: one a worker.
class EnginePool
{
public:
    // The idle engine keeping the most (its picture is the likeliest to fit
    // the next one), or a fresh one when none is idle.
    PooledEngine take()
    {
        if (m_idle.empty()) {
            ++m_made;
            return {std::make_unique<platform::ImageControl>(), 0};
        }
        const auto most = std::max_element(m_idle.begin(), m_idle.end(), keepsLess);
        PooledEngine engine = std::move(*most);
        *most = std::move(m_idle.back());
        m_idle.pop_back();
        return engine;
    }
    void giveBack(PooledEngine engine) { m_idle.push_back(std::move(engine)); }
    // Swaps the engine held for an idle one that keeps more, if there is one:
    // a job that waited for room takes the largest picture given back meanwhile.
    void preferKeepingMore(PooledEngine& engine)
    {
        const auto most = std::max_element(m_idle.begin(), m_idle.end(), keepsLess);
        if (most != m_idle.end() && most->kept > engine.kept)
            std::swap(engine, *most);
    }

    // Idle engines give up what they keep, one by one, until `enough` says
    // so; each release is told to the budget.
    template <typename Enough> void releaseIdle(PixelBudget& budget, const Enough& enough)
    {
        for (PooledEngine& engine : m_idle) {
            if (enough())
                return;
            releaseKept(budget, engine);
        }
    }

    // An engine gives up the picture it keeps.
    static void releaseKept(PixelBudget& budget, PooledEngine& engine)
    {
        if (engine.kept == 0)
            return;
        budget.release(engine.kept);
        engine.control = std::make_unique<platform::ImageControl>();
        engine.kept = 0;
    }

    qsizetype made() const { return m_made; }
    qsizetype idle() const { return qsizetype(m_idle.size()); }

private:
    static bool keepsLess(const PooledEngine& a, const PooledEngine& b) { return a.kept < b.kept; }

    std::vector<PooledEngine> m_idle;
    qsizetype m_made = 0;
};

} // namespace mosaicon::beside
