/*
 * Writes small JSON prefabs, scenes and data assets into a folder, starts a runtime on that
 * folder, loads them by path and checks the objects that come out. A path has no extension, so
 * "Prefabs/Outer" is read from Prefabs/Outer.json. The fixture writes the shared files first, a
 * test adds its own, and Start() comes after that. Failures are checked through a null result,
 * Resources::LastError for the path and the runtime's errors() list.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AssetFolder.h"
#include "TestTypes.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/core/Objects.h"
#include "platform/core/SceneManager.h"
#include "platform/testing/TestRuntime.h"

namespace {

const char* kSettings = R"({"type": "Settings", "_count": 3, "_names": ["a", "b"]})";

// An inner prefab with its own internal reference, used nested twice by the outer one.
const char* kInner = R"({
  "name": "Inner", "tag": "Enemy",
  "components": [ {"type": "Gadget", "_power": 2, "_target": "@Arm", "_flavour": "Sweet"} ],
  "children": [ {"name": "Arm", "transform": {"position": [0, 1, 0]}} ] })";

// A reference is a path of child names after "@", and ":Gadget" picks a component on the object
// found there. Left keeps Inner's own values, while Right is inactive and overrides two of them,
// so the two copies can be told apart.
const char* kOuter = R"({
  "name": "Outer",
  "components": [ {"type": "Gadget", "_label": "boss", "_partner": "@Left:Gadget",
                   "_points": ["@Left/Arm", "@Right"], "_settings": {"asset": "Confs/Settings"},
                   "_onFire": [ {"target": "@Right:Gadget", "method": "Receive"} ]} ],
  "children": [
    {"prefab": "Prefabs/Inner", "name": "Left", "transform": {"position": [-2, 0, 0]}},
    {"prefab": "Prefabs/Inner", "name": "Right", "active": false,
     "overrides": {"Gadget": {"_power": 9, "_target": "@Left"}}} ] })";

// The runtime is not started in SetUp, so a test can still add files to the folder first.
class PrefabLoaderTest : public ::testing::Test {
 protected:
  // Type names in the JSON are looked up in one registry shared by the whole process, so
  // registering once per suite is enough.
  static void SetUpTestSuite() { RegisterTestTypes(); }
  void SetUp() override {
    assets.Write("Confs/Settings.json", kSettings);
    assets.Write("Prefabs/Inner.json", kInner);
    assets.Write("Prefabs/Outer.json", kOuter);
  }
  // Declared before test, so the runtime is destroyed first, while the folder object still exists.
  AssetFolder assets;
  std::unique_ptr<TestRuntime> test;
  // The assignment builds the new runtime before it destroys an old one, so a test that starts
  // more than once must reset test in between.
  void Start() { test = std::make_unique<TestRuntime>(assets.root()); }
};

TEST_F(PrefabLoaderTest, NestedPrefabWithOverridesAndReferences) {
  Start();
  GameObject* outer = test->Instantiate("Prefabs/Outer");
  ASSERT_NE(outer, nullptr);
  GameObject* left = &outer->transform().Find("Left")->gameObject();
  GameObject* right = &outer->transform().Find("Right")->gameObject();
  auto* boss = outer->GetComponent<Gadget>();
  auto* leftGadget = left->GetComponent<Gadget>();
  auto* rightGadget = right->GetComponent<Gadget>();

  EXPECT_EQ(boss->_label, "boss");
  EXPECT_EQ(boss->_partner.get(), leftGadget);
  EXPECT_TRUE(boss->partnerSeenInAwake);  // fields are set before Awake
  ASSERT_EQ(boss->_points.size(), 2u);
  // The path goes through the nested prefab: Arm exists only in Inner's file, yet the outer file
  // can name it.
  EXPECT_EQ(boss->_points[0].get(), left->transform().Find("Arm"));
  EXPECT_EQ(boss->_points[1].get(), &right->transform());
  ASSERT_TRUE(boss->_settings);
  EXPECT_EQ(boss->_settings->_count, 3);
  EXPECT_EQ(boss->_settings->_names, (std::vector<std::string>{"a", "b"}));

  // Each nested copy resolves its own "@Arm"; the override's "@Left" resolves in the outer file.
  EXPECT_EQ(leftGadget->_power, 2);
  EXPECT_EQ(leftGadget->_target.get(), &left->transform().Find("Arm")->gameObject());
  EXPECT_EQ(leftGadget->_flavour, Flavour::Sweet);
  // The override replaces Inner's 2, while Left above still has 2, so overrides touch only the
  // copy they are written on.
  EXPECT_EQ(rightGadget->_power, 9);
  EXPECT_EQ(rightGadget->_target.get(), left);
  // The tag comes from Inner's root, since the entry in Outer sets only a name and a transform.
  EXPECT_EQ(left->tag(), "Enemy");
  EXPECT_FLOAT_EQ(left->transform().position().x, -2.0f);
  EXPECT_FALSE(right->activeSelf());
  // Right is inactive, so its gadget has not awoken, although its fields and references are
  // already filled in.
  EXPECT_FALSE(rightGadget->IsAwoken());

  // The event was wired in JSON to Right's Receive. It arrives even though Right is inactive, and
  // the argument 7 is passed on.
  boss->_onFire.Invoke(7);
  EXPECT_EQ(rightGadget->received, (std::vector<int>{7}));
  EXPECT_TRUE(test->errors().empty());
}

// Each case is one broken prefab with a piece of the message it must give. Loading has to fail as
// a whole: no object comes back, even when only one field is wrong.
TEST_F(PrefabLoaderTest, EveryKindOfLoadErrorNamesTheFileAndThePath) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // The numbers are chosen by type: 1e39 fits a double but is past float's largest value, about
  // 3.4e38, so it breaks the finite rule of _offset. 1e999 is past double's range too and is
  // expected to fail as JSON. The "includes itself" case works because the file under test is
  // itself Prefabs/Bad.
  const Case cases[] = {
      {R"({"components": [{"type": "Nope"}]})", "Prefabs/Bad.json at /components/0/type: unknown component type 'Nope'"},
      {R"({"components": [{"type": "Gadget", "_nope": 1}]})", "at /components/0/_nope: Gadget has no field '_nope'"},
      {R"({"components": [{"type": "Gadget", "_power": "high"}]})", "at /components/0/_power: expected a whole number"},
      {R"({"components": [{"type": "Gadget", "_flavour": "Sour"}]})", "expected one of Plain, Spicy, Sweet"},
      {R"({"components": [{"type": "Gadget", "_target": "@Missing"}]})", "at /components/0/_target: no object @Missing"},
      {R"({"components": [{"type": "Gadget", "_partner": "@:Settings"}]})", "that object has no Settings"},
      {R"({"components": [{"type": "Gadget", "_settings": {"asset": "Confs/None"}}]})", "asset 'Confs/None' is missing"},
      {R"({"components": [{"type": "Gadget", "_onFire": [{"target": "@:Gadget", "method": "ReceiveText"}]}]})",
       "Gadget.ReceiveText takes void (std::__cxx11::basic_string"},
      {R"({"components": [{"type": "Gadget", "_onFire": [{"target": "@:Gadget", "method": "Jump"}]}]})",
       "Gadget has no data-callable method 'Jump'"},
      {R"({"children": [{"prefab": "Prefabs/Gone"}]})", "at /children/0/prefab: prefab 'Prefabs/Gone' is missing"},
      {R"({"children": [{"prefab": "Prefabs/Bad"}]})", "includes itself"},
      {R"({"layer": "NoSuchLayer"})", "at /layer: unknown layer"},
      {R"({"transform": {"position": [1, 2]}})", "at /transform/position: expected a list of 3 numbers"},
      {R"({"colour": 1})", "at /colour: unknown key 'colour'"},
      {R"({"components": [)", "Prefabs/Bad.json: is not valid JSON"},
      {R"({"name": 1e999})", "Prefabs/Bad.json: is not valid JSON"},
      {R"({"prefab": "Prefabs/Inner", "overrides": {"Settings": {}}})", "override 'Settings' names no component"},
      // Rules a field declares hold wherever it is set: on the type, a derived type, an override.
      {R"({"components": [{"type": "Gadget", "_speed": -1}]})", "at /components/0/_speed: must be a number of at least 0"},
      {R"({"components": [{"type": "TurboGadget", "_speed": -2}]})", "at /components/0/_speed: must be a number of at least 0"},
      {R"({"components": [{"type": "Gadget", "_offset": [0, 1e39, 0]}]})", "at /components/0/_offset: must be a finite number"},
      {R"({"prefab": "Prefabs/Inner", "overrides": {"Gadget": {"_speed": -1}}})", "at /overrides/Gadget/_speed: must be a number"},
  };
  for (const Case& c : cases) {
    assets.Write("Prefabs/Bad.json", c.json);
    // A new runtime for each case, started after the file is rewritten, so the errors() check
    // below reads the list of this case's runtime.
    Start();
    EXPECT_EQ(test->Instantiate("Prefabs/Bad"), nullptr) << c.json;
    const std::string error = Resources::LastError("Prefabs/Bad");
    // A substring search, so a case may give just the telling part of the message.
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.json << "\n  gave: " << error;
    EXPECT_FALSE(test->errors().empty());
    test.reset();
  }
}

// A component type in a data-asset file is refused by name. A path that climbs out of the asset
// folder and one with no file both give null.
TEST_F(PrefabLoaderTest, DataAssetsCannotReferToSceneObjects) {
  assets.Write("Confs/Odd.json", R"({"type": "Gadget"})");
  Start();
  EXPECT_EQ(Resources::Load<Settings>("Confs/Odd"), nullptr);
  EXPECT_NE(Resources::LastError("Confs/Odd").find("'Gadget' is not a data-asset type"), std::string::npos);
  EXPECT_EQ(Resources::Load<Settings>("../etc/passwd"), nullptr);
  EXPECT_EQ(Resources::Load<Settings>("Confs/Absent"), nullptr);
}

// Cloning redirects references inside the copied tree to the copy's own objects, while the data
// asset stays shared.
TEST_F(PrefabLoaderTest, ClonedObjectsPointIntoTheCopy) {
  Start();
  GameObject* outer = test->Instantiate("Prefabs/Outer");
  outer->transform().SetPosition({5, 0, 0});
  GameObject* copy = Instantiate(*outer);
  auto* boss = copy->GetComponent<Gadget>();
  GameObject* left = &copy->transform().Find("Left")->gameObject();
  EXPECT_EQ(boss->_partner.get(), left->GetComponent<Gadget>());
  // Compares the pointers, not the contents: both gadgets hold the same Settings object.
  EXPECT_EQ(boss->_settings, outer->GetComponent<Gadget>()->_settings);
  EXPECT_FALSE(copy->transform().Find("Right")->gameObject().activeSelf());
  boss->_onFire.Invoke(3);
  EXPECT_EQ(copy->transform().Find("Right")->gameObject().GetComponent<Gadget>()->received, (std::vector<int>{3}));
  // The original's Right heard nothing, so the copied event no longer points at the source tree.
  EXPECT_TRUE(outer->transform().Find("Right")->gameObject().GetComponent<Gadget>()->received.empty());

  // glm::quat takes w first, so this is the identity rotation. Left's offset is (-2, 0, 0), which
  // adds nothing to z, and its world z is the root's 9.
  GameObject* placed = Instantiate(*outer, glm::vec3(0, 0, 9), glm::quat(1, 0, 0, 0));
  EXPECT_FLOAT_EQ(placed->transform().Find("Left")->position().z, 9.0f);
}

TEST_F(PrefabLoaderTest, DerivedTypesInheritFieldsAndMatchBaseReferences) {
  assets.Write("Prefabs/Turbo.json", R"({"components": [{"type": "TurboGadget", "_boost": 4, "_power": 5}],
    "children": [{"name": "Fan", "components": [{"type": "Gadget", "_partner": "@..:Gadget"}]}]})");
  // "@:Gadget" has an empty path and means the root of the file, here T, whose only component is a
  // TurboGadget.
  assets.Write("Prefabs/Turbo2.json", R"({"name": "T", "components": [{"type": "TurboGadget"}],
    "children": [{"name": "Fan", "components": [{"type": "Gadget"}]}, {"name": "Ref", "components": [
      {"type": "Gadget", "_partner": "@:Gadget"}]}]})");
  Start();
  EXPECT_EQ(test->Instantiate("Prefabs/Turbo"), nullptr);  // ".." is not a child name
  GameObject* t = test->Instantiate("Prefabs/Turbo2");
  ASSERT_NE(t, nullptr);
  // GetComponent<Gadget> also finds a derived component; the cast proves it is the TurboGadget.
  auto* turbo = dynamic_cast<TurboGadget*>(t->GetComponent<Gadget>());
  ASSERT_NE(turbo, nullptr);
  EXPECT_EQ(t->transform().Find("Ref")->gameObject().GetComponent<Gadget>()->_partner.get(), turbo);
}

TEST_F(PrefabLoaderTest, AsyncLoadCompletesOnALaterFrame) {
  Start();
  auto request = Resources::LoadAsync<Prefab>("Prefabs/Inner");
  // The request must still be open straight after the call, and the next frame completes it.
  EXPECT_FALSE(request->isDone());
  test->RunFrames(1);
  ASSERT_TRUE(request->isDone());
  EXPECT_NE(request->asset<Prefab>(), nullptr);
}

TEST_F(PrefabLoaderTest, SceneLoadsAtTheEndOfTheFrameAndAMissingOneKeepsTheCurrent) {
  assets.Write("Scenes/Main.json", R"({"children": [
    {"name": "A", "components": [{"type": "Gadget", "_partner": "@B:Gadget"}]},
    {"name": "B", "components": [{"type": "Gadget"}]}]})");
  Start();
  // A Ref turns false once its object is destroyed, which shows when the old scene goes away.
  Ref<GameObject> old(GameObject::Create("Old"));
  // Only asks for the scene: Old is still alive on the next line and is gone after one frame.
  SceneManager::LoadScene("Main");
  EXPECT_TRUE(old);
  test->RunFrames(1);
  EXPECT_FALSE(old);
  Scene& scene = SceneManager::GetActiveScene();
  ASSERT_EQ(scene.rootCount(), 2u);
  // A refers to B, which comes later in the file, so references may point forward. The file's
  // top-level children become the scene's roots, in file order.
  EXPECT_EQ(scene.root(0)->GetComponent<Gadget>()->_partner.get(), scene.root(1)->GetComponent<Gadget>());

  SceneManager::LoadScene("Nowhere");
  test->RunFrames(1);
  // The scene is fetched again after the failed load, and Main must still be the active one.
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
  const std::vector<std::string>& errors = test->errors();
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.starts_with("Scene 'Nowhere' cannot be loaded"); }))
      << "the missing scene is named";
}

}  // namespace
