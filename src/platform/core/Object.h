#pragma once
// Base of everything that lives in a scene. Its life token lets weak handles (Ref) read null once
// the object is destroyed, so nothing ever holds a dangling pointer.
#include <cstdint>
#include <memory>

class Object;

struct LifeToken {
  Object* object;
};

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  uint64_t GetInstanceID() const { return _instanceId; }
  bool IsDestroyed() const { return _life->object == nullptr; }
  const std::shared_ptr<LifeToken>& Life() const { return _life; }

 protected:
  Object();
  // From here on every Ref to this object reads null.
  void MarkDestroyed() { _life->object = nullptr; }

 private:
  std::shared_ptr<LifeToken> _life;
  uint64_t _instanceId;
};
