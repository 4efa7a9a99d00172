// Time stamps of the start-up's steps, for bench/run.sh --trace. Compiled in
// only with QUILLO_STARTUP_TRACE (the bench preset); in any other build a
// step is nothing at all. Even compiled in, steps are written only when the
// environment's QUILLO_STARTUP_TRACE names a file: one line a step, the
// system-wide monotonic clock in milliseconds and the step's name.
#pragma once

#include <QEvent>

class QObject;

namespace quillo {

#if QUILLO_STARTUP_TRACE
void traceStep(const char *step);
// Stamps step when object, or any object below it, first receives an event
// of this type.
void traceFirstEvent(QObject *object, QEvent::Type type, const char *step);
#else
inline void traceStep(const char *) {}
inline void traceFirstEvent(QObject *, QEvent::Type, const char *) {}
#endif

} // namespace quillo
