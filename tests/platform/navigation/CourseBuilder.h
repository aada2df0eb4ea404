#pragma once
// Courses built in code: a surface over a row of floor boxes with their tops at height 0.
#include <glm/vec3.hpp>
#include <string>

#include "TestFloorBox.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"

// `pieces` boxes of width x (length / pieces), end to end along z, centred on the origin.
inline NavMeshSurface* MakeCourse(float width, float length, int pieces) {
  GameObject* root = GameObject::Create("Course");
  auto* surface = root->AddComponent<NavMeshSurface>();
  const float piece = length / static_cast<float>(pieces);
  for (int i = 0; i < pieces; ++i) {
    GameObject* board = GameObject::Create("Board" + std::to_string(i), &root->transform());
    board->transform().SetPosition(glm::vec3(0.0f, -0.5f, -0.5f * length + (static_cast<float>(i) + 0.5f) * piece));
    board->AddComponent<TestFloorBox>()->_size = glm::vec3(width, 1.0f, piece);
  }
  return surface;
}

inline NavMeshAgent* MakeAgent(const std::string& name, const glm::vec3& position, float radius = 0.4f) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetPosition(position);
  // Set up while inactive so that the agent joins with these values.
  go->SetActive(false);
  auto* agent = go->AddComponent<NavMeshAgent>();
  agent->SetRadius(radius);
  go->SetActive(true);
  return agent;
}
