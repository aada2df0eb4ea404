// --check-assets and the game judge a damaged file alike: each file of the table, damaged as a
// careless edit or a hostile hand would, is refused by both or by neither. The checker runs the
// loader's own rules, so what it passes plays without a logged error.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "workbench/AssetChecker.h"
#include "game_flow/GameSceneFixture.h"
#include "platform/animation/AnimatorController.h"
#include "platform/assets/Resources.h"
#include "platform/prefs/TempDir.h"
#include "platform/services/AdsSettings.h"
#include "platform/services/AnalyticsSettings.h"
#include "platform/testing/TestRuntime.h"
#include "platform/video/VideoStream.h"

namespace {

namespace fs = std::filesystem;

// How the game reads and uses the file; true when it refused it or logged an error on the way.
using Play = std::function<bool(TestRuntime& test, const fs::path& root)>;

// True means refused: the prefab did not load, or an error was logged by the end of the three
// frames.
bool Instantiated(TestRuntime& test, const std::string& prefab) {
  const bool loaded = test.Instantiate(prefab) != nullptr;
  test.RunFrames(3);  // awake, start and a frame of play
  return !loaded || !test.errors().empty();
}

// Binds a prefab path into a Play. The path is captured by value because the closure outlives this
// call, and the root is ignored because the runtime was already opened on the damaged copy.
Play AsPrefab(std::string prefab) {
  return [prefab](TestRuntime& test, const fs::path&) { return Instantiated(test, prefab); };
}

// The loaded settings are dropped, as a refusal shows up here as a logged error.
bool AdsSettingsRefused(TestRuntime& test, const fs::path& root) {
  Services::Ads::AdsSettings::Load(root / "Settings/ads.json");
  return !test.errors().empty();
}

// The settings read as the service starts, and a fetch from the server they name.
bool RemoteConfigRefused(TestRuntime& test, const fs::path& root) {
  using Services::Analytics::AnalyticsSettings;
  const AnalyticsSettings settings = AnalyticsSettings::Load(root / "Settings/analytics.json", root);
  try {
    // A server file that cannot be used is reported by an exception, not only by the error log, so
    // both are taken as a refusal. Exceptions of other types are left to fail the test.
    AnalyticsSettings::ReadServer(settings.serverFile);
  } catch (const std::runtime_error&) {
    return true;
  }
  return !test.errors().empty();
}

// A controller can come back without its graph, so that counts as a refusal as well as a missing
// controller or a logged error.
bool ControllerRefused(TestRuntime& test, const fs::path&) {
  const auto controller = Resources::Load<AnimatorController>("Animations/Human");
  return !controller || !controller->graph() || !test.errors().empty();
}

bool VideoRefused(TestRuntime&, const fs::path& root) {
  VideoStream stream((root / "Videos/ToolkitSample.mp4").string(), false);
  // Polls in real time rather than game frames, for at most 500 waits of 10 ms, about 5 s. The
  // loop ends as soon as the stream leaves Opening, and Failed is what counts as a refusal.
  for (int i = 0; i < 500 && stream.status() == VideoStream::Status::Opening; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return stream.status() == VideoStream::Status::Failed;
}

// A layout of one zone holding `enemies` copies of the normal enemy.
std::string CrowdedLayout(int enemies) {
  std::string crowd;
  // The comma goes before every entry but the first, since JSON allows none after the last: 501
  // enemies give 500 commas.
  for (int i = 0; i < enemies; ++i) crowd += std::string(i ? "," : "") + R"({"prefab": "Prefabs/Humans/EnemyNormal"})";
  return R"({"name": "Stage99", "components": [{"type": "Stage"}], "children": [{"name": "Zones", "children": [
    {"name": "Zone1", "components": [{"type": "StageZone"}], "children": [
      {"name": "Group", "components": [{"type": "EnemyGroup"}], "children": [)" + crowd + "]}]}]}]}";
}

// One row of the table. The spoil function receives the shipped bytes, or an empty string if there
// is no such file, and returns what is written in their place; play then gives the game's verdict.
// A row holds no expected verdict, because the test asks only that checker and game agree.
struct Damage {
  const char* what;
  const char* file;  // under the assets folder
  std::function<std::string(std::string)> spoil;
  Play play;
  const char* checked = nullptr;  // the file whose check reads it, when another names it
};

// Swaps the first occurrence of a snippet. If the snippet is gone the row would leave the file
// undamaged and could pass without testing its damage, so that is reported as a failure, while the
// unchanged text is still returned to let the loop go on.
std::function<std::string(std::string)> Replace(std::string from, std::string to) {
  return [from, to](std::string text) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "the shipped file no longer holds " << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
}

// Ignores the shipped content, which also makes it fit for a file that does not exist yet, such as
// the layout of Stage99.
std::function<std::string(std::string)> Whole(std::string text) {
  return [text](std::string) { return text; };
}

constexpr const char* kEnemy = "Prefabs/Humans/EnemyNormal.json";
constexpr const char* kBall = "Prefabs/Props/GimmickBall.json";
constexpr const char* kDialog = "Prefabs/UI/Dialog.json";
constexpr const char* kAds = "Settings/ads.json";
constexpr const char* kServer = "Settings/remote_config.json";
constexpr const char* kAnalytics = "Settings/analytics.json";  // names the server

std::vector<Damage> Table() {
  const Play enemy = AsPrefab("Prefabs/Humans/EnemyNormal"), ball = AsPrefab("Prefabs/Props/GimmickBall"),
             dialog = AsPrefab("Prefabs/UI/Dialog");
  // These snippets are matched as plain text, so spacing and key order have to be exactly those of
  // the shipped files. They take in neighbouring keys to hit the right place: the agent and the
  // capsule both have a radius of 0.3, and the radius alone would match whichever came first.
  const std::string agent = R"("type": "NavMeshAgent", "_radius": 0.3)";
  // The trailing comma belongs to the snippet, so each replacement has to put it back to keep the
  // JSON well formed. The value 1e39 used below is valid JSON but exceeds the largest float, about
  // 3.4e38, and so becomes infinite.
  const std::string mass = R"("_mass": 1,)";
  const std::string capsule = R"("_radius": 0.3, "_height": 1.8 })";
  const std::string sphere = R"("_center": [0, 0.5, 0], "_radius": 0.5)";
  const std::string resolution = R"("_referenceResolution": [540, 960])";
  // Rows marked as shipped leave the file alone and compare the two verdicts on undamaged content.
  // The rows for the remote configuration name the analytics settings as the file to check,
  // because that is the file leading to it.
  return {
      {"as shipped", kEnemy, [](std::string t) { return t; }, enemy},
      {"an agent of radius 0", kEnemy, Replace(agent, R"("type": "NavMeshAgent", "_radius": 0)"), enemy},
      {"an agent of negative radius", kEnemy, Replace(agent, R"("type": "NavMeshAgent", "_radius": -0.3)"), enemy},
      {"an infinite mass", kEnemy, Replace(mass, R"("_mass": 1e39,)"), enemy},
      {"a negative mass", kEnemy, Replace(mass, R"("_mass": -1,)"), enemy},
      {"a negative capsule height", kEnemy, Replace(capsule, R"("_radius": 0.3, "_height": -1.8 })"), enemy},
      {"a type that is no text", kEnemy, Replace(R"("type": "Rigidbody")", R"("type": 5)"), enemy},
      {"a value nested 100,000 deep", kEnemy, Replace(mass, R"("_mass": )" + std::string(100000, '[') + std::string(100000, ']') + ","), enemy},
      {"as shipped", kBall, [](std::string t) { return t; }, ball},
      {"a negative sphere radius", kBall, Replace(sphere, R"("_center": [0, 0.5, 0], "_radius": -0.5)"), ball},
      {"an infinite sphere radius", kBall, Replace(sphere, R"("_center": [0, 0.5, 0], "_radius": 1e39)"), ball},
      {"an infinite centre", kBall, Replace(sphere, R"("_center": [0, 1e39, 0], "_radius": 0.5)"), ball},
      {"as shipped", kDialog, [](std::string t) { return t; }, dialog},
      {"a zero reference resolution", kDialog, Replace(resolution, R"("_referenceResolution": [0, 960])"), dialog},
      {"a negative reference resolution", kDialog, Replace(resolution, R"("_referenceResolution": [540, -960])"), dialog},
      {"as shipped", kAds, [](std::string t) { return t; }, AdsSettingsRefused},
      {"a fill rate of 2", kAds, Replace(R"("fillRate": 0.9)", R"("fillRate": 2)"), AdsSettingsRefused},
      {"a negative display time", kAds, Replace(R"("displaySeconds": 3.0)", R"("displaySeconds": -3)"), AdsSettingsRefused},
      {"a unit fill rate of 5", kAds, Replace(R"("unitFillRates": {})", R"("unitFillRates": {"81efacc3b7f980fe": 5})"), AdsSettingsRefused},
      {"ads settings that are a list", kAds, Whole("[1, 2]"), AdsSettingsRefused},
      {"as shipped", kServer, [](std::string t) { return t; }, RemoteConfigRefused, kAnalytics},
      {"a remote configuration that is a list", kServer, Whole(R"(["A", 1])"), RemoteConfigRefused, kAnalytics},
      {"a remote value that is an object", kServer, Whole(R"({"config_stage_order": {"v": "A"}})"), RemoteConfigRefused, kAnalytics},
      {"as shipped", "Animations/Human.json", [](std::string t) { return t; }, ControllerRefused},
      {"a missing animation clip", "Animations/Human.json", Replace(R"("clip": "Human/Walk")", R"("clip": "Human/Stroll")"), ControllerRefused},
      {"a transition to no state", "Animations/Human.json", Replace(R"({"to": "Walk", "trigger": "Walk"})", R"({"to": "Stroll", "trigger": "Walk"})"), ControllerRefused},
      {"as shipped", "Videos/ToolkitSample.mp4", [](std::string t) { return t; }, VideoRefused},
      {"an empty video", "Videos/ToolkitSample.mp4", Whole(""), VideoRefused},
      {"a video cut after its start", "Videos/ToolkitSample.mp4", [](std::string t) { return t.substr(0, 600); }, VideoRefused},
      {"a video that is text", "Videos/ToolkitSample.mp4", Whole("not a video at all"), VideoRefused},
      {"a zone of 501 enemies", "Prefabs/Stages/Stage99.json", Whole(CrowdedLayout(501)), AsPrefab("Prefabs/Stages/Stage99")},
  };
}

// Works on a copy of the whole assets folder, so the damage does not touch the shipped files.
class AssetVerdictTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { GameSceneFixture::RegisterTypes(); }
  void SetUp() override { fs::copy(NOZZLE_ASSETS_DIR, root, fs::copy_options::recursive); }
  // Has to stay above root, which is built from it: members are initialised in the order of their
  // declaration.
  const TempDir copy;
  const fs::path root = copy / "assets";
};

TEST_F(AssetVerdictTest, TheCheckerAndTheGameRefuseTheSameFiles) {
  for (const Damage& damage : Table()) {
    SCOPED_TRACE(std::string(damage.file) + ": " + damage.what);
    const fs::path file = root / damage.file;
    // Empty for a file the game does not ship, which the end of the loop uses to decide between
    // restoring and removing.
    const std::string shipped = fs::exists(file) ? ReadBytes(file) : std::string();
    WriteBytes(file, damage.spoil(shipped));
    std::vector<LoadError> problems;
    {
      // The checker's runtime ends with this block, before the game's starts, so the two do not
      // overlap and the game is judged on a runtime of its own.
      TestRuntime test(root.string());
      problems = AssetChecker(root).Check(damage.checked ? damage.checked : damage.file);
    }
    bool refused = false;
    {
      TestRuntime test(root.string());
      refused = damage.play(test, root);
    }
    std::string listed;
    for (const LoadError& problem : problems) listed += "\n  " + problem.ToString();
    // Compares only whether each side refused, not why. Being an EXPECT, it lets a mismatch fall
    // through to the restoring step and the remaining rows.
    EXPECT_EQ(!problems.empty(), refused) << "the checker listed:" << (listed.empty() ? " nothing" : listed)
                                          << "\nthe game " << (refused ? "refused it" : "took it");
    // The rows share one copy of the assets, so the file is put back before the next row.
    // Otherwise a later row for the same file would start from damaged text, and its snippet might
    // no longer be found.
    if (shipped.empty()) fs::remove(file);
    else WriteBytes(file, shipped);
  }
}

}  // namespace
