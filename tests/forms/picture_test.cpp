// Bitmap and icon files: what is accepted, what is rejected and where, and the
// pixel look-up in top-left coordinates over rows stored bottom-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/errors.hpp"
#include "forms/description/picture.hpp"
#include "testing/fixture.hpp"

namespace forms {
namespace {

using Bytes = std::vector<std::uint8_t>;
// Not zero, so that a parser which reported offsets within the file, without adding the base it
// was given, would fail the offset checks.
constexpr std::size_t kBase = 1000;  // where the file would lie in a description

// Stores the low `width` bytes of `v`, lowest byte first, as both file formats keep their numbers:
// 117 in 4 bytes becomes 75 00 00 00 in hex. Nothing is bounds-checked, so at + width must not
// exceed the size of `b`, and `width` must not exceed 4, the bytes in `v`.
void put(Bytes& b, std::size_t at, std::uint32_t v, int width) {
  for (int i = 0; i < width; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(Bitmap, TinyBitmapIsAViewInTopLeftCoordinates) {
  const Bytes file = testing::tinyBitmap();  // rows {1, 2, 3} over {9, 0, 15}
  Picture p = Picture::fromBitmapFile(file, kBase);
  EXPECT_EQ(p.type(), PictureType::Bitmap);
  EXPECT_EQ(p.width(), 3);
  EXPECT_EQ(p.height(), 2);
  // Three pixels of 4 bits take 12 bits, so 2 bytes, and each row is padded to a multiple of 4.
  EXPECT_EQ(p.stride(), 4u);
  // The bottom row is stored first, right after the palette.
  EXPECT_EQ(p.packedRow(1), file.data() + 118);
  // The palette ends at 14 + 40 + 64 = 118, and the top row follows one stride later, at 122.
  EXPECT_EQ(p.packedRow(0), file.data() + 122);
  // The same address, not just equal bytes: the picture copies nothing, so `file` has to outlive
  // `p`.
  EXPECT_EQ(p.file().data(), file.data());
  const std::uint8_t expected[2][3] = {{1, 2, 3}, {9, 0, 15}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      // index() gives the palette entry's number, while pixel() gives the colour found there. A
      // bitmap has no mask, so even colour 0 is opaque.
      EXPECT_EQ(p.index(x, y), expected[y][x]) << x << "," << y;
      EXPECT_EQ(p.pixel(x, y), testing::kStandardPalette[expected[y][x]]) << x << "," << y;
      EXPECT_FALSE(p.transparent(x, y));
    }
  for (int i = 0; i < 16; ++i) EXPECT_EQ(p.palette()[static_cast<std::size_t>(i)], testing::kStandardPalette[i]);
}

TEST(Bitmap, OddWidthRowsArePaddedToFourBytes) {
  // 9 pixels: 4.5 bytes of pixels, stored in 8.
  std::vector<std::vector<std::uint8_t>> rows = {
      {1, 2, 3, 4, 5, 6, 7, 8, 9}, {15, 14, 13, 12, 11, 10, 9, 8, 7}, {0, 1, 0, 1, 0, 1, 0, 1, 15}};
  Bytes file = testing::bitmapFile(rows);
  Picture p = Picture::fromBitmapFile(file, 0);
  EXPECT_EQ(p.stride(), 8u);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 9; ++x) EXPECT_EQ(p.index(x, y), rows[std::size_t(y)][std::size_t(x)]) << x << "," << y;
  // The top row's last pixel sits alone in the high half of its byte.
  EXPECT_EQ(p.packedRow(0)[4], 0x90);
}

// With 4 colours used the palette takes 16 bytes instead of 64, so the pixel rows start at 70.
// Entries 4 to 15 must still be filled in, because a 4-bit pixel can name them.
TEST(Bitmap, FewerColoursUsedLeavesTheRestBlack) {
  Bytes file = testing::bitmapFile({{0, 1, 2, 3}}, 4);
  Picture p = Picture::fromBitmapFile(file, 0);
  EXPECT_EQ(p.packedRow(0), file.data() + 14 + 40 + 16);
  EXPECT_EQ(p.pixel(3, 0), testing::kStandardPalette[3]);
  EXPECT_EQ(p.palette()[4], 0xFF000000u);
  EXPECT_EQ(p.palette()[15], 0xFF000000u);
}

// An uncompressed bitmap may leave its image size at 0. A wrong size that is not 0 is refused, as
// the value 7 in the table below shows.
TEST(Bitmap, ImageSizeZeroAccepted) {
  Bytes file = testing::tinyBitmap();
  put(file, 34, 0, 4);
  EXPECT_EQ(Picture::fromBitmapFile(file, 0).width(), 3);
}

// One field to overwrite in an otherwise valid file, with the error expected for it. `fragment`
// need only occur somewhere in the message. `offset` is where the parser reports the fault, which
// can differ from `field`: a width of 9 is patched in at 18 but reported at 118, where the rows
// begin.
struct BadFile {
  const char* name;
  std::size_t field;  // 0 with width 0: no patch
  std::uint32_t value;
  int width;
  const char* fragment;
  std::size_t offset;  // in the file
};

// Offsets and limits fit the tiny bitmap: headers up to 54, palette up to 118, two rows of 4 bytes
// up to 126. Several values sit just beyond a limit: pixel offset 117 is one byte inside the
// palette, and 127 is one past the file's size. Width 9 needs two rows of 8 bytes where only 8
// bytes remain. 0xFFFFFFFE is -2 as a signed height, which marks rows stored top-down.
const BadFile kBadBitmaps[] = {
    {"signature", 1, 'N', 1, "signature is not BM", 0},
    {"file size field", 2, 127, 4, "file size field", 2},
    {"pixel offset inside the palette", 10, 117, 4, "pixel offset", 10},
    {"pixel offset past the file", 10, 127, 4, "pixel offset", 10},
    {"header size", 14, 12, 4, "header size is not 40", 14},
    {"width zero", 18, 0, 4, "width 0", 18},
    {"width negative", 18, 0xFFFFFFFF, 4, "width -1", 18},
    {"width huge", 18, 70000, 4, "width 70000", 18},
    {"rows past the file", 18, 9, 4, "pixel rows run past", 118},
    {"height zero", 22, 0, 4, "height must be positive", 22},
    {"top-down rows", 22, 0xFFFFFFFE, 4, "height must be positive", 22},
    {"height huge", 22, 70000, 4, "height 70000", 22},
    {"planes", 26, 2, 2, "planes is not 1", 26},
    {"bits per pixel", 28, 8, 2, "not 4 bits per pixel", 28},
    {"compressed", 30, 2, 4, "compressed", 30},
    {"image size", 34, 7, 4, "image size field 7", 34},
    {"colours used", 46, 17, 4, "more than 16 colours", 46},
};

// Without this the test framework would print a parameter as raw bytes.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

// Patches one field of `file` and expects the parser to reject it there.
void expectRejected(Picture (*parse)(std::span<const std::uint8_t>, std::size_t), Bytes file, const BadFile& c) {
  // `file` was passed by value, so the patch stays within this case.
  put(file, c.field, c.value, c.width);
  try {
    parse(file, kBase);
    ADD_FAILURE() << c.name << " accepted";
  } catch (const DescriptionError& e) {
    EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    // The parser must add the base to the offset, so signature errors are expected at 1000 and row
    // errors at 1118.
    EXPECT_EQ(e.offset(), kBase + c.offset) << e.what();
  }
}

class BadBitmap : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadBitmap, RejectedAtItsField) { expectRejected(&Picture::fromBitmapFile, testing::tinyBitmap(), GetParam()); }

// The framework takes only letters, digits and underscores in a case name, so "bits per pixel"
// becomes "bits_per_pixel". Names within one table must still differ after this, since duplicates
// are refused.
std::string caseName(const ::testing::TestParamInfo<BadFile>& i) {
  std::string n = i.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
}
INSTANTIATE_TEST_SUITE_P(Table, BadBitmap, ::testing::ValuesIn(kBadBitmaps), caseName);

// Shortened files whose size field still agrees meet the end of the data.
TEST(Bitmap, EveryTruncationRejected) {
  const Bytes whole = testing::tinyBitmap();
  for (std::size_t n = 0; n < whole.size(); ++n) {
    Bytes file(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
    // The size field fills bytes 2 to 5, so a file shorter than 6 bytes has no room for it. From 6
    // on, patching it gets the file past the size check, and a later check has to catch the cut.
    if (n >= 6) put(file, 2, static_cast<std::uint32_t>(n), 4);
    EXPECT_THROW(Picture::fromBitmapFile(file, 0), DescriptionError) << "length " << n;
  }
}

TEST(Icon, TinyIconWithMask) {
  const Bytes file = testing::tinyIcon();  // rows {13, 15} over {0, 13}; (0, 1) transparent
  Picture p = Picture::fromIconFile(file, kBase);
  EXPECT_EQ(p.type(), PictureType::Icon);
  EXPECT_EQ(p.width(), 2);
  EXPECT_EQ(p.height(), 2);
  EXPECT_EQ(p.index(0, 0), 13);
  EXPECT_EQ(p.index(1, 0), 15);
  EXPECT_EQ(p.index(0, 1), 0);
  EXPECT_EQ(p.index(1, 1), 13);
  EXPECT_EQ(p.pixel(1, 0), 0xFFFFFFFFu);
  // Transparency comes from the mask alone: this pixel has colour 0, and its index can still be
  // read.
  EXPECT_TRUE(p.transparent(0, 1));
  EXPECT_FALSE(p.transparent(0, 0));
  EXPECT_FALSE(p.transparent(1, 0));
  EXPECT_FALSE(p.transparent(1, 1));
  EXPECT_EQ(p.file().size(), file.size());
}

TEST(Icon, FullSizeIconHasTheStandardLayout) {
  std::vector<std::vector<std::uint8_t>> rows(32, std::vector<std::uint8_t>(32, 0));
  std::vector<std::vector<std::uint8_t>> mask(32, std::vector<std::uint8_t>(32, 1));
  // Only two opposite corners are opaque and coloured, so rows read in the wrong order, or columns
  // mirrored, would move them in both the colours and the mask.
  rows[31][0] = 13;
  mask[31][0] = 0;
  rows[0][31] = 15;
  mask[0][31] = 0;
  Bytes file = testing::iconFile(rows, mask);
  // 22 for the directory, 40 for the header, 64 for the palette, 32 rows of 16 colour bytes and 32
  // rows of 4 mask bytes.
  ASSERT_EQ(file.size(), 766u);
  Picture p = Picture::fromIconFile(file, 0);
  EXPECT_EQ(p.width(), 32);
  EXPECT_EQ(p.index(0, 31), 13);
  EXPECT_EQ(p.index(31, 0), 15);
  EXPECT_FALSE(p.transparent(0, 31));
  EXPECT_FALSE(p.transparent(31, 0));
  EXPECT_TRUE(p.transparent(30, 0));
  EXPECT_TRUE(p.transparent(0, 30));
  // The bottom row comes first: image at 22, palette from 62, colour rows from 126.
  EXPECT_EQ(p.packedRow(31), file.data() + 126);
}

// Offsets of the tiny icon: directory 0..21, information header at 22, palette
// at 62, colour rows at 126 (2 x 4 bytes), mask rows at 134 (2 x 4 bytes).
const BadFile kBadIcons[] = {
    {"reserved", 0, 1, 2, "reserved field is not 0", 0},
    {"type", 2, 2, 2, "type is not 1", 2},
    {"two images", 4, 2, 2, "exactly one image", 4},
    {"entry width", 6, 3, 1, "entry size disagrees", 6},
    {"entry height", 7, 0, 1, "entry size disagrees", 6},
    {"image past the file", 14, 200, 4, "image size runs past", 14},
    {"image offset inside the directory", 18, 21, 4, "image offset", 18},
    {"image offset past the file", 18, 143, 4, "image offset", 18},
    {"header size", 22, 12, 4, "header size is not 40", 22},
    {"width zero", 26, 0, 4, "width 0", 26},
    {"width over 256", 26, 257, 4, "width 257", 26},
    {"height not twice the width", 30, 2, 4, "not twice its width", 30},
    {"planes", 34, 0, 2, "planes is not 1", 34},
    {"bits per pixel", 36, 1, 2, "not 4 bits per pixel", 36},
    {"compressed", 38, 1, 4, "compressed", 38},
    {"colours used", 54, 99, 4, "more than 16 colours", 54},
    {"colour rows past the image", 14, 40 + 64 + 4, 4, "truncated: icon colour rows", 126},
    {"mask rows past the image", 14, 40 + 64 + 8 + 4, 4, "truncated: icon mask rows", 134},
};

// A fixture of its own, because the framework joins tests to their tables by fixture name.
class BadIcon : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadIcon, RejectedAtItsField) {
  // The table's offsets hold only for this size: 126 + 8 colour bytes + 8 mask bytes. Shortening
  // the image to 40 + 64 + 4 bytes ends it at 130, halfway through the colour rows; 40 + 64 + 8 +
  // 4 ends it at 138, halfway through the mask.
  ASSERT_EQ(testing::tinyIcon().size(), 142u);
  expectRejected(&Picture::fromIconFile, testing::tinyIcon(), GetParam());
}
INSTANTIATE_TEST_SUITE_P(Table, BadIcon, ::testing::ValuesIn(kBadIcons), caseName);

TEST(Icon, EveryTruncationRejected) {
  const Bytes whole = testing::tinyIcon();
  for (std::size_t n = 0; n < whole.size(); ++n) {
    Bytes file(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
    // Unlike a bitmap, an icon file has no field for its total size, so nothing needs patching
    // before the cut file is parsed.
    EXPECT_THROW(Picture::fromIconFile(file, 0), DescriptionError) << "length " << n;
  }
}

TEST(Picture, EmptyPictureHoldsNothing) {
  Picture p;
  EXPECT_EQ(p.type(), PictureType::Empty);
  EXPECT_EQ(p.width(), 0);
  EXPECT_EQ(p.height(), 0);
  EXPECT_TRUE(p.file().empty());
}

}  // namespace
}  // namespace forms
