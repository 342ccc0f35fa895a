/*
 * Compiles a vertex and a fragment shader, links them and records where the uniforms live.
 * Optional defines are spliced into both sources first, and the id is set once linking has
 * succeeded, so a failed build does not touch it. The uniform table is filled right after that,
 * and later lookups search it without calling GL. All but that lookup need a current GL context.
 */
#include "engine/render/GlProgram.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

namespace rf {

namespace {

GLuint compile(const std::string& name, GLenum type, const char* source) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The extra zeroed byte keeps the text terminated even when the driver reports a length of 0.
    std::vector<char> log(static_cast<size_t>(len) + 1);
    glGetShaderInfoLog(s, len, nullptr, log.data());
    spdlog::error("shader {} ({}) does not compile: {}", name,
                  type == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data());
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// GLSL wants #version before anything else, so the defines go after the first newline: for
// "#version 330 core\n" that is position 18. A source without a newline comes back unchanged.
std::string withDefines(const char* source, const std::string& defines) {
  std::string s = source;
  const size_t eol = s.find('\n');
  if (defines.empty() || eol == std::string::npos) return s;
  return s.insert(eol + 1, defines);
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const std::string& name, const char* vertex, const char* fragment,
                      const std::string& defines) {
  GLuint vs = compile(name, GL_VERTEX_SHADER, withDefines(vertex, defines).c_str());
  GLuint fs = compile(name, GL_FRAGMENT_SHADER, withDefines(fragment, defines).c_str());
  // Both stages are compiled before this check, so one run logs the errors of both.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // A shader still attached is merely marked for deletion; GL frees it together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    spdlog::error("shader {} does not link: {}", name, log);
    glDeleteProgram(p);
    return false;
  }
  id_ = p;
  readUniforms();
  return true;
}

void GlProgram::readUniforms() {
  uniforms_.clear();
  GLint count = 0, longest = 0;
  glGetProgramiv(id_, GL_ACTIVE_UNIFORMS, &count);
  glGetProgramiv(id_, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
  std::vector<char> name(static_cast<size_t>(std::max(longest, 1)) + 1);
  for (GLint i = 0; i < count; ++i) {
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(id_, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()), &length, &size, &type,
                       name.data());
    std::string n(name.data(), static_cast<size_t>(length));
    // GL reports an array as "name[0]"; cutting at the bracket lets callers ask for "name".
    if (const size_t bracket = n.find('['); bracket != std::string::npos)
      n.resize(bracket);  // arrays: element 0
    uniforms_.emplace_back(n, glGetUniformLocation(id_, n.c_str()));
  }
}

GLint GlProgram::uniform(const char* name) const {
  for (const auto& [n, location] : uniforms_)
    if (n == name) return location;
  return -1;
}

}  // namespace rf
