#pragma once
// Keyboard focus and option groups: which controls take the focus, in which
// order Tab visits them, and the radio rule among the option buttons of one
// container.
#include <vector>

#include "forms/controls.hpp"

namespace forms {

// The option buttons that share `option`'s container, in ascending tab index.
std::vector<OptionButton*> optionGroup(const OptionButton& option);

// Selects `option` and clears the rest of its group. Returns the options whose
// state changed (the new one included unless it was selected already).
std::vector<OptionButton*> selectOption(OptionButton& option);

// The option `step` places further on in its group, wrapping around.
OptionButton* optionNeighbour(const OptionButton& option, int step);

// Whether Tab stops at `c`: a shown command button, or the selected option of a
// shown group (the first of a group in which none is selected).
bool takesFocus(const Control& c);

// The controls that take the focus, in ascending tab index (stored order among equals).
std::vector<Control*> tabOrder(const ControlTree& tree);

// The next (or, backwards, the previous) stop after `current`, wrapping
// around; the first stop when `current` is none. Null when nothing takes focus.
Control* nextFocus(const ControlTree& tree, const Control* current, bool backwards);

}  // namespace forms
