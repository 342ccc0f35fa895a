#include <gtest/gtest.h>

#include "engine/core/WebAddress.hpp"

namespace rf {
namespace {

// Settings name the pages the game opens; nothing else may reach the opener.
TEST(WebAddress, OnlyHttpAndHttpsPagesPass) {
  const struct {
    const char* url;
    bool opens;
  } cases[] = {
      {"https://example.org/app?id=1", true},
      {"http://example.org", true},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"HTTPS://example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--flag", false},
      {"", false},
      {" https://example.org", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isWebAddress(c.url), c.opens) << c.url;
}

}  // namespace
}  // namespace rf
