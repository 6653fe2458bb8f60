#pragma once
// The control overlay of a level: each frame it feeds the on-screen joystick and
// buttons to the player fighter's BaseInput. The joystick also answers to WASD /
// arrows and a gamepad's left stick; Space or the gamepad's east button dashes, E,
// the left mouse button (off the on-screen controls) or the south button attacks.
// It waits until the match driver hands it the player's BaseInput.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/routines/Routine.h"

namespace engine {
class Image;
class OnScreenButton;
class OnScreenJoystick;
class ComponentRegistry;
}  // namespace engine

namespace Kelvash::Character {

namespace Ability {
class BaseInput;
}

class PlayerController final : public engine::Component {
 public:
  PlayerController();

  /// The player fighter's input (set by the match driver; cleared when the player dies).
  Ability::BaseInput* GetBaseInput() const;
  void SetBaseInput(Ability::BaseInput* input);
  engine::OnScreenButton* DashButton() const { return _dashButton; }
  void SetDashButton(engine::OnScreenButton* b) { _dashButton = b; }
  engine::OnScreenButton* AttackButton() const { return _attackButton; }
  void SetAttackButton(engine::OnScreenButton* b) { _attackButton = b; }
  engine::OnScreenJoystick* Joystick() const { return _joystick; }
  void SetJoystick(engine::OnScreenJoystick* j) { _joystick = j; }
  engine::Vec4 AttackBtnDefaultColor() const { return _attackBtnDefaultColor; }
  void SetAttackBtnDefaultColor(engine::Vec4 c) { _attackBtnDefaultColor = c; }
  engine::Vec4 AttackBtnSpecialColor() const { return _attackBtnSpecialColor; }
  void SetAttackBtnSpecialColor(engine::Vec4 c) { _attackBtnSpecialColor = c; }
  bool IsInitialized() const { return _isInitialized; }

  /// Shows or hides the controller's own object (hidden when the match ends).
  void SetActive(bool active);
  /// Recolours the attack button's inner images for the special strike.
  void OnAttackBtnSpecialChanged(bool special);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine WaitForInput();
  engine::OnScreenJoystick* FindJoystick() const;
  void Subscribe(Ability::BaseInput* input);

  engine::Ref<Ability::BaseInput> _baseInput;
  engine::Ref<Ability::BaseInput> _subscribed;
  engine::OnScreenButton* _dashButton = nullptr;
  engine::OnScreenButton* _attackButton = nullptr;
  engine::OnScreenJoystick* _joystick = nullptr;
  engine::Vec4 _attackBtnDefaultColor{1.0f};
  engine::Vec4 _attackBtnSpecialColor{1.0f, 0.45f, 0.1f, 1.0f};
  bool _isInitialized = false;
  bool _mouseAttackHeld = false;
  std::vector<engine::Image*> _images;  // reused: the look changes every third strike

  friend void RegisterUnitComponents(engine::ComponentRegistry& registry);
};

}  // namespace Kelvash::Character
