#pragma once
// Named tween sequences that die with their scene. A sequence made here carries
// its owner's scene name in its id; when a scene unloads, every sequence still
// playing under its name is killed with a warning (a component forgot to).
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/tween/Sequence.h"

namespace Kelvash::Utils {

class TweenSequenceUtils {
 public:
  /// A new sequence whose id is "<scene name> <owner name> (<owner type>)".
  static engine::Sequence CreateSequence(const engine::Component& owner);
  /// Installs the scene-unloaded hook once per engine: on the engine the owner's scene
  /// runs in (null: nothing to hear, as for an owner not yet in a scene).
  static void TrySubscribe(engine::Engine* engine);
  /// Completes (if asked, with or without callbacks) and kills `sequence`, if it is set.
  static void ResetSequence(engine::Sequence& sequence, bool complete = false, bool withCallbacks = false);
  /// ResetSequence, then a fresh sequence for `owner`.
  static engine::Sequence ReplaceSequence(engine::Sequence& sequence, const engine::Component& owner,
                                          bool complete = false, bool withCallbacks = false);
  /// Kills the playing tweens whose id holds the scene's name, one warning each.
  static void OnSceneUnload(engine::Scene& scene);

  static bool IsSubscribed() { return _isSubscribe; }
  /// The owner's text form: object name, then its type in parentheses.
  static std::string OwnerText(const engine::Component& owner);

 private:
  static bool _isSubscribe;
};

}  // namespace Kelvash::Utils
