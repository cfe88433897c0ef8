/*
 * Carries a test's plan through the runtime. Harness turns control names into scripted input at
 * the control's centre, the bindings route the resulting events to TestForm's handlers, and each
 * handler goes through on(), which records the call and then runs the action planted under that
 * name.
 */
#include "test_form.hpp"

#include <array>

namespace forms::testing {

std::string Script::joined() const {
  std::string s;
  for (const std::string& l : log) s += (s.empty() ? "" : " ") + l;
  return s;
}

std::span<const Binding<TestForm>> TestForm::bindings() {
  static constexpr std::array<Binding<TestForm>, 7> kBindings{{
      {"Zelvar", Event::Load, &TestForm::Form_Load},
      {"cmdA", Event::Click, &TestForm::cmdA_Click},
      {"cmdB", Event::Click, &TestForm::cmdB_Click},
      {"cmdC", Event::Click, &TestForm::cmdC_Click},
      {"Option1", Event::Click, &TestForm::Option1_Click},
      {"Option2", Event::Click, &TestForm::Option2_Click},
      {"Option3", Event::Click, &TestForm::Option3_Click},
  }};
  return kBindings;
}

void TestForm::on(const char* name) {
  script.log.emplace_back(name);
  // Recorded before the action runs, so a handler dispatched from inside the action comes after
  // its parent in both lists.
  script.depth.push_back(runtime_.nesting());
  if (const auto it = script.act.find(name); it != script.act.end()) it->second(*this);
}

Runtime& Harness::runtime() {
  // The tree is handed over by move, so a test must change it before the first call; click, press
  // and release count as one.
  if (!runtime_) runtime_ = std::make_unique<Runtime>(std::move(hand.tree), backend, options);
  return *runtime_;
}

void Harness::click(double t, std::string_view control) {
  const Point p = centreOf(runtime().controls(), control);
  backend.click(t, p.x, p.y);
}

void Harness::press(double t, std::string_view control) {
  const Point p = centreOf(runtime().controls(), control);
  backend.mouseDown(t, p.x, p.y);
}

void Harness::release(double t, std::string_view control) {
  const Point p = centreOf(runtime().controls(), control);
  backend.mouseUp(t, p.x, p.y);
}

// All three clicks share a time, so those on cmdB and cmdC are already due when cmdA's handler
// dispatches.
void clicksWithNestedDispatch(Harness& h) {
  h.click(1, "cmdA");
  h.click(1, "cmdB");
  h.click(1, "cmdC");
  h.script.act["cmdA"] = [](TestForm& f) {
    f.doEvents();
    f.script.log.push_back("cmdA-returned");
  };
}

}  // namespace forms::testing
