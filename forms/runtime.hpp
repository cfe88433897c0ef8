#pragma once
// The forms runtime: reads the stored description, builds the window and its
// controls, runs the load handler, shows the window and dispatches events until
// the program ends. One instance holds all of the platform's state.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "forms/backend.hpp"
#include "forms/controls.hpp"
#include "forms/errors.hpp"
#include "forms/form.hpp"
#include "forms/picture_box.hpp"

namespace forms {

// One operation on a control, as the runtime saw it (for tests and tracing).
struct OpRecord {
  std::string control;   // empty for LoadPicture
  std::string op;        // "ScaleMode", "DrawWidth", "Cls", "PSet", "PaintPicture", "Picture", "SetPicture", "LoadPicture"
  double args[8] = {};   // the numeric arguments in call order
  Status status = Status::Ok;
};

struct RunOptions {
  // Handlers nested deeper than this raise an OutOfStack error.
  int maxNesting = 1000;
  // Record every operation on a control in trace().
  bool trace = false;
  // Returns true to make the operation `op` on `control` fail with Status::Injected.
  std::function<bool(std::string_view control, std::string_view op)> fault;
  // Called after each handler that a dispatch ran has returned, and after the load handler.
  std::function<void(Runtime&)> afterHandler;
  // The program's name, given by the program: it starts the error report's line
  // and titles its dialog.
  std::string programName;
};

struct RunResult {
  int status = 0;                  // 0: ended normally; 1: a runtime error ended it
  std::optional<ErrorKind> error;  // the error that ended the program, if any
  std::string report;              // the one line written to stderr (without its newline)
};

class Runtime {
 public:
  // Reads the block and builds the controls; throws DescriptionError. The block
  // must outlive the runtime.
  Runtime(std::span<const std::uint8_t> block, Backend& backend, RunOptions options = {});
  // Runs on controls built elsewhere (tests build small trees by hand).
  Runtime(ControlTree tree, Backend& backend, RunOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Creates the window object, runs its load handler, shows the window and runs
  // the event loop until the program ends. The form class FormT derives from
  // Form and declares its bindings (form.hpp). Errors end in the standard report.
  // `args` go to FormT's constructor after the runtime.
  template <class FormT, class... Args>
  RunResult run(Args&&... args);

  // --- services the handlers reach through Form ---
  float timer();
  double monotonic();
  // Takes the input that has arrived, runs the handlers of the events pending
  // now, each to its end, in order (a nested call takes the ones after), then
  // puts what was drawn on the screen.
  void doEvents();
  [[noreturn]] void end(int status = 0);
  Status loadPicture(PictureRef& out);  // the empty picture

  // --- inspection ---
  ControlTree& controls() { return tree_; }
  Control* find(std::string_view name) const { return tree_.find(name); }
  // A FailedCall error when there is no picture box of that name.
  PictureBox& pictureBox(std::string_view name);
  Form* form() const { return form_.get(); }
  const std::vector<OpRecord>& trace() const { return trace_; }
  int nesting() const { return nesting_; }
  Control* focused() const;
  Backend& backend() { return backend_; }
  const RunOptions& options() const { return options_; }

  // Called by picture boxes (and the picture loader) around each operation.
  Status beforeOp(std::string_view control, const char* op, std::initializer_list<double> args);
  void recordStatus(Status s);

 private:
  using Handler = std::function<void()>;
  RunResult runLoaded(std::unique_ptr<Form> form, std::vector<std::pair<std::string, Event>> keys,
                      std::vector<Handler> handlers);
  void adopt();
  void show();
  // Runs the handler bound to (control, event), if any, one nesting level deeper.
  void runHandler(const std::string& control, Event event);
  // Takes everything the backend has; window events act at once.
  void pullInput();
  void accept(const InputEvent& e);
  void composeAndPresent();

  struct Impl;
  friend struct Impl;

  Backend& backend_;
  RunOptions options_;
  ControlTree tree_;
  std::unique_ptr<Form> form_;
  std::vector<OpRecord> trace_;
  int nesting_ = 0;
  std::unique_ptr<Impl> impl_;  // last: it refers to the members above
};

}  // namespace forms

template <class FormT, class... Args>
forms::RunResult forms::Runtime::run(Args&&... args) {
  auto form = std::make_unique<FormT>(*this, std::forward<Args>(args)...);
  std::vector<std::pair<std::string, Event>> keys;
  std::vector<Handler> handlers;
  FormT* self = form.get();
  for (const auto& b : FormT::bindings()) {
    keys.emplace_back(std::string(b.control), b.event);
    auto method = b.method;
    handlers.emplace_back([self, method] { (self->*method)(); });
  }
  return runLoaded(std::move(form), std::move(keys), std::move(handlers));
}
