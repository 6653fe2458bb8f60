/*
 * Keeps start, duration and end in step: each setter stores one value, derives another and runs
 * OnUpdate, so a change that uses up the time stops the timer at once. While registered, the
 * scheduler drives the same OnUpdate.
 */
#include "framework/time_management/Timer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Time.h"
#include "framework/time_management/TimeManager.h"
#include "framework/time_management/UpdatableExtensions.h"

namespace Torvane::TimeManagement {

Timer::Timer(float duration, bool realtime, bool startAutomatically) : _realtime(realtime) {
  SetDuration(duration);
  if (startAutomatically) Start();
}

// The scheduler holds plain pointers; a timer must never outlive its registration.
Timer::~Timer() { DisableUpdates(this); }

float Timer::Now() const { return _realtime ? engine::Time::UnscaledTime() : engine::Time::TimeSinceStart(); }

void Timer::Start() {
  float now = Now();
  _startTime = now;
  _endTime = now + _duration;
  // Starting again does not register twice, because the scheduler's list rejects an id it already
  // holds.
  EnableUpdates(this);
  _status = TimerStatus::InProgress;
  Started.Invoke(*this);
}

void Timer::Stop() {
  DisableUpdates(this);
  _status = TimerStatus::Stopped;
  Stopped.Invoke(*this);
}

void Timer::Complete() {
  // Done handlers run before the status changes and the timer is unregistered.
  Done.Invoke(*this);
  _status = TimerStatus::Stopped;
  DisableUpdates(this);
}

void Timer::OnUpdate() {
  Recalculate();
  if (_progress >= 1.0f) Stop();
}

void Timer::Recalculate() {
  // A negative start means not started yet; this lets the constructor set a duration without
  // stopping the timer.
  if (_startTime < 0.0f) return;
  if (_duration <= 0.0f) {
    // Nothing to wait for: run out at once instead of dividing by zero.
    _timeLeft = 0.0f;
    _progress = 1.0f;
    return;
  }
  // With duration 4, end 10 and now 7, 3 seconds are left and progress is 0.25.
  _timeLeft = std::clamp(_endTime - Now(), 0.0f, _duration);
  _progress = 1.0f - _timeLeft / _duration;
}

void Timer::SetDuration(float seconds) {
  if (seconds < 0.0f) throw std::invalid_argument("A timer's duration cannot be negative");
  _duration = seconds;
  _endTime = _startTime + seconds;
  OnUpdate();
}

void Timer::SetStartTime(float seconds) {
  _duration = _endTime - seconds;
  _startTime = seconds;
  OnUpdate();
}

void Timer::SetEndTime(float seconds) {
  _duration = seconds - _startTime;
  _endTime = seconds;
  OnUpdate();
}

}  // namespace Torvane::TimeManagement
