// Desktop integration: the PNG writer, the icon taken from the description, and
// what `cmake --install` puts where.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "desktop/png.hpp"
#include "forms/controls.hpp"
#include "forms/description/description.hpp"
#include "forms/description/icon_image.hpp"
#include "testing/file_bytes.hpp"
#include "testing/x_session.hpp"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> readFile(const fs::path& p) { return testsupport::fileBytes(p); }

// A PNG file decoded by ImageMagick, back into 0xAARRGGBB pixels.
forms::Canvas decodePng(const fs::path& file, int w, int h) {
  // Writes bare RGBA bytes to stdout, four per pixel with no header, so the caller has to supply
  // the size.
  const auto raw = mftest::runCommand("convert png:'" + file.string() + "' -depth 8 rgba:-").out;
  forms::Canvas c(w, h, 0);
  // A failed conversion or an image of another size gives the wrong byte count; the default canvas
  // returned then fails the callers' width checks before they compare pixels.
  if (raw.size() != static_cast<std::size_t>(w) * h * 4) return {};
  // Unsigned bytes keep values above 127 from sign-extending in the shifts. Bytes 10 20 30 FF
  // (hex) become 0xFF102030.
  const auto* p = reinterpret_cast<const unsigned char*>(raw.data());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x, p += 4)
      c.set(x, y, std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2]);
  return c;
}

fs::path scratch(const std::string& name) {
  const fs::path dir = fs::path(MF_ARTEFACT_DIR) / "desktop";
  fs::create_directories(dir);
  return dir / name;
}

// Rebuilds the icon from the description file itself, giving the tests a reference independent of
// the PNG they check.
forms::Canvas windowIcon() {
  const auto block = readFile(MF_DESCRIPTION_BIN);
  const auto tree = forms::buildControls(forms::readDescription(block));
  return forms::iconImage(tree.window().icon);
}

TEST(Png, DecodesToTheSamePixelsAndAlpha) {
  // Wide enough that the stored data takes several deflate blocks.
  for (const auto& [w, h] : {std::pair{3, 2}, std::pair{300, 70}}) {
    forms::Canvas c(w, h, 0);
    // Alpha varies along with colour and wraps at 256: pixel (1, 1) gets alpha 48, red 1, green 1
    // and blue 0, which is 0x30010100.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        c.set(x, y, static_cast<std::uint32_t>((x * 37 + y * 11) & 0xFF) << 24 | static_cast<std::uint32_t>(x & 0xFF) << 16 |
                        static_cast<std::uint32_t>(y & 0xFF) << 8 | static_cast<std::uint32_t>((x ^ y) & 0xFF));
    // ImageMagick keeps colour where alpha is 0 only with -alpha on; full
    // transparency is compared by alpha alone.
    for (int x = 0; x < w; ++x) c.set(x, 0, 0);
    const auto file = scratch("png_" + std::to_string(w) + ".png");
    const auto png = desktop::encodePng(c);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // converter opens it.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    const auto back = decodePng(file, w, h);
    ASSERT_EQ(back.width(), w);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const auto want = c.at(x, y), got = back.at(x, y);
        // Not just row 0 lands here: in the larger image (7, 23) has 259 + 253 = 512, which wraps
        // to alpha 0 while its colour is not zero.
        if ((want >> 24) == 0) {
          ASSERT_EQ(got >> 24, 0u) << x << "," << y;
        } else {
          ASSERT_EQ(got, want) << x << "," << y;
        }
      }
  }
}

TEST(DesktopIcon, IsTheWindowIconWithItsMask) {
  const forms::Canvas icon = windowIcon();
  ASSERT_EQ(icon.width(), 32);
  const auto png = decodePng(MF_ICON_PNG, 32, 32);
  ASSERT_EQ(png.width(), 32);
  // Counted so that the checks after the loop can require a real mask: an icon wholly opaque or
  // wholly transparent fails, even if both images agree.
  int transparent = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      if ((icon.at(x, y) >> 24) == 0) {
        ++transparent;
        EXPECT_EQ(png.at(x, y) >> 24, 0u);
      } else {
        EXPECT_EQ(png.at(x, y), icon.at(x, y));
      }
    }
  EXPECT_GT(transparent, 0);
  EXPECT_LT(transparent, 32 * 32);
}

TEST(Install, PutsTheProgramItsEntryAndItsIconInTheStandardPlaces) {
  const fs::path prefix = scratch("prefix");
  // Files left by an earlier run would otherwise satisfy the checks below even if the install no
  // longer put them there.
  fs::remove_all(prefix);
  const auto r = mftest::runCommand("cmake --install '" MF_BINARY_DIR "' --prefix '" + prefix.string() + "' 2>&1");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(fs::exists(prefix / "bin/mandelflight"));
  const auto entry = readFile(prefix / "share/applications/mandelflight.desktop");
  const std::string text(entry.begin(), entry.end());
  EXPECT_NE(text.find("[Desktop Entry]"), std::string::npos);
  // The newlines on both sides make this match a whole line, so an Exec with extra arguments or a
  // path would not pass.
  EXPECT_NE(text.find("\nExec=mandelflight\n"), std::string::npos);
  EXPECT_NE(text.find("\nIcon=mandelflight\n"), std::string::npos);
  // Comparing bytes is enough here, because the DesktopIcon test compares the pixels of the same
  // source PNG with the window icon.
  EXPECT_EQ(readFile(prefix / "share/icons/hicolor/32x32/apps/mandelflight.png"), readFile(MF_ICON_PNG));
  const auto validate = mftest::runCommand("desktop-file-validate '" +
                                           (prefix / "share/applications/mandelflight.desktop").string() + "' 2>&1");
  EXPECT_EQ(validate.status, 0) << validate.out;
  // Anything the validator prints fails the test too, even when it exits with 0.
  EXPECT_EQ(validate.out, "");
}

}  // namespace
