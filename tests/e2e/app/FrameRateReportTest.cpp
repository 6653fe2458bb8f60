/*
 * Feeds the report one FrameDone call per frame and reads its summary line, once for a run of
 * known length and once for length 0. Both tests pin down which frame is the first to count.
 */
#include <gtest/gtest.h>

#include <thread>

#include "app/FrameRateReport.h"
#include "engine/render/SceneRenderer.h"

namespace {

TEST(FrameRateReportTest, TheFigureLeavesOutTheWarmUpAndAveragesWhatWasDrawn) {
  // 60 frames: the first 10 (a sixth) are left out, the 11th starts the clock.
  app::FrameRateReport report(60);
  engine::SceneStats stats;
  for (int frame = 1; frame <= 60; ++frame) {
    // Asked before this frame is reported: at frame 12 only 11 are done and nothing has been
    // measured yet.
    EXPECT_EQ(report.Summary().empty(), frame <= 12) << frame;
    // Frames up to the 11th carry much larger figures, so a single one leaking into the average
    // would move it off 200 and 6.
    stats.drawn = frame <= 11 ? 5000 : 200;
    stats.drawCalls = frame <= 11 ? 900 : 6;
    stats.culled = 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    report.FrameDone(&stats);
  }
  const std::string line = report.Summary();
  EXPECT_NE(line.find("over frames 12-60"), std::string::npos) << line;
  EXPECT_NE(line.find("; 200 objects in 6 draw calls, 0 culled per frame"), std::string::npos) << line;
  // Each frame slept 2 ms at least.
  const double fps = std::stod(line.substr(line.find(':') + 1));
  EXPECT_GT(fps, 1.0) << line;
  EXPECT_LE(fps, 500.0) << line;
}

TEST(FrameRateReportTest, ARunOfUnknownLengthLeavesOutAHundredFramesAndARunWithoutAWindowCountsNothingDrawn) {
  app::FrameRateReport report(0);
  // 100 frames are left out and the 101st starts the clock, so the 102nd is the first measured.
  for (int frame = 1; frame <= 101; ++frame) report.FrameDone(nullptr);
  EXPECT_TRUE(report.Summary().empty());
  report.FrameDone(nullptr);
  const std::string line = report.Summary();
  EXPECT_NE(line.find("over frames 102-102"), std::string::npos) << line;
  EXPECT_NE(line.find("0 objects in 0 draw calls"), std::string::npos) << line;
}

}  // namespace
