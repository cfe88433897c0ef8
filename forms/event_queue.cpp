/*
 * Hands out input oldest first; numbers rise along the queue, so testing the front suffices.
 */
#include "forms/event_queue.hpp"

namespace forms {

std::optional<InputEvent> EventQueue::takeUpTo(Seq boundary) {
  if (items_.empty() || items_.front().seq > boundary) return std::nullopt;
  const InputEvent e = items_.front().event;
  items_.pop_front();
  return e;
}

}  // namespace forms
