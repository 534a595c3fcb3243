/*
 * Answers questions about the live game, as JSON, for tests running in the page. Install keeps a
 * set of callbacks in one variable and puts an object on the window whose functions call the
 * exported C functions below. Those ask the callbacks afresh on each call, so the answers follow
 * the game from loading into play. Each answer travels as a heap string that the JavaScript side
 * parses and frees.
 */
#include "app/web/WebTestHook.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/DumpSections.h"
#include "draw/OnScreen.h"
#include "engine/Camera.h"
#include "engine/Element.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "scene/GameSceneBuilder.h"

namespace quorvane {

namespace {

WebTestHook::Sources installed;

// The copy comes from malloc because the page's read function releases it with _free; the extra
// byte carries the terminating zero that UTF8ToString looks for.
char* Copy(const std::string& text) {
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

// The canvas's pixels [x0, y0, x1, y1] a shown text may cover: its posed box (a text without one as long
// as its letters may run), grown by its outline and the few pixels drawing may smooth beyond it.
DumpSections::Json TextRect(const Element& e, const OnScreen::Showing& showing, const Camera& camera,
                            const Letterbox& box) {
    // Null for an element that is not a Text, which is then measured with a font size of 0.4, 32
    // letters and no outline.
    const auto* text = dynamic_cast<const Text*>(&e);
    const float scale = std::max(std::abs(showing.scaleX), std::abs(showing.scaleY));
    const float fontSize = (text ? text->fontSize : 0.4f) * e.WorldScale() * scale;
    const size_t letters = text ? text->text.size() : 32;
    float hw = showing.worldSize.x * std::abs(showing.scaleX) / 2;
    float hh = showing.worldSize.y * std::abs(showing.scaleY) / 2 * 1.25f;
    // Without a box width, 0.7 of the font size is reckoned per letter: 10 letters at size 0.5
    // give 3.5, so 1.75 to each side of the centre.
    if (hw == 0)
        hw = fontSize * 0.7f * static_cast<float>(letters) / 2;
    hh = std::max(hh, fontSize * 0.75f);
    const float rim = (text ? text->outline * e.WorldScale() : 0) + 0.05f;
    const Vector2 c = showing.center;
    const Vector2 a = box.LogicalToOutput(camera.WorldToScreen({c.x - hw - rim, c.y - hh - rim, 0}));
    const Vector2 b = box.LogicalToOutput(camera.WorldToScreen({c.x + hw + rim, c.y + hh + rim, 0}));
    constexpr float EDGE = 4;
    // Opposite corners in the world may swap order on the canvas, so min and max sort them before
    // the margin goes on.
    return {std::min(a.x, b.x) - EDGE, std::min(a.y, b.y) - EDGE, std::max(a.x, b.x) + EDGE,
            std::max(a.y, b.y) + EDGE};
}

// Adds the rectangle of every text shown at or below `e`.
void AddTextRects(const Element& e, const Camera& camera, const Letterbox& box, DumpSections::Json& out) {
    if (e.Kind() == ElementKind::Text || e.Kind() == ElementKind::TextInput) {
        const OnScreen::Showing showing = OnScreen::Of(e, camera);
        if (showing.shown)
            out.push_back(TextRect(e, showing, camera, box));
    }
    // Children are visited even when the element itself is not shown or is no text.
    for (int i = 0; i < e.ChildCount(); ++i)
        AddTextRects(*e.GetChild(i), camera, box, out);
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
        texts: () => read(_quorvane_test_texts()),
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
    // Copied, not moved: the next call needs the same callbacks again.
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
    // With the replace handler, bytes that are not valid UTF-8 become replacement characters; the
    // default handler would throw on them.
    return quorvane::Copy(state.dump(-1, ' ', false, DumpSections::Json::error_handler_t::replace));
}

EMSCRIPTEN_KEEPALIVE char* quorvane_test_texts() {
    // Stays an empty array until both the scene and the letterbox exist.
    DumpSections::Json out = DumpSections::Json::array();
    const quorvane::GameScene* game = installed.game ? installed.game() : nullptr;
    const quorvane::Letterbox* box = installed.letterbox ? installed.letterbox() : nullptr;
    if (game && game->scene && box)
        quorvane::AddTextRects(game->scene->Root(), game->scene->camera, *box, out);
    return quorvane::Copy(out.dump());
}

EMSCRIPTEN_KEEPALIVE char* quorvane_test_where(const char* name) {
    // This answer stands for a null or unknown name, and while there is no scene or letterbox.
    DumpSections::Json out{{"found", false}};
    const quorvane::GameScene* game = installed.game ? installed.game() : nullptr;
    const quorvane::Letterbox* box = installed.letterbox ? installed.letterbox() : nullptr;
    quorvane::Element* e = game && game->scene && name ? game->scene->Find(name) : nullptr;
    if (e && box) {
        // The result is in canvas pixels, which the page's where function scales to CSS pixels: an
        // x of 200 on a canvas 800 pixels wide but laid out 400 wide becomes 100 from its left
        // edge.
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
