/*
 * Forwards each call to the clock of the current runtime. The clock is looked up anew every time
 * and nothing is cached here, so the values follow whichever runtime is current and a setter
 * changes that runtime's clock alone.
 */
#include "platform/core/Time.h"

#include "platform/core/Runtime.h"

namespace Time {
namespace {
Clock& clock() { return Runtime::Current().clock(); }
}  // namespace

float time() { return clock().time(); }
float deltaTime() { return clock().deltaTime(); }
float frameDeltaTime() { return clock().frameDeltaTime(); }
float fixedDeltaTime() { return clock().fixedDeltaTime(); }
void SetFixedDeltaTime(float seconds) { clock().SetFixedDeltaTime(seconds); }
float fixedTime() { return clock().fixedTime(); }
float unscaledTime() { return clock().unscaledTime(); }
float unscaledDeltaTime() { return clock().unscaledDeltaTime(); }
float timeScale() { return clock().timeScale(); }
void SetTimeScale(float scale) { clock().SetTimeScale(scale); }
int64_t frameCount() { return clock().frameCount(); }

}  // namespace Time
