#pragma once
// Items in the order they were added, where adding and removing one costs a step however long the
// list is: a removed item leaves a gap, and the gaps close the next time the list is read (once a
// frame). A zone waking or hiding hundreds of enemies then stays linear.
#include <cstddef>
#include <unordered_map>
#include <vector>

template <class T>
class LiveList {
 public:
  void Add(T* item) {
    if (_index.contains(item)) return;
    _index.emplace(item, _items.size());
    _items.push_back(item);
  }

  void Remove(T* item) {
    const auto it = _index.find(item);
    if (it == _index.end()) return;
    _items[it->second] = nullptr;
    _index.erase(it);
    _hasGaps = true;
  }

  const std::vector<T*>& items() const {
    if (!_hasGaps) return _items;
    std::erase(_items, nullptr);
    for (std::size_t i = 0; i < _items.size(); ++i) _index[_items[i]] = i;
    _hasGaps = false;
    return _items;
  }

 private:
  mutable std::vector<T*> _items;
  mutable std::unordered_map<T*, std::size_t> _index;
  mutable bool _hasGaps = false;
};
