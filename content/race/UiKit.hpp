#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Ui.hpp"

namespace rf::ui {

// Where a rect sits in its parent (reference units, y up): anchors, pivot,
// offset of the pivot from the anchor point, and size.
struct Place {
  Vec2 anchor{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{0.0f, 0.0f};
  Vec2 size{100.0f, 100.0f};
};

GameObject& rect(World& w, GameObject& parent, std::string name, const Place& place);
GameObject& stretched(World& w, GameObject& parent, std::string name);
Image& image(World& w, GameObject& parent, std::string name, const Place& place, Vec4 colour,
             std::string sprite = "", float corner = 12.0f);
Text& text(World& w, GameObject& parent, std::string name, const Place& place, std::string value, float size,
           Text::Align align = Text::Align::Center, Vec4 colour = Vec4(1.0f));
// A text that fills its parent.
Text& fillText(World& w, GameObject& parent, std::string name, std::string value, float size);
// A rounded button with a label; `onClick` runs on a click.
Button& button(World& w, GameObject& parent, std::string name, const Place& place, Vec4 colour,
               const std::string& label, std::function<void()> onClick, float labelSize = 30.0f);
// A full-screen dimmed page with a centred card; returns the card.
GameObject& page(World& w, GameObject& parent, std::string name, GameObject** pageOut, Vec2 cardSize,
                 const std::string& title, Vec4 accent);

inline constexpr Vec4 kGreen{0.2f, 0.7f, 0.3f, 1.0f};
inline constexpr Vec4 kGold{0.95f, 0.72f, 0.15f, 1.0f};
inline constexpr Vec4 kRed{0.8f, 0.22f, 0.2f, 1.0f};
inline constexpr Vec4 kBlue{0.2f, 0.45f, 0.85f, 1.0f};
inline constexpr Vec4 kDark{0.08f, 0.09f, 0.12f, 0.85f};

}  // namespace rf::ui
