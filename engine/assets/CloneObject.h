#pragma once
// Copies a live object built from content: the copy is built again from the
// object's own content node (components, fields, children), so it starts as
// that node describes, then takes the original's current name, pose, layer and
// the on/off state of the original and of every child they share.
//
// References inside the copied subtree point to the copy's own objects;
// references outside it point where the original's point (a list entry copied
// under its list keeps talking to the list's owner). The copy is placed under
// `parent` (null: beside the original) as the last child, and its hooks run then.
//
// Throws ContentError when the original was not built from content (made in code).
namespace engine {

class GameObject;

GameObject& CloneObject(const GameObject& original, GameObject* parent);

}  // namespace engine
