#pragma once
// Which per-frame callbacks a concrete behaviour type overrides, found at compile time so that
// behaviours without an Update are never visited each frame.
#include <cstdint>
#include <type_traits>

class Behaviour;

namespace Phases {

enum : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };
enum Slot { kFixedUpdateSlot = 0, kUpdateSlot = 1, kLateUpdateSlot = 2, kStartSlot = 3 };

// B is Behaviour; a parameter so this header needs only its declaration.
template <class T, class B = Behaviour>
constexpr uint8_t Of() {
  if constexpr (!std::is_base_of_v<B, T>) {
    return 0;
  } else {
    uint8_t mask = 0;
    if (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&B::FixedUpdate)>) mask |= kFixedUpdate;
    if (!std::is_same_v<decltype(&T::Update), decltype(&B::Update)>) mask |= kUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), decltype(&B::LateUpdate)>) mask |= kLateUpdate;
    return mask;
  }
}

// Types may declare `static constexpr int kExecutionOrder`; lower runs first.
template <class T>
constexpr int ExecutionOrderOf() {
  if constexpr (requires { T::kExecutionOrder; }) {
    return T::kExecutionOrder;
  } else {
    return 0;
  }
}

}  // namespace Phases
