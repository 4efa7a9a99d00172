#include "base/startup_trace.h"

#include <QCoreApplication>
#include <QObject>

#include <valgrind/callgrind.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace quillo {

namespace {

int traceFile()
{
    static const int file = [] {
        const char *const path = std::getenv("QUILLO_STARTUP_TRACE");
        return path && *path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600) : -1;
    }();
    return file;
}

bool isWithin(const QObject *object, const QObject *ancestor)
{
    for (; object; object = object->parent()) {
        if (object == ancestor)
            return true;
    }
    return false;
}

// Watches every object, since the first of a window's paint events may go
// to any control that covers it.
class FirstEvent : public QObject
{
public:
    FirstEvent(QObject *within, QEvent::Type type, const char *step)
        : QObject(QCoreApplication::instance())
        , m_within(within)
        , m_type(type)
        , m_step(step)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == m_type && !m_done && isWithin(watched, m_within)) {
            m_done = true;
            traceStep(m_step);
            QCoreApplication::instance()->removeEventFilter(this);
        }
        return false;
    }

private:
    const QObject *const m_within;
    const QEvent::Type m_type;
    const char *const m_step;
    bool m_done = false;
};

} // namespace

void traceStep(const char *step)
{
    const int file = traceFile();
    if (file < 0)
        return;
    // Under callgrind the instructions up to here go into a dump of their
    // own, named after the step: counts that a loaded machine cannot blur.
    CALLGRIND_DUMP_STATS_AT(step);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[160];
    const int length = std::snprintf(line, sizeof line, "%.3f %s\n",
                                     double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6, step);
    // One write a line, so lines of the fetch thread never interleave.
    if (length > 0) {
        [[maybe_unused]] const ssize_t written =
            write(file, line, std::min(size_t(length), sizeof line - 1));
    }
}

void traceFirstEvent(QObject *object, QEvent::Type type, const char *step)
{
    if (traceFile() >= 0)
        new FirstEvent(object, type, step);
}

} // namespace quillo
