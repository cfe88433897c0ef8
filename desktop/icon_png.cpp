// Writes the window's icon, as the stored description carries it, to a PNG
// file for the desktop: icon_png <description.bin> <out.png>.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <vector>

#include "desktop/png.hpp"
#include "forms/controls.hpp"
#include "forms/description/description.hpp"
#include "forms/description/icon_image.hpp"

// Reads the whole description into memory, builds the control tree from it, draws the window's
// icon to a canvas and encodes that before the output file is opened, so a failure up to then
// leaves an existing output file as it was. A wrong argument count exits with 2, a std::exception
// with 1 and its text on stderr.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: icon_png <description.bin> <out.png>\n");
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<std::uint8_t> block((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The iterators read the stream's buffer directly and leave its state alone; a file that could
    // not be opened shows here as failbit without eofbit.
    if (!in.eof() && in.fail()) throw std::runtime_error("cannot read the description");
    const forms::ControlTree tree = forms::buildControls(forms::readDescription(block));
    const forms::Canvas image = forms::iconImage(tree.window().icon);
    // An empty canvas would otherwise become a PNG of zero width or height, which the format does
    // not allow.
    if (image.bounds().empty()) throw std::runtime_error("the description carries no window icon");
    const auto png = desktop::encodePng(image);
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) throw std::runtime_error("cannot write the icon file");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "icon_png: %s\n", e.what());
    return 1;
  }
  return 0;
}
