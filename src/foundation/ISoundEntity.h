#pragma once
// A sound by identifier, with the data loaded for it.
#include <memory>
#include <string>

#include "platform/assets/Asset.h"

namespace Quillbase::Sounds {

class ISoundEntity {
 public:
  virtual ~ISoundEntity() = default;

  virtual const std::string& Id() const = 0;
  // The loaded data as a T; null when there is none or it is of another type.
  template <class T>
  std::shared_ptr<T> GetSource() const {
    return std::dynamic_pointer_cast<T>(Source());
  }

 protected:
  virtual std::shared_ptr<Asset> Source() const = 0;
};

}  // namespace Quillbase::Sounds
