/*
 * Gathers the registration functions of all modules behind one call, platform modules first, then
 * the UI toolkit, the foundation and the game's own.
 */
#include "game_flow/GameTypes.h"

#include "enemies/EnemyTypes.h"
#include "foundation/FoundationTypes.h"
#include "game_flow/BootTypes.h"
#include "game_flow/GameFlowTypes.h"
#include "game_flow/HudTypes.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/cameras/CameraTypes.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "player/PlayerTypes.h"
#include "props/PropTypes.h"
#include "services/ServiceTypes.h"
#include "stage/StageTypes.h"
#include "ui_toolkit/UiToolkitTypes.h"

// A new type belongs in its module's function, as HUD widgets do in RegisterHudTypes; a new module
// needs its own call here.
void RegisterGameTypes() {
  RegisterPhysicsTypes();
  RegisterNavigationTypes();
  RegisterAnimationTypes();
  RegisterAudioTypes();
  RegisterCameraTypes();
  RegisterUiToolkitTypes();  // with the UI's and the renderer's types
  RegisterFoundationTypes();
  RegisterGameFlowTypes();
  RegisterHudTypes();
  RegisterBootTypes();
  RegisterStageTypes();
  RegisterEnemyTypes();
  RegisterPlayerTypes();
  RegisterPropTypes();
  RegisterServiceTypes();
}
