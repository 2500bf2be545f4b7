#include "testsupport/imgui.h"

namespace testsupport {

HeadlessImGui::HeadlessImGui(HeadlessSetup setup)
    : previous_(ImGui::GetCurrentContext()), context_(ImGui::CreateContext()) {
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // tests leave no settings file behind
  io.DisplaySize = setup.display;
  io.DeltaTime = 1.0f / 60;
  if (setup.large_meshes) io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  if (setup.default_font) io.Fonts->AddFontDefault();
  if (setup.build_atlas) {
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  }
}

HeadlessImGui::~HeadlessImGui() {
  ImGui::DestroyContext(context_);
  ImGui::SetCurrentContext(previous_);
}

}  // namespace testsupport
