// The wait on a Wayland compositor's connection, against a socket the test
// holds the other end of: no compositor needed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "forms/backends/sdl_wayland.hpp"

namespace forms {
namespace {

// The socket takes the requests only as the compositor reads: all of them
// reach it while the wait goes on, not just what fitted when it began.
TEST(WaylandWait, SendsEveryRequestBeforeItWaitsForInput) {
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
  const int client = ends[0], compositor = ends[1];
  // Filled up before the display sends anything, with bytes read here later.
  const int least = 1;
  setsockopt(client, SOL_SOCKET, SO_SNDBUF, &least, sizeof least);
  fcntl(client, F_SETFL, fcntl(client, F_GETFL) | O_NONBLOCK);
  std::size_t expected = 0;
  const char filler[256] = {};
  for (ssize_t n; (n = write(client, filler, sizeof filler)) > 0;) expected += static_cast<std::size_t>(n);
  ASSERT_GT(expected, 0u);

  wl_display* display = wl_display_connect_to_fd(client);
  ASSERT_NE(display, nullptr);
  // 12 bytes each (a header and the new callback's id): the display keeps
  // them all until it flushes.
  constexpr int kRequests = 64;
  std::vector<wl_callback*> callbacks;
  for (int i = 0; i < kRequests; ++i) callbacks.push_back(wl_display_sync(display));
  expected += kRequests * 12;

  std::atomic<pid_t> waiter{0};
  std::thread waiting([&] {
    waiter = gettid();
    waitForWaylandInput(display, -1);
  });
  // Read only once the wait has tried to send and sleeps in poll(): then
  // nothing it sends later was taken before it slept.
  const auto polling = [&] {
    if (waiter == 0) return false;
    std::ifstream call("/proc/self/task/" + std::to_string(waiter.load()) + "/syscall");
    long number = -1;
    call >> number;
    return number == SYS_poll || number == SYS_ppoll;
  };
  for (int i = 0; i < 30000 && !polling(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(polling()) << "the wait never slept";
  std::size_t received = 0;
  char buffer[4096];
  pollfd readable{compositor, POLLIN, 0};
  while (received < expected && ::poll(&readable, 1, 30000) > 0) {
    const ssize_t n = read(compositor, buffer, std::min(sizeof buffer, expected - received));
    if (n <= 0) break;
    received += static_cast<std::size_t>(n);
  }
  EXPECT_EQ(received, expected);
  // The compositor hangs up, which ends the wait.
  close(compositor);
  waiting.join();
  for (wl_callback* c : callbacks) wl_callback_destroy(c);
  wl_display_disconnect(display);
}

}  // namespace
}  // namespace forms
