#pragma once
// Little-endian reads from a span that can never step outside it: every read
// checks what is left first and reports a short input as a DescriptionError at
// the offset where the missing value begins. Offsets in errors are counted in
// the whole description, so a reader over an embedded file carries the file's
// base offset.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "forms/errors.hpp"

namespace forms {

class ByteReader {
 public:
  ByteReader(std::span<const std::uint8_t> data, std::size_t base = 0, std::size_t pos = 0)
      : data_(data), base_(base), pos_(pos) {}

  std::size_t pos() const { return pos_; }
  // The offset of the next byte in the whole description.
  std::size_t offset() const { return base_ + pos_; }
  std::size_t left() const { return pos_ <= data_.size() ? data_.size() - pos_ : 0; }
  bool atEnd() const { return pos_ >= data_.size(); }
  void seek(std::size_t pos) { pos_ = pos; }

  // Throws unless `n` more bytes lie inside the data; `what` names the value.
  void need(std::size_t n, const char* what) const {
    if (n > left()) throw DescriptionError(std::string("truncated: ") + what, offset());
  }

  std::uint8_t u8(const char* what) {
    need(1, what);
    return data_[pos_++];
  }
  std::uint16_t u16(const char* what) {
    need(2, what);
    auto v = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
  }
  std::uint32_t u32(const char* what) {
    need(4, what);
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | data_[pos_ + static_cast<std::size_t>(i)];
    pos_ += 4;
    return v;
  }
  std::int16_t i16(const char* what) { return static_cast<std::int16_t>(u16(what)); }
  std::int32_t i32(const char* what) { return static_cast<std::int32_t>(u32(what)); }

  std::span<const std::uint8_t> bytes(std::size_t n, const char* what) {
    need(n, what);
    auto s = data_.subspan(pos_, n);
    pos_ += n;
    return s;
  }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t base_;
  std::size_t pos_;
};

}  // namespace forms
