#pragma once
// A countdown on the scheduler. Start() records the start and end times and
// registers for frame updates; every frame the timings are recalculated and a
// timer that has run out stops itself (raising Stopped, not Done: Done is raised
// only by Complete()). A zero duration runs out at the first update.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "framework/time_management/IUpdatable.h"

namespace Torvane::TimeManagement {

enum class TimerStatus { None = 0, InProgress = 1, Stopped = 2 };

class Timer final : public engine::Component, public IUpdatable {
 public:
  /// `duration` in seconds (>= 0); `realtime` measures unscaled real time.
  explicit Timer(float duration = 0.0f, bool realtime = false, bool startAutomatically = false);
  ~Timer() override;

  engine::Event<Timer&> Started;
  engine::Event<Timer&> Done;
  engine::Event<Timer&> Stopped;

  /// Also run by the engine once, before the component's first frame.
  void Start() override;
  void Stop();
  void Complete();
  void OnUpdate() override;
  int32_t GetInstanceID() const override { return engine::Object::GetInstanceID(); }

  TimerStatus Status() const { return _status; }
  bool Realtime() const { return _realtime; }
  void SetRealtime(bool realtime) { _realtime = realtime; }

  float StartTime() const { return _startTime; }
  /// Keeps the end time: the duration becomes end − start.
  void SetStartTime(float seconds);
  float Duration() const { return _duration; }
  /// Throws std::invalid_argument for a negative value and leaves the timer unchanged.
  void SetDuration(float seconds);
  float EndTime() const { return _endTime; }
  /// Keeps the start time: the duration becomes end − start.
  void SetEndTime(float seconds);
  /// 0..1; 1 once the time has run out.
  float Progress() const { return _progress; }
  float TimeLeft() const { return _timeLeft; }

 private:
  float Now() const;
  void Recalculate();

  TimerStatus _status = TimerStatus::None;
  float _startTime = -1.0f;
  float _duration = 0.0f;
  float _endTime = 0.0f;
  float _progress = 0.0f;
  float _timeLeft = 0.0f;
  bool _realtime = false;
};

}  // namespace Torvane::TimeManagement
