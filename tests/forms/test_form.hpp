#pragma once
// A window class for the runtime's tests: every handler logs its name and the
// nesting it ran at, then does what the test planted for it. The harness runs
// it on the hand-built window and a headless backend that also keeps the
// rectangles of every present.
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "forms/form.hpp"
#include "forms/backends/headless_backend.hpp"
#include "forms/runtime.hpp"
#include "hand_tree.hpp"

namespace forms::testing {

class TestForm;

struct Script {
  std::vector<std::string> log;
  std::vector<int> depth;  // nesting at which each logged handler ran
  std::map<std::string, std::function<void(TestForm&)>, std::less<>> act;
  // The names logged, as one string "a b c".
  std::string joined() const;
};

class TestForm : public Form {
 public:
  TestForm(Runtime& rt, Script& s) : Form(rt), script(s) {}
  static std::span<const Binding<TestForm>> bindings();

  void Form_Load() { on("Form_Load"); }
  void cmdA_Click() { on("cmdA"); }
  void cmdB_Click() { on("cmdB"); }
  void cmdC_Click() { on("cmdC"); }
  void Option1_Click() { on("Option1"); }
  void Option2_Click() { on("Option2"); }
  void Option3_Click() { on("Option3"); }

  using Form::doEvents;
  using Form::end;
  using Form::loadPicture;
  using Form::monotonic;
  using Form::pictureBox;
  using Form::timer;
  Runtime& runtime() { return runtime_; }

  Script& script;

 private:
  void on(const char* name);
};

class RecordingBackend : public HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  void present(std::span<const Rect> changed) override {
    presented.emplace_back(changed.begin(), changed.end());
    HeadlessBackend::present(changed);
  }
  std::vector<std::vector<Rect>> presented;
};

struct Harness {
  Harness() { options.programName = "mandelflight"; }  // what the error reports start with

  HandWindow hand = makeHandWindow();
  RecordingBackend backend{0.0, 0.001};  // scripts give their times from 0
  Script script;
  RunOptions options;

  // Made on first use, with the options as they are then.
  Runtime& runtime();
  RunResult run() { return runtime().run<TestForm>(script); }

  // Scripted input aimed at a control's centre.
  void click(double t, std::string_view control);
  void press(double t, std::string_view control);
  void release(double t, std::string_view control);
  void releaseAt(double t, int x, int y) { backend.mouseUp(t, x, y); }
  template <class T = Control>
  T& control(std::string_view name) {
    return static_cast<T&>(*runtime().find(name));
  }

 private:
  std::unique_ptr<Runtime> runtime_;
};

// Clicks on cmdA, cmdB and cmdC, all at time 1; cmdA's handler dispatches
// once inside itself and then logs "cmdA-returned".
void clicksWithNestedDispatch(Harness& h);

}  // namespace forms::testing
