#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace rf {

// A timed sequence: a coroutine that waits between its steps.
//   Sequence Foo::intro() { show(); co_await wait(2.0f); hide(); }
// Started by Behaviour::startSequence, which runs it up to its first wait at once.
class Sequence {
 public:
  enum class WaitKind { None, Scaled, Real, NextFrame };
  struct promise_type {
    WaitKind waitKind = WaitKind::None;
    float waitSeconds = 0.0f;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Sequence() { destroy(); }

  Handle release() { return std::exchange(handle_, {}); }

 private:
  void destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct SequenceWait {
  Sequence::WaitKind kind;
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept {
    h.promise().waitKind = kind;
    h.promise().waitSeconds = seconds;
  }
  void await_resume() const noexcept {}
};

// Waits in scaled game time: stands still while the time scale is 0.
inline SequenceWait wait(float seconds) { return {Sequence::WaitKind::Scaled, seconds}; }
// Waits in real time, whatever the time scale.
inline SequenceWait waitReal(float seconds) { return {Sequence::WaitKind::Real, seconds}; }
// Resumes in the next frame.
inline SequenceWait nextFrame() { return {Sequence::WaitKind::NextFrame, 0.0f}; }

}  // namespace rf
