#pragma once
// A ring of dots on the screen fader that turns while the fader has covered the screen for longer
// than a moment (a stage loading, the scene waiting for a service), so a covered screen never
// reads as a hang. Its dots are the Images among its children, in order around the ring.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Image;
template <class T>
class TypeBuilder;

namespace Quillbox::UserInterfaces {

class ScreenFader;

class LoadingSpinner final : public Behaviour {
 public:
  static constexpr float DefaultDelay = 0.3f;

  bool IsShown() const { return _shown; }

  void Awake() override;
  void Update() override;
  static void Describe(TypeBuilder<LoadingSpinner>& t);

 private:
  void Show(bool shown, float now);

  Ref<ScreenFader> _fader;
  float _delay = DefaultDelay;        // seconds of real time covered before it shows
  float _turnSeconds = 0.9f;          // one turn of the ring
  std::vector<Ref<Image>> _dots;
  float _coveredSince = -1.0f;  // real time the cover began; negative while uncovered
  bool _shown = false;
};

}  // namespace Quillbox::UserInterfaces
