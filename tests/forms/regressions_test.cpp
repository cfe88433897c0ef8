// Every input that ever made the reader, the picture parsers or the runtime
// crash, read out of bounds, fail to allocate or trip a sanitizer is kept in
// tests/forms/regressions/ and fed here to the same entry points as the
// fuzzers: each must now be read (and run) or refused with a DescriptionError,
// and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "forms/errors.hpp"
#include "fuzz/exercise.hpp"
#include "testing/file_bytes.hpp"

namespace forms {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> regressionInputs() {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(fs::path(MF_SOURCE_DIR) / "tests/forms/regressions"))
    if (e.is_regular_file() && e.path().extension() == ".bin") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::uint8_t> contents(const fs::path& path) { return testsupport::fileBytes(path); }

TEST(Regressions, EveryKeptInputIsReadOrRefused) {
  const auto files = regressionInputs();
  ASSERT_FALSE(files.empty()) << "no inputs in tests/forms/regressions";
  for (const fs::path& path : files) {
    SCOPED_TRACE(path.filename().string());
    const auto bytes = contents(path);
    ASSERT_FALSE(bytes.empty());
    for (auto exercise : {&fuzzing::exerciseDescription, &fuzzing::exerciseRuntime}) {
      try {
        exercise(bytes);
      } catch (const DescriptionError& e) {
        EXPECT_LE(e.offset(), bytes.size()) << e.what();
      } catch (const std::exception& e) {
        ADD_FAILURE() << "not a DescriptionError: " << e.what();
      }
    }
    EXPECT_NO_THROW(fuzzing::exercisePicture(bytes));
    EXPECT_NO_THROW(fuzzing::exerciseCopy(bytes));
  }
}

}  // namespace
}  // namespace forms
