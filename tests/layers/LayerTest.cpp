// The build checks that includes point down only: a forbidden include anywhere
// in the tree fails this test with the file, the line and the rule it breaks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "LayerRules.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/TempDir.hpp"

namespace rf::layers {
namespace {

TEST(Layers, TheSourceTreeIncludesDownwardsOnly) {
  const std::vector<Violation> found = findLayerViolations(RF_SOURCE_DIR);
  std::string report;
  for (const Violation& v : found) report += v.describe() + "\n";
  EXPECT_TRUE(found.empty()) << found.size() << " forbidden include(s):\n" << report;
}

struct IncludeCase {
  const char* file;
  const char* line;
  bool forbidden;
};

void PrintTo(const IncludeCase& c, std::ostream* os) { *os << c.file << ": " << c.line; }

class LayerRuleCase : public ::testing::TestWithParam<IncludeCase> {};

TEST_P(LayerRuleCase, IsJudgedByTheFolderItSitsIn) {
  const IncludeCase& c = GetParam();
  test::TempDir dir;
  std::filesystem::create_directories(dir.path(c.file).parent_path());
  dir.write(c.file, std::string("#pragma once\n") + c.line + "\nint x;\n");
  const std::vector<Violation> found = findLayerViolations(dir.root());
  ASSERT_EQ(found.size(), c.forbidden ? 1u : 0u) << c.file << ": " << c.line;
  if (c.forbidden) {
    EXPECT_EQ(found[0].file, c.file);
    EXPECT_EQ(found[0].line, 2);
    EXPECT_FALSE(found[0].reason.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Includes, LayerRuleCase,
    ::testing::Values(
        // Upwards from the engine.
        IncludeCase{"engine/core/World.hpp", "#include \"game/race/GameManagerGP.hpp\"", true},
        IncludeCase{"engine/physics/Step.cpp", "#include \"content/road/Kit.hpp\"", true},
        IncludeCase{"engine/ui/Ui.cpp", "  #  include \"app/App.hpp\"", true},
        // OpenGL and SDL stay in the renderer and the shell.
        IncludeCase{"engine/render/GlProgram.cpp", "#include <epoxy/gl.h>", false},
        IncludeCase{"engine/physics/Debug.cpp", "#include <epoxy/gl.h>", true},
        IncludeCase{"engine/render/Window.cpp", "#include <SDL2/SDL.h>", true},
        IncludeCase{"engine/automation/Shot.cpp", "#include \"engine/render/Renderer.hpp\"", true},
        // The game sees the engine's models only.
        IncludeCase{"game/road/Track.cpp", "#include \"engine/scene/RenderModel.hpp\"", false},
        IncludeCase{"game/road/Track.cpp", "#include \"engine/render/MeshCache.hpp\"", true},
        IncludeCase{"game/state/Prefs.cpp", "#include <sqlite3.h>", true},
        IncludeCase{"game/player/Input.cpp", "#include <SDL.h>", true},
        IncludeCase{"game/race/Hud.cpp", "#include \"content/race/RaceHud.hpp\"", true},
        // Content builds scenes for the application, never the other way round.
        IncludeCase{"content/race/Scene.cpp", "#include \"game/race/GameManagerGP.hpp\"", false},
        IncludeCase{"content/GameRegistry.cpp", "#include \"app/App.hpp\"", true},
        // A commented-out include is not an include.
        IncludeCase{"engine/core/Old.cpp", "// #include \"game/race/GameManagerGP.hpp\"", false},
        // The application may include anything below it.
        IncludeCase{"app/Run.cpp", "#include \"content/race/GpcScene.hpp\"", false}),
    // One file can hold several cases: "engine/core/World.hpp" case 0 reads "0_engine_core_World_hpp".
    test::numberedBy(&IncludeCase::file));

}  // namespace
}  // namespace rf::layers
