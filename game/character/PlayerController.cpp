/*
 * Turns joystick, button, keyboard, mouse and gamepad state into calls on the current fighter's
 * input once per frame. Start launches a routine that looks for a joystick if none was set and
 * waits for an input; only then does Update begin to work. The handler for the special-strike look
 * is moved whenever the controlled input changes, with _subscribed remembering where it is
 * registered.
 */
#include "game/character/PlayerController.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/OnScreenJoystick.h"
#include "game/character/ability/BaseInput.h"

namespace Kelvash::Character {

using namespace engine;

PlayerController::PlayerController() { ReceiveEngineUpdates(EngineUpdates::Frame); }

Ability::BaseInput* PlayerController::GetBaseInput() const { return _baseInput.Get(); }
void PlayerController::SetBaseInput(Ability::BaseInput* input) {
  _baseInput = input;
  // Update stops without an input and would miss the mouse release, so a held press is forgotten
  // here instead of carrying over to the next fighter.
  if (!input) _mouseAttackHeld = false;
}

void PlayerController::SetActive(bool active) { GetGameObject().SetActive(active); }

void PlayerController::Start() { StartRoutine(WaitForInput()); }

OnScreenJoystick* PlayerController::FindJoystick() const {
  Engine* engine = GetEngine();
  if (!engine) return nullptr;
  SceneManager& scenes = engine->Scenes();
  for (size_t s = 0; s < scenes.SceneCount(); ++s) {
    Scene* scene = scenes.GetSceneAt(s);
    for (size_t r = 0; scene && r < scene->RootCount(); ++r)
      if (OnScreenJoystick* j = scene->Root(r)->GetComponentInChildren<OnScreenJoystick>()) return j;
  }
  return nullptr;
}

Routine PlayerController::WaitForInput() {
  if (!_joystick) {
    _joystick = FindJoystick();
    co_await Wait::NextFrame();
  }
  while (!_baseInput.Get()) co_await Wait::NextFrame();
  Subscribe(_baseInput.Get());
  _isInitialized = true;
}

void PlayerController::Update() {
  Ability::BaseInput* input = _baseInput.Get();
  // Covers the wait after Start and the time after the input was cleared; in both nothing is sent.
  if (!_isInitialized || !input) return;

  // The look follows whichever fighter is controlled now (a new match hands over another).
  if (input != _subscribed.Get()) Subscribe(input);

  // Written every frame, so without a joystick the direction is zero rather than left at an old
  // value.
  input->SetLeftDirection(_joystick ? _joystick->MoveInput() : Vec3(0.0f));

  const bool dashClicked = _dashButton && _dashButton->Clicked();
  const bool attackClicked = _attackButton && _attackButton->Clicked();
  if (dashClicked || Input::GetKeyDown(KeyCode::Space) || Input::GetGamepadButtonDown(GamepadButton::East))
    input->Dash();

  // A mouse press on the on-screen controls is theirs, not an attack of its own.
  const bool onControls = dashClicked || attackClicked || (_joystick && _joystick->IsHeld());
  bool mousePressed = false;
  if (Input::GetMouseButtonDown(MouseButton::Left) && !onControls) {
    mousePressed = true;
    _mouseAttackHeld = true;
  }
  bool mouseReleased = false;
  // Only a press that began off the controls is paired with a release; it still counts if the
  // pointer has since moved onto a button.
  if (_mouseAttackHeld && Input::GetMouseButtonUp(MouseButton::Left)) {
    mouseReleased = true;
    _mouseAttackHeld = false;
  }

  if (attackClicked || mousePressed || Input::GetKeyDown(KeyCode::E) ||
      Input::GetGamepadButtonDown(GamepadButton::South))
    input->AttackPress();
  // Checked after the press, so a tap that starts and ends within one frame still arrives as
  // press, then release.
  if ((_attackButton && _attackButton->Released()) || mouseReleased || Input::GetKeyUp(KeyCode::E) ||
      Input::GetGamepadButtonUp(GamepadButton::South))
    input->AttackRealease();
}

void PlayerController::Subscribe(Ability::BaseInput* input) {
  // Taken off the old input first, so a fighter no longer controlled cannot recolour the button.
  if (Ability::BaseInput* old = _subscribed.Get())
    old->AttackBtnSpecialChanged.Remove<&PlayerController::OnAttackBtnSpecialChanged>(this);
  input->AttackBtnSpecialChanged.Add<&PlayerController::OnAttackBtnSpecialChanged>(this);
  _subscribed = input;
}

// The fighter may outlive the overlay; it must not call a destroyed controller.
void PlayerController::OnDestroy() {
  if (Ability::BaseInput* old = _subscribed.Get())
    old->AttackBtnSpecialChanged.Remove<&PlayerController::OnAttackBtnSpecialChanged>(this);
  _subscribed = nullptr;
}

void PlayerController::OnAttackBtnSpecialChanged(bool special) {
  if (!_attackButton) return;
  _images.clear();
  _attackButton->GetGameObject().GetComponentsInChildren<Image>(_images);
  // The first image is the button's own; the ones inside carry the special look.
  for (size_t i = 1; i < _images.size(); ++i)
    _images[i]->SetColor(special ? _attackBtnSpecialColor : _attackBtnDefaultColor);
}

}  // namespace Kelvash::Character
