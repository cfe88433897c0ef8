/*
 * Builds a small control tree in code and supplies the tests with pictures, single picture boxes
 * and control centres. Each control is created by one helper, which links it to its parent and
 * then moves it into the tree's list, its owner; parents and children refer to each other by plain
 * pointers. A parent must therefore be added before its children, and the order of adding fixes
 * the indexes. The sheet's picture looks into bytes stored beside the tree, so both have to stay
 * together.
 */
#include "hand_tree.hpp"

#include <memory>
#include <string>

#include "testing/fixture.hpp"

namespace forms::testing {

namespace {

template <class T>
T& add(ControlTree& tree, Control* parent, std::string name, format::Kind kind, Rect rect, int tabIndex) {
  auto c = std::make_unique<T>();
  // Taken before `c` is moved into the tree; it stays valid because moving a unique_ptr leaves the
  // object where it is.
  T& ref = *c;
  ref.name = std::move(name);
  ref.kind = kind;
  // Read before the push_back below, so it equals the control's position in the list: 0 for the
  // window.
  ref.index = static_cast<int>(tree.controls.size());
  ref.parent = parent;
  ref.rect = rect;
  ref.tabIndex = tabIndex;
  ref.backColour = 0x00C0C0C0;
  if (parent) parent->children.push_back(&ref);
  tree.controls.push_back(std::move(c));
  return ref;
}

}  // namespace

PictureRef makePicture(std::vector<std::uint8_t>& file, const std::vector<std::vector<std::uint8_t>>& rows) {
  // Replaces whatever `file` held, so an earlier picture made from the same vector must no longer
  // be in use.
  file = bitmapFile(rows);
  return std::make_shared<const Picture>(Picture::fromBitmapFile(file, 0));
}

PictureBox makeBox(int w, int h, std::uint32_t backColour) {
  PictureBox box;
  box.name = "Box";
  box.kind = format::Kind::PictureBox;
  box.rect = {0, 0, w, h};
  box.backColour = backColour;
  box.scaleMode = 3;
  box.picture = std::make_shared<const Picture>();
  return box;
}

HandWindow makeHandWindow() {
  HandWindow hw;
  ControlTree& t = hw.tree;
  auto& window = add<Window>(t, nullptr, "Zelvar", format::Kind::Window, {0, 0, 200, 120}, 0);
  window.clientArea = {0, 0, 200, 120};
  window.backColour = 0x00808000;
  window.caption = "HAND";
  add<CommandButton>(t, &window, "cmdA", format::Kind::CommandButton, {10, 10, 40, 20}, 1);
  add<CommandButton>(t, &window, "cmdB", format::Kind::CommandButton, {60, 10, 40, 20}, 3);
  // Created after cmdB but earlier in tab order, so a walk in creation order can be told from one
  // in tab order.
  add<CommandButton>(t, &window, "cmdC", format::Kind::CommandButton, {150, 10, 40, 20}, 2);
  auto& frame = add<Frame>(t, &window, "Frame1", format::Kind::Frame, {10, 40, 60, 75}, 4);
  add<OptionButton>(t, &frame, "Option1", format::Kind::OptionButton, {5, 5, 40, 20}, 5).selected = true;
  add<OptionButton>(t, &frame, "Option2", format::Kind::OptionButton, {5, 28, 40, 20}, 6);
  add<OptionButton>(t, &frame, "Option3", format::Kind::OptionButton, {5, 51, 40, 20}, 7);
  auto& view = add<PictureBox>(t, &window, "Picture1", format::Kind::PictureBox, {110, 40, 40, 30}, 8);
  view.backColour = 0x00FFFFFF;
  view.scaleMode = 3;
  view.picture = std::make_shared<const Picture>();
  auto& label = add<Label>(t, &view, "Label1", format::Kind::Label, {5, 5, 10, 8}, 10);
  label.paintsGround = true;
  label.backColour = 0x00404040;
  auto& sheet = add<PictureBox>(t, &window, "Picture2", format::Kind::PictureBox, {0, 0, 16, 8}, 9);
  sheet.visible = false;
  std::vector<std::vector<std::uint8_t>> rows(8, std::vector<std::uint8_t>(16));
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) rows[y][x] = sheetIndex(x, y);
  }
  sheet.picture = makePicture(hw.sheetFile, rows);
  // Moving the vector keeps its buffer, so the sheet's view remains valid in the caller's copy.
  return hw;
}

Point centreOf(const ControlTree& tree, std::string_view name) {
  // The name must be in the tree. Halves are whole pixels: cmdA gives (10 + 20, 10 + 10) = (30,
  // 20).
  const Rect r = tree.find(name)->windowRect();
  return {r.x + r.w / 2, r.y + r.h / 2};
}

}  // namespace forms::testing
