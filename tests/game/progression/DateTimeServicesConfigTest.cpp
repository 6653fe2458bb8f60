// The time-service settings: the shipped ones, and the addresses refused at load.
#include <gtest/gtest.h>

#include "engine/assets/ContentError.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "game/progression/date_time_check/TimeServicesConfig.h"

namespace Kelvash::DateTimeCheck {
namespace {

// The shipped file itself is loaded, so an edit to it that breaks these rules fails here. The
// first service's member name is pinned; the second only has to have one.
TEST(TimeServicesConfig, TheShippedSettingsNameTwoHttpsServicesWithTheirMembers) {
  engine::AssetDatabase assets(KELVASH_TEST_CONTENT_DIR);
  const TimeServicesConfig config = TimeServicesConfig::Load(assets);
  ASSERT_EQ(config.Services.size(), 2u);
  for (const DateTimeConfig& service : config.Services) {
    SCOPED_TRACE(service.URL);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // address begins with https.
    EXPECT_EQ(service.URL.rfind("https://", 0), 0u);
    EXPECT_FALSE(service.FieldDateTime.empty());
    EXPECT_EQ(service.FieldError, "error");
  }
  EXPECT_EQ(config.Services[0].FieldDateTime, "utc_datetime");
}

TEST(TimeServicesConfig, AcceptsHttpsAnywhereAndPlainHttpOnlyOnLoopback) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://time.example.org/api/timezone/Etc/UTC", true},
      {"http://127.0.0.1:8080/api", true},
      {"http://127.10.20.30/api", true},
      {"http://localhost:9000/", true},
      {"http://time.example.org/api/json/utc/now", false},
      {"http://127.0.0.1.example.org/", false},
      {"http://128.0.0.1/", false},
      {"ftp://127.0.0.1/", false},
      {"https://", false},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(TimeServicesConfig::IsAllowedUrl(c.url, &why), c.allowed) << c.url << ": " << why;
  }
}

TEST(TimeServicesConfig, RefusesUnsafeOrIncompleteEntriesWithAClearError) {
  // In order: no services at all, plain http to a remote host, a missing member name, a text where
  // a flag belongs, and a root that is not an object.
  const char* bad[] = {
      R"({"Services": []})",
      R"({"Services": [{"URL": "http://time.example.org/now", "FieldDateTime": "t", "FieldError": "e"}]})",
      R"({"Services": [{"URL": "https://time.example.org/now", "FieldError": "e"}]})",
      R"({"Services": [{"URL": "https://time.example.org/now", "FieldDateTime": "t", "FieldError": "e",
                        "AssumeUtcWithoutZone": "yes"}]})",
      R"([1])",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    try {
      TimeServicesConfig::FromJson(nlohmann::json::parse(text));
      ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
      // The message must open with the settings file and the path of the faulty entry. Even the
      // root that is an array is reported under /Services.
      EXPECT_EQ(std::string(e.what()).rfind("progression/time_services.json: /Services", 0), 0u) << e.what();
    }
  }
}

}  // namespace
}  // namespace Kelvash::DateTimeCheck
