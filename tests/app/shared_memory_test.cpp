// The window's pixels in memory shared with the X server, where the server is
// in an IPC namespace of its own (a container that mounts the X socket but not
// the host's IPC): segment numbers there name other memory, and a decoy
// filled with a colour of its own waits under the number the program's first
// segment gets. The window shows its own ground all the same, whether the
// server takes memory by descriptor (MIT-SHM 1.2) or by number only (1.1,
// made so by a preloaded library), and nothing is left behind when the program
// is killed.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "testing/file_bytes.hpp"
#include "testing/program.hpp"
#include "tests/app/reference.hpp"
#include "testing/x_session.hpp"

namespace {


constexpr double kPatience = 60;  // seconds for anything to appear or end
constexpr std::uint32_t kDecoyColour = 0xFF00FF;
constexpr int kDecoys = 8;  // numbers 0 to 7: the program's first segments, and SDL's
// The window's pixels take 1007 x 735 x 4 bytes, a little under 3 MB.
constexpr std::size_t kBigger = 4u << 20, kSmaller = 4096;

std::string artefact(const std::string& name) {
  return testsupport::artefactPath(MF_ARTEFACT_DIR, "shared-memory", name);
}

using testsupport::fileText;

// The numbers of the segments in this process's IPC namespace.
std::vector<int> segments() {
  std::vector<int> ids;
  std::ifstream in("/proc/sysvipc/shm");
  std::string line;
  std::getline(in, line);  // the heading
  while (std::getline(in, line)) {
    int key = 0, id = 0;
    if (sscanf(line.c_str(), "%d %d", &key, &id) == 2) ids.push_back(id);
  }
  return ids;
}

// Segments numbered 0, 1, ... filled with the decoy's colour, removed again
// when it ends. A fresh IPC namespace gives its first segments these numbers;
// shm_next_id asks for them again after earlier decoys are gone.
class Decoys {
 public:
  explicit Decoys(std::size_t bytes) {
    for (int want = 0; want < kDecoys; ++want) {
      std::ofstream("/proc/sys/kernel/shm_next_id") << want;
      const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0666);
      if (id < 0) throw std::runtime_error(std::string("no decoy: ") + std::strerror(errno));
      ids_.push_back(id);
      if (id != want) throw std::runtime_error("decoy numbered " + std::to_string(id));
      auto* words = static_cast<std::uint32_t*>(shmat(id, nullptr, 0));
      for (std::size_t i = 0; i < bytes / 4; ++i) words[i] = kDecoyColour;
      shmdt(words);
    }
  }
  ~Decoys() {
    for (int id : ids_) shmctl(id, IPC_RMID, nullptr);
  }
  Decoys(const Decoys&) = delete;
  Decoys& operator=(const Decoys&) = delete;
  const std::vector<int>& ids() const { return ids_; }

 private:
  std::vector<int> ids_;
};

struct Server {
  const char* name;
  bool numbersOnly;  // MIT-SHM 1.1: memory named by SysV number
};

class SharedMemory : public ::testing::TestWithParam<Server> {
 protected:
  // The test and its X servers leave the namespace the program starts in.
  static void SetUpTestSuite() {
    if (unshare(CLONE_NEWIPC) != 0) why = std::strerror(errno);
  }
  void SetUp() override {
    if (!why.empty()) GTEST_SKIP() << "no IPC namespace of its own can be had here: " << why;
    x = std::make_unique<mftest::Xvfb>();
  }

  // The program on the private server, in this test's IPC namespace or in a
  // fresh one of its own.
  void start(const std::string& name, bool ownNamespace) {
    log = artefact(name + ".log");
    std::vector<std::string> command{MF_PROGRAM};
    if (ownNamespace) command.insert(command.begin(), {"unshare", "--ipc"});
    mftest::EnvironmentChanges changes{{"DISPLAY", x->display()}, {"WAYLAND_DISPLAY", std::nullopt}};
    if (GetParam().numbersOnly) {
      changes.push_back({"LD_PRELOAD", MF_MIT_SHM_1_1});
      changes.push_back({"ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0"});
    }
    program = std::make_unique<mftest::Program>(command, log, changes);
  }

  // Waits for the window's client area to show the ground at its corners and
  // in its middle margin, and no pixel of the decoy's colour.
  bool showsItsOwnGround(const std::string& name) {
    id = mftest::findWindow("MANDELBROT SET", kPatience);
    if (id.empty()) return false;
    const std::uint32_t ground = forms::pixelFromColour(ref.tree.window().backColour) & 0xFFFFFF;
    forms::Canvas shot;
    const bool shown = mftest::pollUntil(
        [&] {
          shot = mftest::grabPixels(id);
          if (shot.width() < 1000 || shot.height() < 700) return false;
          for (const auto& [px, py] : {std::pair{3, 3}, {3, 700}, {1000, 3}, {500, 250}}) {
            if ((shot.at(px, py) & 0xFFFFFF) != ground) return false;
          }
          for (std::uint32_t p : shot.pixels()) {
            if ((p & 0xFFFFFF) == kDecoyColour) return false;
          }
          return true;
        },
        kPatience, 0.2);
    mftest::savePng(shot, artefact(name + ".png"));
    return shown;
  }

  static inline std::string why;
  mftest::Reference ref;
  std::unique_ptr<mftest::Xvfb> x;
  std::unique_ptr<mftest::Program> program;
  std::string log, id;
};

TEST_P(SharedMemory, TheWindowShowsItsOwnPixelsNotTheSegmentOfItsNumberOnTheServer) {
  for (const std::size_t bytes : {kBigger, kSmaller}) {
    const std::string name = std::string(GetParam().name) + "-decoy-" + std::to_string(bytes);
    SCOPED_TRACE(name);
    const Decoys decoys(bytes);
    start(name, true);
    EXPECT_TRUE(showsItsOwnGround(name)) << "the window shows other memory, or nothing: " << fileText(log);
    if (!id.empty()) {
      EXPECT_TRUE(mftest::closeWindow(id));
    }
    EXPECT_EQ(program->waitForExit(kPatience), 0);
    EXPECT_EQ(fileText(log), "");
  }
}

// Killed at once, with no chance to clean up: the program's memory goes with
// it, as only the decoys of the test's own stay in the namespace.
TEST_P(SharedMemory, NothingIsLeftBehindWhenTheProgramIsKilled) {
  const Decoys decoys(kBigger);
  start(std::string(GetParam().name) + "-killed", false);
  ASSERT_TRUE(showsItsOwnGround(std::string(GetParam().name) + "-killed")) << fileText(log);
  program.reset();  // SIGKILL, then reaped
  x.reset();        // the server lets go of what it had attached
  EXPECT_EQ(segments(), decoys.ids());
}

INSTANTIATE_TEST_SUITE_P(Servers, SharedMemory,
                         ::testing::Values(Server{"descriptor", false}, Server{"numbered", true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
