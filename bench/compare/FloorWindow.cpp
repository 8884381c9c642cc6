// The floor the game is measured against: the least an SDL2 program does to
// show a window at 60 frames per second. It opens the window and renderer
// the way the game does, clears and presents each frame, and runs until it
// is closed or killed.
//   floor_window [WIDTHxHEIGHT]
#include <SDL.h>

#include <cstdio>

namespace {

constexpr int defaultWidth = 614, defaultHeight = 921;  // pixels
constexpr Uint32 frameMilliseconds = 1000 / 60;

}  // namespace

int main(int argc, char** argv) {
    int width = defaultWidth, height = defaultHeight;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "usage: floor_window [WIDTHxHEIGHT]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "floor_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "floor_window: %s\n", SDL_GetError());
        return 1;
    }
    for (bool running = true; running;) {
        const Uint32 start = SDL_GetTicks();
        for (SDL_Event e; SDL_PollEvent(&e);)
            if (e.type == SDL_QUIT) running = false;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        const Uint32 spent = SDL_GetTicks() - start;
        if (spent < frameMilliseconds) SDL_Delay(frameMilliseconds - spent);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
