#pragma once
// An options object for the debug panel: options grouped by category. Categories are listed by
// ascending priority (0 unless set), options within one by ascending priority; ties keep the
// order they were first added in.
#include <string>
#include <vector>

#include "platform/services/DebugPanelOption.h"

class DebugPanelOptions {
 public:
  struct Category {
    std::string name;
    int priority;
    std::vector<const DebugPanelOption*> options;
  };

  void SetCategoryPriority(const std::string& category, int priority);
  DebugPanelOptions& Add(const std::string& category, DebugPanelOption option);

  std::vector<Category> Categories() const;
  // Several objects listed together: a category's options come from all of them, and it takes the
  // lowest priority any of them gives it.
  static std::vector<Category> Merge(const std::vector<const DebugPanelOptions*>& objects);

 private:
  struct Entry {
    std::string category;
    DebugPanelOption option;
  };
  struct CategoryPriority {
    std::string name;
    int priority;
  };

  Category& CategoryFor(std::vector<Category>& categories, const std::string& name) const;

  std::vector<Entry> _entries;
  std::vector<CategoryPriority> _categoryPriorities;  // in the order categories were first named
};
