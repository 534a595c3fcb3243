/*
 * Passes UTF-8 text between the game and SDL's clipboard, leaving SDL alone unless its video
 * subsystem runs.
 */
#include "platform/desktop/SdlClipboard.h"

#include <SDL.h>

namespace quorvane {

std::string SdlClipboard::GetText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return "";
    }
    char* text = SDL_GetClipboardText();
    if (text == nullptr) {
        return "";
    }
    std::string out(text);
    // SDL hands over ownership of the text, so it is freed once copied.
    SDL_free(text);
    return out;
}

void SdlClipboard::SetText(const std::string& utf8) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_SetClipboardText(utf8.c_str());
    }
}

}  // namespace quorvane
