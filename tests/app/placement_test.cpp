// Where the window opens: centred where it fits, its top-left corner on the
// screen where it does not.
#include <gtest/gtest.h>

#include "forms/backends/placement.hpp"

namespace forms {
namespace {

TEST(Placement, CentredWhereItFitsItsCornerOnTheScreenWhereItDoesNot) {
  struct Case {
    const char* what;
    Rect usable;
    Rect expected;
  };
  const Case cases[] = {
      {"a large screen", {0, 0, 1920, 1080}, {456, 172, 1007, 735}},
      {"exactly the window's size", {0, 0, 1007, 735}, {0, 0, 1007, 735}},
      {"800 x 600", {0, 0, 800, 600}, {0, 0, 1007, 735}},
      {"640 x 480", {0, 0, 640, 480}, {0, 0, 1007, 735}},
      {"wide but low", {0, 0, 1920, 600}, {456, 0, 1007, 735}},
      {"a panel along the top and the left", {60, 32, 1860, 1048}, {486, 188, 1007, 735}},
      {"small, below a panel", {0, 27, 800, 573}, {0, 27, 1007, 735}},
      {"a second screen to the right", {1920, 0, 1280, 1024}, {2056, 144, 1007, 735}},
  };
  for (const Case& c : cases) EXPECT_EQ(centredOn(c.usable, 1007, 735), c.expected) << c.what;
}

}  // namespace
}  // namespace forms
