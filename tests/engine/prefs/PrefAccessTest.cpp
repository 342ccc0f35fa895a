// A preferences file the game may not open, or may only read, is never taken
// for a damaged one: it stays where it is, untouched, and the run says so once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "engine/prefs/PrefStore.hpp"
#include "tests/engine/prefs/LogCapture.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/TempDir.hpp"
#include "tests/support/Unprivileged.hpp"

namespace rf {
namespace {

namespace fs = std::filesystem;

// One way of denying access, as modes for the preferences file and its folder. They are judged as
// an unprivileged user meets them, so 0600 shuts that user out just like 0000.
struct Access {
  const char* name;
  mode_t fileMode, folderMode;
  bool keepsProgress;  // the saved values load (read-only) or not (cannot open)
};

void PrintTo(const Access& c, std::ostream* os) { *os << c.name; }

class PrefAccess : public ::testing::TestWithParam<Access> {
 protected:
  void SetUp() override {
    fs::permissions(dir.root(), fs::perms::all);  // reachable by the unprivileged child
    fs::create_directory(folder);
    {
      auto store = openPrefStore(path);
      store->setInt("coins", 4200);
      store->setInt("levelstime", 12);
    }
    // Read once the store above is closed and its values are in the file; the test later compares
    // these bytes.
    before = test::readFile(path);
    chmod(path.c_str(), GetParam().fileMode);
    chmod(folder.string().c_str(), GetParam().folderMode);
  }
  // Entries can't be removed from a folder without write permission, so the mode is put back
  // before dir is destroyed.
  void TearDown() override { fs::permissions(folder, fs::perms::owner_all); }

  test::TempDir dir;
  // This initializer uses dir, and path uses folder, so the declaration order matters.
  fs::path folder = dir.path("data");
  std::string path = (folder / "prefs.sqlite3").string();
  std::string before;
};

TEST_P(PrefAccess, LeavesTheFileAloneAndPlaysFromMemory) {
  const Access a = GetParam();
  const std::string file = path;
  const bool ok = test::runUnprivileged([&] {
    test::LogCapture log;
    auto store = openPrefStore(file);
    // A file that can't be opened leaves the key unset and reads 0; a read-only one gives the
    // saved 12.
    const bool loaded = store->getInt("levelstime") == (a.keepsProgress ? 12 : 0);
    store->setInt("coins", 1);
    store->commit();
    const bool playsOn = store->getInt("coins") == 1 && store->savingFails();
    // Opening, writing and committing together may log one line, and it must name the file.
    const bool oneLine = log.lines().size() == 1 && log.text().find(file) != std::string::npos;
    // Only a bool leaves the callback, so the log is printed here to show what went wrong.
    if (!loaded || !playsOn || !oneLine) std::fprintf(stderr, "%s", log.text().c_str());
    return loaded && playsOn && oneLine;
  });
  EXPECT_TRUE(ok) << a.name;
  fs::permissions(folder, fs::perms::owner_all);
  chmod(path.c_str(), 0644);
  EXPECT_EQ(test::readFile(path), before) << "the file changed";
  EXPECT_FALSE(fs::exists(path + ".damaged-1"));
  // The child's coins of 1 stayed in memory, so the file still holds 4200.
  EXPECT_EQ(openPrefStore(path)->getInt("coins"), 4200);
}

// ReadOnlyFolder lets the file be written but not its folder, where SQLite has to create its
// journal, so saving fails all the same.
INSTANTIATE_TEST_SUITE_P(Modes, PrefAccess,
                         ::testing::Values(Access{"NoPermissionAtAll", 0000, 0777, false},
                                           Access{"AnotherUsersPrivateFile", 0600, 0777, false},
                                           Access{"ReadOnlyFile", 0444, 0777, true},
                                           Access{"ReadOnlyFolder", 0666, 0555, true}),
                         test::byName);

TEST(PrefAccessDirectory, ADirectoryInItsPlaceIsLeftWhereItIs) {
  test::TempDir dir;
  const std::string path = dir.file("prefs.sqlite3");
  fs::create_directory(path);
  // A file within shows that the directory was neither replaced nor emptied.
  std::ofstream(path + "/inside") << "x";
  test::LogCapture log;
  auto store = openPrefStore(path);
  store->setInt("coins", 5);
  store->commit();
  EXPECT_EQ(store->getInt("coins"), 5);
  EXPECT_TRUE(store->savingFails());
  EXPECT_EQ(log.lines().size(), 1u) << log.text();
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_EQ(test::readFile(path + "/inside"), "x");
  EXPECT_FALSE(fs::exists(path + ".damaged-1"));
}

}  // namespace
}  // namespace rf
