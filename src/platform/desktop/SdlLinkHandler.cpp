/*
 * Hands a link to SDL and returns whether that worked; a failure is logged only if a log was
 * given.
 */
#include "platform/desktop/SdlLinkHandler.h"

#include <SDL.h>

#include "platform/Log.h"

namespace quorvane {

bool SdlLinkHandler::OpenURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) {
        return true;
    }
    if (log_ != nullptr) {
        log_->Warning("Cannot open the link " + url + ": " + SDL_GetError());
    }
    return false;
}

}  // namespace quorvane
