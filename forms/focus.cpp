/*
 * Works out focus and option groups from the controls' current state: no list is kept, so each
 * call collects and sorts afresh. The members of a group are found first, and selecting, stepping
 * and the test for a Tab stop build on that list. The Tab order passes the tree's controls through
 * that test, and moving the focus searches the result. Only selectOption writes to a control.
 */
#include "forms/focus.hpp"

#include <algorithm>

#include "forms/kind_table.hpp"

namespace forms {

namespace {
template <class T>
void sortByTabIndex(std::vector<T*>& v) {
  std::stable_sort(v.begin(), v.end(), [](const T* a, const T* b) { return a->tabIndex < b->tabIndex; });
}
}  // namespace

std::vector<OptionButton*> optionGroup(const OptionButton& option) {
  std::vector<OptionButton*> group;
  // Without a container the group is empty, so selectOption changes nothing and optionNeighbour
  // gives null.
  if (!option.parent) return group;
  for (Control* c : option.parent->children) {
    if (c->kind == format::Kind::OptionButton) group.push_back(static_cast<OptionButton*>(c));
  }
  sortByTabIndex(group);
  return group;
}

std::vector<OptionButton*> selectOption(OptionButton& option) {
  std::vector<OptionButton*> changed;
  for (OptionButton* o : optionGroup(option)) {
    const bool want = o == &option;
    if (o->selected != want) {
      o->selected = want;
      changed.push_back(o);
    }
  }
  return changed;
}

OptionButton* optionNeighbour(const OptionButton& option, int step) {
  const std::vector<OptionButton*> group = optionGroup(option);
  const auto it = std::find(group.begin(), group.end(), &option);
  if (it == group.end()) return nullptr;
  const int n = static_cast<int>(group.size());
  const int at = static_cast<int>(it - group.begin());
  // The second modulo keeps a negative step in range: from 0 in a group of 3, step -1 gives -1,
  // then 2, the last option.
  return group[static_cast<std::size_t>(((at + step) % n + n) % n)];
}

bool takesFocus(const Control& c) {
  if (!c.showing() || !kindInfo(c.kind).takesFocus) return false;
  if (c.kind != format::Kind::OptionButton) return true;
  const auto& option = static_cast<const OptionButton&>(c);
  if (option.selected) return true;
  const std::vector<OptionButton*> group = optionGroup(option);
  const bool noneSelected = std::none_of(group.begin(), group.end(), [](const OptionButton* o) { return o->selected; });
  return noneSelected && !group.empty() && group.front() == &option;
}

std::vector<Control*> tabOrder(const ControlTree& tree) {
  std::vector<Control*> stops;
  for (const auto& c : tree.controls) {
    if (takesFocus(*c)) stops.push_back(c.get());
  }
  sortByTabIndex(stops);
  return stops;
}

Control* nextFocus(const ControlTree& tree, const Control* current, bool backwards) {
  const std::vector<Control*> stops = tabOrder(tree);
  if (stops.empty()) return nullptr;
  const auto it = std::find(stops.begin(), stops.end(), current);
  if (it == stops.end()) {
    // From a control that is no stop (or none), go by tab index.
    if (!current) return backwards ? stops.back() : stops.front();
    // The list is ascending, so searching from its end finds the nearest lower index: with stops
    // 1, 3 and 5 and current at 4, that is 3.
    if (backwards) {
      for (auto r = stops.rbegin(); r != stops.rend(); ++r) {
        if ((*r)->tabIndex < current->tabIndex) return *r;
      }
      return stops.back();
    }
    for (Control* s : stops) {
      if (s->tabIndex > current->tabIndex) return s;
    }
    return stops.front();
  }
  const int n = static_cast<int>(stops.size());
  const int at = static_cast<int>(it - stops.begin());
  // Going back adds n - 1 so that the sum stays positive: from 0 of 4, 3 % 4 is 3.
  return stops[static_cast<std::size_t>((at + (backwards ? n - 1 : 1)) % n)];
}

}  // namespace forms
