#error "a headless build must not include <GL/gl.h>: SDL and OpenGL belong to the windowed shell"
