/*
 * Drives SDKManager through its start-up against desktop versions of the Facebook and AppsFlyer
 * SDKs and reads the course of events back from the JSON lines in an AnalyticsLog. Build wires the
 * objects and Initialize asks Facebook to start; its answer, its failure or a timeout ends the
 * first stage with one InitSDKEvent, and AppsFlyer follows after a delay. Time passes by stepping
 * the test world, so a test can look just before and just after a moment. A last test checks how
 * the log file is kept under its size cap.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/EventManager.h"
#include "game/core/events/InitSDKEvent.h"
#include "game/shell/Configs.h"
#include "game/shell/SDKManager.h"
#include "game/shell/analytics/AnalyticsLog.h"
#include "game/shell/analytics/AppsFlyerWraper.h"
#include "game/shell/analytics/DesktopAppsFlyerSdk.h"
#include "game/shell/analytics/DesktopFacebookSdk.h"
#include "game/shell/analytics/FacebookWrapper.h"
#include "tests/support/TestWorld.h"

namespace {

using Kelvash::InitSDKEvent;
using Kelvash::SDKManager;
using Kelvash::Analytics::AnalyticsLog;
using Kelvash::Analytics::StandInBehaviour;
using Start = SDKManager::FacebookStart;

// Both logs are searched for this text later, so it has to be distinctive enough that a match can
// only mean the key was written out.
constexpr const char* kKey = "Qm4TzWk8HsLdPx2VbRnE7c";

class SdkStartUpTest : public ::testing::Test {
 public:
  // May be called again within one test to start over with another behaviour. The manager is
  // dropped first because it was built on references to the log and the two SDK objects that are
  // replaced below.
  void Build(StandInBehaviour facebookBehaviour = {}) {
    configs.AppsFlyerDevKey = kKey;
    sdk.reset();
    logs = std::make_unique<AnalyticsLog>();
    facebook = std::make_unique<Kelvash::Analytics::DesktopFacebookSdk>(*logs, world.GetEngine().Routines(),
                                                                       facebookBehaviour);
    appsFlyer = std::make_unique<Kelvash::Analytics::DesktopAppsFlyerSdk>(*logs, world.GetEngine().Routines());
    sdk = std::make_unique<SDKManager>(events, world.Scenes(), world.GetEngine().Routines(), *facebook, *appsFlyer,
                                       *logs, configs);
  }
  SdkStartUpTest() { events.Subscribe<InitSDKEvent, &SdkStartUpTest::OnInitSdk>(this); }
  ~SdkStartUpTest() override { events.Unsubscribe<InitSDKEvent, &SdkStartUpTest::OnInitSdk>(this); }

  // Reads appsFlyer, so Build has to run before the event can be sent. The flag is copied at this
  // moment because the order matters: by the time a test looks, AppsFlyer may have started.
  void OnInitSdk() {
    ++initEvents;
    appsFlyerStartedAtEvent = appsFlyer->Started();
  }
  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    for (const std::string& line : logs->Lines()) {
      nlohmann::json j = nlohmann::json::parse(line);
      calls.push_back(j["sdk"].get<std::string>() + "." + j["call"].get<std::string>());
    }
    return calls;
  }
  // Gives the first line with that call. Without one, nullptr becomes a JSON null, which equals
  // nullptr and whose fields also read as null, so a missing line fails an expectation instead of
  // throwing.
  nlohmann::json Line(const std::string& call) const {
    for (const std::string& line : logs->Lines()) {
      nlohmann::json j = nlohmann::json::parse(line);
      if (j["call"] == call) return j;
    }
    return nullptr;
  }

  // Members are destroyed bottom to top: the manager goes before the SDK objects, log, bus and
  // world it was built on.
  testing_support::TestWorld world;
  EventManager events;
  std::unique_ptr<AnalyticsLog> logs = std::make_unique<AnalyticsLog>();
  Kelvash::Configs configs;
  std::unique_ptr<Kelvash::Analytics::DesktopFacebookSdk> facebook;
  std::unique_ptr<Kelvash::Analytics::DesktopAppsFlyerSdk> appsFlyer;
  std::unique_ptr<SDKManager> sdk;
  int initEvents = 0;
  // Starts true so that a test expecting false fails if the event did not arrive.
  bool appsFlyerStartedAtEvent = true;
};

TEST_F(SdkStartUpTest, FacebookAnswersThenTheEventGoesOutAndAttributionStartsThreeAndAHalfSecondsLater) {
  Build();
  sdk->Initialize();
  engine::GameObject* holder = world.Scenes().KeepAcrossLoadsScene()->Find(SDKManager::OBJECT_NAME);
  ASSERT_NE(holder, nullptr);
  EXPECT_NE(holder->GetComponent<Kelvash::Analytics::FacebookWrapper>(), nullptr);
  EXPECT_NE(holder->GetComponent<Kelvash::Analytics::AppsFlyerWraper>(), nullptr);
  EXPECT_FALSE(sdk->IsInit());
  EXPECT_TRUE(world.Logs().Contains("Start Init Facebook Sdk"));

  world.StepSeconds(0.3f);  // the stand-in answers after 0.25 s
  ASSERT_TRUE(sdk->IsInit());
  EXPECT_EQ(sdk->FacebookOutcome(), Start::Succeeded);
  EXPECT_EQ(initEvents, 1);
  EXPECT_FALSE(appsFlyerStartedAtEvent);

  nlohmann::json appEvent = Line("LogAppEvent");
  EXPECT_EQ(appEvent["name"], "fb_mobile_activate_app");
  EXPECT_TRUE(appEvent["valueToSum"].is_null());
  EXPECT_EQ(appEvent["parameters"], (nlohmann::json{{"fb_content_id", "initialized"},
                                                    {"fb_description", "initialized app!"},
                                                    {"fb_success", "1"}}));

  // The 3.5 s delay counts from the event at about 0.25 s, so the start is due near 3.75 s. This
  // step ends at 0.3 + 3.4 = 3.7 s, the next one at 3.9 s.
  world.StepSeconds(3.4f);
  EXPECT_FALSE(appsFlyer->Started());
  world.StepSeconds(0.2f);
  EXPECT_TRUE(appsFlyer->Started());
  EXPECT_TRUE(world.Logs().Contains("Start Init AppsFlyer Sdk"));

  const std::vector<std::string> expected{"facebook.Init",        "facebook.InitAnswer",   "facebook.ActivateApp",
                                          "facebook.LogAppEvent", "game.FirstStageFinished", "appsflyer.setIsDebug",
                                          "appsflyer.initSDK",    "appsflyer.startSDK"};
  EXPECT_EQ(Calls(), expected);
  nlohmann::json init = Line("initSDK");
  EXPECT_EQ(init["devKey"], "present");
  EXPECT_EQ(init["appID"], "");
  EXPECT_EQ(init["listener"], false);
  EXPECT_EQ(Line("setIsDebug")["isDebug"], false);
  for (const std::string& line : logs->Lines()) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
  for (const auto& entry : world.Logs().Entries()) EXPECT_EQ(entry.message.find(kKey), std::string::npos);
}

TEST_F(SdkStartUpTest, EveryWayTheSocialSdkCanMisbehaveStillEndsTheFirstStageOnceWithTheRealOutcome) {
  struct Case {
    const char* name;
    StandInBehaviour behaviour;
    float secondsToEnd;  // real seconds after which the stage must have ended
    Start outcome;
    const char* logged;
  };
  StandInBehaviour fail;
  fail.answer = StandInBehaviour::Answer::Fail;
  StandInBehaviour already;
  already.alreadyInitialized = true;
  StandInBehaviour never;
  never.answer = StandInBehaviour::Answer::Never;
  StandInBehaviour late;
  // Must be later than the timeout but within the time stepped for a case, FACEBOOK_ANSWER_TIMEOUT
  // + 0.1 + APPS_FLYER_DELAY + 2.5 s, or the late answer is missing from the check after the loop.
  late.answerAfterSeconds = 12.0f;
  StandInBehaviour throws;
  throws.throwOnInit = true;
  const Case cases[] = {
      {"failure", fail, 0.3f, Start::Failed, "Failed to Initialize the Facebook SDK"},
      {"already initialised", already, 0.0f, Start::AlreadyInitialized, "Start Init Facebook Sdk"},
      {"never answers", never, SDKManager::FACEBOOK_ANSWER_TIMEOUT + 0.1f, Start::NoAnswer, "did not answer"},
      {"answers late", late, SDKManager::FACEBOOK_ANSWER_TIMEOUT + 0.1f, Start::NoAnswer, "did not answer"},
      {"throws", throws, 0.0f, Start::Error, "not available on this device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    initEvents = 0;
    // The world and its log live through the whole loop, so the search starts at this index.
    // Otherwise the "did not answer" of the third case would also satisfy the fourth.
    const size_t loggedBefore = world.Logs().Entries().size();
    Build(c.behaviour);
    sdk->Initialize();
    // Timeout cases are looked at 0.4 s before the limit (+ 0.1 - 0.5) and again 0.1 s after it.
    // Cases with 0 s get no further time to end the stage.
    if (c.secondsToEnd > 1.0f) {
      world.StepSeconds(c.secondsToEnd - 0.5f);
      EXPECT_FALSE(sdk->IsInit());
    }
    world.StepSeconds(c.secondsToEnd > 1.0f ? 0.5f : c.secondsToEnd);
    EXPECT_TRUE(sdk->IsInit());
    EXPECT_EQ(sdk->FacebookOutcome(), c.outcome);
    EXPECT_EQ(initEvents, 1);
    bool loggedNow = false;
    const auto entries = world.Logs().Entries();
    for (size_t i = loggedBefore; i < entries.size(); ++i)
      loggedNow = loggedNow || entries[i].message.find(c.logged) != std::string::npos;
    EXPECT_TRUE(loggedNow);
    EXPECT_EQ(Line("FirstStageFinished")["facebook"], SDKManager::ToString(c.outcome));

    world.StepSeconds(SDKManager::APPS_FLYER_DELAY + 2.5f);  // past the late answer too
    EXPECT_TRUE(appsFlyer->Started());
    EXPECT_EQ(initEvents, 1);
    if (c.behaviour.alreadyInitialized) EXPECT_EQ(Line("Init"), nullptr);  // only activated
    sdk.reset();
  }
  EXPECT_TRUE(world.Logs().Contains("answered after start-up had gone on without it"));
}

TEST_F(SdkStartUpTest, ConversionDataReachesTheListenerAsynchronouslyAndIsLoggedUnderItsTag) {
  Build();
  sdk->Initialize();
  Kelvash::Analytics::AppsFlyerWraper* wrapper = sdk->GetAppsFlyerWrapper();
  // Called directly instead of waiting for the manager, whose own AppsFlyer start is still seconds
  // away, so the initSDK line read below comes from this call.
  wrapper->Init(kKey, "", true, true);
  EXPECT_EQ(Line("AFLog"), nullptr);
  world.StepSeconds(0.3f);
  nlohmann::json received = Line("AFLog");
  EXPECT_EQ(received["tag"], "didReceiveConversionData");
  EXPECT_EQ(Line("initSDK")["listener"], true);
  auto dictionary = appsFlyer->CallbackStringToDictionary(received["text"].get<std::string>());
  EXPECT_EQ(dictionary["af_status"], "Organic");
  EXPECT_TRUE(appsFlyer->CallbackStringToDictionary("not json").empty());
}

TEST(AnalyticsLogTest, TheFileStaysUnderItsCapAndKeepsOneOlderFile) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kelvash-analytics-test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  AnalyticsLog log(dir / AnalyticsLog::FILE_NAME, 300);
  // Forty lines of about 35 bytes come to some 1400 bytes against a cap of 300, so the log has to
  // roll over several times. The entry with n = 39 must then be in the current file, not in the
  // older one.
  for (int i = 0; i < 40; ++i) log.Write({{"sdk", "game"}, {"call", "Line"}, {"n", i}});
  EXPECT_LE(std::filesystem::file_size(dir / AnalyticsLog::FILE_NAME), 300u);
  EXPECT_TRUE(std::filesystem::exists(dir / "analytics.jsonl.1"));
  std::ifstream in(dir / AnalyticsLog::FILE_NAME);
  std::string last, line;
  while (std::getline(in, line)) last = line;
  EXPECT_EQ(nlohmann::json::parse(last)["n"], 39);
  std::filesystem::remove_all(dir);
}

}  // namespace
