#pragma once
// The whole of a file in one read, for tests and benchmarks. Read byte by byte,
// the 44 MB description takes seconds under the sanitizers.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

inline std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return bytes;
}

// What a program under test wrote to its log, as text.
inline std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where a test keeps a screenshot or a log for a person to look at afterwards:
// `name` in the folder `folder` of `root`, made where it is missing.
inline std::string artefactPath(const std::filesystem::path& root, const std::string& folder, const std::string& name) {
  const std::filesystem::path dir = root / folder;
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

}  // namespace testsupport
