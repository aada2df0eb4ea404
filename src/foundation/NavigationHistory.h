#pragma once
// The navigator's back stack: scene names with an optional parameter each.
#include <any>
#include <string>
#include <vector>

namespace Quillbase::Navigators {

struct Navigation {
  std::string SceneName;
  std::any Parameter;
  bool IsValid() const { return !SceneName.empty(); }
};

class NavigationHistory {
 public:
  int Depth() const { return static_cast<int>(_stack.size()); }
  bool IsEmpty() const { return _stack.empty(); }
  // The top entry, or a nameless entry (not added) when the stack is empty.
  Navigation Latest() const { return _stack.empty() ? Navigation{} : _stack.back(); }
  void Push(std::string sceneName, std::any parameter) { _stack.push_back({std::move(sceneName), std::move(parameter)}); }
  // Removes up to `depth` entries; nothing for depth <= 0.
  void Pop(int depth) {
    for (int i = 0; i < depth && !_stack.empty(); ++i) _stack.pop_back();
  }
  void Clear() { _stack.clear(); }

 private:
  std::vector<Navigation> _stack;
};

}  // namespace Quillbase::Navigators
