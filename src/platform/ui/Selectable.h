#pragma once
// Base of the controls (Button, Toggle, Slider): an interactable flag, which the canvas groups
// above can veto, and a colour transition that tints a target graphic (its own object's graphic
// unless set) for the normal, highlighted (pointer over it), focused (chosen with the keyboard or
// a pad), pressed and disabled states.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/assets/EnumNames.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"

class Graphic;
template <class T>
class TypeBuilder;

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class Transition { None, ColorTint };
  static void Describe(TypeBuilder<Selectable>& t);

  bool interactable() const { return _interactable; }
  void SetInteractable(bool on);
  // Its own flag and every canvas group above it allow interaction.
  bool IsInteractable() const;
  Transition transition() const { return _transition; }
  void SetTransition(Transition transition) { _transition = transition; }
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);

  static constexpr float kFocusedGrowth = 1.08f;
  bool focused() const { return _focused; }
  void SetFocused(bool on);

  // Shows the current state on the target graphic; the UI does this every frame.
  void UpdateTransition();

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
  void OnPointerEnter(const PointerEventData& eventData) override;
  void OnPointerExit(const PointerEventData& eventData) override;
  void OnDisable() override;

 private:
  glm::vec4 StateColor() const;

  bool _interactable = true;
  Transition _transition = Transition::ColorTint;
  Ref<Graphic> _targetGraphic;
  glm::vec4 _normalColor{1.0f};
  glm::vec4 _highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  glm::vec4 _pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  glm::vec4 _focusedColor{1.0f, 0.92f, 0.7f, 1.0f};
  bool _pointerInside = false;
  bool _pointerDown = false;
  bool _focused = false;
  glm::vec3 _unfocusedScale{1.0f};
};

NOZZLE_ENUM_NAMES(Selectable::Transition, {Selectable::Transition::None, "None"},
                  {Selectable::Transition::ColorTint, "ColorTint"});
