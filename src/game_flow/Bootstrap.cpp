/*
 * Runs the start-up steps in a fixed order on the calling thread: the three services first, then
 * the fader, then sound and the player's options.
 */
#include "game_flow/Bootstrap.h"

#include "foundation/SoundManager.h"
#include "game_common/PlayerOptions.h"
#include "platform/core/Application.h"
#include "services/AdjustHelper.h"
#include "services/BuildSettings.h"
#include "services/FirebaseHelper.h"
#include "services/MaxSdkHelper.h"
#include "ui_toolkit/ScreenFader.h"

namespace App::Scripts {

using App::Libs::BuildSettings;
using Quillbox::UserInterfaces::ScreenFader;

void Bootstrap::InitializeApplication() {
  Application::SetTargetFrameRate(TargetFrameRate);
  InitializeAdjust();
  InitializeMaxSdk();
  InitializeFirebaseApp();
  ScreenFader::Create(FaderPath, FadeSpan);
  // Fold comes after Create because it acts on the fader made there.
  ScreenFader::Fold();
  // The result is dropped; the call is there so that the sound manager exists before the player
  // options are applied.
  Quillbase::Sounds::SoundManager::Instance();
  App::Libs::PlayerOptions::Apply();
}

void Bootstrap::InitializeAdjust() { App::Libs::AdjustHelper::Start(BuildSettings::Instance().AttributionAppToken); }

void Bootstrap::InitializeMaxSdk() { App::Libs::MaxSdkHelper::Initialize(BuildSettings::Instance().AdUnits); }

void Bootstrap::InitializeFirebaseApp() { App::Libs::FirebaseHelper::Initialize(); }

}  // namespace App::Scripts
