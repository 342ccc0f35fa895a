#error "a headless build must not include <SDL2/SDL.h>: SDL and OpenGL belong to the windowed shell"
