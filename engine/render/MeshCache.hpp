#pragma once
#include <epoxy/gl.h>

#include <unordered_map>
#include <vector>

#include "engine/render/MeshBuilder.hpp"

namespace rf {

// Every mesh variant in one vertex and one index buffer, built on first use.
// Instance attributes (locations 2..10) come from the buffer bound by the caller.
class MeshCache {
 public:
  struct Range {
    GLsizei indexCount = 0;
    GLsizei firstIndex = 0;
    GLint baseVertex = 0;
  };
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  void init();
  // The range of a mesh, uploading it if it is new; its id orders draws.
  int idOf(const MeshKey& key);
  const Range& range(int id) const { return ranges_[id]; }
  GLuint vao() const { return vao_; }
  void bindInstances(GLuint buffer, size_t firstInstance) const;

 private:
  void upload();
  std::unordered_map<uint64_t, int> ids_;
  std::vector<Range> ranges_;
  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
};

}  // namespace rf
