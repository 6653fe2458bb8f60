/*
 * Turns paint calls in y-up pixels into Dear ImGui draw-list commands, which the OpenGL backend
 * then renders. Init must succeed first; each frame then runs BeginFrame, the paint calls and
 * EndFrame. BeginFrame stores the window height and the draw list in Impl, and the drawing methods
 * depend on both, so they work only inside a frame. Pictures are loaded when a sprite first needs
 * them and stay cached until the destructor.
 */
#include "engine/ui/ImGuiPainter.h"

#include <GL/glew.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <stb_image.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* kFontDirs[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/"};
// Baked sizes in pixels; text is drawn from the nearest one at or above its size.
constexpr std::array<float, 3> kSizes = {20.0f, 40.0f, 72.0f};

std::string FindFont(const char* file) {
  for (const char* dir : kFontDirs) {
    std::string path = std::string(dir) + file;
    if (std::filesystem::exists(path)) return path;
  }
  return {};
}

ImU32 Col(Vec4 c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a, 0.0f, 1.0f)));
}

}  // namespace

struct ImGuiPainter::Impl {
  ImGuiContext* context = nullptr;
  bool backend = false;
  float height = 0.0f;
  std::array<ImFont*, kSizes.size()> regular{};
  std::array<ImFont*, kSizes.size()> bold{};
  // Keyed by file path; 0 marks a file that failed to load, other ids are GL textures owned here.
  std::unordered_map<std::string, GLuint> textures;
  ImDrawList* list = nullptr;

  // Callers measure y up from the bottom edge, ImGui down from the top: at height 600, y = 100
  // becomes 500. A rect's top-left therefore takes max.y, not min.y.
  ImVec2 P(Vec2 p) const { return ImVec2(p.x, height - p.y); }
  /// Top-left and bottom-right in ImGui's y-down pixels.
  ImVec2 TopLeft(const UiRect& r) const { return ImVec2(r.min.x, height - r.max.y); }
  ImVec2 BottomRight(const UiRect& r) const { return ImVec2(r.max.x, height - r.min.y); }

  // Takes the first loaded size that is at least 90% of the request, accepting a slight
  // enlargement: 22 needs 19.8 and gets the 20 pixel font, 23 needs 20.7 and gets 40. Beyond the
  // largest, such as 100, the 72 pixel font is scaled up.
  ImFont* Font(float size, bool wantBold) const {
    const auto& set = wantBold ? bold : regular;
    for (size_t i = 0; i < kSizes.size(); ++i)
      if (set[i] && kSizes[i] >= size * 0.9f) return set[i];
    return set.back();
  }

  GLuint Texture(const std::string& file) {
    auto it = textures.find(file);
    if (it != textures.end()) return it->second;
    int w = 0, h = 0, n = 0;
    GLuint id = 0;
    if (unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &n, 4)) {
      glGenTextures(1, &id);
      glBindTexture(GL_TEXTURE_2D, id);
      // No mipmaps are uploaded and GL's default minifying filter needs them, so without a plain
      // linear filter the texture would be incomplete.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
      stbi_image_free(pixels);
    } else {
      Log::Warning("Cannot read the picture " + file);
    }
    textures.emplace(file, id);  // a failed load is remembered too, so it is reported once
    return id;
  }
};

ImGuiPainter::ImGuiPainter() : _impl(std::make_unique<Impl>()) {}

// Needs the GL context still current, as it deletes textures. The backend keeps its state in the
// ImGui context, so it shuts down before that context goes; the checks cover an Init that failed
// or never ran.
ImGuiPainter::~ImGuiPainter() {
  for (auto& [file, id] : _impl->textures)
    if (id) glDeleteTextures(1, &id);
  if (_impl->backend) ImGui_ImplOpenGL3_Shutdown();
  if (_impl->context) ImGui::DestroyContext(_impl->context);
}

bool ImGuiPainter::Init(std::string& error) {
  IMGUI_CHECKVERSION();
  _impl->context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;

  // Static because ImGui keeps the pointer instead of copying the pairs and may read them after
  // Init has returned, when the font atlas is built. The closing 0 ends the list.
  static const ImWchar ranges[] = {
      0x0020, 0x024F,  // Latin, Latin-1, Latin Extended-A and -B
      0x0370, 0x03FF,  // Greek
      0x0400, 0x052F,  // Cyrillic and its supplement
      0x2010, 0x205E,  // dashes, quotes, ellipsis
      0x20A0, 0x20BF,  // currency signs
      0,
  };
  std::string regular = FindFont("DejaVuSans.ttf");
  std::string bold = FindFont("DejaVuSans-Bold.ttf");
  if (regular.empty()) {
    error = "the DejaVu Sans font is missing (package fonts-dejavu-core)";
    return false;
  }
  if (bold.empty()) bold = regular;
  ImFontConfig config;
  config.OversampleH = 2;
  config.OversampleV = 1;
  for (size_t i = 0; i < kSizes.size(); ++i) {
    _impl->regular[i] = io.Fonts->AddFontFromFileTTF(regular.c_str(), kSizes[i], &config, ranges);
    _impl->bold[i] = io.Fonts->AddFontFromFileTTF(bold.c_str(), kSizes[i], &config, ranges);
  }
  if (!_impl->regular[0]) {
    error = "cannot load " + regular;
    return false;
  }
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    error = "the ImGui OpenGL backend did not start";
    return false;
  }
  _impl->backend = true;
  return true;
}

void ImGuiPainter::BeginFrame(int width, int height, float deltaSeconds) {
  ImGui::SetCurrentContext(_impl->context);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
  // ImGui requires a positive time step, so zero or less counts as 1/60 s.
  io.DeltaTime = deltaSeconds > 0.0f ? deltaSeconds : 1.0f / 60.0f;
  _impl->height = static_cast<float>(height);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  _impl->list = ImGui::GetBackgroundDrawList();
}

void ImGuiPainter::EndFrame() {
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  _impl->list = nullptr;
}

void ImGuiPainter::FillRect(const UiRect& r, Vec4 color, float rounding) {
  _impl->list->AddRectFilled(_impl->TopLeft(r), _impl->BottomRight(r), Col(color), rounding);
}

// ImGui centres a line on its path, so the path moves in by half the thickness to keep the stroke
// from spilling over the rect: a 4 pixel line moves each side in by 2.
void ImGuiPainter::StrokeRect(const UiRect& r, Vec4 color, float rounding, float thickness) {
  ImVec2 inset(thickness * 0.5f, thickness * 0.5f);
  ImVec2 a = _impl->TopLeft(r), b = _impl->BottomRight(r);
  _impl->list->AddRect(ImVec2(a.x + inset.x, a.y + inset.y), ImVec2(b.x - inset.x, b.y - inset.y), Col(color), rounding,
                       0, thickness);
}

void ImGuiPainter::FillTriangle(Vec2 a, Vec2 b, Vec2 c, Vec4 color) {
  _impl->list->AddTriangleFilled(_impl->P(a), _impl->P(b), _impl->P(c), Col(color));
}

void ImGuiPainter::FillCircle(Vec2 center, float radius, Vec4 color) {
  int segments = std::clamp(static_cast<int>(radius * 0.6f), 16, 96);
  _impl->list->AddCircleFilled(_impl->P(center), radius, Col(color), segments);
}

void ImGuiPainter::FillArc(Vec2 center, float radius, float a0, float a1, Vec4 color) {
  // Convex pieces of at most a quarter turn; ImGui's y points down, so angles flip.
  constexpr float kQuarter = 1.5707963f;
  ImVec2 c = _impl->P(center);
  // The tolerance keeps rounding in the repeated additions from leaving a sliver at the end. An
  // arc from 0 to 2.0 gives two pieces, 0 to 1.57 and 1.57 to 2.0; nothing is drawn unless a1
  // exceeds a0.
  for (float start = a0; start < a1 - 1e-4f; start += kQuarter) {
    float end = std::min(a1, start + kQuarter);
    _impl->list->PathLineTo(c);
    _impl->list->PathArcTo(c, radius, -start, -end, 24);
    _impl->list->PathFillConvex(Col(color));
  }
}

void ImGuiPainter::DrawSprite(const Sprite& sprite, const UiRect& r, Vec2 uvMin, Vec2 uvMax, Vec4 tint) {
  GLuint id = _impl->Texture(sprite.File());
  if (!id) {
    FillRect(r, tint, 0.0f);
    return;
  }
  // stb_image returns the top row first while callers count v from the bottom, so v is flipped:
  // the lower half, v 0 to 0.5, samples 0.5 to 1.
  _impl->list->AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(id)), _impl->TopLeft(r),
                        _impl->BottomRight(r), ImVec2(uvMin.x, 1.0f - uvMax.y), ImVec2(uvMax.x, 1.0f - uvMin.y),
                        Col(tint));
}

void ImGuiPainter::DrawTexture(uint32_t textureId, const UiRect& r, Vec4 tint) {
  if (!textureId) return;
  // Rows bottom-up: the top of the rect shows v = 1.
  _impl->list->AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(textureId)), _impl->TopLeft(r),
                        _impl->BottomRight(r), ImVec2(0.0f, 1.0f), ImVec2(1.0f, 0.0f), Col(tint));
}

Vec2 ImGuiPainter::MeasureText(std::string_view text, float size, bool bold) {
  ImFont* font = _impl->Font(size, bold);
  ImVec2 s = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
  return Vec2(s.x, s.y);
}

void ImGuiPainter::DrawText(std::string_view text, const UiRect& r, float size, bool bold, TextAnchor anchor,
                            Vec4 color) {
  if (text.empty() || size < 1.0f) return;
  ImFont* font = _impl->Font(size, bold);
  ImVec2 s = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
  // Relies on anchors being numbered row by row, three to a row: value 5 gives column 2 and row 1,
  // right and middle.
  int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
  ImVec2 tl = _impl->TopLeft(r), br = _impl->BottomRight(r);
  float x = column == 0 ? tl.x : column == 1 ? (tl.x + br.x - s.x) * 0.5f : br.x - s.x;
  float y = row == 0 ? tl.y : row == 1 ? (tl.y + br.y - s.y) * 0.5f : br.y - s.y;
  // Lines of a multi-line label line up with its alignment too.
  const char* begin = text.data();
  const char* end = begin + text.size();
  float lineHeight = size;
  while (begin < end) {
    const char* eol = begin;
    while (eol < end && *eol != '\n') ++eol;
    ImVec2 ls = font->CalcTextSizeA(size, FLT_MAX, 0.0f, begin, eol);
    float lx = column == 0 ? x : column == 1 ? x + (s.x - ls.x) * 0.5f : x + s.x - ls.x;
    _impl->list->AddText(font, size, ImVec2(std::round(lx), std::round(y)), Col(color), begin, eol);
    y += lineHeight;
    begin = eol < end ? eol + 1 : end;
  }
}

void ImGuiPainter::PushClip(const UiRect& r) {
  // True intersects with the clip already in force, so a nested clip can only shrink the visible
  // area.
  _impl->list->PushClipRect(_impl->TopLeft(r), _impl->BottomRight(r), true);
}

void ImGuiPainter::PopClip() { _impl->list->PopClipRect(); }

}  // namespace engine
