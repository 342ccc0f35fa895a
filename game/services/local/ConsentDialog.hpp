#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "game/services/ConsentService.hpp"

namespace rf {

class LocalConsent;

// The consent question, drawn by the game over everything else: two answers of
// equal weight, and nothing behind it takes input until one is chosen.
class ConsentDialog : public Behaviour {
 public:
  RF_TYPE_NAME(ConsentDialog)
  static constexpr int kSortOrder = 1100;  // above a video, too

  void open(LocalConsent& owner, bool current, ConsentCallback onClosed);
  void answer(bool personalised);
  bool closed() const { return closed_; }

 private:
  Ref<LocalConsent> owner_;
  ConsentCallback onClosed_;
  bool closed_ = false;
};

}  // namespace rf
