/*
 * Advances one 64-bit state with three xor-shift steps and reduces the result by modulo for the
 * bounded variants.
 */
#include "foundation/XorShift.h"

namespace Quillbase::Scripts::Libs {

uint64_t XorShift::GetNext() {
  // Each step is invertible, so a non-zero state never becomes zero, where the generator would
  // stick.
  _x ^= _x << 13;
  _x ^= _x >> 7;
  _x ^= _x << 17;
  return _x;
}

int XorShift::GetNext(int max) {
  const uint64_t next = GetNext();
  if (max < 0) return 0;
  return static_cast<int>(next % (static_cast<uint64_t>(max) + 1));
}

int XorShift::Range(int min, int max) {
  const uint64_t next = GetNext();
  // For -2..3 the span is 5, so next % 6 gives 0..5 and the result runs from -2 to 3.
  const int64_t span = static_cast<int64_t>(max) - min;
  if (span < 0) return min;
  return static_cast<int>(min + static_cast<int64_t>(next % (static_cast<uint64_t>(span) + 1)));
}

void XorShift::Skip(int num) {
  for (int i = 0; i < num; ++i) GetNext();
}

}  // namespace Quillbase::Scripts::Libs
