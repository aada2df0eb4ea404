#pragma once
// A sound loaded once, from "Sounds/" + its identifier, when the entity is made. A missing or
// broken file leaves it without a clip (logged once here); playing it then does nothing.
#include <memory>
#include <string>

#include "foundation/ISoundEntity.h"

class AudioClip;

namespace Quillbase::Sounds::Impl {

class AudioClipEntity final : public ISoundEntity {
 public:
  static constexpr const char* ResourcePrefix = "Sounds/";

  explicit AudioClipEntity(std::string id);

  const std::string& Id() const override { return _id; }

 protected:
  std::shared_ptr<Asset> Source() const override;

 private:
  std::string _id;
  std::shared_ptr<AudioClip> _clip;
};

}  // namespace Quillbase::Sounds::Impl
