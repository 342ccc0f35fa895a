/*
 * Finds includes that break the layering by reading source text, without a compiler or
 * preprocessor. The search walks three top folders, hands each source file to a line-by-line
 * check, and tests each include it finds against one table of path prefixes. Matches are collected
 * in a shared list that is sorted at the end, so the report does not depend on directory order. A
 * new restriction needs only a new row in the table.
 */
#include "LayerRules.hpp"

#include <algorithm>
#include <fstream>
#include <regex>
#include <string_view>

namespace rf::layers {

namespace {

namespace fs = std::filesystem;

// The layering, written once. Arrows point down only: app -> content -> game
// -> engine. Within the engine only the renderer talks to OpenGL, and SDL
// belongs to the windowed shell alone, so a headless build needs neither.
struct Rule {
  std::string_view folder;     // files under this folder...
  std::string_view except;     // ...except under this one (empty: none)...
  std::string_view forbidden;  // ...must not include what starts with this
  std::string_view reason;
};

// Rows for the same folder forbid prefixes that do not overlap, so one include gives at most one
// violation; the layer tests count on exactly one. "SDL" and "sqlite3" have no slash so that they
// match both a header and a folder: "SDL.h" as well as "SDL2/SDL.h".
constexpr Rule kRules[] = {
    {"engine/", "", "game/", "the engine knows nothing of the game"},
    {"engine/", "", "content/", "the engine knows nothing of the game"},
    {"engine/", "", "app/", "the engine sits below the application"},
    {"engine/", "", "SDL", "SDL belongs to the windowed shell"},
    {"engine/", "engine/render/", "epoxy/", "only the renderer talks to OpenGL"},
    {"engine/", "engine/render/", "GL/", "only the renderer talks to OpenGL"},
    {"engine/", "engine/render/", "engine/render/", "only the windowed shell uses the renderer"},
    {"game/", "", "content/", "the game's behaviours sit below the content that builds scenes"},
    {"game/", "", "app/", "the game sits below the application"},
    {"game/", "", "SDL", "the game never calls SDL"},
    {"game/", "", "epoxy/", "the game never calls OpenGL"},
    {"game/", "", "GL/", "the game never calls OpenGL"},
    {"game/", "", "sqlite3", "the game never calls SQLite"},
    {"game/", "", "engine/render/", "the game describes scenes with engine/scene, never the renderer"},
    {"game/", "", "engine/prefs/PrefDatabase", "the game sees the preference store, not its file"},
    {"content/", "", "app/", "content sits below the application"},
    {"content/", "", "SDL", "content never calls SDL"},
    {"content/", "", "epoxy/", "content never calls OpenGL"},
    {"content/", "", "GL/", "content never calls OpenGL"},
    {"content/", "", "sqlite3", "content never calls SQLite"},
    {"content/", "", "engine/render/", "content describes scenes with engine/scene, never the renderer"},
};

// substr stops at the end of a short string, so a text shorter than the prefix simply compares
// unequal. An empty prefix matches everything, which is why callers must test for an empty
// exception first.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool isSource(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".cpp" || ext == ".hpp" || ext == ".h" || ext == ".cc" || ext == ".inl";
}

void checkFile(const fs::path& path, const std::string& rel, std::vector<Violation>& out) {
  // The pattern is anchored to the line start and allows only blanks before the #, so an include
  // behind // is passed over. Being static, it is compiled once for all files.
  static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  std::ifstream in(path);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    std::smatch m;
    if (!std::regex_search(text, m, include)) continue;
    const std::string target = m[1];
    for (const Rule& r : kRules) {
      // Example: "engine/render/GlProgram.cpp" is under engine/ but also under the exception, so
      // it may include "epoxy/gl.h"; "engine/physics/Debug.cpp" may not.
      if (!startsWith(rel, r.folder) || (!r.except.empty() && startsWith(rel, r.except))) continue;
      if (startsWith(target, r.forbidden)) out.push_back({rel, line, target, std::string(r.reason)});
    }
  }
}

}  // namespace

std::string Violation::describe() const {
  return file + ":" + std::to_string(line) + ": includes \"" + include + "\": " + reason;
}

std::vector<Violation> findLayerViolations(const fs::path& root) {
  std::vector<Violation> out;
  // app/ is not scanned, because it is the top layer and may include everything below.
  for (const char* top : {"engine", "game", "content"}) {
    // A folder that does not exist is skipped, since the iterator would throw on it. The layer
    // tests need this: their trees hold a single folder.
    if (!fs::is_directory(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      if (!entry.is_regular_file() || !isSource(entry.path())) continue;
      // The rules compare with paths such as "engine/core/World.hpp", so the path is made relative
      // to the root and given forward slashes on every platform.
      checkFile(entry.path(), entry.path().lexically_relative(root).generic_string(), out);
    }
  }
  std::sort(out.begin(), out.end(), [](const Violation& a, const Violation& b) {
    return std::tie(a.file, a.line) < std::tie(b.file, b.line);
  });
  return out;
}

}  // namespace rf::layers
