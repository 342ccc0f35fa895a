/*
 * Draws real frames in a hidden window and checks the pixels read back, together with the
 * renderer's counters. The Smoke fixture makes the OpenGL context first and then the renderer, and
 * its frame() advances the world, renders, reads the back buffer and swaps. Tests of the UI and
 * the sprite atlas skip frame() and draw straight into the cleared buffer. Later tests follow
 * picture cameras through drawing, copying, hiding and scene changes. Without a usable context the
 * tests are skipped.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>

#include "DemoScene.hpp"
#include "GlTestContext.hpp"
#include "engine/render/GlProgram.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/UiRenderer.hpp"
#include "engine/scene/PictureCamera.hpp"
#include "engine/ui/Sprites.hpp"

namespace rf {
namespace {

// Pixels come as four bytes each with the top row first, so the red byte of (x, y) is at (y * kW +
// x) * 4 throughout.
constexpr int kW = 640, kH = 360;

struct Smoke : testing::Test {
  // Declared before the renderer so that it is destroyed after it: the context is still there
  // while the renderer is torn down.
  std::unique_ptr<test::GlTestContext> gl;
  Renderer renderer;
  World world;
  RenderSettings settings;

  void SetUp() override {
    gl = std::make_unique<test::GlTestContext>(kW, kH);
    // A skip or a failed ASSERT in SetUp keeps the test body from running, so the tests can rely
    // on a context and an initialized renderer.
    if (!gl->ok()) GTEST_SKIP() << "no OpenGL 3.3 context: " << gl->error();
    ASSERT_TRUE(renderer.init(defaultRegularFont(), defaultBoldFont()));
  }
  std::vector<uint8_t> frame(float seconds = 1.0f / 60) {
    world.frame(seconds);
    RenderOptions o;
    o.frameSeconds = seconds;
    renderer.render(world, settings, {kW, kH}, o);
    // Read before the swap, because the contents of the back buffer are undefined after it.
    auto pixels = readBackBuffer(kW, kH);
    gl->swap();
    return pixels;
  }
  // Counts pixels, not channels: the three colour differences are summed and must exceed 24.
  // Against (0, 0, 128), a pixel of (10, 10, 132) sums to exactly 24 and is not counted; alpha is
  // ignored.
  static size_t differing(const std::vector<uint8_t>& px, uint8_t r, uint8_t g, uint8_t b) {
    size_t n = 0;
    for (size_t i = 0; i < px.size(); i += 4)
      n += std::abs(px[i] - r) + std::abs(px[i + 1] - g) + std::abs(px[i + 2] - b) > 24;
    return n;
  }
};

TEST_F(Smoke, UniformLocationsComeFromTheProgramsOwnTable) {
  GlProgram p;
  ASSERT_TRUE(p.build("probe",
                      "#version 330 core\nuniform vec3 u_a; uniform float u_b[3];\n"
                      "void main() { gl_Position = vec4(u_a * u_b[2], 1.0); }\n",
                      "#version 330 core\nuniform vec4 u_c; out vec4 o; void main() { o = u_c; }\n"));
  // The array is looked up by its bare name, u_b, for which OpenGL returns the location of its
  // first element. All three uniforms are used by the shaders, since a linker may drop unused ones
  // and report -1.
  for (const char* name : {"u_a", "u_b", "u_c"})
    EXPECT_EQ(p.uniform(name), glGetUniformLocation(p.id(), name)) << name;
  EXPECT_GE(p.uniform("u_c"), 0);
  EXPECT_EQ(p.uniform("u_missing"), -1);
}

TEST_F(Smoke, ARaceLikeSceneDrawsAFullColourfulFrameEveryFrame) {
  auto scene = test::buildDemoScene(world, settings, 8);
  settings.bendEnabled = true;
  std::vector<uint8_t> last;
  // 240 frames of 1/60 s make four seconds, in which the camera moves 120 units and the bend
  // swings between -4 and 4. Only the last frame's pixels are examined.
  for (int i = 0; i < 240; ++i) {
    settings.bendHorizontal = 4.0f * std::sin(i * 0.05f);
    scene.camera->transform().translate({0, 0, 0.5f});
    last = frame();
  }
  std::set<uint32_t> colours;
  // Every seventh pixel is enough to count shades; each colour is packed into one integer for the
  // set.
  for (size_t i = 0; i < last.size(); i += 4 * 7)
    colours.insert(last[i] << 16 | last[i + 1] << 8 | last[i + 2]);
  EXPECT_GT(colours.size(), 200u) << "a lit, fogged scene has many shades";
  // The sky fills the top corners; the road the bottom middle.
  const auto at = [&](int x, int y) { return &last[(static_cast<size_t>(y) * kW + x) * 4]; };
  EXPECT_GT(at(kW / 2, 0)[2], at(kW / 2, 0)[0]) << "blue sky above";
  EXPECT_LT(at(kW / 2, kH - 60)[0], 120) << "dark asphalt below";
  EXPECT_GT(renderer.counters().instances, 20u);
}

// Looking straight down on a white floor with a soft spot over it: dark in the
// middle, fading out, untouched at the spot's rim; a night-only spot shows at night.
TEST_F(Smoke, SoftSpotsDarkenTheMiddleAndFadeToTheirRim) {
  GameObject& cam = world.create("camera");
  cam.transform().setPosition({0, 20, 0});
  cam.transform().setLocalEuler({90, 0, 0});
  cam.add<Camera>();
  GameObject& floor = world.create("floor");
  auto& f = floor.add<MeshRenderer>();
  f.shape = Shape::Plane;
  f.size = {80, 1, 80};
  f.material.unlit = true;
  GameObject& spot = world.create("spot");
  spot.transform().setPosition({0, 0.05f, 0});
  auto& s = spot.add<MeshRenderer>();
  s.shape = Shape::Plane;
  s.size = {10, 1, 10};
  s.material.color = {0, 0, 0, 0.8f};
  s.material.pattern = Pattern::Blob;
  s.material.patternShape = {0.3f, 0, 0, 0};
  s.material.unlit = true;
  // Moves the fog far beyond the floor 20 units below, so that it cannot tint the grey values
  // measured here.
  settings.fogStart = settings.fogEnd = 1000;
  const auto px = frame();
  const auto grey = [&](int x, int y) { return px[(static_cast<size_t>(y) * kW + x) * 4]; };
  const int cx = kW / 2, cy = kH / 2;
  // The half view angle of 30 degrees covers 20 * tan(30) = 11.55 units in 180 pixels, so 5 units
  // come to about 77. The probes below then lie 51 pixels from the centre, inside the spot, and 81
  // pixels from it, just outside.
  const int rim =
      static_cast<int>(5.0f / (20.0f * std::tan(glm::radians(30.0f))) * kH / 2);  // 5 units in pixels
  // Black at 80 % over white leaves 255 * 0.2 = 51, below the limit of 70.
  EXPECT_LT(grey(cx, cy), 70) << "80 % black in the middle";
  EXPECT_GT(grey(cx + rim * 2 / 3, cy), grey(cx, cy)) << "lighter towards the rim";
  EXPECT_GT(grey(cx + rim + 4, cy), 250) << "nothing past the rim";
  // The settings stay as they were, by day, so hiding the spot must bring back the white floor at
  // the centre.
  s.material.nightOnly = true;
  EXPECT_GT(frame()[(static_cast<size_t>(cy) * kW + cx) * 4], 250) << "a night-only spot is hidden by day";
}

TEST_F(Smoke, TextIsDrawnOnItsBackground) {
  GameObject& label = test::buildTextCard(world, "");
  const auto blank = frame();
  // This makes the later count meaningful: with no text nothing differs from the card's colour, so
  // whatever differs afterwards is ink.
  EXPECT_EQ(differing(blank, 0, 0, 128), 0u) << "the card alone is one flat colour";
  label.get<Text>()->text = "Roadflick 123";
  const auto withText = frame();
  const size_t ink = differing(withText, 0, 0, 128);
  EXPECT_GT(ink, 400u);  // thirteen glyphs 24 pixels high
  // An upper bound of a quarter of the screen, 57600 pixels, catches glyphs drawn as solid blocks
  // or a card that lost its colour.
  EXPECT_LT(ink, static_cast<size_t>(kW * kH / 4));
}

// A floor seen from straight above: stripes change colour only across x, a
// checker across both x and z.
TEST_F(Smoke, StripesRunOneWayAndACheckerBothWays) {
  GameObject& cam = world.create("camera");
  cam.transform().setPosition({0, 20, 0});
  cam.transform().setLocalEuler({90, 0, 0});
  cam.add<Camera>();
  auto& floor = world.create("floor").add<MeshRenderer>();
  floor.shape = Shape::Plane;
  floor.size = {80, 1, 80};
  floor.material.color = {0, 0, 0, 1};
  floor.material.patternColor = {1, 1, 1, 1};
  floor.material.patternScale = {0.25f, 0.25f};  // a repeat every 4 units
  floor.material.unlit = true;
  settings.fogStart = settings.fogEnd = 1000;
  struct Case {
    Pattern pattern;
    bool acrossZ;
  };
  for (const Case c : {Case{Pattern::Stripes, false}, Case{Pattern::Checker, true}}) {
    floor.material.pattern = c.pattern;
    const auto px = frame();
    // Walks 160 pixels from (x0, y0) in steps of (dx, dy) and counts how often the red channel
    // crosses 128. The pattern is pure black and white, so a crossing is an edge between two
    // cells.
    const auto changes = [&](int x0, int y0, int dx, int dy) {
      int n = 0;
      for (int i = 1; i < 160; ++i) {
        const size_t a = (static_cast<size_t>(y0 + dy * (i - 1)) * kW + x0 + dx * (i - 1)) * 4;
        const size_t b = (static_cast<size_t>(y0 + dy * i) * kW + x0 + dx * i) * 4;
        n += (px[a] > 128) != (px[b] > 128);
      }
      return n;
    };
    // 160 pixels span about 10 units here: stripes of 2 units, checker cells of 4.
    const int alongX = changes(kW / 2 - 80, kH / 2 + 3, 1, 0),
              alongZ = changes(kW / 2 + 3, kH / 2 - 80, 0, 1);
    SCOPED_TRACE(static_cast<int>(c.pattern));
    EXPECT_GE(alongX, 2);
    EXPECT_LE(alongX, 6);
    if (c.acrossZ)
      EXPECT_GE(alongZ, 2);
    else
      EXPECT_EQ(alongZ, 0);
  }
}

TEST_F(Smoke, RectsRingsAndBarsKeepTheirShapes) {
  UiRenderer ui;
  ASSERT_TRUE(ui.init());
  // The UI is drawn without the scene renderer here, so the test has to clear the buffer itself.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  UiBatch batch;
  const Vec4 white(1.0f);
  // The rect spans x 40 to 160 and y 40 to 120. The probe at (41, 41) is about 21 pixels from the
  // corner's centre at (56, 56), more than the radius of 16, so it must stay dark.
  batch.rect({40, 40, 120, 80}, white, 16);
  batch.ring({240, 40, 120, 80}, white, 16);
  // The bar spans x 40 to 240, so half full ends at 140. The probe at (138, 201) lies close to
  // that end and to the top edge: it is lit only if the fill is cut straight instead of rounded
  // there.
  batch.image({40, 200, 200, 40}, white, 0, 20, Image::Fill::Horizontal, 0, 0.5f);  // a half-full bar
  ui.draw(batch, {kW, kH}, nullptr);
  const auto px = readBackBuffer(kW, kH);
  // Values from 40 to 200 count as neither lit nor dark, so a half-blended pixel fails whichever
  // way the probe expects it.
  auto lit = [&](int x, int y) { return px[(static_cast<size_t>(y) * kW + x) * 4] > 200; };
  auto dark = [&](int x, int y) { return px[(static_cast<size_t>(y) * kW + x) * 4] < 40; };
  struct Probe {
    int x, y;
    bool lit;
    const char* what;
  };
  const Probe probes[] = {
      {100, 80, true, "the rect's middle"},         {42, 80, true, "the rect's left edge"},
      {41, 41, false, "the rect's rounded corner"}, {100, 122, false, "below the rect"},
      {300, 80, false, "inside the ring"},          {242, 80, true, "the ring's band on the left"},
      {300, 42, true, "the ring's band on top"},    {300, 117, true, "the ring's band below"},
      {300, 110, false, "inside the band"},         {241, 41, false, "the ring's rounded corner"},
      {60, 220, true, "the bar's filled half"},     {150, 220, false, "the bar's empty half"},
      {41, 201, false, "the bar's rounded corner"}, {138, 201, true, "the straight end of its fill"},
  };
  for (const Probe& p : probes) EXPECT_TRUE(p.lit ? lit(p.x, p.y) : dark(p.x, p.y)) << p.what;
}

// Sprites are read from the atlas baked from the set they are drawn with: a
// shape's detail is darker, a pattern repeats along a long rect while a shape
// stays in its middle, and a shape replaced under its id is drawn anew.
TEST_F(Smoke, SpritesAreDrawnWithTheShapesOfTheirSet) {
  UiRenderer ui;
  ASSERT_TRUE(ui.init());
  SpriteSet sprites;
  // The first distance shapes the disc and the second its darker detail. At 50 pixels a unit they
  // have radii of 25 and 10 pixels around (90, 90), so the probe 18 pixels out sees plain white
  // and the one 35 pixels out sees nothing.
  const int mark = sprites.add("mark", "return vec2(sdCircle(p, 0.5), sdCircle(p, 0.2));");
  // A bar fills the part of each unit where fract(p.x) is between 0.25 and 0.75. At 25 pixels a
  // unit around x = 400, x = 412 is 0.48 and lit, while x = 400 is 0 and falls in a gap.
  const int bars = sprites.add("bars", "return vec2(abs(fract(p.x) - 0.5) - 0.25, 1.0);", 1.0f);
  const auto draw = [&] {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    UiBatch batch;
    // This loop does nothing until the fillers are added near the end; then it makes the atlas
    // take in every new shape. The row at y = 330 is clear of all the probes.
    for (int id = bars + 1; id < sprites.size(); ++id)  // shapes that draw nothing, in a row below
      batch.image({id * 10.0f, 330, 8, 8}, Vec4(1.0f), id, 0, Image::Fill::None, 0, 1);
    const Vec4 white(1.0f);
    batch.image({40, 40, 100, 100}, white, mark, 0, Image::Fill::None, 0, 1);  // 50 px a unit
    batch.image({200, 40, 400, 50}, white, bars, 0, Image::Fill::None, 0, 1);  // a bar every 25 px
    batch.image({40, 200, 300, 60}, white, mark, 0, Image::Fill::None, 0, 1);  // 30 px a unit
    ui.draw(batch, {kW, kH}, &sprites);
    return readBackBuffer(kW, kH);
  };
  struct Probe {
    int x, y;
    int lo, hi;  // the red channel's range
    const char* what;
  };
  constexpr int kLit = 230, kDetail = 158;  // white, and white darkened for a detail
  const auto check = [](const std::vector<uint8_t>& px, const std::vector<Probe>& probes) {
    for (const Probe& p : probes) {
      const int red = px[(static_cast<size_t>(p.y) * kW + p.x) * 4];
      EXPECT_TRUE(red >= p.lo && red <= p.hi) << p.what << ": " << red;
    }
  };
  check(draw(), {
                    {90, 90, kDetail - 20, kDetail + 20, "the disc's darker middle"},
                    {108, 90, kLit, 255, "the disc around it"},
                    {125, 90, 0, 20, "outside the disc"},
                    {212, 65, kLit, 255, "the pattern's first bar, far from the square in the middle"},
                    {225, 65, 0, 20, "the gap after it"},
                    {400, 65, 0, 20, "a gap in the middle"},
                    {412, 65, kLit, 255, "a bar in the middle"},
                    {587, 65, kLit, 255, "the last bar"},
                    {200, 230, kLit, 255, "the disc in the middle of a long rect"},
                    {60, 230, 0, 20, "nothing at the long rect's left end"},
                    {320, 230, 0, 20, "nor at its right end"},
                });
  // Adding under an existing name keeps its id, so the variable mark now refers to the new shape
  // and the cell baked for the old disc must be replaced. The box is centred 0.6 units right and
  // up: at 50 pixels a unit that is 30 pixels from (90, 90), the probe at (120, 60).
  sprites.add("mark", "return vec2(sdBox(p - vec2(0.6), vec2(0.3), 0.0), 1.0);");  // its top right corner
  check(draw(), {
                    {90, 90, 0, 20, "the old disc is gone"},
                    {120, 60, kLit, 255, "the new shape"},
                    {208, 212, kLit, 255, "the new shape on the long rect"},
                    {412, 65, kLit, 255, "the pattern as it was"},
                });
  // More shapes shown than the atlas's first row holds: a taller atlas, with the cells
  // baked before still in it.
  while (sprites.size() < 12) sprites.add("filler" + std::to_string(sprites.size()), "return vec2(1.0);");
  check(draw(), {
                    {90, 90, 0, 20, "the atlas grew: the disc is still gone"},
                    {120, 60, kLit, 255, "the atlas grew: the new shape"},
                    {412, 65, kLit, 255, "the atlas grew: the pattern"},
                    {400, 65, 0, 20, "the atlas grew: the pattern's gaps"},
                });
}

// A scene's shapes are counted before any is baked: the texture is made once,
// as tall as they need, and only a shape past them grows it.
TEST_F(Smoke, AnAtlasReservedForAScenesShapesBakesThemWithoutGrowing) {
  SpriteSet sprites;
  // The set may already hold shapes, so ids are counted from its present size rather than from 0.
  const int first = sprites.size();
  for (int i = 0; i < 20; ++i)
    sprites.add("shape" + std::to_string(i), "return vec2(sdCircle(p, 0.5), 1.0);");
  SpriteAtlas atlas;
  uint32_t ids = 0;
  // The mask has one bit for each shape id in 32 bits, so ids set here must stay below 32.
  for (int id = first; id < sprites.size(); ++id) ids |= 1u << id;
  atlas.reserve(ids);
  const GLuint texture = atlas.texture();
  ASSERT_NE(texture, 0u);
  const Vec2 texel = atlas.texelSize();
  std::set<std::pair<float, float>> origins;
  for (int id = first; id < sprites.size(); ++id) {
    EXPECT_TRUE(atlas.bake(sprites, id)) << id;
    // An unchanged texture name means that baking did not replace the texture. Growth would show
    // as a new name, as the end of this test expects.
    EXPECT_EQ(atlas.texture(), texture) << "shape " << id << " fits the reserved rows";
    // Collects the corner of each cell; 20 different corners show that no two shapes share a cell.
    origins.insert({atlas.cells()[static_cast<size_t>(id)].x, atlas.cells()[static_cast<size_t>(id)].y});
  }
  EXPECT_EQ(origins.size(), 20u) << "a cell each";
  EXPECT_EQ(atlas.texelSize(), texel);
  atlas.reserve(ids);
  EXPECT_EQ(atlas.texture(), texture) << "shapes with cells need no more room";
  while (sprites.size() < first + 25)
    sprites.add("more" + std::to_string(sprites.size()), "return vec2(1.0);");
  // Only the five shapes beyond the reserved twenty are baked, and they must be what forces the
  // growth.
  for (int id = first + 20; id < sprites.size(); ++id) atlas.bake(sprites, id);
  EXPECT_NE(atlas.texture(), texture) << "shapes past the reserved ones grow it";
  EXPECT_GT(atlas.texelSize().x, 0.0f);
  // A texel is a fraction of the texture's size, so its height shrinks when the texture becomes
  // taller.
  EXPECT_LT(atlas.texelSize().y, texel.y);
}

TEST_F(Smoke, AnOpaqueCoverHidesTheSceneAndTheFramesBehindItAreMarked) {
  [[maybe_unused]] auto scene = test::buildDemoScene(world, settings, 8);
  GameObject& label = test::buildTextCard(world, "LOADING");
  const auto covered = frame();
  EXPECT_TRUE(renderer.counters().covered);
  EXPECT_LT(differing(covered, 0, 0, 128), static_cast<size_t>(kW * kH / 20))
      << "only the cover and its text";
  // These frames keep the cover in place so that the preparation has time to run before the scene
  // is revealed.
  for (int i = 0; i < 20; ++i) frame();  // behind the cover the renderer prepares its programs
  // The card's root is two levels above the label; switching it off takes away the background
  // along with the text.
  label.parent()->parent()->setActive(false);
  const auto shown = frame();
  EXPECT_FALSE(renderer.counters().covered);
  EXPECT_GT(differing(shown, 0, 0, 128), static_cast<size_t>(kW * kH / 2)) << "the scene again";
}

// A picture camera on a UI frame, looking at a red unlit box under its own road.
struct PictureSetup {
  GameObject* page = nullptr;
  GameObject* frame = nullptr;
  GameObject* box = nullptr;
};

// Nests the objects as canvas, page, frame, with the road and the eye under the frame, so
// deactivating the page hides the frame, the subject and the camera together. The road and the eye
// both sit at x = 500, away from the rest of the world, and the box is 6 units ahead of the eye.
// The returned pointers refer to objects owned by the world.
PictureSetup buildPicture(World& w) {
  PictureSetup s;
  GameObject& canvas = w.create("pictures");
  canvas.add<Canvas>();
  canvas.add<RectTransform>();
  s.page = &w.create("page", &canvas);
  auto& page = s.page->add<RectTransform>();
  // Anchors from 0 to 1 with no extra size stretch the page over its parent, so the frame placed
  // in it starts out centred on the screen.
  page.anchorMin = {0, 0};
  page.anchorMax = {1, 1};
  page.sizeDelta = {0, 0};
  s.frame = &w.create("frame", s.page);
  s.frame->add<RectTransform>().sizeDelta = {240, 160};
  GameObject& road = w.create("road", s.frame);
  road.transform().setPosition({500, 0, 0});
  s.box = &w.create("box", &road);
  s.box->transform().setLocalPosition({0, 0, 6});
  auto& mr = s.box->add<MeshRenderer>();
  mr.size = {3, 3, 1};
  mr.material.unlit = true;
  mr.material.color = {1, 0, 0, 1};
  GameObject& eye = w.create("eye", s.frame);
  eye.transform().setPosition({500, 0, 0});
  eye.add<Camera>();
  auto& picture = eye.add<PictureCamera>();
  // The frame decides where the picture appears on screen; the subject decides which objects are
  // in it.
  picture.frame = ObjRef(*s.frame);
  picture.subject = ObjRef(road);
  picture.look.fogStart = picture.look.fogEnd = 1000;
  return s;
}

// The middle pixel of a picture's frame on screen.
std::array<uint8_t, 3> middleOf(const std::vector<uint8_t>& px, const GameObject& frameObject) {
  // The rectangle is computed anew on each call, so the probe follows a frame that has been moved
  // or resized.
  const ScreenRect r = frameObject.get<RectTransform>()->screenRect({kW, kH});
  const size_t x = static_cast<size_t>(r.x + r.w / 2), y = static_cast<size_t>(r.y + r.h / 2);
  return {px[(y * kW + x) * 4], px[(y * kW + x) * 4 + 1], px[(y * kW + x) * 4 + 2]};
}

TEST_F(Smoke, APictureIsDrawnWhenItsViewChangesAndShownEveryFrame) {
  const PictureSetup p = buildPicture(world);
  const auto first = frame();
  EXPECT_EQ(renderer.counters().pictureDraws, 1);
  EXPECT_EQ(middleOf(first, *p.frame), (std::array<uint8_t, 3>{255, 0, 0})) << "the box in the middle";
  EXPECT_EQ(frame(), first) << "a still picture looks the same";
  EXPECT_EQ(renderer.counters().pictureDraws, 0) << "and is copied, not drawn";

  // A colour change alters the view and needs one new draw, unlike the move below, which only
  // changes where the finished picture is copied.
  p.box->get<MeshRenderer>()->material.color = {0, 1, 0, 1};
  EXPECT_EQ(middleOf(frame(), *p.frame), (std::array<uint8_t, 3>{0, 255, 0}));
  EXPECT_EQ(renderer.counters().pictureDraws, 1);

  // The frame is 240 pixels wide, so moving it 150 to the left puts its right edge 30 pixels short
  // of the old centre. The last check can therefore probe that centre for leftover green.
  p.frame->get<RectTransform>()->anchoredPosition = {-150, 60};
  const auto moved = frame();
  EXPECT_EQ(renderer.counters().pictureDraws, 0) << "the same view in another place";
  EXPECT_EQ(middleOf(moved, *p.frame), (std::array<uint8_t, 3>{0, 255, 0})) << "shown where its frame now is";
  EXPECT_NE(middleOf(moved, *p.frame), middleOf(first, *p.frame));
  const size_t centre = (static_cast<size_t>(kH / 2) * kW + kW / 2) * 4;
  EXPECT_LT(moved[centre + 1], 100) << "and no longer where it was";
}

TEST_F(Smoke, APictureIsPreparedBehindTheCoverAndHoldsATargetOnlyWhileItShows) {
  const PictureSetup p = buildPicture(world);
  p.page->setActive(false);
  GameObject& label = test::buildTextCard(world, "LOADING");
  int drawnBehind = 0;
  // The draws are summed because it does not matter in which of the covered frames the single
  // preparation falls.
  for (int i = 0; i < 5; ++i) {
    frame();
    EXPECT_TRUE(renderer.counters().covered);
    drawnBehind += renderer.counters().pictureDraws;
  }
  EXPECT_EQ(drawnBehind, 1) << "its programs are prepared where no frame waits";
  EXPECT_EQ(renderer.counters().pictureTargets, 0u) << "but a hidden page holds no target";
  label.parent()->parent()->setActive(false);

  const std::array<uint8_t, 3> red{255, 0, 0};
  // The second opening shows that a target given back on closing is made and drawn again, not
  // expected to be still there.
  for (int opening = 0; opening < 2; ++opening) {
    p.page->setActive(true);
    EXPECT_EQ(middleOf(frame(), *p.frame), red) << "opening " << opening;
    EXPECT_EQ(renderer.counters().pictureDraws, 1) << "drawn into a new target";
    EXPECT_EQ(renderer.counters().pictureTargets, 1u);
    EXPECT_EQ(middleOf(frame(), *p.frame), red) << "then copied from it";
    EXPECT_EQ(renderer.counters().pictureDraws, 0);
    p.page->setActive(false);
    frame();
    EXPECT_EQ(renderer.counters().pictureTargets, 0u) << "given back once the page closes";
  }
}

// A new scene drops the targets and the copy program with them; the next
// scene that shows a picture builds them again.
TEST_F(Smoke, APictureShowsAgainAfterAScenesWithoutOne) {
  world.addScene("Pictures", [](World& w) { buildPicture(w); });
  world.addScene("Plain", [](World&) {});
  const std::array<uint8_t, 3> red{255, 0, 0};
  for (int visit = 0; visit < 3; ++visit) {
    world.loadSceneNow("Pictures");
    // Looked up again on every visit, because loading a scene builds its objects anew and a
    // pointer from the previous visit would no longer be valid.
    const GameObject* pictureFrame = world.find("frame");
    ASSERT_NE(pictureFrame, nullptr);
    EXPECT_EQ(middleOf(frame(), *pictureFrame), red) << "visit " << visit << ": drawn in its first frame";
    EXPECT_EQ(middleOf(frame(), *pictureFrame), red) << "visit " << visit << ": then copied";
    EXPECT_EQ(renderer.counters().pictureDraws, 0) << "visit " << visit;
    world.loadSceneNow("Plain");
    frame();
    EXPECT_EQ(renderer.counters().pictureTargets, 0u) << "visit " << visit << ": nothing held in between";
  }
}

// A small near box in front of the red one: only the depth test keeps it in
// front. The larger picture's middle lies outside the smaller one's target.
TEST_F(Smoke, PicturesOfDifferentSizesAllDrawWithDepth) {
  const PictureSetup small = buildPicture(world);
  const PictureSetup large = buildPicture(world);
  // The small frame covers x 20 to 140 and the large one x 220 to 620, so neither hides the other.
  // The large one's middle is at (200, 170) in its own picture, beyond the small one's 120 by 80.
  small.frame->get<RectTransform>()->anchoredPosition = {-240, 0};
  small.frame->get<RectTransform>()->sizeDelta = {120, 80};
  large.frame->get<RectTransform>()->anchoredPosition = {100, 0};
  large.frame->get<RectTransform>()->sizeDelta = {400, 340};
  std::vector<MeshRenderer*> nears;
  for (const PictureSetup* p : {&small, &large}) {
    // Created under the road, the picture's subject, so that it is part of the picture; at 4 units
    // it stands in front of the red box at 6.
    GameObject& near = world.create("near", p->box->parent());
    near.transform().setLocalPosition({0, 0, 4});
    auto& mr = near.add<MeshRenderer>();
    mr.size = {0.5f, 0.5f, 0.5f};
    mr.material.unlit = true;
    nears.push_back(&mr);
  }
  // Drawn first into new targets, then again into the same ones.
  for (const Vec4 colour : {Vec4(0, 1, 0, 1), Vec4(0, 0, 1, 1)}) {
    // Changing both colours makes both pictures redraw, so the second pass checks that the depth
    // left in a reused target does not hide the new boxes.
    for (MeshRenderer* mr : nears) mr->material.color = colour;
    const auto px = frame();
    EXPECT_EQ(renderer.counters().pictureDraws, 2);
    EXPECT_EQ(renderer.counters().pictureTargets, 2u);
    const std::array<uint8_t, 3> near{static_cast<uint8_t>(colour.r * 255),
                                      static_cast<uint8_t>(colour.g * 255),
                                      static_cast<uint8_t>(colour.b * 255)};
    EXPECT_EQ(middleOf(px, *small.frame), near) << "small";
    EXPECT_EQ(middleOf(px, *large.frame), near) << "large";
  }
}

// A wall of lit windows seen straight on, without a sun: the facade takes
// the ambient light, the windows glow whatever the light, and fog covers both.
TEST_F(Smoke, LitWindowsGlowUnshadedAndFadeIntoTheFog) {
  GameObject& cam = world.create("camera");
  cam.add<Camera>();
  GameObject& wall = world.create("wall");
  wall.transform().setPosition({0, 0, 8});
  auto& w = wall.add<MeshRenderer>();
  w.size = {40, 40, 1};
  w.material.color = {1, 1, 1, 1};
  w.material.pattern = Pattern::LitCells;
  w.material.patternColor = {1.0f, 0.8f, 0.2f, 1};
  w.material.patternScale = {0.5f, 0.5f};  // a cell every 2 units
  w.material.patternShape = {0.6f, 0.5f, 0.35f, 0};
  settings.ambient = {0.2f, 0.2f, 0.2f};
  settings.fogColor = {0.0f, 0.0f, 1.0f};
  // Fog is worked out at the corners: all four as far, so the whole face is as fogged.
  const float corner = glm::length(Vec3(20, 20, 7.5f));
  struct Case {
    const char* what;
    float fogStart, fogEnd;
    std::array<int, 3> facade, window;  // expected colours; -1: either
  };
  // Clear facade: 0.2 * 255 = 51. Half fog halves it to 26 and adds 128 to blue, giving 153; a
  // window's red goes from 255 to 128 and its blue from 51 to the same 153.
  const Case cases[] = {
      {"clear air", 500, 1000, {51, 51, 51}, {255, 204, 51}},
      {"half way into the fog", 0, 2 * corner, {26, 26, 153}, {128, 102, 153}},
      {"swallowed by the fog", 0, 10, {0, 0, 255}, {0, 0, 255}},
  };
  for (const Case& c : cases) {
    settings.fogStart = c.fogStart;
    settings.fogEnd = c.fogEnd;
    const auto px = frame();
    int facades = 0, windows = 0, others = 0;
    const auto near = [](const uint8_t* p, std::array<int, 3> want) {
      return std::abs(p[0] - want[0]) + std::abs(p[1] - want[1]) + std::abs(p[2] - want[2]) <= 12;
    };
    for (size_t i = 0; i < px.size(); i += 4 * 3) {
      if (near(&px[i], c.facade))
        ++facades;
      else if (near(&px[i], c.window))
        ++windows;
      else
        ++others;
    }
    const int all = facades + windows + others;
    // Up to 2 % of the samples may be blends along the window edges.
    EXPECT_LT(others, all / 50) << c.what << ": nothing but facade and windows";
    // Deep in the fog both expected colours are equal and every match counts as facade, so the
    // split is checked only where they differ.
    if (c.facade != c.window) {
      EXPECT_GT(windows, all / 10) << c.what;
      EXPECT_GT(facades, all / 3) << c.what;
    }
  }
}

// What earlier frames left in the depth buffer must not show: a box that
// moves away, or comes back near, looks as in a frame drawn from scratch, the
// sky around it too (it only fills what nothing nearer drew).
TEST_F(Smoke, AFrameLooksTheSameWhateverTheFramesBeforeItLeftInTheDepthBuffer) {
  // Used for both the reference worlds and the fixture's world, so the two can differ only in the
  // frames drawn before.
  const auto build = [](World& w) {
    GameObject& cam = w.create("camera");
    cam.transform().setPosition({0, 1.5f, 0});
    cam.add<Camera>();
    GameObject& floor = w.create("floor");
    auto& f = floor.add<MeshRenderer>();
    f.shape = Shape::Plane;
    f.size = {40, 1, 400};
    f.material.color = {0.3f, 0.5f, 0.3f, 1};
    GameObject& box = w.create("box");
    auto& b = box.add<MeshRenderer>();
    b.size = {2, 6, 2};
    b.material.color = {0.8f, 0.2f, 0.1f, 1};
    return &box;
  };
  // The order covers a box that moves away, comes back and stands still, including repeats right
  // after each other.
  const float distances[] = {4, 40, 4, 4, 90, 12, 40, 40, 4};
  // Each picture from scratch first: a renderer of its own, its first frame.
  std::map<float, std::vector<uint8_t>> expected;
  for (const float d : distances) {
    if (expected.count(d)) continue;
    World fresh;
    build(fresh)->transform().setPosition({0, 3, d});
    // A new renderer has no earlier frames of its own, which makes its first frame the reference
    // for this distance.
    Renderer first;
    ASSERT_TRUE(first.init(defaultRegularFont(), defaultBoldFont()));
    fresh.frame(1.0f / 60);
    first.render(fresh, settings, {kW, kH}, RenderOptions{});
    expected[d] = readBackBuffer(kW, kH);
    gl->swap();
  }
  GameObject* box = build(world);
  for (int i = 0; i < static_cast<int>(std::size(distances)); ++i) {
    box->transform().setPosition({0, 3, distances[i]});
    const auto px = frame();
    size_t off = 0;
    // Compared byte for byte without tolerance; the fixture's frame() uses the same time step as
    // the reference.
    for (size_t p = 0; p < px.size(); ++p) off += px[p] != expected[distances[i]][p];
    EXPECT_EQ(off, 0u) << "frame " << i << ", the box " << distances[i] << " m ahead";
  }
}

TEST_F(Smoke, ScreenshotsArePngFiles) {
  test::buildTextCard(world, "PNG");
  const auto px = frame();
  const std::string path = testing::TempDir() + "rf_shot.png";
  ASSERT_TRUE(writePng(path, kW, kH, px));
  std::ifstream in(path, std::ios::binary);
  char sig[8] = {};
  in.read(sig, 8);
  // A PNG file starts with a non-text byte followed by the letters PNG, hence the offset of 1.
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
  std::remove(path.c_str());
  // A path that cannot be opened must be reported through the return value.
  EXPECT_FALSE(writePng("/nonexistent-dir/x.png", kW, kH, px));
}

}  // namespace
}  // namespace rf
