#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rf::fuzz {

// Takes choices from the front of the fuzzer's bytes; past the end every
// choice is 0, so any input is a complete plan.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  // 0 .. count-1 (count > 0).
  size_t pick(size_t count) {
    const size_t wide = static_cast<size_t>(byte()) << 8 | byte();
    return wide % count;
  }
  template <class T>
  const T& from(const std::vector<T>& items) {
    return items[pick(items.size())];
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace rf::fuzz
