/*
 * Operations on nested TOML tables: overlaying one on another, finding a node by dotted key, and
 * using source positions to order keys and to name a node's place in messages.
 */
#include "engine/config/TomlTree.hpp"

#include <algorithm>
#include <tuple>

namespace rf::toml_tree {

void merge(toml::table& base, toml::table&& overlay) {
  for (auto&& [key, node] : overlay) {
    toml::node* existing = base.get(key.str());
    // With {a = 1, b = 2} in the base, an overlay of {b = 3} leaves a = 1 and b = 3. Arrays are
    // replaced whole.
    if (existing && existing->is_table() && node.is_table()) {
      merge(*existing->as_table(), std::move(*node.as_table()));
      continue;
    }
    const toml::key& name = key;  // clang 14 cannot capture a structured binding
    // visit supplies the node with its concrete type, which is what allows it to be moved into the
    // base.
    node.visit([&](auto&& n) { base.insert_or_assign(name, std::move(n)); });
  }
}

const toml::node* find(const toml::table& root, std::string_view dotted) {
  const toml::node* cur = &root;
  if (dotted.empty()) return cur;
  size_t start = 0;
  while (cur) {
    const size_t dot = dotted.find('.', start);
    const std::string_view part =
        dotted.substr(start, dot == std::string_view::npos ? dotted.npos : dot - start);
    const toml::table* table = cur->as_table();
    // A path that continues past a plain value becomes null here and ends the loop.
    cur = table ? table->get(part) : nullptr;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return cur;
}

std::vector<std::string> keysInFileOrder(const toml::table& table,
                                         const std::vector<std::string>& loadOrder) {
  using Place = std::tuple<size_t, toml::source_index, toml::source_index, std::string>;
  std::vector<Place> places;
  for (auto&& [key, node] : table) {
    const auto& where = key.source();
    const std::string file = where.path ? *where.path : std::string();
    // A source not in the list gets the index loadOrder.size() and sorts after the known ones.
    const size_t load =
        static_cast<size_t>(std::find(loadOrder.begin(), loadOrder.end(), file) - loadOrder.begin());
    places.emplace_back(load, where.begin.line, where.begin.column, std::string(key.str()));
  }
  // Tuples compare load first, then line, column and name.
  std::sort(places.begin(), places.end());
  std::vector<std::string> keys;
  keys.reserve(places.size());
  for (auto& p : places) keys.push_back(std::move(std::get<3>(p)));
  return keys;
}

std::string sourceOf(const toml::node& node) {
  const auto& where = node.source();
  if (!where.path) return "?";
  return *where.path + ":" + std::to_string(where.begin.line);
}

}  // namespace rf::toml_tree
