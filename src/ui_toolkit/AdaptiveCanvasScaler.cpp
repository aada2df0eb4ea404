/*
 * Turns the screen's width and height into a match value of 0 or 1 and hands it to the canvas
 * scaler, which is looked up on the same object if the data names none.
 */
#include "ui_toolkit/AdaptiveCanvasScaler.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/Screen.h"
#include "platform/ui/CanvasScaler.h"

namespace Quillbox::UserInterfaces {

void AdaptiveCanvasScaler::Describe(TypeBuilder<AdaptiveCanvasScaler>& t) {
  t.Field("_canvasScaler", &AdaptiveCanvasScaler::_canvasScaler);
}

float AdaptiveCanvasScaler::MatchFor(int screenWidth, int screenHeight) {
  if (screenHeight <= 0) return 1.0f;
  const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
  // 1080 x 2400 gives 0.45 and so 0; 1080 x 1920 gives 0.5625, just above the reference, and so 1.
  return aspect < ReferenceAspectRatio ? 0.0f : 1.0f;
}

void AdaptiveCanvasScaler::Start() {
  if (!_canvasScaler) _canvasScaler = GetComponent<CanvasScaler>();
  if (!_canvasScaler) {
    Debug::LogWarning("AdaptiveCanvasScaler on '" + gameObject().name() + "' has no canvas scaler to adapt");
    return;
  }
  _canvasScaler->SetMatchWidthOrHeight(MatchFor(Screen::width(), Screen::height()));
}

}  // namespace Quillbox::UserInterfaces
