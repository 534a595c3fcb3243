#include "render/DrawPlan.h"

namespace quorvane {

bool DrawCommand::SameAs(const DrawCommand& o) const {
    auto same = [](const auto& p, const auto& q) {
        return p.x == q.x && p.y == q.y && p.w == q.w && p.h == q.h;
    };
    const DrawRequest &q = asked, &oq = o.asked;
    const DrawPlan &p = plan, &op = o.plan;
    if (q.kind != oq.kind || q.texture != oq.texture || p.texture != op.texture ||
        q.hasSource != oq.hasSource || p.whole != op.whole || q.r != oq.r || q.g != oq.g || q.b != oq.b ||
        q.a != oq.a || p.r != op.r || p.g != op.g || p.b != op.b || q.blend != oq.blend ||
        !same(q.clip, oq.clip)) {
        return false;
    }
    if (q.hasSource && !same(q.source, oq.source)) {
        return false;
    }
    if (q.kind == DrawRequest::Kind::CopyTurned) {
        return same(q.dst, oq.dst) && same(p.dst, op.dst) && q.angle == oq.angle && q.pivot.x == oq.pivot.x &&
               q.pivot.y == oq.pivot.y;
    }
    // Unturned fills and copies land on whole pixels, each edge cut to a whole number: a move by less
    // than a pixel that cuts to the same numbers draws the same pixels.
    auto cut = [](const SDL_FRect& f) {
        return SDL_Rect{static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(f.w),
                        static_cast<int>(f.h)};
    };
    return same(cut(p.dst), cut(op.dst));
}

}  // namespace quorvane
