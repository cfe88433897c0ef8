/*
 * Wraps one program run so that a test can script input, run it and then ask what happened.
 * build() installs two hooks that log copy times and handler ends while the program runs; the
 * runtime's trace is turned into frame numbers and counts on request. Clicks, trace queries and
 * pixel comparisons go through the runtime, so build() has to come first, which run() and play()
 * see to themselves.
 */
#include "tests/window/session.hpp"

#include <ostream>
#include <stdexcept>

#include "assets/frame_sheet.hpp"
#include "testing/file_bytes.hpp"

namespace window_test {

using assets::FrameSheet;

// The vector is static, so the span stays valid for later callers.
std::span<const std::uint8_t> descriptionBlock() {
  static const std::vector<std::uint8_t> block = testsupport::fileBytes(MF_DESCRIPTION_BIN);
  return block;
}

void PrintTo(const Frame& f, std::ostream* os) {
  *os << (f.route == Zelvar::Route::Long ? "long " : "short ") << f.n;
}

// The end test follows the push, so a range whose two ends are equal gives one frame.
std::vector<Frame> frames(Zelvar::Route route, int from, int to) {
  std::vector<Frame> out;
  const int step = from <= to ? 1 : -1;
  for (int n = from;; n += step) {
    out.push_back({route, n});
    if (n == to) break;
  }
  return out;
}

std::vector<Frame> pathFrames(int path) {
  using Route = Zelvar::Route;
  switch (path) {
    case 1: return frames(Route::Long, 1, 320);
    case 2: return frames(Route::Long, 320, 1);
    case 3: return frames(Route::Short, 1, 80);
    default: return frames(Route::Short, 80, 1);
  }
}

std::vector<Frame> loadFrame() { return {{Zelvar::Route::Long, 1}}; }

std::vector<Frame> operator+(std::vector<Frame> a, const std::vector<Frame>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Exceptions of other types pass through to the test.
std::optional<forms::ErrorKind> runtimeErrorOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const forms::RuntimeError& e) {
    return e.kind();
  }
  return std::nullopt;
}

Session::Session(double readStep) : backend(36000.0, readStep) { options.trace = true; }

// Call it once per session: a second call would wrap the afterHandler installed here and log each
// handler twice. The hooks capture this, so the session must not move afterwards.
forms::Runtime& Session::build() {
  // Replaces any fault hook set in options. The time is logged before onOp is asked, so a copy it
  // makes fail is logged too.
  options.fault = [this](std::string_view control, std::string_view op) {
    if (control == "Picture1" && op == "PaintPicture") copyTimes_.push_back(backend.now());
    return onOp ? onOp(control, op) : false;
  };
  // The caller's own hook runs after the entry is logged, so it can already read it through
  // handlerEnds().
  auto outer = options.afterHandler;
  options.afterHandler = [this, outer](forms::Runtime& rt) {
    const Zelvar& z = form();
    handlerEnds_.push_back({backend.now(), z.frameNumber, z.pathChoice, z.frameDelay, rt.nesting()});
    if (outer) outer(rt);
  };
  runtime_ = std::make_unique<forms::Runtime>(descriptionBlock(), backend, options);
  return *runtime_;
}

// The cast is unchecked: the runtime's form has to exist and be a Zelvar.
Zelvar& Session::form() { return *static_cast<Zelvar*>(runtime_->form()); }

void Session::click(double time, std::string_view control) {
  const forms::Control* c = runtime_->find(control);
  if (c == nullptr) throw std::runtime_error("no control " + std::string(control));
  const forms::Rect r = c->windowRect();
  backend.click(time, r.x + r.w / 2, r.y + r.h / 2);
}

void Session::play(int path, double time) {
  if (!runtime_) build();
  click(time, "Option" + std::to_string(path));
  click(time + 1.0, "cmdStart");
}

// Unlike play(), this does not build the runtime, which must already be there.
void Session::playNow(int path) {
  clickNow("Option" + std::to_string(path));
  clickNow("cmdStart");
}

forms::RunResult Session::run() {
  if (!runtime_) build();
  return runtime_->run<Zelvar>();
}

std::vector<Frame> Session::framesDrawn() const {
  std::vector<Frame> out;
  std::string sheet;
  for (const forms::OpRecord& r : runtime_->trace()) {
    // A copy's own record does not name its sheet here, so the sheet comes from the latest Picture
    // operation before it.
    if (r.op == "Picture") sheet = r.control;
    if (r.control != "Picture1" || r.op != "PaintPicture" || r.status != forms::Status::Ok) continue;
    const int x = static_cast<int>(r.args[4]);
    const int y = static_cast<int>(r.args[5]);
    // Inverts the copy's arithmetic: a source corner of (15600, 301) is row 1, column 39, so frame
    // 1 * 40 + 39 + 1 = 80. A top edge that starts no row ends the search at 8.
    int row = 0;
    while (row < 8 && FrameSheet::kRowStart[static_cast<std::size_t>(row)] != y) ++row;
    const Zelvar::Route route = sheet == "Picture4" ? Zelvar::Route::Short : Zelvar::Route::Long;
    // Cells outside the grid (only ever a fault) show up as frame numbers off the route.
    out.push_back({route, row < 8 && x % 400 == 0 ? row * 40 + x / 400 + 1 : -100000 + x});
  }
  return out;
}

int Session::count(std::string_view control, std::string_view op) const {
  int k = 0;
  for (const forms::OpRecord& r : runtime_->trace()) {
    k += (r.control == control && r.op == op && r.status == forms::Status::Ok) ? 1 : 0;
  }
  return k;
}

}  // namespace window_test

namespace window_test {

// Frame numbers repeat across the sheets, so the route alone decides which one is compared; 0
// means an exact match.
int Session::viewDiffersFrom(const Frame& f) {
  const forms::PictureRef sheet =
      runtime_->pictureBox(f.route == Zelvar::Route::Long ? "Picture2" : "Picture4").picture;
  const forms::Canvas& view = runtime_->pictureBox("Picture1").canvas();
  const int left = FrameSheet::left(f.n), top = FrameSheet::top(f.n);
  int wrong = 0;
  for (int y = 0; y < FrameSheet::kCopyHeight; ++y)
    for (int x = 0; x < FrameSheet::kFrameWidth; ++x) wrong += view.at(x, y) != sheet->pixel(left + x, top + y) ? 1 : 0;
  return wrong;
}

int Session::viewDiffersFromEmpty() {
  const forms::Canvas& view = runtime_->pictureBox("Picture1").canvas();
  int wrong = 0;
  // Takes in the whole canvas, not just one cell.
  for (const std::uint32_t p : view.pixels()) wrong += p != forms::pixelFromColour(0xFFFFFF) ? 1 : 0;
  return wrong;
}

}  // namespace window_test
