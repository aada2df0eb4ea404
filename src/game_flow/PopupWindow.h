#pragma once
// The message window of zone clears and waves: it unrolls sideways from a thin bar, grows to full
// height, holds, then narrows and flattens away.
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class CanvasGroup;
class Component;
class RectTransform;
class Sequence;
class Text;
template <class T>
class TypeBuilder;

namespace App::GameScene::UI {

class PopupWindow final : public Behaviour {
 public:
  // Thickness in canvas units of the bar the window opens from and closes into.
  static constexpr float MinimumSpan = 8.0f;

  // Does not stop a showing that is still running: both animate the window, the first to end hides it.
  void Show(int size, const std::string& message, float duration);

  void Start() override;
  void OnDestroy() override;
  static void Describe(TypeBuilder<PopupWindow>& t);

 private:
  // The fraction of an authored side that the bar's thickness is.
  static float BarRatio(float side);
  // Outside this object, which is inactive until the showing starts.
  Component* TweenHost();
  void SetWindowScale(float x, float y);
  void SetWindowHeightScale(float y);
  void SetAlpha(float alpha);

  Ref<CanvasGroup> _canvasGroup;
  Ref<RectTransform> _window;
  Ref<Text> _message;
  glm::vec2 _orgSize{0.0f};
  // Showings still running; their host outlives this object, so they end with it here.
  std::vector<std::shared_ptr<Sequence>> _sequences;
};

}  // namespace App::GameScene::UI
