#pragma once
// Deterministic 64-bit xorshift generator (shift triple 13, 7, 17). Every generator starts from
// the same state, so every generator yields the same sequence. Each call advances the state once
// before it looks at its arguments.
#include <cstdint>

namespace Quillbase::Scripts::Libs {

class XorShift {
 public:
  XorShift() = default;

  // The new state.
  uint64_t GetNext();
  // 0..max inclusive; 0 for a negative max.
  int GetNext(int max);
  // min..max inclusive; min when max < min. Any pair of ints works: the span is taken in 64 bits.
  int Range(int min, int max);
  // Advances num times; nothing for num <= 0.
  void Skip(int num);

 private:
  uint64_t _x = 88172645463325252ull;
};

}  // namespace Quillbase::Scripts::Libs
