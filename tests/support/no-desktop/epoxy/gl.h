#error "a headless build must not include <epoxy/gl.h>: SDL and OpenGL belong to the windowed shell"
