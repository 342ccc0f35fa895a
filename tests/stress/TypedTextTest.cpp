// Text a player types (the profile name) is data wherever it goes: the store
// binds it as an SQL parameter, the dump escapes it as JSON, and no format
// string is ever built from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/prefs/PrefStore.hpp"
#include "tests/stress/StressRun.hpp"

namespace rf {
namespace {

using test::Json;
using test::StressRun;

TEST(TypedText, NamesGoThroughTheStoreAndTheDumpAsTheyWereTyped) {
  const std::string names[] = {
      "Robert'); DROP TABLE prefs;--", "%s%n%x{}{0}{:>999999}",       "\"quoted\" back\\slash </script>",
      "tab\tbell\x07 escape\x1b[31m",  "\xff\xfe not UTF-8 \xc0\x80",
  };
  for (const std::string& name : names) {
    StressRun r;
    const std::string script = r.write(
        "t.rfs", "pref string playername " + name + "\npref int coins 77\nscene GPC\nwait 2\ndump d.json\n");
    const auto run = r.run({"--script", script});
    ASSERT_EQ(run.code, 0) << name << "\n" << run.err;
    auto store = openPrefStore(r.file("data/prefs.sqlite3"));
    EXPECT_EQ(store->getString("playername"), name);
    EXPECT_EQ(store->getInt("coins"), 77) << name;
    const Json d = r.dump("d.json");
    ASSERT_TRUE(d.contains("prefs")) << "the dump is not valid JSON for " << name;
    const std::string shown = d["prefs"].value("playername", std::string());
    if (name.find('\xff') == std::string::npos) {
      EXPECT_EQ(shown, name);
    } else {
      EXPECT_NE(shown.find(" not UTF-8 "), std::string::npos) << "invalid bytes are replaced, the rest kept";
    }
  }
}

}  // namespace
}  // namespace rf
