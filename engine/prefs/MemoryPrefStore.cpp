/*
 * Keeps preferences as typed values in a sorted map. The getters look a key up through find() and
 * check its type. The setters go through put(), which stores the value and then calls onWrite(),
 * so a derived store hears of a change once the new value can be read.
 */
#include "engine/prefs/MemoryPrefStore.hpp"

#include <utility>

namespace rf {

// Of two entries with the same key the later one wins. onWrite() is not called, so loaded values
// do not count as changes.
MemoryPrefStore::MemoryPrefStore(std::vector<Entry> initial) {
  for (auto& e : initial) values_.insert_or_assign(std::move(e.key), std::move(e.value));
}

const PrefStore::Value* MemoryPrefStore::find(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

// Nothing is converted: a key holding the float 3.0 gives the fallback here, as a missing key
// does.
int32_t MemoryPrefStore::getInt(std::string_view key, int32_t fallback) const {
  const Value* v = find(key);
  const int32_t* i = v ? std::get_if<int32_t>(v) : nullptr;
  return i ? *i : fallback;
}

float MemoryPrefStore::getFloat(std::string_view key, float fallback) const {
  const Value* v = find(key);
  const float* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : fallback;
}

std::string MemoryPrefStore::getString(std::string_view key, std::string_view fallback) const {
  const Value* v = find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(fallback);
}

bool MemoryPrefStore::hasKey(std::string_view key) const { return find(key) != nullptr; }

void MemoryPrefStore::setInt(std::string_view key, int32_t value) { put(key, value); }
void MemoryPrefStore::setFloat(std::string_view key, float value) { put(key, value); }
void MemoryPrefStore::setString(std::string_view key, std::string_view value) {
  put(key, std::string(value));
}

void MemoryPrefStore::put(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), std::move(value)).first;
  } else {
    it->second = std::move(value);
  }
  // Called for each write, even when the value equals the one it replaces.
  onWrite(it->first);
}

std::vector<PrefStore::Entry> MemoryPrefStore::entries() const {
  std::vector<Entry> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) out.push_back({key, value});
  return out;
}

std::unique_ptr<PrefStore> makeMemoryPrefStore() { return std::make_unique<MemoryPrefStore>(); }

}  // namespace rf
