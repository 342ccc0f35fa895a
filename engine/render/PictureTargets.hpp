#pragma once
#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

#include "engine/render/GlProgram.hpp"
#include "engine/render/PictureKey.hpp"

namespace rf {

// An offscreen colour target per picture camera, holding its last drawing and
// the key it was drawn for, and one depth buffer they all draw with. A picture
// is drawn again only when its key changes, and copied to the screen every
// frame: a still road picture then costs a copy of its pixels instead of a
// whole 3D scene. A target lives only while its picture shows: the frame after
// one that neither drew nor copied it gives it back.
class PictureTargets {
 public:
  PictureTargets() = default;
  ~PictureTargets();
  PictureTargets(const PictureTargets&) = delete;
  PictureTargets& operator=(const PictureTargets&) = delete;

  enum class Step {
    Held,       // the drawing held is one of this key: only copy it
    Offscreen,  // the picture's target is bound, width x height: draw into it, then copy
    Window,     // no offscreen target can be made: draw straight into the window
  };
  // What to do for `picture` with this frame's key; after Offscreen the target
  // counts as drawn for `key`. The viewport is the caller's.
  Step prepare(const void* picture, PictureKey key, int width, int height);
  // Draws the held drawing of `picture` into the window at (x, y), GL's rows
  // from the bottom, pixel for pixel, and leaves the window's framebuffer
  // bound and the viewport on that rect. A draw rather than a framebuffer
  // copy: the software rasteriser would first finish the whole frame so far.
  void copyToWindow(const void* picture, int x, int y);
  // Gives back the targets of pictures neither prepared nor copied since the
  // last call (their page has closed), and the depth buffer when none is left.
  void releaseUnused();
  // Drops every target and the copy program (a new scene has other
  // pictures, or none: the driver's code for the copy goes with it, and the
  // first copy of the next scene's pictures, prepared behind its cover,
  // builds it again).
  void clear();
  // Colour targets held, and whether the shared depth buffer is.
  size_t held() const { return targets_.size(); }
  bool holdsDepth() const { return depth_ != 0; }
  bool holdsCopyProgram() const { return copy_ != nullptr; }

 private:
  struct Target {
    GLuint framebuffer = 0, colour = 0;
    int width = 0, height = 0;
    PictureKey key;
    bool failed = false;
    bool used = true;  // prepared or copied since the last releaseUnused
  };
  static void release(Target& t);
  bool allocate(Target& t, int width, int height);
  void fitDepth(int width, int height);
  void releaseDepth();
  bool buildCopy();
  std::unordered_map<const void*, Target> targets_;
  GLuint depth_ = 0;
  int depthWidth_ = 0, depthHeight_ = 0;
  std::unique_ptr<GlProgram> copy_;
  GLuint emptyVao_ = 0;
  bool copyFailed_ = false;
};

}  // namespace rf
