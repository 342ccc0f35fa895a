#pragma once
#include <functional>

namespace rf {

class GameObject;
class World;

// The records page: tabs for free, time and fuel mode, a page of lines with
// each record's value, date and a watch button, and back (which hides the
// page, then calls `onBack` if given). Starts hidden.
GameObject& buildRecordsPage(World& w, GameObject& parent, std::function<void()> onBack);

}  // namespace rf
