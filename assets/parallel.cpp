/*
 * Shares a run of jobs among threads through one atomic counter. The calling thread works
 * alongside the helpers, and the first exception recorded is rethrown once all have joined.
 */
#include "assets/parallel.hpp"

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace assets {

unsigned threadCount(unsigned threads) {
  if (threads != 0) {
    return threads;
  }
  const unsigned cores = std::thread::hardware_concurrency();
  // hardware_concurrency may return 0 when the number is not known.
  return cores != 0 ? cores : 1;
}

void parallelFor(unsigned threads, std::size_t count, const std::function<void(std::size_t)>& job) {
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  auto work = [&] {
    try {
      for (std::size_t i = next++; i < count; i = next++) {
        job(i);
      }
    } catch (...) {
      // Moving the counter to the end keeps threads from taking further jobs; those already
      // running finish.
      next = count;
      const std::lock_guard<std::mutex> hold(failureLock);
      if (!failure) {
        failure = std::current_exception();
      }
    }
  };
  std::vector<std::thread> helpers;
  const unsigned n = threadCount(threads);
  for (unsigned t = 1; t < n; ++t) {
    helpers.emplace_back(work);
  }
  work();
  for (std::thread& helper : helpers) {
    helper.join();
  }
  if (failure) {
    std::rethrow_exception(failure);
  }
}

}  // namespace assets
