#pragma once
// Paints widgets through Dear ImGui's draw lists onto the OpenGL window, with
// DejaVu Sans fonts (Latin, Cyrillic, Greek) baked at a few sizes. Only the
// windowed build makes one, after the GL context exists.
#include <memory>
#include <string>

#include "engine/ui/UiPainter.h"

namespace engine {

class ImGuiPainter final : public UiPainter {
 public:
  ImGuiPainter();
  ~ImGuiPainter() override;
  ImGuiPainter(const ImGuiPainter&) = delete;
  ImGuiPainter& operator=(const ImGuiPainter&) = delete;

  /// Makes the ImGui context, loads the fonts and the GL backend; false with a reason.
  bool Init(std::string& error);
  /// Starts a frame of the given pixel size; widgets paint between Begin and End.
  void BeginFrame(int width, int height, float deltaSeconds);
  /// Sends the frame's draw lists to GL.
  void EndFrame();

  void FillRect(const UiRect& rect, Vec4 color, float rounding) override;
  void StrokeRect(const UiRect& rect, Vec4 color, float rounding, float thickness) override;
  void FillTriangle(Vec2 a, Vec2 b, Vec2 c, Vec4 color) override;
  void FillCircle(Vec2 center, float radius, Vec4 color) override;
  void FillArc(Vec2 center, float radius, float a0, float a1, Vec4 color) override;
  void DrawTexture(uint32_t textureId, const UiRect& rect, Vec4 tint) override;
  void DrawSprite(const Sprite& sprite, const UiRect& rect, Vec2 uvMin, Vec2 uvMax, Vec4 tint) override;
  void DrawText(std::string_view text, const UiRect& rect, float size, bool bold, TextAnchor anchor, Vec4 color) override;
  Vec2 MeasureText(std::string_view text, float size, bool bold) override;
  void PushClip(const UiRect& rect) override;
  void PopClip() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
