// The build-time generator: renders the four pictures and writes the stored
// window description to the path it is given. It writes beside the target and
// renames into place, so an interrupted build never leaves half a block that a
// later build would take for finished.
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "assets/encoder.hpp"
#include "assets/layout.hpp"
#include "assets/pictures.hpp"

namespace {

void writeFile(const std::filesystem::path& target, const std::vector<std::uint8_t>& data) {
  std::filesystem::path temporary = target;
  temporary += ".tmp";
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  out.close();
  if (!out) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw std::runtime_error("cannot write " + temporary.string());
  }
  std::filesystem::rename(temporary, target);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: mandelgen <output path>\n";
    return 2;
  }
  try {
    const assets::Pictures pictures = assets::renderPictures();
    const auto layout = assets::windowLayout();
    const auto block = assets::encodeDescription(
        layout, assets::PictureFiles{pictures.icon, pictures.shortSheet, pictures.map, pictures.longSheet});
    writeFile(argv[1], block);
  } catch (const std::exception& e) {
    std::cerr << "mandelgen: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
