// The sky colours of the stage colour configurations: every shipped one names both and meets its
// fog at the horizon, a file from before the sky had colours loads with colours derived from its
// fog, and a sky colour that is not a colour is a load error naming the field.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "game_flow/GameTypes.h"
#include "platform/assets/Resources.h"
#include "platform/assets/AssetFolder.h"
#include "platform/render/RenderSettings.h"
#include "platform/testing/TestRuntime.h"
#include "stage/StageColorConfig.h"

namespace {

using App::GameScene::Entities::StageColorConfig;

// Sums the three colour channels and leaves alpha out, giving 0 to 3 for channels in 0 to 1. It
// serves to compare two colours, not as a measured luminance.
float Brightness(const glm::vec4& c) { return c.r + c.g + c.b; }

TEST(StageColorConfigTest, EveryShippedConfigurationHasASkyThatDeepensAboveTheFogItMeetsAtTheHorizon) {
  RegisterGameTypes();
  TestRuntime test(NOZZLE_ASSETS_DIR);
  for (const char* name : {"Desert", "Dusk", "Morning", "Neon", "Night", "Snow"}) {
    SCOPED_TRACE(name);
    const auto config = Resources::Load<StageColorConfig>(std::string("Confs/StageColor") + name);
    // An assertion, because the lines below dereference the config. It also ends the loop, so
    // names later in the list go unchecked once one fails to load.
    ASSERT_NE(config, nullptr) << Resources::LastError(std::string("Confs/StageColor") + name);
    // Looks at the optional field itself: SkyTop() also returns a colour when the field is absent,
    // so the accessor could not tell an authored colour from a derived one.
    ASSERT_TRUE(config->SkyTopColor.has_value()) << "authored, not derived";
    ASSERT_TRUE(config->SkyHorizonColor.has_value());
    EXPECT_EQ(config->SkyHorizon(), config->FogColor) << "the far course fades into the horizon";
    EXPECT_LT(Brightness(config->SkyTop()), Brightness(config->SkyHorizon())) << "a gradient, deeper at the top";
  }
}

TEST(StageColorConfigTest, AnOlderFileWithoutSkyColoursDerivesThemFromItsFog) {
  RegisterGameTypes();
  AssetFolder folder;
  // Three clearly different channels, so the test can check both the darkening and the order of
  // the channels.
  folder.Write("Confs/Old.json", R"({"type": "StageColorConfig", "FogColor": [0.8, 0.5, 0.2, 1], "FogDensity": 0.02})");
  folder.Write("Confs/HalfNew.json",
               R"({"type": "StageColorConfig", "FogColor": [0.8, 0.5, 0.2, 1], "SkyHorizonColor": [0.6, 0.7, 0.9, 1]})");
  TestRuntime test(folder.root());

  const auto old = Resources::Load<StageColorConfig>("Confs/Old");
  ASSERT_NE(old, nullptr) << Resources::LastError("Confs/Old");
  EXPECT_FALSE(old->SkyTopColor.has_value());
  EXPECT_EQ(old->SkyHorizon(), old->FogColor);
  const glm::vec4 top = old->SkyTop();
  EXPECT_EQ(top, RenderSettings::DeepenedSkyColor(old->FogColor));
  EXPECT_FLOAT_EQ(top.a, 1.0f);
  for (int channel = 0; channel < 3; ++channel) {
    EXPECT_LT(top[channel], old->FogColor[channel]) << "channel " << channel << " deepens";
    // The square of the fog channel is the lower bound, so red must land between 0.64 and 0.8,
    // green between 0.25 and 0.5, and blue between 0.04 and 0.2. The 1e-6 absorbs float rounding.
    EXPECT_GT(top[channel], old->FogColor[channel] * old->FogColor[channel] - 1e-6f) << "but keeps its hue";
  }
  EXPECT_GT(top.r, top.g) << "an orange fog keeps an orange sky";
  EXPECT_GT(top.g, top.b);

  const auto halfNew = Resources::Load<StageColorConfig>("Confs/HalfNew");
  ASSERT_NE(halfNew, nullptr);
  EXPECT_EQ(halfNew->SkyHorizon(), glm::vec4(0.6f, 0.7f, 0.9f, 1.0f)) << "an authored horizon wins over the fog";
  // The top is derived from the horizon in effect, here the authored bluish one, and not from the
  // orange fog in the same file.
  EXPECT_EQ(halfNew->SkyTop(), RenderSettings::DeepenedSkyColor(halfNew->SkyHorizon())) << "the top follows it";
}

TEST(StageColorConfigTest, ASkyColourThatIsNotAColourIsALoadErrorNamingTheField) {
  RegisterGameTypes();
  AssetFolder folder;
  folder.Write("Confs/Broken.json", R"({"type": "StageColorConfig", "SkyTopColor": "blue"})");
  folder.Write("Confs/Short.json", R"({"type": "StageColorConfig", "SkyHorizonColor": [0.5, 0.5]})");
  TestRuntime test(folder.root());
  // One file has a string in place of an array, the other an array of just two numbers. The
  // message is searched for the field name alone, so its wording may change.
  for (const auto& [path, field] : {std::pair{"Confs/Broken", "SkyTopColor"}, std::pair{"Confs/Short", "SkyHorizonColor"}}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Resources::Load<StageColorConfig>(path), nullptr);
    EXPECT_NE(Resources::LastError(path).find(field), std::string::npos) << Resources::LastError(path);
  }
}

}  // namespace
