/*
 * Checks when behaviours receive their lifecycle calls, and how activation, destruction and scene
 * loads affect them. Recorder writes each call except FixedUpdate to a shared log, prefixed with
 * its object's name, and tests compare the whole log so that both order and absence are covered.
 * SetUp empties the log, because it is global and outlives each test's runtime. Frames last 25 ms
 * against physics steps of 20 ms, so the number of steps varies between frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Objects.h"
#include "platform/core/Time.h"

namespace {

std::vector<std::string> g_log;

class Recorder : public Behaviour {
 public:
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  // Only counted, as steps do not come once per frame and would clutter the logged order.
  void FixedUpdate() override { ++fixedUpdates; }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  int fixedUpdates = 0;

 private:
  void Log(const char* what) { g_log.push_back(name() + ":" + what); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  void Frame() { runtime.RunFrame(1.0 / 40.0); }
  Runtime runtime;
};

TEST_F(LifecycleTest, TwoObjectsAcrossFramesFollowTheFrameOrder) {
  auto* a = GameObject::Create("A")->AddComponent<Recorder>();
  auto* b = GameObject::Create("B")->AddComponent<Recorder>();
  // Both calls come from AddComponent itself, before a frame has run; Start waits for the first
  // frame.
  EXPECT_EQ(g_log, (std::vector<std::string>{"A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable"}));

  g_log.clear();
  Frame();
  // Each phase covers both objects before the next begins, so a LateUpdate can rely on all Updates
  // being done.
  EXPECT_EQ(g_log, (std::vector<std::string>{"A:Start", "B:Start", "A:Update", "B:Update", "A:LateUpdate",
                                             "B:LateUpdate"}));
  EXPECT_EQ(a->fixedUpdates, 1);

  // 40 frames of 25 ms are one second: exactly 50 steps of 20 ms.
  for (int i = 1; i < 40; ++i) Frame();
  EXPECT_EQ(a->fixedUpdates, 50);
  EXPECT_EQ(b->fixedUpdates, 50);
  EXPECT_FLOAT_EQ(Time::time(), 1.0f);

  g_log.clear();
  a->gameObject().SetActive(false);
  // Deactivation takes effect at once, but Destroy only queues the object: B still gets a full
  // frame of updates before OnDisable and OnDestroy.
  Destroy(&b->gameObject());
  EXPECT_EQ(g_log, (std::vector<std::string>{"A:OnDisable"}));
  Frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"A:OnDisable", "B:Update", "B:LateUpdate", "B:OnDisable",
                                             "B:OnDestroy"}));
}

TEST_F(LifecycleTest, FixedStepsPerFrameAtFortyFramesPerSecond) {
  auto* r = GameObject::Create("R")->AddComponent<Recorder>();
  std::vector<int> perFrame;
  for (int i = 0; i < 8; ++i) {
    const int before = r->fixedUpdates;
    Frame();
    perFrame.push_back(r->fixedUpdates - before);
  }
  // The 5 ms left over from each frame add up to an extra step in the fourth: after 25, 50, 75 and
  // 100 ms there have been 1, 2, 3 and 5 steps.
  EXPECT_EQ(perFrame, (std::vector<int>{1, 1, 1, 2, 1, 1, 1, 2}));
}

TEST_F(LifecycleTest, InactiveObjectIsNotAwokenUntilActivated) {
  GameObject* parent = GameObject::Create("P");
  parent->SetActive(false);
  // The child is active itself; only its parent holds back Awake, which then runs inside SetActive
  // without waiting for a frame.
  GameObject* child = GameObject::Create("C", &parent->transform());
  child->AddComponent<Recorder>();
  Frame();
  EXPECT_TRUE(g_log.empty());
  parent->SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"C:Awake", "C:OnEnable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourIsAwokenButNotStartedOrUpdated) {
  GameObject* go = GameObject::Create("D");
  // Inactive while the component is added, so that it can be disabled before it wakes. On an
  // active object OnEnable would already have run.
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>();
  r->SetEnabled(false);
  go->SetActive(true);
  Frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"D:Awake"}));
  r->SetEnabled(true);
  Frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"D:Awake", "D:OnEnable", "D:Start", "D:Update", "D:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsReadNullAfterwards) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", &parent->transform());
  Ref<GameObject> parentRef(parent);
  Ref<Recorder> childRecorder(child->AddComponent<Recorder>());
  Destroy(parent);
  // Still set, since the object lives until the frame's end. The reference to the child's
  // component must clear too, although only the parent was destroyed.
  EXPECT_TRUE(parentRef);
  EXPECT_TRUE(childRecorder);
  Frame();
  EXPECT_FALSE(parentRef);
  EXPECT_EQ(childRecorder, nullptr);
  EXPECT_EQ(runtime.activeScene().rootCount(), 0u);
}

TEST_F(LifecycleTest, BehaviourDisabledDuringAPassIsNotVisitedLater) {
  struct Disabler : Behaviour {
    Behaviour* victim = nullptr;
    void Update() override { victim->SetEnabled(false); }
  };
  // Created first and so updated first; the victim is still waiting for its turn in the same pass
  // when it is disabled.
  auto* first = GameObject::Create("First")->AddComponent<Disabler>();
  auto* second = GameObject::Create("Second")->AddComponent<Recorder>();
  first->victim = second;
  Frame();
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "Second:Update"), 0);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "Second:OnDisable"), 1);
}

// Declared outside its test because a local class cannot have a static data member.
struct Early : Behaviour {
  static constexpr int kExecutionOrder = -103;
  void Update() override { g_log.push_back("early"); }
};

TEST_F(LifecycleTest, ExecutionOrderRunsLowerFirst) {
  struct Late : Behaviour {
    void Update() override { g_log.push_back("late"); }
  };
  // Created first on purpose: by creation order alone, "late" would come first.
  GameObject::Create("L")->AddComponent<Late>();
  GameObject::Create("E")->AddComponent<Early>();
  Frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"early", "late"}));
}

TEST_F(LifecycleTest, ActiveDescendantQueriesInHierarchyOrder) {
  GameObject* root = GameObject::Create("Root");
  GameObject* a = GameObject::Create("A", &root->transform());
  GameObject* a1 = GameObject::Create("A1", &a->transform());
  GameObject* b = GameObject::Create("B", &root->transform());
  for (GameObject* go : {root, a, a1, b}) go->AddComponent<Recorder>();
  // Leaves B out of the default query; passing true brings it back, for four in all.
  b->SetActive(false);
  std::vector<std::string> names;
  for (Recorder* r : root->GetComponentsInChildren<Recorder>()) names.push_back(r->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Root", "A", "A1"}));
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 4u);
  EXPECT_EQ(root->transform().Find("A/A1"), &a1->transform());
  EXPECT_EQ(root->transform().Find("A/Missing"), nullptr);
  EXPECT_EQ(FindObjectOfType<Recorder>()->name(), "Root");
}

TEST_F(LifecycleTest, DontDestroyOnLoadSurvivesASceneLoad) {
  // The loader works in two stages: given the scene's name, it returns the function that fills the
  // scene.
  runtime.SetSceneLoader([](const std::string&) { return [](Scene&) { GameObject::Create("Fresh"); }; });
  GameObject* kept = GameObject::Create("Kept");
  kept->AddComponent<Recorder>();
  DontDestroyOnLoad(kept);
  Ref<GameObject> dropped(GameObject::Create("Dropped"));
  // Only a request; the switch happens in the next frame. Objects of the old scene are destroyed,
  // and the kept one is found in the persistent scene.
  runtime.RequestSceneLoad("Next");
  Frame();
  EXPECT_FALSE(dropped);
  EXPECT_EQ(runtime.activeScene().name(), "Next");
  EXPECT_EQ(runtime.activeScene().root(0)->name(), "Fresh");
  EXPECT_EQ(runtime.persistentScene().root(0), kept);
}

}  // namespace
