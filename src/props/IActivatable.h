#pragma once
// Something a cleared zone brings into play (through an object activator).
namespace App::GameScene::Libs {

class IActivatable {
 public:
  virtual ~IActivatable() = default;
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
};

}  // namespace App::GameScene::Libs
