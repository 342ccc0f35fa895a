#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/prefs/PrefStore.hpp"

namespace rf {

// The in-memory truth of every store. The durable store builds on it and
// hears about each write through onWrite().
class MemoryPrefStore : public PrefStore {
 public:
  MemoryPrefStore() = default;
  explicit MemoryPrefStore(std::vector<Entry> initial);

  int32_t getInt(std::string_view key, int32_t fallback) const override;
  float getFloat(std::string_view key, float fallback) const override;
  std::string getString(std::string_view key, std::string_view fallback) const override;
  bool hasKey(std::string_view key) const override;
  void setInt(std::string_view key, int32_t value) override;
  void setFloat(std::string_view key, float value) override;
  void setString(std::string_view key, std::string_view value) override;
  std::vector<Entry> entries() const override;

 protected:
  virtual void onWrite(const std::string& /*key*/) {}
  const Value* find(std::string_view key) const;

 private:
  void put(std::string_view key, Value value);

  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace rf
