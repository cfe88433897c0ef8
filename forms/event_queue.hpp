#pragma once
// The one queue of window input, in arrival order. Every item has a sequence
// number, so that a dispatch can take exactly the items that were pending when
// it began while a nested dispatch takes the ones after.
#include <cstdint>
#include <deque>
#include <optional>

#include "forms/backend.hpp"

namespace forms {

class EventQueue {
 public:
  using Seq = std::uint64_t;

  void push(const InputEvent& e) { items_.push_back({next_++, e}); }
  // Sequence number of the newest item pushed so far (0 before the first).
  Seq last() const { return next_ - 1; }
  // The oldest item if its number is at most `boundary`.
  std::optional<InputEvent> takeUpTo(Seq boundary);

 private:
  struct Item {
    Seq seq;
    InputEvent event;
  };
  std::deque<Item> items_;
  Seq next_ = 1;
};

}  // namespace forms
