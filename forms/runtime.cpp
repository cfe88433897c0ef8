/*
 * Carries a program from its first handler to its exit. runLoaded() registers the handlers, runs
 * the load handler, shows the window, then loops: wait for an event, accept it, let doEvents()
 * deal with it. The program leaves by exception: end() throws ProgramEnd through however many
 * handlers are nested, and runLoaded() turns that, or a RuntimeError, into the RunResult.
 * Operations call beforeOp() first and recordStatus() last, and both work on the newest trace
 * entry.
 */
#include "forms/runtime.hpp"

#include <algorithm>

#include "forms/checked.hpp"
#include "forms/description/description.hpp"
#include "forms/error_report.hpp"
#include "forms/runtime_impl.hpp"

namespace forms {

Runtime::Runtime(std::span<const std::uint8_t> block, Backend& backend, RunOptions options)
    : Runtime(buildControls(readDescription(block)), backend, std::move(options)) {}

Runtime::Runtime(ControlTree tree, Backend& backend, RunOptions options)
    : backend_(backend), options_(std::move(options)), tree_(std::move(tree)) {
  adopt();
  // Built once tree_ is filled, because the compositor and the router inside Impl are constructed
  // on it.
  impl_ = std::make_unique<Impl>(*this);
}

// Defined here because destroying impl_ needs the complete Impl, which the public header only
// declares.
Runtime::~Runtime() = default;

void Runtime::adopt() {
  for (const auto& c : tree_.controls) {
    if (c->kind == format::Kind::PictureBox) static_cast<PictureBox&>(*c).runtime = this;
  }
}

RunResult Runtime::runLoaded(std::unique_ptr<Form> form, std::vector<std::pair<std::string, Event>> keys,
                             std::vector<Handler> handlers) {
  form_ = std::move(form);
  // Key i belongs to handler i. When two keys are equal, emplace keeps the first handler.
  for (std::size_t i = 0; i < keys.size() && i < handlers.size(); ++i) {
    impl_->handlers.emplace(std::move(keys[i]), std::move(handlers[i]));
  }
  try {
    runHandler(tree_.window().name, Event::Load);
    show();
    // Idle: block until input comes, then dispatch it like any other pass.
    for (;;) {
      const std::optional<InputEvent> e = backend_.wait();
      // No event from wait() means the input is over, which counts as a normal end with status 0.
      if (!e) return {};
      accept(*e);
      doEvents();
    }
  } catch (const ProgramEnd& end) {
    return {end.status, std::nullopt, {}};
  } catch (const RuntimeError& error) {
    return reportError(backend_, options_.programName, error);
  }
}

void Runtime::show() {
  const Window& w = tree_.window();
  const Rect client = w.clientArea;
  backend_.open(WindowSettings{w.caption, client.w, client.h, w.sizable, w.centred, &w.icon});
  // Must precede composeAndPresent(), which does nothing while this is false.
  impl_->shown = true;
  impl_->router.focusFirst();
  // The new window's target is fresh: the first composition paints all of it.
  composeAndPresent();
}

void Runtime::composeAndPresent() {
  if (!impl_->shown) return;
  // Fetched anew each time: an event taken since may have replaced it.
  const Backend::Target target = backend_.target();
  Compositor& compositor = impl_->compositor;
  compositor.setTarget(target.pixels);
  if (target.fresh) {
    compositor.invalidateAll();
    impl_->presentAll = true;
  }
  const std::vector<Rect>& changed = compositor.compose(impl_->router.focused());
  if (impl_->presentAll) {
    impl_->presentAll = false;
    const Rect all = target.pixels.bounds();
    backend_.present(std::span<const Rect>(&all, 1));
  } else if (!changed.empty()) {
    backend_.present(changed);
  }
}

float Runtime::timer() { return backend_.secondsSinceMidnight(); }

double Runtime::monotonic() { return backend_.monotonicSeconds(); }

void Runtime::end(int status) { throw ProgramEnd{status}; }

Status Runtime::loadPicture(PictureRef& out) {
  Status s = beforeOp("", "LoadPicture", {});
  // An injected failure leaves `out` as it was.
  if (ok(s)) out = impl_->emptyPicture;
  recordStatus(s);
  clearFloat();
  return s;
}

PictureBox& Runtime::pictureBox(std::string_view name) {
  Control* c = find(name);
  if (!c || c->kind != format::Kind::PictureBox) {
    raise(ErrorKind::FailedCall, "no picture box named " + std::string(name));
  }
  return static_cast<PictureBox&>(*c);
}

Control* Runtime::focused() const { return impl_->router.focused(); }

Status Runtime::beforeOp(std::string_view control, const char* op, std::initializer_list<double> args) {
  const Status s = options_.fault && options_.fault(control, op) ? Status::Injected : Status::Ok;
  if (options_.trace) {
    OpRecord r{std::string(control), op};
    // A record holds eight numbers: further arguments are dropped, and unused places stay 0.
    std::copy_n(args.begin(), std::min<std::size_t>(args.size(), 8), r.args);
    r.status = s;
    trace_.push_back(std::move(r));
  }
  return s;
}

void Runtime::recordStatus(Status s) {
  // Overwrites the newest record, so no other beforeOp() may come between an operation's own
  // beforeOp() and this call.
  if (options_.trace && !trace_.empty()) trace_.back().status = s;
}

}  // namespace forms
