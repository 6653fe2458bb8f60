// Frames per second of the demo scene in a 1280 × 720 window (software GL under
// Xvfb on a machine without a display). Without DISPLAY it restarts itself under
// xvfb-run. Usage: kelvash_render_bench [frames] [samples]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "bench/support/BenchClock.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/BuiltinComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Presentation.h"

int main(int argc, char** argv) {
  // The variable set below stops a second restart, should the process started by xvfb-run still
  // find no DISPLAY.
  if (!std::getenv("DISPLAY") && std::string(XVFB_RUN).size() > 0 && !std::getenv("KELVASH_BENCH_NESTED")) {
    setenv("KELVASH_BENCH_NESTED", "1", 1);
    std::vector<const char*> args = {XVFB_RUN, "-a", "-s", "-screen 0 1280x720x24", argv[0]};
    // At most the two documented arguments are passed on; the null pushed after them ends the
    // list, as execv requires.
    for (int i = 1; i < argc && i < 3; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    execv(XVFB_RUN, const_cast<char* const*>(args.data()));
    // Reached only when execv fails, since success replaces this process.
    std::perror("xvfb-run");
    return 1;
  }
  const int frames = argc > 1 ? std::atoi(argv[1]) : 600;
  const int samples = argc > 2 ? std::atoi(argv[2]) : 4;
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);

  engine::EngineSettings settings;
  settings.headless = false;
  engine::Engine engine(settings);
  engine::AssetDatabase assets(KELVASH_CONTENT_DIR);
  assets.InstallSceneBuilder(engine.Scenes());
  engine::RegisterBuiltinComponents(assets.Registry());
  engine::RegisterPresentationComponents(assets.Registry());
  engine::PresentationSettings ps;
  ps.headless = false;
  // Waiting for the display's refresh would cap the frame rate being measured.
  ps.vsync = false;
  ps.samples = samples;
  engine::Presentation presentation(engine, ps);
  if (!presentation.HasWindow()) {
    std::fprintf(stderr, "no window could be opened\n");
    return 1;
  }
  engine.Scenes().LoadScene("Demo");

  const float dt = 1.0f / 60.0f;
  // 60 steps of 1/60 s, one second of game time, run before measuring, so that work done only in
  // the first frames stays out of the figures.
  for (int i = 0; i < 60; ++i) {
    presentation.PumpEvents();
    engine.Step(dt);
  }
  std::vector<double> ms;
  // Room for the samples is taken before the allocation scope opens, so push_back in the loop adds
  // nothing to the count.
  ms.reserve(static_cast<size_t>(frames));
  bench::AllocScope allocations;
  auto start = bench::Clock::now();
  for (int i = 0; i < frames; ++i) {
    auto t0 = bench::Clock::now();
    presentation.PumpEvents();
    engine.Step(dt);
    ms.push_back(bench::SecondsSince(t0) * 1000.0);
  }
  double seconds = bench::SecondsSince(start);
  // Read before the report, whose string arguments may allocate on this thread too.
  uint64_t allocs = allocations.Count();
  bench::Summary s = bench::Summarize(ms);
  std::printf("demo scene, 1280x720 window, %dx multisampling, %d frames\n", samples, frames);
  // The mean rate over the whole loop: 600 frames in 5 s give 120 fps. A few slow frames lower it
  // while the median below hardly moves.
  bench::Print("frames per second", frames / seconds, "fps");
  bench::Print("frame time median", s.median, "ms");
  bench::Print("frame time p99", s.p99, "ms");
  bench::Print("heap allocations per frame", static_cast<double>(allocs) / frames, "");
  engine.Shutdown();
  return 0;
}
