#pragma once
#include <toml++/toml.h>

#include <string>
#include <string_view>
#include <vector>

namespace rf::toml_tree {

// Lays `overlay` over `base`: tables merge key by key, anything else
// (values, arrays, a table meeting a value) is replaced by the overlay's.
void merge(toml::table& base, toml::table&& overlay);

// Walks a dotted key ("race.maxSpeed") through nested tables; "" is the root.
const toml::node* find(const toml::table& root, std::string_view dotted);

// A table's direct keys in the order they were first read: by load, then by
// place in the file. `loadOrder` lists the source names in load order.
std::vector<std::string> keysInFileOrder(const toml::table& table, const std::vector<std::string>& loadOrder);

// "file" of a node for messages.
std::string sourceOf(const toml::node& node);

}  // namespace rf::toml_tree
