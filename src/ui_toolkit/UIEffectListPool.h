#pragma once
// Shared pools of lists for mesh effects, one per element type: a released list comes back empty
// but keeps its memory, so a warm pool makes mesh rebuilds allocation-free.
#include <vector>

#include "ui_toolkit/UIEffectObjectPool.h"

namespace Quillbox::Effects {

template <class T>
class UIEffectListPool {
 public:
  static std::vector<T>* Get() { return listPool().Get(); }
  static void Release(std::vector<T>* list) { listPool().Release(list); }
  static UIEffectObjectPool<std::vector<T>>& listPool() {
    static UIEffectObjectPool<std::vector<T>> pool(nullptr, [](std::vector<T>& list) { list.clear(); });
    return pool;
  }
};

}  // namespace Quillbox::Effects
