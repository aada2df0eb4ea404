#pragma once
// The bag on the runner's back: holds what the intake swallowed as units (up to 28), shows how
// full it is, swells its hose and wobbles on every addition, and owns the intake areas from the
// narrowest to the widest, of which one is active.
#include <array>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Material;
class SkinnedMeshRenderer;
class Transform;
template <class T>
class TypeBuilder;

namespace App::GameScene::Entities {

class AspirationArea;
class PlayerUnit;

class Bag final : public Behaviour {
 public:
  static constexpr int BagScaleShapeIndex = 6;
  static constexpr float MinScale = 0.0f;
  static constexpr float MaxScale = 1.0f;
  static constexpr int MaxAmount = 28;
  static constexpr float PipeExpandSeconds = 0.2f;
  static const int AmountProperty;  // the material property "_Amount": the fill ratio

  int Amount() const { return _amount; }
  // The current area's suction effect is playing.
  bool IsVacuuming() const;
  // Switches the current area's colliders.
  void SetIsOn(bool value);

  // Readies every area with the owner as its receiver, activates the narrowest and empties the bag.
  void Initialize();
  // Activates area `index` in place of the current one, which hands over its on/off state.
  void SelectAspirationArea(int index);
  // The nozzle grows with wider areas.
  void SetIntakeScale(int index);
  // Selects the next wider area; at the widest nothing changes.
  void SpreadAspirationArea();
  // Adds units (up to the capacity) and starts the hose bulge and the wobble.
  void Add(int qt);
  // Empties the bag; the shown fill shrinks over the next frames.
  void Clear();
  void SetBagSize(float scale);
  void SetPipeSize(int index, float theta);

  void Update() override;

  static void Describe(TypeBuilder<Bag>& t);

 private:
  Routine AnimateBag();
  void AnimatePipe();
  void AnimateFill();
  void SetAmountProperty(float ratio);

  Ref<PlayerUnit> _playerUnit;
  std::vector<Ref<AspirationArea>> _aspirationAreas;
  Ref<SkinnedMeshRenderer> _pipeRenderer;
  Ref<SkinnedMeshRenderer> _bagRenderer;
  std::shared_ptr<Material> _bagMaterial;
  Ref<Transform> _inTakePort;

  float _scale = 0.0f;
  float _desiredScale = 0.0f;
  int _amount = 0;
  std::array<float, 2> _expansionTheta{};
  std::array<float, 2> _expansionTime{};
  RoutineHandle _bagAnimation;
  int _currentAreaIndex = -1;
  glm::vec3 _originalIntakeScale{1.0f};
};

}  // namespace App::GameScene::Entities
