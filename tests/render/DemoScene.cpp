/*
 * Builds a fixed street scene and a plain text card for the render tests. The scene builder fills
 * the caller's world with road, sun, cars, camera, optional snow and a HUD, sets the sky and fog
 * in the caller's settings, and returns pointers to the few objects a test may want to reach.
 * Placement, sizes and colours come from constants and loop indices, so equal arguments lay out an
 * equal scene. The world owns the objects, so the pointers and references handed out are of use
 * only while it keeps them.
 */
#include "DemoScene.hpp"

#include "content/sprites/Sprites.hpp"
#include "engine/ui/Sprites.hpp"
#include "engine/ui/Ui.hpp"

namespace rf::test {

namespace {

// Adds one more renderer on each call, so an object can be put together from several shapes, each
// with its own offset. The part is marked static, and every caller places the object before
// calling. The reference is returned so that the caller can set a pattern, a glow or the segment
// count.
MeshRenderer& mesh(GameObject& o, Shape shape, Vec3 size, Vec4 color, Vec3 offset = Vec3(0.0f)) {
  auto& m = o.add<MeshRenderer>();
  m.shape = shape;
  m.size = size;
  m.offset = offset;
  m.material.color = color;
  m.isStatic = true;
  return m;
}

// `at` is the point on the ground under the middle of the car, which faces +z. The body spans
// heights 0.2 to 0.9 (0.55 ± 0.35), and the cabin parts stand on top of it from 0.9 to 1.5.
void buildCar(World& w, Vec3 at, Vec4 paint) {
  GameObject& car = w.create("car");
  car.transform().setPosition(at);
  mesh(car, Shape::Box, {2.0f, 0.7f, 4.4f}, paint, {0, 0.55f, 0});
  auto& cabin = mesh(car, Shape::Wedge, {1.7f, 0.6f, 1.4f}, {0.15f, 0.2f, 0.3f, 1}, {0, 1.2f, 0.6f});
  cabin.material.color = {0.2f, 0.28f, 0.38f, 1};
  // The rear of the cabin reaches from z -1.7 to -0.1, where the wedge begins, so the two parts
  // meet without a gap. Its paint is a tenth darker to set it off from the body, while the alpha
  // factor stays 1.
  mesh(car, Shape::Box, {1.7f, 0.6f, 1.6f}, paint * Vec4(0.9f, 0.9f, 0.9f, 1), {0, 1.2f, -0.9f});
  for (float x : {-1.0f, 1.0f})
    for (float z : {-1.4f, 1.4f}) {
      GameObject& wheel = w.create("wheel", &car);
      // The centre is at 0.35, half of the 0.7 diameter, so the wheel just touches the ground.
      wheel.transform().setLocalPosition({x, 0.35f, z});
      // The quarter turn about z lays the cylinder's axis across the car; without it the wheels
      // would lie flat.
      wheel.transform().setLocalEuler({0, 0, 90});
      mesh(wheel, Shape::Cylinder, {0.7f, 0.35f, 0.7f}, {0.08f, 0.08f, 0.08f, 1}).segments = 14;
    }
  // The body ends at z -2.2, and this thin strip is centred at -2.22, so it stands out a little
  // and is not buried in the paint. It is on the rear because the camera sees the cars from
  // behind.
  auto& lights = mesh(car, Shape::Box, {1.6f, 0.15f, 0.05f}, {0.6f, 0.05f, 0.05f, 1}, {0, 0.75f, -2.22f});
  lights.material.emissive = {0.8f, 0.1f, 0.1f};
}

void buildRoad(World& w, RenderSettings& s) {
  GameObject& road = w.create("road");
  // Half of the length 896 is 448, so the road starts at z 0 and ends at 896. With a width of 20
  // around 2.5 it covers x -7.5 to 12.5, and the rails stand half a unit outside those edges.
  road.transform().setPosition({2.5f, 0, 448});
  auto& asphalt = mesh(road, Shape::Plane, {20, 1, 896}, {0.22f, 0.23f, 0.25f, 1});
  asphalt.material.pattern = Pattern::DashedLines;
  asphalt.material.patternColor = {0.95f, 0.95f, 0.9f, 1};
  asphalt.material.patternScale = {0.2f, 0.125f};
  asphalt.material.patternShape = {0.15f, 0.5f, 1.0f, 0.0f};
  GameObject& ground = w.create("ground");
  // Slightly lower than the road, because two planes at the same height would flicker through each
  // other.
  ground.transform().setPosition({2.5f, -0.05f, 448});
  auto& sand = mesh(ground, Shape::Plane, {400, 1, 896}, {0.76f, 0.66f, 0.45f, 1});
  sand.material.pattern = Pattern::Noise;
  sand.material.patternColor = {0.68f, 0.56f, 0.38f, 1};
  sand.material.patternScale = {0.3f, 0.3f};
  for (float x : {-8.0f, 13.0f}) {
    GameObject& rail = w.create("rail");
    rail.transform().setPosition({x, 0.4f, 448});
    mesh(rail, Shape::Box, {0.3f, 0.8f, 896}, {0.8f, 0.8f, 0.85f, 1});
  }
  for (int i = 0; i < 40; ++i) {
    GameObject& b = w.create("building");
    const float side = i % 2 ? -1.0f : 1.0f;
    const float height = 12.0f + static_cast<float>((i * 37) % 25);
    // Sides alternate and the remainders vary height and distance without random numbers. For i =
    // 1: height 12 + 37 % 25 = 24, x = 2.5 - (28 + 3) = -28.5, z = 42. Half the height as y stands
    // the box on the ground, and at least 28 from the road's middle keeps its 14-wide base clear
    // of the rails.
    b.transform().setPosition({2.5f + side * (28 + (i * 13) % 10), height * 0.5f, 20.0f + i * 22.0f});
    auto& m = mesh(b, Shape::Box, {14, height, 14}, {0.45f + 0.05f * (i % 4), 0.45f, 0.5f, 1});
    m.material.pattern = Pattern::LitCells;
    m.material.patternColor = {1.0f, 0.86f, 0.5f, 1};
    m.material.patternScale = {0.4f, 0.3f};
    m.material.patternShape = {0.6f, 0.5f, 0.35f, 0.0f};
  }
  GameObject& banner = w.create("finish");
  banner.transform().setPosition({2.5f, 6, 160});
  auto& chk = mesh(banner, Shape::Box, {22, 2, 0.3f}, {1, 1, 1, 1});
  chk.material.pattern = Pattern::Checker;
  chk.material.patternColor = {0.05f, 0.05f, 0.05f, 1};
  chk.material.patternScale = {1, 1};
  GameObject& skid = w.create("skid");
  // Raised by 0.01 for the same reason that the ground is lowered: the mark must not share the
  // road's height.
  skid.transform().setPosition({0, 0.01f, 14});
  mesh(skid, Shape::Plane, {0.4f, 1, 3}, {0.05f, 0.05f, 0.05f, 0.6f});
  s.skyTop = {0.2f, 0.42f, 0.85f};
  s.skyHorizon = {0.78f, 0.86f, 0.95f};
  // Fog in the colour of the horizon lets distant objects fade into the sky. It ends at 420, well
  // short of the camera's far clip of 600.
  s.fogColor = s.skyHorizon;
  s.ambient = {0.45f, 0.45f, 0.5f};
  s.fogStart = 60;
  s.fogEnd = 420;
}

void buildHud(World& w, DemoScene& d) {
  GameObject& canvas = w.create("HUD");
  canvas.add<Canvas>();
  canvas.add<RectTransform>();
  d.hud = &canvas;
  GameObject& panel = w.create("panel", &canvas);
  auto& prt = panel.add<RectTransform>();
  prt.anchorMin = prt.anchorMax = {0.5f, 1.0f};
  prt.pivot = {0.5f, 1.0f};
  // Anchor and pivot are both at the top centre, so the panel hangs 16 units below the upper edge
  // at any screen width.
  prt.anchoredPosition = {0, -16};
  prt.sizeDelta = {520, 84};
  auto& pimg = panel.add<Image>();
  pimg.color = {0.05f, 0.08f, 0.15f, 0.75f};
  pimg.cornerRadius = 18;
  GameObject& label = w.create("score", &panel);
  auto& lrt = label.add<RectTransform>();
  lrt.anchorMin = {0, 0};
  lrt.anchorMax = {1, 1};
  // The anchors stretch the label over its parent, and the size is then relative to it: 520 - 24
  // leaves a width of 496.
  lrt.sizeDelta = {-24, 0};
  auto& t = label.add<Text>();
  t.text = "Distance 12.5 km  Coins 340";
  t.fontSize = 34;
  t.bold = true;
  d.label = &label;
  const char* sprites[] = {"arrowLeft", "arrowRight", "brake", "horn", "nitro", "pause"};
  for (int i = 0; i < 6; ++i) {
    GameObject& b = w.create(i == 5 ? "Pause" : "button", &canvas);
    auto& rt = b.add<RectTransform>();
    rt.anchorMin = rt.anchorMax = {i < 2 ? 0.0f : 1.0f, 0.0f};
    rt.pivot = {0.5f, 0.5f};
    // The first two buttons run from the left edge at 90 and 240; the other four run inwards from
    // the right edge at -90, -230, -370 and -510.
    rt.anchoredPosition = i < 2 ? Vec2(90 + i * 150.0f, 90) : Vec2(-90 - (i - 2) * 140.0f, 90);
    rt.sizeDelta = {120, 120};
    auto& img = b.add<Image>();
    img.sprite = "round";
    img.color = {1, 1, 1, 0.35f};
    auto& btn = b.add<Button>();
    // The nitro button alone is disabled, so the picture holds both button states.
    btn.interactable = i != 4;
    GameObject& icon = w.create("icon", &b);
    auto& irt = icon.add<RectTransform>();
    irt.sizeDelta = {64, 64};
    auto& iimg = icon.add<Image>();
    iimg.sprite = sprites[i];
    // The icon lies over the middle of its button and would otherwise take the pointer hits meant
    // for it.
    iimg.raycastTarget = false;
  }
  GameObject& gauge = w.create("fuelGauge", &canvas);
  auto& grt = gauge.add<RectTransform>();
  grt.anchorMin = grt.anchorMax = {0, 1};
  grt.anchoredPosition = {70, -70};
  grt.sizeDelta = {90, 90};
  auto& gimg = gauge.add<Image>();
  gimg.sprite = "round";
  gimg.fill = Image::Fill::Radial;
  gimg.setFillAmount(0.7f);
  gimg.color = {1, 0.7f, 0.15f, 1};
  const char* icons[] = {"star", "coin", "heart", "fuel", "magnet", "video", "lock"};
  for (int i = 0; i < 7; ++i) {
    GameObject& o = w.create("icon", &canvas);
    auto& rt = o.add<RectTransform>();
    rt.anchorMin = rt.anchorMax = {1, 1};
    rt.anchoredPosition = {-40.0f - i * 60.0f, -130};
    rt.sizeDelta = {50, 50};
    auto& img = o.add<Image>();
    img.sprite = icons[i];
    img.color = i == 2 ? Vec4(0.95f, 0.2f, 0.3f, 1) : Vec4(1, 0.85f, 0.2f, 1);
  }
  GameObject& slider = w.create("slider", &canvas);
  auto& srt = slider.add<RectTransform>();
  srt.anchorMin = srt.anchorMax = {0, 1};
  srt.anchoredPosition = {260, -140};
  srt.sizeDelta = {220, 28};
  slider.add<Slider>().setValue(0.6f);
}

}  // namespace

// One car is built in any case, even when `cars` is 0 or negative, because the loop starts at the
// second. The HUD builder fills in the HUD and label pointers and the camera is set here, so the
// result is complete only at the end.
DemoScene buildDemoScene(World& w, RenderSettings& s, int cars, bool snow) {
  DemoScene d;
  // The game's icons, as a running game has them.
  static SpriteSet sprites = [] {
    SpriteSet set;
    addGameSprites(set);
    return set;
  }();
  // The world is given a pointer, so the set has to outlive it; the static does, and its icons are
  // added only once for all scenes.
  w.provide<SpriteSet>(&sprites);
  buildRoad(w, s);
  GameObject& sun = w.create("sun");
  sun.transform().setEuler({50, 30, 0});
  sun.add<Light>().intensity = 0.9f;
  const Vec4 paints[] = {{0.85f, 0.1f, 0.1f, 1}, {0.1f, 0.35f, 0.85f, 1}, {0.95f, 0.8f, 0.1f, 1},
                         {0.1f, 0.7f, 0.3f, 1},  {0.9f, 0.9f, 0.92f, 1},  {0.6f, 0.2f, 0.7f, 1}};
  buildCar(w, {0, 0, 8}, paints[0]);
  // Cars cycle through x -5, 0, 5 and 10 with 14 units between rows. For i = 1 that is x 0, z 22;
  // for i = 4 it is x -5, z 64. The paint repeats after six cars.
  for (int i = 1; i < cars; ++i) buildCar(w, {-5.0f + 5.0f * (i % 4), 0, 8.0f + i * 14.0f}, paints[i % 6]);
  GameObject& cam = w.create("camera");
  // Behind and above the first car, which stands at z 8, and tilted 12 degrees down to look along
  // the road.
  cam.transform().setPosition({0, 4.2f, -2});
  cam.transform().setEuler({12, 0, 0});
  cam.add<Camera>().farClip = 600;
  d.camera = &cam;
  if (snow) {
    GameObject& fx = w.create("snow");
    auto& e = fx.add<ParticleEmitter>();
    e.kind = ParticleEmitter::Kind::Snow;
    e.area = {40, 20, 60};
    e.rate = 300;
    e.lifetime = 4;
    e.speed = 3;
    e.particleSize = 0.12f;
  }
  buildHud(w, d);
  return d;
}

// A full-screen blue background with one stretched label on it. The label is returned so that a
// test can change its text or style afterwards.
GameObject& buildTextCard(World& w, const char* text) {
  GameObject& canvas = w.create("card");
  canvas.add<Canvas>();
  canvas.add<RectTransform>();
  GameObject& bg = w.create("bg", &canvas);
  auto& rt = bg.add<RectTransform>();
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.sizeDelta = {0, 0};
  bg.add<Image>().color = {0, 0, 0.5f, 1};
  GameObject& label = w.create("label", &bg);
  auto& lrt = label.add<RectTransform>();
  lrt.anchorMin = {0, 0};
  lrt.anchorMax = {1, 1};
  lrt.sizeDelta = {0, 0};
  auto& t = label.add<Text>();
  t.text = text;
  t.fontSize = 48;
  // Without the outline the card has just white letters on blue, with no third colour around them.
  t.outline = false;
  t.color = {1, 1, 1, 1};
  return label;
}

}  // namespace rf::test
