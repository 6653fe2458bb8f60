/*
 * Checks ParseUrl from both sides: a table of addresses that must split into exact parts, and a
 * list that must give no value at all. Each row of the table runs as a test of its own, while the
 * rejected texts share one loop.
 */
#include <gtest/gtest.h>

#include "engine/http/Url.h"

namespace engine {
namespace {

struct UrlCase {
  const char* text;
  bool https;
  const char* host;
  int port;
  const char* target;
};

class ParseUrlAccepts : public ::testing::TestWithParam<UrlCase> {};

TEST_P(ParseUrlAccepts, SplitsSchemeHostPortAndTarget) {
  const UrlCase& c = GetParam();
  auto url = ParseUrl(c.text);
  ASSERT_TRUE(url.has_value()) << c.text;
  EXPECT_EQ(url->https, c.https);
  EXPECT_EQ(url->host, c.host);
  EXPECT_EQ(url->port, c.port);
  EXPECT_EQ(url->target, c.target);
}

// A missing port becomes 443 for https and 80 for http, the fragment is dropped, and a bare query
// gets a slash in front: "?x=1" becomes "/?x=1".
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseUrlAccepts,
    ::testing::Values(UrlCase{"https://time.example/api/timezone/Etc/UTC", true, "time.example", 443, "/api/timezone/Etc/UTC"},
                      UrlCase{"http://time.example/api/json/utc/now", false, "time.example", 80, "/api/json/utc/now"},
                      UrlCase{"HTTP://127.0.0.1:8080", false, "127.0.0.1", 8080, "/"},
                      UrlCase{"https://h:1/p?q=1&r=2#frag", true, "h", 1, "/p?q=1&r=2"},
                      UrlCase{"http://h?x=1", false, "h", 80, "/?x=1"}));

TEST(ParseUrl, RejectsWhatTheClientCannotOrMustNotRequest) {
  for (const char* text : {"", "ftp://h/", "https//h/", "http://", "http://:80/", "http://h:0/", "http://h:65536/",
                           "http://h:12a/", "http://user:pw@h/", "http://[::1]/", "http://h/a b", "http://h/\r\nX: y"}) {
    EXPECT_FALSE(ParseUrl(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace engine
