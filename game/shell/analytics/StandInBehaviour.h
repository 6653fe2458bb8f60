#pragma once
// How a desktop SDK stand-in answers, so that every path of the start-up can be
// played: a normal answer, a failure, a late answer, none at all, an SDK that was
// already up, or one that refuses to start.
namespace Kelvash::Analytics {

struct StandInBehaviour {
  enum class Answer { Succeed, Fail, Never };
  Answer answer = Answer::Succeed;
  /// Real seconds until the asynchronous answer.
  float answerAfterSeconds = 0.25f;
  /// The SDK reports itself initialised before anything was asked of it.
  bool alreadyInitialized = false;
  /// Init throws, as an SDK missing its native part does.
  bool throwOnInit = false;
};

}  // namespace Kelvash::Analytics
