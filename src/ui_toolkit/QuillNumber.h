#pragma once
// An integer counter that rolls toward its number, one step per frame: an eighth of the distance
// while it is large, then 1 per frame for the last few units. A settled counter formats nothing.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

template <class T>
class TypeBuilder;

namespace Quillbox::UserInterfaces {

namespace QuillNumberImpl {
class QuillNumberText;
}

class QuillNumber final : public Behaviour {
 public:
  int64_t Number() const { return _number; }
  void SetNumber(int64_t number) { _number = number; }
  int64_t CurrentNumber() const { return _currentNumber; }
  bool SeparateEach3Digits() const;
  void SetSeparateEach3Digits(bool separate);

  // The next value shown on the way from `current` to `target` while easing.
  int64_t NextRolled(int64_t current, int64_t target) const;

  bool EnableEasing = true;
  int64_t Min = 0;
  int64_t Max = 999999999;
  // Below this distance the counter moves by 1 per frame.
  int64_t MinimumThreshold = 8;

  void Start() override;
  void Update() override;
  static void Describe(TypeBuilder<QuillNumber>& t);

 private:
  Ref<QuillNumberImpl::QuillNumberText> _digits;
  int64_t _number = 0;
  int64_t _currentNumber = 0;
};

}  // namespace Quillbox::UserInterfaces
