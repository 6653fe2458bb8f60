/*
 * Checks the order in which ResolveDataDir picks a directory: an explicit override, then an
 * absolute XDG data home, then the home directory. The environment is passed in as a
 * DataDirEnvironment, so each case sets its own values without touching the process's variables. A
 * failure comes back as an empty optional, with the reason in the error argument.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.h"
#include "engine/storage/DataDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(ResolveDataDir, TheOverrideWinsOverTheEnvironmentAndIsCreated) {
  test::TempDir dir;
  DataDirEnvironment env{(dir / "xdg").string(), (dir / "home").string()};
  auto resolved = ResolveDataDir(dir / "custom" / "nested", env);
  ASSERT_TRUE(resolved.has_value());
  EXPECT_EQ(*resolved, dir / "custom" / "nested");
  EXPECT_TRUE(fs::is_directory(*resolved));
  EXPECT_FALSE(fs::exists(dir / "xdg"));
}

TEST(ResolveDataDir, WithoutOverrideXdgDataHomeIsUsed) {
  test::TempDir dir;
  DataDirEnvironment env{(dir / "xdg").string(), (dir / "home").string()};
  auto resolved = ResolveDataDir(fs::path(), env);
  ASSERT_TRUE(resolved.has_value());
  EXPECT_EQ(*resolved, dir / "xdg" / "kelvash");
  EXPECT_TRUE(fs::is_directory(*resolved));
}

TEST(ResolveDataDir, AnEmptyOrRelativeXdgDataHomeFallsBackToHome) {
  test::TempDir dir;
  // Unset, empty and relative values must all give the same path under home, because a relative
  // one would otherwise depend on the working directory.
  for (std::optional<std::string> xdg : {std::optional<std::string>(), std::optional<std::string>(""),
                                         std::optional<std::string>("relative/path")}) {
    DataDirEnvironment env{xdg, (dir / "home").string()};
    auto resolved = ResolveDataDir(std::nullopt, env);
    ASSERT_TRUE(resolved.has_value());
    EXPECT_EQ(*resolved, dir / "home" / ".local" / "share" / "kelvash");
  }
  EXPECT_FALSE(fs::exists("relative/path"));
}

TEST(ResolveDataDir, NoHomeAndNoXdgIsAnErrorNotACrash) {
  std::string error;
  auto resolved = ResolveDataDir(std::nullopt, DataDirEnvironment{}, &error);
  EXPECT_FALSE(resolved.has_value());
  EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
}

TEST(ResolveDataDir, AFileWhereTheDirectoryShouldBeIsReported) {
  test::TempDir dir;
  // The temporary stream closes at the end of this statement, so the regular file is on disk
  // before the path is resolved.
  std::ofstream(dir / "taken") << "a file";
  std::string error;
  auto resolved = ResolveDataDir(dir / "taken", DataDirEnvironment{}, &error);
  EXPECT_FALSE(resolved.has_value());
  EXPECT_NE(error.find((dir / "taken").string()), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
