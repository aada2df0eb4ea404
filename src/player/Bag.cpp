/*
 * Keeps the unit count and turns each change into motion. Add and Clear set the count, the
 * material's fill ratio and a target scale at once; Update then moves the shown size toward that
 * target and runs the hose bulge, while a routine plays the wobble. Initialize has to come first:
 * until an area is selected the index is -1, and SetIsOn and IsVacuuming have nothing to act on.
 */
#include "player/Bag.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "player/AspirationArea.h"
#include "player/PlayerUnit.h"

namespace App::GameScene::Entities {

namespace {
constexpr int kWobbleShapes = 5;
constexpr float kThetaStep = 0.4f;           // radians per frame, swelling and shrinking alike
constexpr float kSnapGrowGap = 0.1f;         // a smaller growth shows at once
constexpr float kGrowStep = 0.02f;
constexpr float kSnapShrinkGap = -0.2f;      // a smaller shrink shows at once
constexpr float kShrinkStep = -0.2f;
constexpr float kIntakeWidthPerArea = 0.15f;
constexpr float kIntakeLengthPerArea = 0.025f;
}  // namespace

const int Bag::AmountProperty = Material::PropertyToID("_Amount");

bool Bag::IsVacuuming() const {
  const bool valid = _currentAreaIndex >= 0 && _aspirationAreas[_currentAreaIndex];
  return valid && _aspirationAreas[_currentAreaIndex]->IsVacuuming();
}

void Bag::SetIsOn(bool value) {
  if (_currentAreaIndex < 0 || !_aspirationAreas[_currentAreaIndex]) return;
  _aspirationAreas[_currentAreaIndex]->Enable(value);
}

void Bag::Initialize() {
  for (const Ref<AspirationArea>& area : _aspirationAreas) {
    if (!area) continue;
    if (_playerUnit) area->Initialize(*_playerUnit);
    area->gameObject().SetActive(false);
  }
  // Read before the first selection, which already multiplies this scale to size the nozzle.
  if (_inTakePort) _originalIntakeScale = _inTakePort->localScale();
  SelectAspirationArea(0);
  _desiredScale = 0.0f;
  SetBagSize(0.0f);
  SetAmountProperty(0.0f);
}

void Bag::SelectAspirationArea(int index) {
  if (index == _currentAreaIndex) return;
  if (index < 0 || index >= static_cast<int>(_aspirationAreas.size()) || !_aspirationAreas[index]) {
    Debug::LogError("Bag '" + name() + "' has no intake area " + std::to_string(index));
    return;
  }
  AspirationArea& next = *_aspirationAreas[index];
  // The order matters: the next area is active before it receives the catches in flight, and the
  // old one is switched off only once they have left it, or they would be switched off with it.
  next.gameObject().SetActive(true);
  if (_currentAreaIndex >= 0 && _aspirationAreas[_currentAreaIndex]) {
    AspirationArea& old = *_aspirationAreas[_currentAreaIndex];
    old.HandOverCatches(next);
    old.gameObject().SetActive(false);
    next.Enable(old.IsEnabled());
  }
  _currentAreaIndex = index;
  SetIntakeScale(index);
}

void Bag::SetIntakeScale(int index) {
  if (!_inTakePort) return;
  // Counted from the authored scale, so repeated calls do not add up: area 0 keeps that scale, and
  // area 2 gives 1.3 times the width and 1.05 times the length.
  const float width = 1.0f + kIntakeWidthPerArea * static_cast<float>(index);
  const float length = 1.0f + kIntakeLengthPerArea * static_cast<float>(index);
  _inTakePort->SetLocalScale(_originalIntakeScale * glm::vec3(width, length, width));
}

void Bag::SpreadAspirationArea() {
  const int widest = static_cast<int>(_aspirationAreas.size()) - 1;
  // At the widest of three areas this asks for min(2, 3) = 2, the current one, and returns at
  // once. With no areas both sides are -1, so no error is logged either.
  SelectAspirationArea(std::min(widest, _currentAreaIndex + 1));
}

// A prop authored without ammunition (power None) would give −7: the bag never goes below empty.
void Bag::Add(int qt) {
  // 26 units plus 7 stop at 28, and the surplus is lost.
  _amount = std::clamp(_amount + qt, 0, MaxAmount);
  const float ratio = static_cast<float>(_amount) / MaxAmount;
  SetAmountProperty(ratio);
  _desiredScale = ratio;
  // Only the first segment is timed here; AnimatePipe starts the second. Another addition during
  // the bulge sets the time back to its full length.
  _expansionTime[0] = PipeExpandSeconds;
  // A wobble still running is left to finish instead of being restarted, and an inactive bag
  // starts none, though its count and target still change.
  if (gameObject().activeInHierarchy() && !_bagAnimation.IsRunning()) _bagAnimation = StartRoutine(AnimateBag());
}

void Bag::Clear() {
  // The shown scale is left alone, since its distance from this target is what makes AnimateFill
  // shrink the bag.
  _desiredScale = 0.0f;
  _amount = 0;
  SetAmountProperty(0.0f);
}

void Bag::SetBagSize(float scale) {
  if (_bagRenderer) _bagRenderer->SetBlendShapeWeight(BagScaleShapeIndex, scale * SkinnedMeshRenderer::kMaxWeight);
}

void Bag::SetPipeSize(int index, float theta) {
  if (_pipeRenderer) _pipeRenderer->SetBlendShapeWeight(index, std::sin(theta) * SkinnedMeshRenderer::kMaxWeight);
}

void Bag::Update() {
  AnimatePipe();
  AnimateFill();
}

// The bulge swells the first segment, then travels on to the second.
void Bag::AnimatePipe() {
  // The weight follows the sine, so a quarter turn is full swelling. At 0.4 radians a frame it is
  // reached in the fourth frame.
  constexpr float kFullTheta = std::numbers::pi_v<float> / 2.0f;
  const float dt = Time::deltaTime();
  for (int i = 0; i < 2; ++i) {
    float& time = _expansionTime[i];
    float& theta = _expansionTheta[i];
    if (time > 0.0f) {
      time = std::max(0.0f, time - dt);
      theta = std::min(theta + kThetaStep, kFullTheta);
      SetPipeSize(i, theta);
      // The loop reaches the second segment right after this, so it begins to swell in the same
      // frame; the first starts to shrink in the next.
      if (i == 0 && time <= 0.0f) _expansionTime[1] = PipeExpandSeconds;
    } else if (theta > 0.0f) {
      theta = std::max(0.0f, theta - kThetaStep);
      SetPipeSize(i, theta);
    }
  }
}

// Small changes show at once; a large addition grows in steady steps until the last bit snaps in.
void Bag::AnimateFill() {
  const float gap = _desiredScale - _scale;
  if (gap == 0.0f) return;
  float step = 0.0f;
  if (gap > 0.0f) {
    // From empty, 7 units give a target of 0.25: eight steps of 0.02 reach 0.16, and the remaining
    // 0.09 is added in the ninth frame.
    step = gap < kSnapGrowGap ? gap : kGrowStep;
  } else {
    // A full bag that is cleared loses about 0.2 a frame and is flat after some five frames.
    step = gap > kSnapShrinkGap ? gap : kShrinkStep;
  }
  _scale = std::clamp(_scale + step, MinScale, MaxScale);
  SetBagSize(_scale);
}

// Each wobble shape rises to full weight and falls back after its own random delay and speed.
Routine Bag::AnimateBag() {
  std::array<float, kWobbleShapes> ratio{};
  std::array<float, kWobbleShapes> delta{};
  std::array<bool, kWobbleShapes> done{};
  for (int i = 0; i < kWobbleShapes; ++i) {
    // The negative start is the delay, as weights below zero are shown as zero: from -30 with a
    // step of 5, the first six frames show nothing.
    ratio[i] = Random::Range(-30.0f, 0.0f);
    delta[i] = Random::Range(4.0f, 12.0f);
  }
  while (true) {
    for (int i = 0; i < kWobbleShapes; ++i) {
      if (done[i]) continue;
      const float b = ratio[i] + delta[i];
      if (delta[i] > 0.0f && b >= SkinnedMeshRenderer::kMaxWeight) {
        ratio[i] = SkinnedMeshRenderer::kMaxWeight;
        delta[i] = -delta[i];
      } else if (delta[i] < 0.0f && b <= 0.0f) {
        done[i] = true;
      } else {
        ratio[i] = b;
      }
      // Uses the unclipped sum, so the last write of a finished shape is exactly zero and no bulge
      // stays behind. These are shapes 0 to 4, apart from the fill shape at index 6.
      if (_bagRenderer) _bagRenderer->SetBlendShapeWeight(i, std::clamp(b, 0.0f, SkinnedMeshRenderer::kMaxWeight));
    }
    co_await NextFrame();
    if (std::all_of(done.begin(), done.end(), [](bool d) { return d; })) co_return;
  }
}

void Bag::SetAmountProperty(float ratio) {
  if (_bagMaterial) _bagMaterial->SetFloat(AmountProperty, ratio);
}

void Bag::Describe(TypeBuilder<Bag>& t) {
  t.Field("_playerUnit", &Bag::_playerUnit)
      .Required()
      .Field("_aspirationAreas", &Bag::_aspirationAreas)
      .Field("_pipeRenderer", &Bag::_pipeRenderer)
      .Field("_bagRenderer", &Bag::_bagRenderer)
      .Field("_bagMaterial", &Bag::_bagMaterial)
      .Field("_inTakePort", &Bag::_inTakePort);
}

}  // namespace App::GameScene::Entities
