/*
 * Runs volume fades: SetFade records a target and a rate for a channel, and Step, run once per
 * frame by the routine, advances the states and retires the finished ones. States are matched by
 * channel Id, and SetFade reuses a state it finds, so a channel has at most one.
 */
#include "foundation/SoundFader.h"

#include <algorithm>

#include "foundation/ISoundChannel.h"
#include "platform/core/Time.h"

namespace Quillbase::Sounds::Impl {

void SoundFader::FaderState::Update() {
  const float before = Channel->Volume();
  const float next = before + DeltaVolume * Time::deltaTime();
  // Clamping between the old volume and the target makes an overshoot land on the target itself,
  // which the exact comparison in IsCompleted relies on. From 0.1 at -1 per second, a 0.2 s frame
  // gives -0.1, clamped to 0.
  Channel->SetVolume(std::clamp(next, std::min(before, TargetVolume), std::max(before, TargetVolume)));
}

bool SoundFader::FaderState::IsCompleted() const { return Channel->Volume() == TargetVolume; }

Routine SoundFader::ExecuteFader() {
  for (;;) {
    Step();
    co_await NextFrame();
  }
}

void SoundFader::Step() {
  for (FaderState& state : _states) {
    state.Update();
    // Copied aside because Cancel erases from _states, which must not happen while this loop walks
    // it.
    if (state.IsCompleted()) _removeList.push_back(state);
  }
  for (const FaderState& done : _removeList) {
    if (done.TargetVolume == 0.0f) done.Channel->Stop();
    Cancel(*done.Channel);
  }
  _removeList.clear();
}

void SoundFader::SetFade(ISoundChannel& channel, float targetVolume, float seconds) {
  // Returning here also keeps the division by seconds below from seeing zero.
  if (seconds == 0.0f) {
    channel.SetVolume(targetVolume);
    Cancel(channel);
    return;
  }
  FaderState* state = Find(channel);
  if (!state) state = &_states.emplace_back(channel);
  state->TargetVolume = targetVolume;
  state->DeltaVolume = (targetVolume - channel.Volume()) / seconds;
}

bool SoundFader::IsFadingOut(const ISoundChannel& channel) const {
  return std::any_of(_states.begin(), _states.end(), [&](const FaderState& state) {
    return state.Channel->Id() == channel.Id() && state.DeltaVolume < 0.0f;
  });
}

void SoundFader::Cancel(const ISoundChannel& channel) {
  std::erase_if(_states, [&](const FaderState& state) { return state.Channel->Id() == channel.Id(); });
}

SoundFader::FaderState* SoundFader::Find(const ISoundChannel& channel) {
  const auto found = std::find_if(_states.begin(), _states.end(),
                                  [&](const FaderState& state) { return state.Channel->Id() == channel.Id(); });
  return found == _states.end() ? nullptr : &*found;
}

}  // namespace Quillbase::Sounds::Impl
