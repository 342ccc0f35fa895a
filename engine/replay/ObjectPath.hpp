#pragma once
#include <string>
#include <string_view>

namespace rf {

class GameObject;
class World;

// A name for an object that finds the same object again in a world built the
// same way: the names from its root down, each with its place among siblings
// of the same name when it is not the first ("Canvas/Page/Button~1").
std::string objectPath(const GameObject& object);
GameObject* findByPath(const World& world, std::string_view path);

}  // namespace rf
