#include "settings/program.h"

#include "platform/events.h"
#include "platform/mainformview.h"
#include "platform/profilefile.h"
#include "platform/tracelog.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>

namespace mosaicon {

namespace {

Program& instance()
{
    static Program p;
    return p;
}

std::atomic<ThreadCheck> threadCheck{ThreadCheck::Fatal};

// A worker that reads a setting races the window that changes it: a fault
// every run can show, so it is checked in the builds the tests use.
void onWindowThread(const char* what)
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return;
    static constexpr const char* fault =
        "%s was called beside the window's thread: work beside the window takes its inputs as values";
    if (threadCheck.load(std::memory_order_relaxed) == ThreadCheck::Fatal)
        qFatal(fault, what);
    qCritical(fault, what);
}

} // namespace

Program& program()
{
    return instance();
}

Settings& settings()
{
    onWindowThread("settings()");
    return instance().settings;
}

platform::ProfileFile& settingsFile()
{
    onWindowThread("settingsFile()");
    return platform::profile(instance().ini_file_path);
}

void set_thread_check(ThreadCheck check)
{
    threadCheck.store(check, std::memory_order_relaxed);
}

void resetProgram()
{
    instance() = Program{};
    platform::setMainFormView(nullptr);
    platform::stop_trace();
    platform::resetProfiles();
    platform::resetProgramEnded();
}

} // namespace mosaicon
