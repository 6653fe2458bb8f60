#pragma once
// The thin component over the social SDK: starts it, activates the app and logs
// the one app event, and raises OnInit when the SDK's initialisation has answered.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Kelvash::Analytics {

class IFacebookSdk;

class FacebookWrapper final : public engine::Component {
 public:
  static constexpr const char* ACTIVATE_APP_EVENT = "fb_mobile_activate_app";

  explicit FacebookWrapper(IFacebookSdk& sdk) : _sdk(sdk) {}

  /// Raised once the SDK's initialisation answered (not when it was already up).
  engine::Event<> OnInit;

  /// Already initialised: only activates the app (no OnInit follows). Otherwise starts the SDK.
  void Init();
  void SetAdvertiserTrackingEnabled(bool) {}
  void InitCallback();
  /// The SDK hid (false) or showed (true) the game: the engine's time scale goes to 0 or 1.
  void OnHideGame(bool isGameShown);

  /// Init started the SDK and its answer has not come yet.
  bool WaitsForAnswer() const { return _waiting; }
  /// The last answer said the SDK is up.
  bool Initialized() const { return _initialized; }

 private:
  IFacebookSdk& _sdk;
  bool _waiting = false;
  bool _initialized = false;
};

}  // namespace Kelvash::Analytics
