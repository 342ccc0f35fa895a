#include "engine/render/GlProgram.hpp"

#include <spdlog/spdlog.h>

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
    std::vector<char> log(static_cast<size_t>(len) + 1);
    glGetShaderInfoLog(s, len, nullptr, log.data());
    spdlog::error("shader {} ({}) does not compile: {}", name,
                  type == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data());
    glDeleteShader(s);
    return 0;
  }
  return s;
}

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
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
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
  return true;
}

}  // namespace rf
