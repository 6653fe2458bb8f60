// The multisampling choice: what --msaa sets stays for the runs after; a file the
// game cannot use leaves the choice to the machine and is put right by the next flag.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/GraphicsSetting.h"

namespace {

class GraphicsSetting : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("kelvash-graphics-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void Write(const std::string& text) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "graphics.json", std::ios::binary | std::ios::trunc) << text;
  }
  int Choose(std::optional<int> flag = std::nullopt) { return app::ChooseMultisampling(flag, dir.string()); }

  std::filesystem::path dir;
};

TEST_F(GraphicsSetting, TheFlagsChoiceStaysForTheRunsAfterUntilAnotherFlagChangesIt) {
  EXPECT_EQ(Choose(), -1) << "nothing chosen yet: the machine decides";
  EXPECT_EQ(Choose(2), 2);
  EXPECT_EQ(Choose(), 2);
  // Off is a choice of its own, not "let the machine decide".
  EXPECT_EQ(Choose(0), 0);
  EXPECT_EQ(Choose(), 0);
  EXPECT_EQ(Choose(8), 8);
  EXPECT_EQ(Choose(), 8);
}

TEST_F(GraphicsSetting, AFileItCannotUseLeavesTheChoiceToTheMachineAndTheNextFlagMendsIt) {
  for (const char* text : {"", "{", "[]", "{\"msaa\": 3}", "{\"msaa\": \"4\"}", "{\"msaa\": -1}",
                           "{\"msaa\": 99999999999}", "{\"samples\": 4}"}) {
    Write(text);
    EXPECT_EQ(Choose(), -1) << text;
    EXPECT_EQ(Choose(4), 4) << text;
    EXPECT_EQ(Choose(), 4) << text;
  }
}

}  // namespace
