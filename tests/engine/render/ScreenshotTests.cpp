// Starts the game in a virtual display, lets it draw the demo scene, and checks
// that the screenshot it writes shows the 3D scene and the widgets.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;

  /// Mean colour (0..1) of a rectangle given by its top-left corner and size.
  std::array<double, 3> Mean(int x0, int y0, int w, int h) const {
    std::array<double, 3> sum{};
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x)
        for (int c = 0; c < 3; ++c) sum[c] += rgb[(static_cast<size_t>(y) * width + x) * 3 + c] / 255.0;
    for (double& s : sum) s /= static_cast<double>(w) * h;
    return sum;
  }
};

double Distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("kelvash-shot-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  bool Shoot(const std::string& extra, Picture& out) {
    fs::path png = dir / "out.png";
    // Under the sanitizer build the system's GL driver (llvmpipe's JIT code) and D-Bus
    // leave a few allocations at exit that are not ours; leak checking of our own code
    // is done by the headless tests, so it is switched off for this windowed child only.
    std::string command = std::string("ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" ") + XVFB_RUN +
                          " -a -s \"-screen 0 1280x720x24\" " + KELVASH_EXECUTABLE +
                          " --scene Demo --frames 30 --log-level warning --screenshot " + png.string() + " " + extra + " > " +
                          (dir / "log.txt").string() + " 2>&1";
    int code = std::system(command.c_str());
    if (code != 0) {
      ADD_FAILURE() << "the game exited with " << code << ": " << command;
      return false;
    }
    int n = 0;
    unsigned char* data = stbi_load(png.string().c_str(), &out.width, &out.height, &n, 3);
    if (!data) return false;
    out.rgb.assign(data, data + static_cast<size_t>(out.width) * out.height * 3);
    stbi_image_free(data);
    return true;
  }

  fs::path dir;
};

TEST_F(ScreenshotTest, TheDemoSceneShotShowsTheArenaAndTheWidgetsAtTheWindowSize) {
  Picture shot;
  ASSERT_TRUE(Shoot("", shot));
  EXPECT_EQ(shot.width, 1280);
  EXPECT_EQ(shot.height, 720);

  // Many colours: lit and shaded surfaces, sky gradient, text edges.
  std::set<int> colours;
  for (size_t i = 0; i + 2 < shot.rgb.size(); i += 3)
    colours.insert((shot.rgb[i] >> 3) << 10 | (shot.rgb[i + 1] >> 3) << 5 | (shot.rgb[i + 2] >> 3));
  EXPECT_GT(colours.size(), 200u);

  // Regions of the demo layout: the arena's centre tiles, the backdrop, the orange
  // play button at the lower right, and the stick at the lower left.
  auto arena = shot.Mean(600, 430, 80, 60);
  auto backdrop = shot.Mean(20, 300, 120, 80);
  auto button = shot.Mean(1060, 615, 130, 45);
  auto stick = shot.Mean(150, 535, 45, 45);
  EXPECT_GT(Distance(arena, backdrop), 0.15) << "the 3D floor stands out from the sky";
  EXPECT_GT(Distance(button, arena), 0.15) << "the widget region differs from the 3D region";
  EXPECT_GT(button[0], button[2] + 0.3) << "the play button is orange";
  EXPECT_GT(stick[0] + stick[1] + stick[2], backdrop[0] + backdrop[1] + backdrop[2] + 0.3)
      << "the stick's knob is a bright disc";
}

TEST_F(ScreenshotTest, TheShotHasTheSizeAskedForOnTheCommandLine) {
  Picture shot;
  ASSERT_TRUE(Shoot("--width 800 --height 600", shot));
  EXPECT_EQ(shot.width, 800);
  EXPECT_EQ(shot.height, 600);
}

}  // namespace
