/*
 * Keeps all built meshes in one shared vertex and index buffer behind a single vertex array. init
 * must run first; idOf then builds and uploads a mesh the first time its key is seen, and its id
 * gives the range to draw. Before drawing, bindInstances aims the per-instance attributes at a run
 * of instances, with vao() bound, because the pointers are stored in the bound vertex array.
 */
#include "engine/render/MeshCache.hpp"

#include <cstdint>

#include "engine/render/SceneGather.hpp"

namespace rf {

MeshCache::~MeshCache() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
}

void MeshCache::init() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  // These advance once per instance. They have no pointers until bindInstances sets them.
  for (GLuint loc = 2; loc < 2 + kInstanceVec4s; ++loc) {
    glEnableVertexAttribArray(loc);
    glVertexAttribDivisor(loc, 1);
  }
  glBindVertexArray(0);
}

int MeshCache::idOf(const MeshKey& key) {
  // Each field has its own bits, so segments and zDivisions must stay below 2^20: segments 16 with
  // zDivisions 1 gives 16777217 in the low 40 bits. The key is not clamped here, so pass a
  // normalized one.
  const uint64_t packed = static_cast<uint64_t>(key.taper) << 48 | static_cast<uint64_t>(key.shape) << 40 |
                          static_cast<uint64_t>(key.segments) << 20 | static_cast<uint64_t>(key.zDivisions);
  if (auto it = ids_.find(packed); it != ids_.end()) return it->second;
  MeshData m = buildMesh(key);
  Range r;
  r.indexCount = static_cast<GLsizei>(m.indices.size());
  r.firstIndex = static_cast<GLsizei>(indices_.size());
  // Indices count from the mesh's own first vertex, and the draw adds this offset. After an
  // undivided box (24 vertices, 36 indices) the next mesh has baseVertex 24 and firstIndex 36.
  r.baseVertex = static_cast<GLint>(vertices_.size());
  vertices_.insert(vertices_.end(), m.vertices.begin(), m.vertices.end());
  indices_.insert(indices_.end(), m.indices.begin(), m.indices.end());
  ranges_.push_back(r);
  upload();
  const int id = static_cast<int>(ranges_.size() - 1);
  ids_.emplace(packed, id);
  return id;
}

// Sends both whole arrays again. The vertex array is bound first because it holds the index buffer
// binding; afterwards none is bound, so a caller in the middle of drawing must bind its own again.
void MeshCache::upload() {
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, vertices_.size() * sizeof(MeshVertex), vertices_.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices_.size() * sizeof(uint32_t), indices_.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
}

void MeshCache::bindInstances(GLuint buffer, size_t firstInstance) const {
  // GL 3.3 has no base instance: point the attributes at the run's first instance.
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const size_t base = firstInstance * sizeof(DrawInstance);
  for (GLuint i = 0; i < kInstanceVec4s; ++i)
    glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                          reinterpret_cast<void*>(base + i * sizeof(Vec4)));
}

}  // namespace rf
