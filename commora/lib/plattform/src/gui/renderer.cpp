// OpenGL 3.3 renderer for ImDrawData. Vertex colours and textures carry straight alpha, as
// Dear ImGui produces them; the fragment shader premultiplies, and blending is premultiplied.
#include "renderer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include <imgui/imgui.h>

#include "gl.h"
#include "plattform/files.h"

namespace plattform::gui {

namespace {

const char* vertex_source = R"(#version 330 core
layout (location = 0) in vec2 pos;
layout (location = 1) in vec2 uv;
layout (location = 2) in vec4 color;
uniform mat4 proj;
out vec2 f_uv;
out vec4 f_color;
void main() {
  f_uv = uv;
  f_color = color;
  gl_Position = proj * vec4(pos, 0.0, 1.0);
})";

const char* fragment_source = R"(#version 330 core
in vec2 f_uv;
in vec4 f_color;
uniform sampler2D tex;
layout (location = 0) out vec4 out_color;
void main() {
  vec4 c = f_color * texture(tex, f_uv);
  out_color = vec4(c.rgb * c.a, c.a);
})";

tl::expected<GLuint, Error> compile(GLenum type, const char* src) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    glDeleteShader(s);
    return plattform::fail_keyed(plattform::ErrorKind::Graphics, "shader: {}", {std::string(log)});
  }
  return s;
}

}  // namespace

namespace {

constexpr std::string_view binary_magic = "tarvolo gl program 1\n";
constexpr std::size_t max_binary_bytes = 4u << 20;

void put_u32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint32_t get_u32(std::string_view in) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(in[i])) << (8 * i);
  return v;
}

// The sources and the driver the program was linked with: another of either reads no file.
std::string program_key() {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  auto mix = [&h](std::string_view text) {
    for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    h = (h ^ 0xFF) * 1099511628211ull;
  };
  mix(vertex_source);
  mix(fragment_source);
  for (GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_SHADING_LANGUAGE_VERSION}) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    mix(text ? text : "");
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

bool linked(GLuint program) {
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  return ok != 0;
}

}  // namespace

std::string pack_program_binary(std::string_view key, const ProgramBinary& binary) {
  std::string out(binary_magic);
  out += key;
  out += '\n';
  put_u32(out, binary.format);
  put_u32(out, static_cast<uint32_t>(binary.bytes.size()));
  out += binary.bytes;
  return out;
}

std::optional<ProgramBinary> unpack_program_binary(std::string_view file, std::string_view key) {
  if (file.substr(0, binary_magic.size()) != binary_magic) return std::nullopt;
  file.remove_prefix(binary_magic.size());
  if (file.size() < key.size() + 1 || file.substr(0, key.size()) != key || file[key.size()] != '\n')
    return std::nullopt;
  file.remove_prefix(key.size() + 1);
  if (file.size() < 8) return std::nullopt;
  ProgramBinary out;
  out.format = get_u32(file);
  const uint32_t size = get_u32(file.substr(4));
  file.remove_prefix(8);
  if (size == 0 || size > max_binary_bytes || file.size() != size) return std::nullopt;
  out.bytes.assign(file);
  return out;
}

tl::expected<void, Error> Renderer::link_program(const std::filesystem::path& program_file) {
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  const bool binaries = formats > 0 && !program_file.empty();
  const std::string key = binaries ? program_key() : std::string();
  if (binaries) {
    if (auto file = read_file(program_file, max_binary_bytes + 4096)) {
      if (auto binary = unpack_program_binary(*file, key)) {
        program_ = glCreateProgram();
        glProgramBinary(program_, binary->format, binary->bytes.data(), static_cast<GLsizei>(binary->bytes.size()));
        if (linked(program_)) return {};
        // A driver that refuses its own earlier binary: compiled anew below, and written again.
        glDeleteProgram(program_);
        program_ = 0;
      }
    }
    (void)glGetError();
  }
  auto vs = compile(GL_VERTEX_SHADER, vertex_source);
  if (!vs) return tl::unexpected(vs.error());
  auto fs = compile(GL_FRAGMENT_SHADER, fragment_source);
  if (!fs) return tl::unexpected(fs.error());
  program_ = glCreateProgram();
  glAttachShader(program_, *vs);
  glAttachShader(program_, *fs);
  if (binaries) glProgramParameteri(program_, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glLinkProgram(program_);
  glDeleteShader(*vs);
  glDeleteShader(*fs);
  if (!linked(program_)) return plattform::fail_keyed(plattform::ErrorKind::Graphics, "shader program does not link");
  if (binaries) {
    GLint length = 0;
    glGetProgramiv(program_, GL_PROGRAM_BINARY_LENGTH, &length);
    ProgramBinary binary;
    if (length > 0 && static_cast<std::size_t>(length) <= max_binary_bytes) {
      binary.bytes.resize(static_cast<std::size_t>(length));
      GLsizei got = 0;
      GLenum format = 0;
      glGetProgramBinary(program_, length, &got, &format, binary.bytes.data());
      binary.bytes.resize(static_cast<std::size_t>(std::max(got, 0)));
      binary.format = format;
    }
    // Without the file the next start compiles again: nothing worse.
    std::error_code ec;
    if (!binary.bytes.empty() && (std::filesystem::create_directories(program_file.parent_path(), ec), !ec))
      (void)atomic_write(program_file, pack_program_binary(key, binary));
    (void)glGetError();
  }
  return {};
}

tl::expected<void, Error> Renderer::init(int samples, const std::filesystem::path& program_file) {
  if (auto r = link_program(program_file); !r) return r;
  loc_proj_ = glGetUniformLocation(program_, "proj");
  loc_tex_ = glGetUniformLocation(program_, "tex");
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                        reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                        reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                        reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);
  GLint max_samples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
  samples_ = std::min(samples, static_cast<int>(max_samples));
  if (glGetError() != GL_NO_ERROR) return plattform::fail_keyed(plattform::ErrorKind::Graphics, "renderer setup failed");
  return {};
}

void Renderer::shutdown() {
  release_targets();
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ebo_) glDeleteBuffers(1, &ebo_);
  if (program_) glDeleteProgram(program_);
  vao_ = vbo_ = ebo_ = program_ = 0;
}

void Renderer::release_targets() {
  for (unsigned* f : {&fbo_, &kept_fbo_})
    if (*f) glDeleteFramebuffers(1, f);
  for (unsigned* r : {&color_rb_, &kept_rb_})
    if (*r) glDeleteRenderbuffers(1, r);
  fbo_ = color_rb_ = kept_fbo_ = kept_rb_ = 0;
}

void Renderer::rest() {
  if (!fbo_) return;
  // The driver holds on to the framebuffer drawn into last and to the pictures it copied from
  // until another draw replaces them: a draw into the window's own without a texture that
  // writes no pixel lets go of both.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glUseProgram(program_);
  glBindVertexArray(vao_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDrawArrays(GL_POINTS, 0, 1);
  glBindVertexArray(0);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  release_targets();
  target_w_ = target_h_ = 0;
  glFinish();
}

namespace {

bool attach(unsigned& fbo, unsigned& rb, int samples, int w, int h) {
  if (!fbo) {
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &rb);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, rb);
  if (samples > 1)
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
  else
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

}  // namespace

void Renderer::ensure_target(int w, int h) {
  if (failed_ || (fbo_ && w == target_w_ && h == target_h_)) return;
  bool ok = attach(fbo_, color_rb_, samples_, w, h);
  // Multisampled drawing is resolved into a plain picture that is kept between frames.
  if (ok && samples_ > 1) ok = attach(kept_fbo_, kept_rb_, 1, w, h);
  if (!ok) {
    release_targets();
    samples_ = 0;
    failed_ = true;  // draw straight into the window from now on, always whole
  }
  target_w_ = w;
  target_h_ = h;
}

void Renderer::render(const ImDrawData& data, int fb_w, int fb_h, Color clear, std::optional<PixelRect> only) {
  if (fb_w <= 0 || fb_h <= 0) return;
  ensure_target(fb_w, fb_h);
  if (!fbo_) only.reset();  // the window's own buffer keeps nothing between frames
  if (only && only->empty()) {
    show(fb_w, fb_h);
    return;
  }
  // Multisampled drawing may touch a pixel beside its scissor rectangle: it draws a margin
  // more, of which only the rectangle itself is kept.
  std::optional<PixelRect> drawn = only;
  if (only && samples_ > 1)
    drawn = PixelRect{std::max(0, only->x0 - 2), std::max(0, only->y0 - 2), std::min(fb_w, only->x1 + 2),
                      std::min(fb_h, only->y1 + 2)};
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, fb_w, fb_h);
  // Scissor rectangles count rows from the bottom.
  if (drawn) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(drawn->x0, fb_h - drawn->y1, drawn->x1 - drawn->x0, drawn->y1 - drawn->y0);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glClearColor(clear.r / 255.f, clear.g / 255.f, clear.b / 255.f, clear.a / 255.f);
  glClear(GL_COLOR_BUFFER_BIT);

  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_SCISSOR_TEST);
  if (samples_ > 1) glEnable(GL_MULTISAMPLE);

  float L = data.DisplayPos.x, R = data.DisplayPos.x + data.DisplaySize.x;
  float T = data.DisplayPos.y, B = data.DisplayPos.y + data.DisplaySize.y;
  const float proj[4][4] = {
      {2.0f / (R - L), 0, 0, 0},
      {0, 2.0f / (T - B), 0, 0},
      {0, 0, -1, 0},
      {(R + L) / (L - R), (T + B) / (B - T), 0, 1},
  };
  glUseProgram(program_);
  glUniform1i(loc_tex_, 0);
  glUniformMatrix4fv(loc_proj_, 1, GL_FALSE, &proj[0][0]);
  glBindVertexArray(vao_);
  glActiveTexture(GL_TEXTURE0);

  ImVec2 clip_off = data.DisplayPos;
  ImVec2 scale = data.FramebufferScale;
  for (int n = 0; n < data.CmdListsCount; n++) {
    const ImDrawList* list = data.CmdLists[n];
    bool uploaded = false;  // a list wholly outside the redrawn rectangle is not even uploaded
    for (int i = 0; i < list->CmdBuffer.Size; i++) {
      const ImDrawCmd& cmd = list->CmdBuffer[i];
      if (cmd.UserCallback) {
        if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
        continue;
      }
      ImVec2 cmin((cmd.ClipRect.x - clip_off.x) * scale.x, (cmd.ClipRect.y - clip_off.y) * scale.y);
      ImVec2 cmax((cmd.ClipRect.z - clip_off.x) * scale.x, (cmd.ClipRect.w - clip_off.y) * scale.y);
      if (drawn) {
        cmin = {std::max(cmin.x, static_cast<float>(drawn->x0)), std::max(cmin.y, static_cast<float>(drawn->y0))};
        cmax = {std::min(cmax.x, static_cast<float>(drawn->x1)), std::min(cmax.y, static_cast<float>(drawn->y1))};
      }
      if (cmax.x <= cmin.x || cmax.y <= cmin.y) continue;
      if (!uploaded) {
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size) * sizeof(ImDrawVert),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->IdxBuffer.Size) * sizeof(ImDrawIdx),
                     list->IdxBuffer.Data, GL_STREAM_DRAW);
        uploaded = true;
      }
      glScissor(static_cast<int>(cmin.x), static_cast<int>(fb_h - cmax.y), static_cast<int>(cmax.x - cmin.x),
                static_cast<int>(cmax.y - cmin.y));
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<uintptr_t>(cmd.GetTexID())));
      glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                               sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.IdxOffset * sizeof(ImDrawIdx))),
                               static_cast<GLint>(cmd.VtxOffset));
    }
  }
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  if (kept_fbo_) {
    const PixelRect r = only.value_or(PixelRect{0, 0, fb_w, fb_h});
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, kept_fbo_);
    glBlitFramebuffer(r.x0, fb_h - r.y1, r.x1, fb_h - r.y0, r.x0, fb_h - r.y1, r.x1, fb_h - r.y0, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
  }
  show(fb_w, fb_h);
}

void Renderer::show(int fb_w, int fb_h) {
  if (!picture()) return;
  // The window's buffer holds nothing after a swap: it gets the whole picture each time.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, picture());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, fb_w, fb_h, 0, 0, fb_w, fb_h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Image Renderer::read_pixels(int fb_w, int fb_h) const {
  Image img;
  img.width = fb_w;
  img.height = fb_h;
  img.rgba.resize(static_cast<size_t>(fb_w) * fb_h * 4);
  // Read from our own framebuffer where there is one: the window's may lose the pixels of
  // parts that other windows cover.
  GLuint resolve_fbo = 0, resolve_rb = 0;
  if (picture()) {
    glGenFramebuffers(1, &resolve_fbo);
    glGenRenderbuffers(1, &resolve_rb);
    glBindRenderbuffer(GL_RENDERBUFFER, resolve_rb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, fb_w, fb_h);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_fbo);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolve_rb);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture());
    glBlitFramebuffer(0, 0, fb_w, fb_h, 0, 0, fb_w, fb_h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolve_fbo);
  } else {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
  }
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, fb_w, fb_h, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (resolve_fbo) glDeleteFramebuffers(1, &resolve_fbo);
  if (resolve_rb) glDeleteRenderbuffers(1, &resolve_rb);
  // GL gives the bottom row first; turned over in place, a row at a time.
  const size_t row = static_cast<size_t>(fb_w) * 4;
  std::vector<uint8_t> spare(row);
  for (int y = 0; y < fb_h / 2; ++y) {
    uint8_t* top = &img.rgba[y * row];
    uint8_t* bottom = &img.rgba[(fb_h - 1 - y) * row];
    std::memcpy(spare.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, spare.data(), row);
  }
  // The framebuffer holds premultiplied colour; pictures on disk carry straight alpha.
  for (size_t i = 0; i < img.rgba.size(); i += 4) {
    uint8_t a = img.rgba[i + 3];
    if (a != 0 && a != 255)
      for (int c = 0; c < 3; ++c) img.rgba[i + c] = static_cast<uint8_t>(std::min(255, img.rgba[i + c] * 255 / a));
  }
  return img;
}

}  // namespace plattform::gui
