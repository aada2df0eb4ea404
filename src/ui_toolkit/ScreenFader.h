#pragma once
// The one full-screen overlay that covers the display between scenes. Folded = covered (opaque),
// unfolded = revealed (transparent and switched off). It survives every scene load.
#include <glm/vec4.hpp>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Image;
template <class T>
class TypeBuilder;

namespace Quillbox::UserInterfaces {

class ScreenFader final : public Behaviour {
 public:
  // Instantiates the overlay template and keeps it across scene loads; null when it cannot.
  static ScreenFader* Create(const std::string& path, float span);
  static ScreenFader* instance() { return _instance.get(); }

  static void Fold();
  static void Unfold();
  static bool IsFolded();
  static bool IsUnfold();
  // The overlay takes col's red, green and blue; its opacity stays.
  static void SetFadeColor(const glm::vec4& col);
  // Routines that end when the fade is done; they do nothing without an overlay.
  static Routine FadeOut();
  static Routine FadeIn();

  void SetAlpha(float alpha);
  Routine FadeOutScreen();
  Routine FadeInScreen();

  float alpha() const { return _alpha; }
  float span() const { return _span; }

  void Start() override;
  static void Describe(TypeBuilder<ScreenFader>& t);

 private:
  void ShowAlpha(float alpha);
  static float StepPerFrame(float span);

  static Ref<ScreenFader> _instance;
  Ref<Image> _screen;
  float _span = 1.5f;
  float _alpha = 1.0f;
};

}  // namespace Quillbox::UserInterfaces
