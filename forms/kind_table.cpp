#include "forms/kind_table.hpp"

#include <algorithm>
#include <iterator>

#include "forms/controls.hpp"
#include "forms/paint/kinds.hpp"
#include "forms/picture_box.hpp"

namespace forms {

namespace {

using format::Kind;

template <class T>
std::unique_ptr<Control> make() {
  return std::make_unique<T>();
}

// A control's kind tag and its class are set together when it is built, so the
// kind its row is found by names the class.
template <class T, void (*painter)(const T&, Rect, const paint::Context&)>
void paintAs(const Control& control, Rect r, const paint::Context& ctx) {
  painter(static_cast<const T&>(control), r, ctx);
}

constexpr bool Y = true, N = false;

// The columns after the name: catchesMouse, clickable, takesFocus, hasTabIndex,
// ownsDrawing, then the class and the painter.
constexpr KindInfo kKinds[] = {
    {Kind::Window, "window", Y, N, N, Y, Y, make<Window>, paintAs<Window, paint::paintWindowGround>},
    {Kind::PictureBox, "picture box", Y, N, N, Y, Y, make<PictureBox>, nullptr},
    {Kind::Label, "label", N, N, N, Y, N, make<Label>, paintAs<Label, paint::paintLabel>},
    {Kind::Frame, "frame", Y, N, N, Y, N, make<Frame>, paintAs<Frame, paint::paintFrame>},
    {Kind::CommandButton, "command button", Y, Y, Y, Y, N, make<CommandButton>,
     paintAs<CommandButton, paint::paintCommandButton>},
    {Kind::OptionButton, "option button", Y, Y, Y, Y, N, make<OptionButton>,
     paintAs<OptionButton, paint::paintOptionButton>},
    {Kind::Shape, "shape", N, N, N, N, N, make<Shape>, paintAs<Shape, paint::paintShape>},
};

}  // namespace

const KindInfo* findKind(std::uint8_t kind) {
  const auto* it = std::find_if(std::begin(kKinds), std::end(kKinds),
                                [&](const KindInfo& k) { return static_cast<std::uint8_t>(k.kind) == kind; });
  return it == std::end(kKinds) ? nullptr : it;
}

KindInfo kindInfo(format::Kind kind) {
  const KindInfo* info = findKind(static_cast<std::uint8_t>(kind));
  return info == nullptr ? KindInfo{kind, "unknown kind", N, N, N, N, N, nullptr, nullptr} : *info;
}

}  // namespace forms
