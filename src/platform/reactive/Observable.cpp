/*
 * Forwards the stream filters' time questions to the runtime's clock, which the header's templates
 * never name.
 */
#include "platform/reactive/Observable.h"

#include "platform/core/Runtime.h"

namespace ObservableClock {

int64_t NowMicros() { return Runtime::Exists() ? Runtime::Current().clock().timeMicros() : 0; }

int64_t ToMicros(float seconds, const char* what) { return Clock::DurationMicros(seconds, what); }

}  // namespace ObservableClock
