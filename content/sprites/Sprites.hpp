#pragma once

namespace rf {

class SpriteSet;

// The game's icons, drawn as distance functions by the UI renderer: "star",
// "coin", "heart", "fuel", "nitro", "magnet", "arrowLeft", "arrowRight",
// "pause", "brake", "horn", "video" and "lock".
void addGameSprites(SpriteSet& sprites);

}  // namespace rf
