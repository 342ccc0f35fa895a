#pragma once
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace rf {

// The length of every recorded frame, in fixed blocks of kBlock: an hour's
// race grows a block at a time, where one array would double (holding up to
// twice its frames, and both copies while it moves).
class FrameTimes {
 public:
  static constexpr size_t kBlock = 4096;  // 16 KB, a little over a minute at 60 frames a second

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = float;
    using difference_type = std::ptrdiff_t;
    using pointer = const float*;
    using reference = float;
    const_iterator() = default;
    const_iterator(const FrameTimes* times, size_t at) : times_(times), at_(at) {}
    float operator*() const { return (*times_)[at_]; }
    const_iterator& operator++() {
      ++at_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++at_;
      return before;
    }
    bool operator==(const const_iterator& o) const { return at_ == o.at_; }

   private:
    const FrameTimes* times_ = nullptr;
    size_t at_ = 0;
  };
  using value_type = float;
  using iterator = const_iterator;

  FrameTimes() = default;
  FrameTimes(std::initializer_list<float> times) {
    for (float t : times) push_back(t);
  }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  float operator[](size_t i) const { return blocks_[i / kBlock][i % kBlock]; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size_}; }

  void push_back(float t) {
    if (size_ % kBlock == 0) blocks_.emplace_back().reserve(kBlock);
    blocks_.back().push_back(t);
    ++size_;
  }
  // Adds `count` frames of `t` seconds each.
  void append(size_t count, float t) {
    for (size_t i = 0; i < count; ++i) push_back(t);
  }
  void assign(size_t count, float t) {
    clear();
    append(count, t);
  }
  void clear() {
    blocks_.clear();
    size_ = 0;
  }

  bool operator==(const FrameTimes& o) const { return blocks_ == o.blocks_; }

 private:
  std::vector<std::vector<float>> blocks_;
  size_t size_ = 0;
};

}  // namespace rf
