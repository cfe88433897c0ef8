/*
 * Builds the stored description of the window as a list of records. The small helpers pair a
 * property with a value of the type its stored form needs, and Builder turns container names into
 * positions as records are added. windowLayout makes the calls in stored order, containers ahead
 * of their children, and returns the list. The order of the calls is therefore data: moving one
 * changes the stored order and the parent positions.
 */
#include "assets/layout.hpp"

#include <stdexcept>
#include <utility>

namespace assets {
namespace {

using forms::format::Kind;
using P = forms::format::Prop;

// Places and sizes are laid out in pixels and stored in twips.
constexpr std::int32_t px(std::int32_t pixels) { return pixels * forms::format::kTwipsPerPixel; }

// Colours are 0x00BBGGRR with blue in the high byte, so 0x00800000 is half-strength blue, not red.
constexpr std::uint32_t kTeal = 0x00808000;
constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr std::uint32_t kSilver = 0x00C0C0C0;
constexpr std::uint32_t kNavy = 0x00800000;
constexpr std::uint32_t kDarkGrey = 0x00404040;
constexpr std::uint32_t kLightTeal = 0x00C0C000;

constexpr std::uint16_t kRegular = 400;
constexpr std::uint16_t kBold = 700;
constexpr std::uint16_t kCyrillic = 204;

LayoutProperty caption(std::string text) { return {P::Caption, forms::TextValue{std::move(text)}}; }
LayoutProperty text(P prop, std::string text) { return {prop, forms::TextValue{std::move(text)}}; }
LayoutProperty colour(P prop, std::uint32_t bgr) { return {prop, forms::ColourValue{bgr}}; }
// The type of the value picks the alternative in LayoutValue, and the alternative names the stored
// form, so this one must stay std::uint8_t and tabIndex std::int16_t.
LayoutProperty byte(P prop, std::uint8_t value) { return {prop, value}; }
LayoutProperty tabIndex(std::int16_t index) { return {P::TabIndex, index}; }
// Records the slot alone; the picture's bytes reach the encoder separately, as PictureFiles.
LayoutProperty picture(PictureSlot slot) { return {P::Picture, slot}; }

// Twips; the encoder picks the long form where a value does not fit 16 bits.
LayoutProperty place(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
  return {P::Geometry, forms::GeometryValue{left, top, width, height, false}};
}

// Size in ten-thousandths of a point.
LayoutProperty font(std::string face, std::uint32_t size, std::uint16_t weight) {
  return {P::Font, forms::FontValue{1, kCyrillic, 0, weight, size, std::move(face)}};
}

// The upper half stored beside each scale mode.
LayoutProperty scaleTwips() { return {P::ScaleMode, forms::ScaleValue{1, 0x0042}}; }
LayoutProperty scalePixels() { return {P::ScaleMode, forms::ScaleValue{3, 0x0043}}; }

LayoutProperty sansSerif825() { return font("MS Sans Serif", 82500, kRegular); }
LayoutProperty sansSerif12(std::uint16_t weight) { return font("MS Sans Serif", 120000, weight); }
LayoutProperty arial1425Bold() { return font("Arial", 142500, kBold); }

// The scale under the view: "0" to "3" spaced over the width of the view.
const char* const kScaleText = "  0                       1                        2                       3";

// Collects records in call order. A record's position in the list is what its children store as
// their parent, so records are only appended.
class Builder {
 public:
  // The lookup comes before the append, so a record cannot be its own container. An empty
  // container name leaves the parent at -1, the mark of the window.
  void add(std::string name, Kind kind, const std::string& container, std::vector<LayoutProperty> props) {
    int parent = -1;
    if (!container.empty()) parent = find(container);
    records_.push_back({std::move(name), kind, parent, std::move(props)});
  }
  // Moves the list out, so this is the last call on a builder.
  std::vector<LayoutRecord> take() { return std::move(records_); }

 private:
  // The first match wins, so a container's name has to be unique in the layout.
  int find(const std::string& name) const {
    for (std::size_t i = 0; i < records_.size(); ++i)
      if (records_[i].name == name) return static_cast<int>(i);
    // A misspelled container ends here too; the generator's main catches it and returns 1 before a
    // block is written.
    throw std::logic_error("layout: container " + name + " comes after its children");
  }
  std::vector<LayoutRecord> records_;
};

}  // namespace

// Tab indices run from 0 to 19, each used once, and do not follow the stored order; the window and
// the two shapes have none.
std::vector<LayoutRecord> windowLayout() {
  Builder b;
  b.add("Zelvar", Kind::Window, "",
        {caption("MANDELBROT SET"), colour(P::BackColour, kTeal), colour(P::ForeColour, kDarkGrey),
         byte(P::WindowBorder, 2), scalePixels(), picture(PictureSlot::Icon), text(P::FormName, "Form1"),
         byte(P::WindowByte26, 0), byte(P::WindowByte27, 0),
         {P::ClientArea, forms::ClientAreaValue{45, 330, 15105, 11025}}, font("Arial", 97500, kBold),
         byte(P::StartPosition, 2), byte(P::WindowByte4A, 0)});

  b.add("CmdSlow", Kind::CommandButton, "Zelvar",
        {caption("Slow"), place(px(856), px(624), px(65), px(33)), tabIndex(16), sansSerif12(kBold)});
  b.add("CmdFast", Kind::CommandButton, "Zelvar",
        {caption("Fast"), place(px(632), px(624), px(65), px(33)), tabIndex(15), sansSerif12(kBold)});
  // Shown is 0 here and in Picture2, the two boxes that carry the frame sheets. At 15 twips to the
  // pixel the width of 16383 becomes 245745, too large for 16 bits.
  b.add("Picture4", Kind::PictureBox, "Zelvar",
        {picture(PictureSlot::ShortSheet), place(px(944), px(176), px(16383), px(700)), byte(P::Shown, 0),
         tabIndex(14), scaleTwips()});

  b.add("Frame1", Kind::Frame, "Zelvar",
        {caption("   Path  "), colour(P::BackColour, kTeal), colour(P::ForeColour, kWhite),
         place(px(470), px(220), px(89), px(305)), tabIndex(9), arial1425Bold()});
  // Stored from the bottom up; 53.3 pixels apart.
  const std::int32_t optionTops[] = {3200, 2400, 1600, 800};
  // Number and top fall together: i = 0 gives Option4 at 3200 twips with tab index 13, and i = 3
  // gives Option1 at 800 with tab index 10.
  for (int i = 0; i < 4; ++i) {
    const int number = 4 - i;
    std::string label = " ";
    label += std::to_string(number);
    // The top is already in twips and goes in without px, unlike the left edge and the sizes.
    std::vector<LayoutProperty> props{caption(std::move(label)), colour(P::BackColour, kTeal),
                                      colour(P::ForeColour, kWhite), place(px(24), optionTops[i], px(41), px(41)),
                                      tabIndex(static_cast<std::int16_t>(9 + number)), arial1425Bold()};
    // Option1 alone starts selected; the others leave the property out, since only values that
    // differ from the default are stored.
    if (number == 1) props.push_back(byte(P::Selected, 0xFF));
    b.add("Option" + std::to_string(number), Kind::OptionButton, "Frame1", std::move(props));
  }

  b.add("Picture3", Kind::PictureBox, "Zelvar",
        {picture(PictureSlot::Map), place(px(54), px(224), px(400), px(300)), tabIndex(8), scaleTwips()});
  b.add("Picture2", Kind::PictureBox, "Zelvar",
        {picture(PictureSlot::LongSheet), place(px(992), px(416), px(16383), px(2500)), byte(P::Shown, 0),
         tabIndex(7), scaleTwips()});

  b.add("Picture1", Kind::PictureBox, "Zelvar",
        {colour(P::BackColour, kWhite), place(px(574), px(224), px(400), px(300)), byte(P::KeepsDrawing, 1),
         tabIndex(4), scalePixels(), colour(P::BoxColour1F, kDarkGrey), sansSerif825()});
  // The position is in pixels but the size is given straight in twips: 2952 by 252 is 196.8 by
  // 16.8 pixels.
  b.add("Label2", Kind::Label, "Picture1",
        {caption(kScaleText), colour(P::BackColour, kWhite), colour(P::ForeColour, kWhite),
         place(px(24), px(208), 2952, 252), tabIndex(6), sansSerif825()});
  b.add("Label5", Kind::Label, "Picture1",
        {caption("x"), colour(P::BackColour, kWhite), colour(P::ForeColour, kWhite),
         place(px(180), px(212), 132, 192), tabIndex(5), sansSerif825()});

  // This button and the next two also give their sizes in twips; the height of 432 is 28.8 pixels.
  b.add("cmdPause", Kind::CommandButton, "Zelvar",
        {caption("P a u s e"), place(px(680), px(560), 2892, 432), tabIndex(3), sansSerif12(kBold)});
  b.add("cmdEnd", Kind::CommandButton, "Zelvar",
        {caption("Exit"), place(px(904), px(560), 1032, 432), tabIndex(2), sansSerif12(kBold)});
  b.add("cmdStart", Kind::CommandButton, "Zelvar",
        {caption("Start"), place(px(574), px(560), 1032, 432), tabIndex(1), sansSerif12(kBold)});

  b.add("Label7", Kind::Label, "Zelvar",
        {caption("Along the edge"), colour(P::BackColour, kSilver), colour(P::ForeColour, kNavy),
         place(px(144), px(550), px(230), px(39)), tabIndex(19), byte(P::PaintsGround, 1),
         font("Times New Roman", 202500, kBold)});
  // The copyright sign (0xA9 in code page 1251) before the credit line.
  b.add("Label6", Kind::Label, "Zelvar",
        {caption("\xA9"), colour(P::BackColour, kTeal), place(px(48), px(652), px(25), px(33)), tabIndex(18),
         sansSerif12(kRegular)});
  b.add("Label3", Kind::Label, "Zelvar",
        {caption("2026 mandelflight"), colour(P::BackColour, kTeal), place(px(78), px(656), px(121), px(17)),
         tabIndex(17), sansSerif825()});

  // The double border, 10 pixels apart.
  b.add("Shape2", Kind::Shape, "Zelvar", {place(px(20), px(20), px(984), px(706)), {P::LineWidth, std::int16_t{2}}});
  // The outer rectangle runs from (10, 10) to (1014, 736), ten pixels beyond Shape2's (20, 20) to
  // (1004, 726) on every side. Only this one sets a line colour.
  b.add("Shape1", Kind::Shape, "Zelvar",
        {colour(P::LineColour, kLightTeal), place(px(10), px(10), px(1004), px(726)),
         {P::LineWidth, std::int16_t{2}}});

  b.add("Label1", Kind::Label, "Zelvar",
        {caption(" MANDELBROT SET"), colour(P::BackColour, kSilver), colour(P::ForeColour, kNavy),
         place(px(193), px(64), px(638), px(77)), tabIndex(0), byte(P::PaintsGround, 1),
         font("Times New Roman", 480000, kBold)});
  return b.take();
}

}  // namespace assets
