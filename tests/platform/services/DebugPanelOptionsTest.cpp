/*
 * Drives the option list behind the debug panel and the panel's static registry with small
 * in-memory options. Each option reaches its value through accessors that capture test locals by
 * reference, so the checks compare what the panel reports with what landed in the variable.
 * Listing goes from containers through priority sorting to categories that point at their options.
 * The registry and the open state belong to DebugPanel itself and outlive a test, so the panel
 * tests take out what they register and start from a closed panel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/DebugPanel.h"
#include "platform/services/DebugPanelOptions.h"

namespace {

std::vector<std::string> Names(const DebugPanelOptions::Category& category) {
  std::vector<std::string> names;
  for (const DebugPanelOption* option : category.options) names.push_back(option->displayName());
  return names;
}

std::vector<std::string> CategoryNames(const std::vector<DebugPanelOptions::Category>& categories) {
  std::vector<std::string> names;
  for (const auto& category : categories) names.push_back(category.name);
  return names;
}

// A button with an empty action, for the listing tests, which look only at names and order.
DebugPanelOption Press(const std::string& name, int priority) { return DebugPanelOption::Button(name, priority, [] {}); }

// Lighting gets its priority before it holds any option and Stage Select gets one after its
// options are in, so the call order of SetCategoryPriority and Add must not matter. Generic
// Setting gets none and sorts between -5 and 2.
TEST(DebugPanelOptionsTest, ListsCategoriesAndOptionsByAscendingPriority) {
  DebugPanelOptions options;
  options.SetCategoryPriority("Lighting", 2);
  options.Add("Generic Setting", Press("時間スケール", 0))
      .Add("Lighting", Press("フォグ G", 1))
      .Add("Lighting", Press("フォグ R", 0))
      .Add("Stage Select", Press("変更", 1))
      .Add("Stage Select", Press("ステージ番号", 0))
      .Add("Generic Setting", Press("プレイヤ移動速度", 0))
      .Add("Generic Setting", Press("移動速度を戻す", -1));
  options.SetCategoryPriority("Stage Select", -5);
  const auto categories = options.Categories();
  // Ties keep the order the categories and options were first added in.
  EXPECT_EQ(CategoryNames(categories), (std::vector<std::string>{"Stage Select", "Generic Setting", "Lighting"}));
  EXPECT_EQ(Names(categories[0]), (std::vector<std::string>{"ステージ番号", "変更"}));
  EXPECT_EQ(Names(categories[1]), (std::vector<std::string>{"移動速度を戻す", "時間スケール", "プレイヤ移動速度"}));
  EXPECT_EQ(Names(categories[2]), (std::vector<std::string>{"フォグ R", "フォグ G"}));
}

// Writes are clamped and, for an int, rounded to nearest: 12.6 is stored as 13. The -1e12 row does
// not fit an int, so the limit has to be applied before the conversion.
TEST(DebugPanelOptionsTest, NumbersAreKeptWithinTheirRange) {
  int stage = 1;
  float speed = 0.13f;
  const auto stageNo = DebugPanelOption::Int("ステージ番号", 0, [&] { return stage; }, [&](int v) { stage = v; }, 1, 1000);
  const auto playerSpeed =
      DebugPanelOption::Float("プレイヤ移動速度", 0, [&] { return speed; }, [&](float v) { speed = v; }, 0.05f, 0.5f, 0.01f);
  struct Case {
    const DebugPanelOption* option;
    double written;
    double stored;
  };
  const Case cases[] = {
      {&stageNo, 0, 1},        {&stageNo, 5000, 1000},      {&stageNo, 12.6, 13},         {&stageNo, -1e12, 1},
      {&stageNo, 250, 250},    {&playerSpeed, 0.2, 0.2},    {&playerSpeed, 0.01, 0.05},   {&playerSpeed, 9, 0.5},
  };
  // The accessors share one variable per option, so each row overwrites the last; the final row
  // leaves speed at 0.5, which the NaN check below builds on.
  for (const Case& c : cases) {
    c.option->SetValue(c.written);
    EXPECT_NEAR(c.option->Value(), c.stored, 1e-6) << c.option->displayName() << " <- " << c.written;
  }
  playerSpeed.SetValue(std::nan(""));
  EXPECT_FLOAT_EQ(speed, 0.5f);

  stageNo.SetValue(999);
  // Step takes a signed number of increments and stops at the range's end: 999 goes to 1000 and
  // stays there. For the float, three steps down of 0.01 take 0.1 to 0.07.
  stageNo.Step(1);
  EXPECT_EQ(stage, 1000);
  stageNo.Step(1);
  EXPECT_EQ(stage, 1000);
  playerSpeed.SetValue(0.1);
  playerSpeed.Step(-3);
  EXPECT_NEAR(speed, 0.07f, 1e-6f);
}

TEST(DebugPanelOptionsTest, DecimalsFollowTheIncrement) {
  const std::pair<float, int> cases[] = {{1.0f, 0}, {0.1f, 1}, {0.01f, 2}, {0.05f, 2}, {0.005f, 3}, {2.5f, 1}};
  for (const auto& [increment, decimals] : cases) {
    const auto option = DebugPanelOption::Float("x", 0, [] { return 0.0f; }, [](float) {}, 0.0f, 1.0f, increment);
    EXPECT_EQ(option.Decimals(), decimals) << increment;
  }
  EXPECT_EQ(DebugPanelOption::Int("n", 0, [] { return 0; }, [](int) {}, 20, 60).Decimals(), 0);
}

TEST(DebugPanelOptionsTest, TogglesTextsAndButtonsGoThroughTheirAccessors) {
  bool banner = false;
  int presses = 0;
  const auto toggle = DebugPanelOption::Toggle("バナー", 0, [&] { return banner; }, [&](bool on) { banner = on; });
  // The text is computed by its getter at each read, so it follows the toggle without being told
  // of the change.
  const auto text = DebugPanelOption::Text("状態", 0, [&] { return std::string(banner ? "表示" : "非表示"); });
  const auto button = DebugPanelOption::Button("変更", 1, [&] { ++presses; });
  EXPECT_EQ(text.ReadText(), "非表示");
  toggle.SetOn(true);
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_EQ(text.ReadText(), "表示");
  button.Press();
  button.Press();
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(button.kind(), DebugPanelOption::Kind::Button);
}

// Both containers have a Stage Select category, and the panel merges them into one whose options
// are sorted across containers: priority 0 from tools precedes priority 1 from game.
TEST(DebugPanelTest, ListsTheRegisteredContainersTogether) {
  auto game = std::make_shared<DebugPanelOptions>();
  game->Add("Ads", Press("バナー表示", 0)).Add("Stage Select", Press("変更", 1));
  game->SetCategoryPriority("Ads", 3);
  auto tools = std::make_shared<DebugPanelOptions>();
  tools->Add("Stage Select", Press("デバッグ用ステージ", 0));
  tools->SetCategoryPriority("Stage Select", 1);

  DebugPanel::AddOptionContainer(game);
  DebugPanel::AddOptionContainer(tools);
  DebugPanel::AddOptionContainer(game);  // listed once
  auto categories = DebugPanel::Categories();
  EXPECT_EQ(CategoryNames(categories), (std::vector<std::string>{"Stage Select", "Ads"}));
  EXPECT_EQ(Names(categories[0]), (std::vector<std::string>{"デバッグ用ステージ", "変更"}));

  DebugPanel::RemoveOptionContainer(*tools);
  categories = DebugPanel::Categories();
  EXPECT_EQ(CategoryNames(categories), (std::vector<std::string>{"Stage Select", "Ads"}));
  EXPECT_EQ(Names(categories[0]), (std::vector<std::string>{"変更"}));
  // One removal is enough although game was added twice, because the second add did not register
  // it again.
  DebugPanel::RemoveOptionContainer(*game);
  EXPECT_TRUE(DebugPanel::Categories().empty());
}

TEST(DebugPanelTest, OpensClosesAndToggles) {
  DebugPanel::Close();
  DebugPanel::Toggle();
  EXPECT_TRUE(DebugPanel::IsOpen());
  DebugPanel::Toggle();
  EXPECT_FALSE(DebugPanel::IsOpen());
  DebugPanel::Open();
  // Opening is not counted: after two opens a single Close closes the panel.
  DebugPanel::Open();
  EXPECT_TRUE(DebugPanel::IsOpen());
  DebugPanel::Close();
  EXPECT_FALSE(DebugPanel::IsOpen());
}

}  // namespace
