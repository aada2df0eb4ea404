#pragma once
// Something that shows a number: QuillNumber rolls its display through one.
#include <cstdint>

namespace Quillbox::UserInterfaces {

class IQuillNumber {
 public:
  virtual ~IQuillNumber() = default;
  virtual void SetLong(int64_t value) = 0;
  virtual void SetFloat(float value) = 0;
  virtual bool SeparateEach3Digits() const = 0;
  virtual void SetSeparateEach3Digits(bool separate) = 0;
};

}  // namespace Quillbox::UserInterfaces
