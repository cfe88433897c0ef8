#pragma once
// Runs job(0) .. job(count − 1) on `threads` threads (0: one per core), each
// thread taking the next index as it becomes free, so uneven jobs even out.
#include <cstddef>
#include <functional>

namespace assets {

unsigned threadCount(unsigned threads);

void parallelFor(unsigned threads, std::size_t count, const std::function<void(std::size_t)>& job);

}  // namespace assets
