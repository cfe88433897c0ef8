/* The least an SDL program can do to show a window of the program's client
   size: open it, fill its surface with one colour, show that, and wait for the
   end. Linked against SDL2 alone, it is the baseline of the start-up figures. */
#include <SDL.h>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  /* Like the program, the surface goes straight to the X server. */
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("BARE SDL", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1007, 735,
                                        SDL_WINDOW_RESIZABLE);
  if (window == NULL) return 1;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == NULL) return 1;
  SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, 0xC0, 0xC0, 0xC0));
  SDL_UpdateWindowSurface(window);
  SDL_Event e;
  while (SDL_WaitEvent(&e) && e.type != SDL_QUIT) {
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
