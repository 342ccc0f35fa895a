#pragma once
#include <functional>
#include <vector>

namespace rf {

// Calls every handler in order. The list is copied first: a handler may add or
// remove handlers, or free the widget that owns the list.
template <class... Args, class... Given>
void fireAll(const std::vector<std::function<void(Args...)>>& handlers, Given&&... args) {
  const std::vector<std::function<void(Args...)>> snapshot = handlers;
  for (const auto& h : snapshot)
    if (h) h(args...);
}

}  // namespace rf
