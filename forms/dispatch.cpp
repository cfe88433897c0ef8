// Dispatch: input taken from the backend, queued, and handed to the controls;
// handlers run one nesting level deeper each.
#include <string>

#include "forms/runtime.hpp"
#include "forms/runtime_impl.hpp"

namespace forms {

namespace {
struct NestingLevel {
  explicit NestingLevel(int& depth) : depth_(depth) { ++depth_; }
  ~NestingLevel() { --depth_; }
  NestingLevel(const NestingLevel&) = delete;
  NestingLevel& operator=(const NestingLevel&) = delete;
  int& depth_;
};
}  // namespace

void Runtime::doEvents() {
  pullInput();
  // Only what is pending now; a handler's own doEvents takes what comes after.
  const EventQueue::Seq boundary = impl_->queue.last();
  while (const std::optional<InputEvent> e = impl_->queue.takeUpTo(boundary)) impl_->router.handle(*e);
  composeAndPresent();
}

void Runtime::pullInput() {
  while (const std::optional<InputEvent> e = backend_.poll()) accept(*e);
}

void Runtime::accept(const InputEvent& e) {
  switch (e.type) {
    case InputEvent::Type::Close:
      // Closing ends the program at once, past any running handler and any
      // input still queued before it.
      end(0);
    case InputEvent::Type::Resize:
      // The backend has made its target anew at the new size; the next
      // composition finds it fresh and paints all of it.
      return;
    case InputEvent::Type::Expose:
      impl_->presentAll = true;
      return;
    default:
      impl_->queue.push(e);
  }
}

void Runtime::runHandler(const std::string& control, Event event) {
  const auto it = impl_->handlers.find({control, event});
  if (it == impl_->handlers.end()) return;
  const NestingLevel level(nesting_);
  if (nesting_ > options_.maxNesting) {
    raise(ErrorKind::OutOfStack, "handlers nested " + std::to_string(nesting_) + " deep, more than " +
                                     std::to_string(options_.maxNesting));
  }
  it->second();
  if (options_.afterHandler) options_.afterHandler(*this);
}

}  // namespace forms
