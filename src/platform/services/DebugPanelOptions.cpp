/*
 * Keeps options and category priorities in two flat lists and builds the grouped view anew on each
 * request. Adding an option also records its category, and the grouping step relies on that. The
 * view holds pointers into the objects it was made from, so they must outlive it and stay
 * unchanged while it is in use.
 */
#include "platform/services/DebugPanelOptions.h"

#include <algorithm>

void DebugPanelOptions::SetCategoryPriority(const std::string& category, int priority) {
  const auto found = std::find_if(_categoryPriorities.begin(), _categoryPriorities.end(),
                                  [&](const CategoryPriority& c) { return c.name == category; });
  if (found == _categoryPriorities.end()) {
    _categoryPriorities.push_back({category, priority});
  } else {
    found->priority = priority;
  }
}

DebugPanelOptions& DebugPanelOptions::Add(const std::string& category, DebugPanelOption option) {
  const bool named = std::any_of(_categoryPriorities.begin(), _categoryPriorities.end(),
                                 [&](const CategoryPriority& c) { return c.name == category; });
  // The 0 recorded here counts in a merge like one set by hand: 0 in this object and 5 in another
  // give 0.
  if (!named) _categoryPriorities.push_back({category, 0});
  // Growing this list can move the options already in it, which leaves the pointers in an earlier
  // category list dangling.
  _entries.push_back({category, std::move(option)});
  return *this;
}

DebugPanelOptions::Category& DebugPanelOptions::CategoryFor(std::vector<Category>& categories,
                                                           const std::string& name) const {
  const auto found = std::find_if(categories.begin(), categories.end(), [&](const Category& c) { return c.name == name; });
  if (found != categories.end()) return *found;
  const auto own = std::find_if(_categoryPriorities.begin(), _categoryPriorities.end(),
                                [&](const CategoryPriority& c) { return c.name == name; });
  // Merge asks an object only for categories that object has recorded, so the search above finds
  // one. The returned reference lasts until another category is appended.
  return categories.emplace_back(Category{name, own->priority, {}});
}

std::vector<DebugPanelOptions::Category> DebugPanelOptions::Categories() const { return Merge({this}); }

std::vector<DebugPanelOptions::Category> DebugPanelOptions::Merge(const std::vector<const DebugPanelOptions*>& objects) {
  std::vector<Category> categories;
  for (const DebugPanelOptions* object : objects) {
    for (const CategoryPriority& c : object->_categoryPriorities) {
      Category& category = object->CategoryFor(categories, c.name);
      category.priority = std::min(category.priority, c.priority);
    }
    for (const Entry& entry : object->_entries) object->CategoryFor(categories, entry.category).options.push_back(&entry.option);
  }
  // A category that was given a priority but no options would show as an empty heading.
  std::erase_if(categories, [](const Category& c) { return c.options.empty(); });
  std::stable_sort(categories.begin(), categories.end(),
                   [](const Category& a, const Category& b) { return a.priority < b.priority; });
  for (Category& category : categories) {
    std::stable_sort(category.options.begin(), category.options.end(),
                     [](const DebugPanelOption* a, const DebugPanelOption* b) { return a->priority() < b->priority(); });
  }
  return categories;
}
