#pragma once
#include <epoxy/gl.h>

#include <string>
#include <utility>
#include <vector>

namespace rf {

// A linked GL program. Compile or link errors are logged with the program's
// name and leave it invalid (id 0), so a broken shader shows as missing
// geometry, not a crash.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // `defines` ("#define X 1\n" lines) go right after each source's #version line.
  bool build(const std::string& name, const char* vertex, const char* fragment,
             const std::string& defines = "");
  GLuint id() const { return id_; }
  // The location of a uniform, from the table read once when the program
  // linked (-1: none, which GL ignores). Asking the driver each frame costs.
  GLint uniform(const char* name) const;
  void use() const { glUseProgram(id_); }

 private:
  void readUniforms();
  GLuint id_ = 0;
  std::vector<std::pair<std::string, GLint>> uniforms_;
};

}  // namespace rf
