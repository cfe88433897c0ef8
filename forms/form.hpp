#pragma once
// The base of a window class: what its handlers reach through the window.
// A window class derives from Form, adds its fields and handlers, and declares
// which event of which control reaches which handler:
//
//   static std::span<const forms::Binding<MyForm>> bindings();
//
// with the window's own load event bound under the window's record name.
#include <cstdint>
#include <span>
#include <string_view>

#include "forms/checked.hpp"
#include "forms/picture_box.hpp"
#include "forms/variant.hpp"

namespace forms {

class Runtime;

// The events a handler can be bound to.
enum class Event : std::uint8_t { Load, Click };

template <class FormT>
struct Binding {
  std::string_view control;
  Event event;
  void (FormT::*method)();
};

class Form {
 public:
  explicit Form(Runtime& runtime) : runtime_(runtime) {}
  virtual ~Form() = default;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

 protected:
  // Looks a picture box up by name. The handlers name only boxes the window
  // has and do not test the result: a wrong name ends the run with a FailedCall
  // error instead of handing back a control to test.
  PictureBox& pictureBox(std::string_view name);
  // The empty picture, from the runtime's picture loader called with nothing.
  Status loadPicture(PictureRef& out);
  // Seconds since midnight, as a single.
  float timer();
  // A clock that never restarts, for measuring how long a wait has lasted.
  double monotonic();
  // Runs the handlers of the pending events, then shows what was drawn.
  void doEvents();
  // Ends the program at once; no handler runs after it.
  [[noreturn]] void end();
  double sin(double a);
  double cos(double a);

  Runtime& runtime_;
};

}  // namespace forms
