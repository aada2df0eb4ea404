/*
 * Checks how a respawn area reads its list of sizes and markers from data. Layout puts the given
 * list on a root with children A and B, and the marker strings refer to these by name. One test
 * compiles a good list and then copies the object; the other feeds broken entries to the prefab
 * compiler and reads the error summary.
 */
#include <string>

#include "PropScenario.h"
#include "props/RespawnArea.h"

namespace {

using App::GameScene::Entities::RespawnArea;

class RespawnAreaTest : public PropScenario {
 protected:
  // The list goes in unchecked so that broken entries can reach the compiler. A and B are the only
  // markers that resolve.
  static nlohmann::json Layout(const nlohmann::json& areas) {
    return {{"name", "Respawn"},
            {"components", {{{"type", "RespawnArea"}, {"_type", "Rotation"}, {"_areas", areas}}}},
            {"children", {{{"name", "A"}}, {{"name", "B"}}}}};
  }
};

TEST_F(RespawnAreaTest, AreasReadTheirSizeAndMarkerAndCopiesKeepTheirOwn) {
  GameObject* root = Build(Layout({{{"Size", 2}, {"Position", "@A"}}, {{"Size", 3.5}, {"Position", "@B"}}}));
  ASSERT_NE(root, nullptr);
  const auto* area = root->GetComponent<RespawnArea>();
  EXPECT_EQ(area->Type(), RespawnArea::RespawnType::Rotation);
  ASSERT_EQ(area->Areas().size(), 2u);
  EXPECT_EQ(area->Areas()[0].Size, 2.0f);
  EXPECT_EQ(area->Areas()[0].Position.get(), root->transform().Find("A"));
  EXPECT_EQ(area->Areas()[1].Size, 3.5f);
  EXPECT_EQ(area->Areas()[1].Position.get(), root->transform().Find("B"));

  const GameObject* copy = Instantiate(*root);
  const auto* copied = copy->GetComponent<RespawnArea>();
  ASSERT_EQ(copied->Areas().size(), 2u);
  EXPECT_EQ(copied->Areas()[1].Size, 3.5f);
  // The copied marker must point at the copy's own child B. A reference still aimed at the first
  // root's B would fail here.
  EXPECT_EQ(copied->Areas()[1].Position.get(), copy->transform().Find("B"));
}

TEST_F(RespawnAreaTest, ABrokenAreaIsRefusedNamingWhatIsWrong) {
  struct Case {
    nlohmann::json area;
    const char* message;
  };
  // In order: a missing marker, a size of the wrong type, a marker naming no object, an unknown
  // field, and an entry that is not an object at all.
  const Case cases[] = {{{{"Size", 2}}, "expected {\"Size\""},
                        {{{"Size", "big"}, {"Position", "@A"}}, "_areas/0/Size: expected a number"},
                        {{{"Size", 2}, {"Position", "@Nowhere"}}, "_areas/0/Position: no object @Nowhere"},
                        {{{"Size", 2}, {"Position", "@A"}, {"Radius", 1}}, "no field 'Radius'"},
                        {nlohmann::json(4), "expected {\"Size\""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area.dump());
    LoadErrors errors;
    // The entry is wrapped in an array of one, which is why the expected paths read _areas/0. A
    // refused layout gives a null prefab, and the summary must name both the fault and the layout.
    EXPECT_EQ(CompilePrefab(Layout(nlohmann::json::array({c.area})), "broken layout", errors), nullptr);
    EXPECT_NE(errors.Summary().find(c.message), std::string::npos) << errors.Summary();
    EXPECT_NE(errors.Summary().find("broken layout"), std::string::npos) << errors.Summary();
  }
}

}  // namespace
