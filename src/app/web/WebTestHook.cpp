#include "app/web/WebTestHook.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>

#include "app/DumpSections.h"
#include "draw/OnScreen.h"
#include "engine/Element.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "scene/GameSceneBuilder.h"

namespace quorvane {

namespace {

WebTestHook::Sources installed;

char* Copy(const std::string& text) {
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

}  // namespace

// The page's side is JavaScript, laid out by hand.
// clang-format off
EM_JS(void, quorvane_install_test_hook, (), {
    const read = (pointer) => {
        const text = UTF8ToString(pointer);
        _free(pointer);
        return JSON.parse(text);
    };
    const toPage = (p) => {
        // Picture pixels to the page's CSS pixels.
        const canvas = document.getElementById("canvas");
        const r = canvas.getBoundingClientRect();
        return { x: r.left + p.x * r.width / canvas.width, y: r.top + p.y * r.height / canvas.height };
    };
    window.quorvaneTest = {
        state: () => read(_quorvane_test_state()),
        where: (name) => {
            const size = lengthBytesUTF8(name) + 1;
            const ptr = _malloc(size);
            stringToUTF8(name, ptr, size);
            const found = read(_quorvane_test_where(ptr));
            _free(ptr);
            if (!found.found) return found;
            return Object.assign(found, toPage(found));
        },
    };
});
// clang-format on

void WebTestHook::Install(Sources sources) {
    installed = std::move(sources);
    quorvane_install_test_hook();
}

}  // namespace quorvane

using quorvane::DumpSections;
using quorvane::installed;

extern "C" {

EMSCRIPTEN_KEEPALIVE char* quorvane_test_state() {
    DumpSections sections;
    DumpSections::GameSources sources;
    sources.game = installed.game;
    sources.logLines = installed.logLines;
    sources.infoText = []() -> const std::string* {
        const quorvane::GameScene* game = installed.game ? installed.game() : nullptr;
        return game && game->infoText ? &game->infoText->text : nullptr;
    };
    DumpSections::AddGameSections(sections, std::move(sources));
    DumpSections::Json state = sections.Collect();
    state["stage"] = installed.stage ? installed.stage() : "";
    state["picturesShown"] = installed.picturesShown ? installed.picturesShown() : 0;
    return quorvane::Copy(state.dump(-1, ' ', false, DumpSections::Json::error_handler_t::replace));
}

EMSCRIPTEN_KEEPALIVE char* quorvane_test_where(const char* name) {
    DumpSections::Json out{{"found", false}};
    const quorvane::GameScene* game = installed.game ? installed.game() : nullptr;
    const quorvane::Letterbox* box = installed.letterbox ? installed.letterbox() : nullptr;
    quorvane::Element* e = game && game->scene && name ? game->scene->Find(name) : nullptr;
    if (e && box) {
        const quorvane::Vector2 logical = game->scene->camera.WorldToScreen(e->WorldPosition());
        const quorvane::Vector2 picture = box->LogicalToOutput(logical);
        out = {{"found", true},
               {"shown", quorvane::OnScreen::IsShown(*e, game->scene->camera)},
               {"x", picture.x},
               {"y", picture.y}};
    }
    return quorvane::Copy(out.dump());
}
}
