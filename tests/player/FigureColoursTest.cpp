/*
 * Reads the figure templates as plain JSON, without a runtime, and compares body colours by their
 * distance in RGB space. The runner's colour is loaded once and then measured against each
 * matching enemy template in the same directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace {

// The first HumanFigure body colour anywhere in a template's tree.
const nlohmann::json* FindBodyColour(const nlohmann::json& node) {
  // The object check must come first, because value() throws on any other kind of node.
  if (node.is_object() && node.value("type", "") == "HumanFigure" && node.contains("_bodyColor")) return &node["_bodyColor"];
  // Scalars must stop here: iterating over a JSON number or string yields the value itself, so the
  // recursion would never end.
  if (!node.is_structured()) return nullptr;
  for (const auto& child : node) {
    if (const nlohmann::json* found = FindBodyColour(child)) return found;
  }
  return nullptr;
}

glm::vec3 BodyColour(const std::filesystem::path& file) {
  std::ifstream in(file);
  const nlohmann::json root = nlohmann::json::parse(in);
  const nlohmann::json* c = FindBodyColour(root);
  if (!c) {
    ADD_FAILURE() << file << " has no HumanFigure with a body colour";
    return {};
  }
  return {(*c)[0].get<float>(), (*c)[1].get<float>(), (*c)[2].get<float>()};
}

// The runner must stand out from every enemy kind at a glance.
TEST(FigureColoursTest, NoEnemyKindWearsTheRunnersColour) {
  const std::filesystem::path humans = std::filesystem::path(NOZZLE_ASSETS_DIR) / "Prefabs/Humans";
  const glm::vec3 runner = BodyColour(humans / "PlayerUnit.json");
  int enemies = 0;
  for (const auto& entry : std::filesystem::directory_iterator(humans)) {
    const std::string name = entry.path().stem().string();
    if (!name.starts_with("Enemy") && !name.starts_with("DeadEnemy")) continue;
    ++enemies;
    EXPECT_GT(glm::distance(runner, BodyColour(entry.path())), 0.35f) << name;
  }
  EXPECT_GE(enemies, 15) << "five kinds, each as a figure, a swallowed body and a ragdoll";
}

}  // namespace
