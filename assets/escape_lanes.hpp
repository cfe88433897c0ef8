#pragma once
// The row functions of the vector paths, each compiled for its instruction set.
#include <cstdint>

namespace assets {

void escapeRowSse2(const double* cr, int count, double ci, int limit, std::uint8_t* steps);
void escapeRowAvx2(const double* cr, int count, double ci, int limit, std::uint8_t* steps);
void escapeRowAvx512(const double* cr, int count, double ci, int limit, std::uint8_t* steps);

}  // namespace assets
