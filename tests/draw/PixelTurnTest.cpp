#include "draw/PixelTurn.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

#include "draw/PixelBlend.h"

namespace quorvane {
namespace {

constexpr int SIDE = 96;

uint32_t At(const SDL_Surface* s, int x, int y) {
    uint32_t p = 0;
    std::memcpy(&p, static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
    return p;
}

// A disc of colour with a soft rim, clear around it, as particle pictures are.
std::vector<uint32_t> Disc(int side) {
    std::vector<uint32_t> pixels(static_cast<size_t>(side * side));
    const float middle = side / 2.0f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float d = std::hypot(x + 0.5f - middle, y + 0.5f - middle);
            const float cover = std::clamp(middle - 2 - d, 0.0f, 1.0f);
            const auto alpha = static_cast<uint32_t>(std::lround(cover * 255));
            // A colour that changes across it, so that a turn shows.
            pixels[static_cast<size_t>(y * side + x)] = (alpha << 24) |
                                                        (static_cast<uint32_t>(x * 255 / side) << 16) |
                                                        (static_cast<uint32_t>(y * 255 / side) << 8) | 0x40u;
        }
    }
    return pixels;
}

SDL_Surface* Background() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, SIDE, SIDE, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            const uint32_t p =
                0xFF000000u | (static_cast<uint32_t>(y * 2) << 8) | static_cast<uint32_t>(x * 2);
            std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4, &p, 4);
        }
    }
    return s;
}

PixelTurn::Target Whole(SDL_Surface* s) {
    return {static_cast<uint32_t*>(s->pixels), s->pitch, 0, 0, s->w, s->h};
}

// Unturned and on whole pixels, every sample falls on a picture pixel: it is laid over as it is (the last
// row and column, with no neighbour to mix with, are left out as the renderer leaves them out).
TEST(PixelTurnTest, UnturnedItLandsPixelForPixel) {
    const int side = 12;
    std::mt19937 random(3);
    std::vector<uint32_t> picture(static_cast<size_t>(side * side));
    for (uint32_t& p : picture)
        p = random();
    SDL_Surface* target = Background();
    SDL_Surface* before = Background();
    PixelTurn::Placing placing;
    placing.x = 20;
    placing.y = 30;
    placing.pivotX = placing.pivotY = side / 2.0f;
    placing.alpha = 200;
    PixelTurn::Blend({picture.data(), side * 4, side, side}, Whole(target), placing);
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            const int px = x - 20, py = y - 30;
            const bool inside = px >= 0 && py >= 0 && px < side - 1 && py < side - 1;
            const uint32_t expected =
                inside ? PixelBlend::Over(picture[static_cast<size_t>(py * side + px)], At(before, x, y), 200)
                       : At(before, x, y);
            ASSERT_EQ(At(target, x, y), expected) << x << ", " << y;
        }
    }
    SDL_FreeSurface(target);
    SDL_FreeSurface(before);
}

// Moved by part of a pixel, every sample falls at the same place between four picture pixels: each is their
// mix across, then down, by the fractions in 1/256ths ((a (256 - t) + b t) / 256, cut), whatever the
// channels' values and however far apart, the smallest and largest fractions too.
TEST(PixelTurnTest, SamplesBetweenPixelsMixThemByTheFraction) {
    const int side = 40;
    std::mt19937 random(11);
    std::vector<uint32_t> picture(static_cast<size_t>(side * side));
    for (uint32_t& p : picture)
        p = random() | 0xFF000000u;
    auto mix = [](uint32_t a, uint32_t b, uint32_t t) {
        uint32_t mixed = 0;
        for (int shift : {0, 8, 16, 24})
            mixed |= ((((a >> shift) & 0xFF) * (256 - t) + ((b >> shift) & 0xFF) * t) >> 8) << shift;
        return mixed;
    };
    struct Case {
        uint32_t across, down;  // 1/256ths
    };
    for (const Case c : {Case{192, 64}, Case{128, 128}, Case{1, 255}, Case{255, 1}, Case{0, 37}}) {
        SDL_Surface* target = Background();
        SDL_Surface* before = Background();
        PixelTurn::Placing placing;
        placing.x = 20 - c.across / 256.0f;
        placing.y = 30 - c.down / 256.0f;
        placing.pivotX = placing.pivotY = side / 2.0f;
        PixelTurn::Blend({picture.data(), side * 4, side, side}, Whole(target), placing);
        for (int y = 0; y < SIDE; ++y) {
            for (int x = 0; x < SIDE; ++x) {
                const int px = x - 20, py = y - 30;
                uint32_t expected = At(before, x, y);
                if (px >= 0 && py >= 0 && px < side - 1 && py < side - 1) {
                    const uint32_t* top = picture.data() + py * side + px;
                    const uint32_t* bottom = top + side;
                    expected =
                        mix(mix(top[0], top[1], c.across), mix(bottom[0], bottom[1], c.across), c.down);
                }
                ASSERT_EQ(At(target, x, y), expected)
                    << x << ", " << y << " by " << c.across << ", " << c.down;
            }
        }
        SDL_FreeSurface(target);
        SDL_FreeSurface(before);
    }
}

// Turned, tinted and see-through, it lands where the software renderer's own turned copy lands, with the
// same colours: only the rounding of the mixing differs, by a few steps (more on a few rim pixels at most).
TEST(PixelTurnTest, MatchesTheSoftwareRenderersTurnedCopy) {
    const int side = 40;
    const std::vector<uint32_t> disc = Disc(side);
    // A barely started turn too: its samples move across a row by almost nothing.
    for (double angle : {17.0, 45.0, 90.0, 133.0, -60.0, 200.5, 0.000001}) {
        SDL_Surface* sdl = Background();
        SDL_Surface* ours = Background();
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdl);
        ASSERT_NE(renderer, nullptr);
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, side, side);
        ASSERT_NE(texture, nullptr);
        SDL_UpdateTexture(texture, nullptr, disc.data(), side * 4);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, 250, 200, 120);
        SDL_SetTextureAlphaMod(texture, 190);
        const SDL_FRect dst{27.6f, 21.3f, static_cast<float>(side), static_cast<float>(side)};
        const SDL_FPoint pivot{side / 2.0f, side / 2.0f};
        ASSERT_EQ(SDL_RenderCopyExF(renderer, texture, nullptr, &dst, angle, &pivot, SDL_FLIP_NONE), 0);
        SDL_RenderFlush(renderer);

        PixelTurn::Placing placing;
        placing.x = 27;
        placing.y = 21;
        placing.pivotX = pivot.x;
        placing.pivotY = pivot.y;
        placing.angle = angle;
        placing.r = 250;
        placing.g = 200;
        placing.b = 120;
        placing.alpha = 190;
        PixelTurn::Blend({disc.data(), side * 4, side, side}, Whole(ours), placing);

        int far = 0;
        for (int y = 0; y < SIDE; ++y) {
            for (int x = 0; x < SIDE; ++x) {
                const uint32_t a = At(sdl, x, y), b = At(ours, x, y);
                int most = 0;
                for (int shift : {0, 8, 16, 24})
                    most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                                   static_cast<int>((b >> shift) & 0xFF)));
                far += most > 6;
            }
        }
        // A turn a pixel off, or the wrong way, differs on hundreds of pixels by far more.
        EXPECT_LE(far, 4) << "angle " << angle;
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(sdl);
        SDL_FreeSurface(ours);
    }
}

// Nothing outside the clipping changes, even where the turned picture reaches.
TEST(PixelTurnTest, KeepsToTheClipping) {
    const int side = 40;
    const std::vector<uint32_t> disc = Disc(side);
    SDL_Surface* target = Background();
    SDL_Surface* before = Background();
    PixelTurn::Placing placing;
    placing.x = 10;
    placing.y = 10;
    placing.pivotX = placing.pivotY = side / 2.0f;
    placing.angle = 30;
    PixelTurn::Target clipped = Whole(target);
    clipped.clipX = 30;
    clipped.clipY = 5;
    clipped.clipW = 10;
    clipped.clipH = 60;
    PixelTurn::Blend({disc.data(), side * 4, side, side}, clipped, placing);
    int changedInside = 0;
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            const bool inClip = x >= 30 && x < 40 && y >= 5 && y < 65;
            if (!inClip) {
                ASSERT_EQ(At(target, x, y), At(before, x, y)) << x << ", " << y;
            } else {
                changedInside += At(target, x, y) != At(before, x, y);
            }
        }
    }
    EXPECT_GT(changedInside, 300);
    SDL_FreeSurface(target);
    SDL_FreeSurface(before);
}

// Told how far from its centre the picture reaches (the disc's farthest pixel that is not clear, corners and
// all), the turn lays the very same pixels, about a pivot off the centre too; told too short a reach, it
// leaves the rim out.
TEST(PixelTurnTest, AKnownReachChangesNoPixel) {
    const int side = 40;
    const std::vector<uint32_t> disc = Disc(side);
    float reach = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if ((disc[static_cast<size_t>(y * side + x)] >> 24) == 0)
                continue;
            for (int cx : {x, x + 1})
                for (int cy : {y, y + 1})
                    reach = std::max(reach, std::hypot(cx - side / 2.0f, cy - side / 2.0f));
        }
    }
    for (double angle : {17.0, 45.0, 133.0, -60.0}) {
        for (float pivot : {side / 2.0f, 7.5f}) {
            SDL_Surface* known = Background();
            SDL_Surface* unknown = Background();
            SDL_Surface* tooShort = Background();
            PixelTurn::Placing placing;
            placing.x = 30;
            placing.y = 24;
            placing.pivotX = pivot;
            placing.pivotY = pivot + 3;
            placing.angle = angle;
            PixelTurn::Blend({disc.data(), side * 4, side, side}, Whole(unknown), placing);
            placing.reach = reach;
            PixelTurn::Blend({disc.data(), side * 4, side, side}, Whole(known), placing);
            placing.reach = reach - 6;
            PixelTurn::Blend({disc.data(), side * 4, side, side}, Whole(tooShort), placing);
            int differ = 0, short_ = 0;
            for (int y = 0; y < SIDE; ++y) {
                for (int x = 0; x < SIDE; ++x) {
                    differ += At(known, x, y) != At(unknown, x, y);
                    short_ += At(tooShort, x, y) != At(unknown, x, y);
                }
            }
            EXPECT_EQ(differ, 0) << "angle " << angle << " pivot " << pivot;
            EXPECT_GT(short_, 50) << "angle " << angle << " pivot " << pivot;
            SDL_FreeSurface(known);
            SDL_FreeSurface(unknown);
            SDL_FreeSurface(tooShort);
        }
    }
}

// Every pixel a turn changes lies within its extent, which keeps to the disc of the picture's pixels when
// their reach is known (not the square the turned corners sweep).
TEST(PixelTurnTest, ItsExtentHoldsEveryPixelItChanges) {
    const int side = 40;
    const std::vector<uint32_t> disc = Disc(side);
    const float reach = side / 2.0f - 1.5f;
    for (double angle : {17.0, 45.0, 133.0, -60.0, 0.000001}) {
        for (float knownReach : {-1.0f, reach}) {
            SDL_Surface* target = Background();
            SDL_Surface* before = Background();
            PixelTurn::Placing placing;
            placing.x = 27.6f;
            placing.y = 21;
            placing.pivotX = 13;
            placing.pivotY = 25;
            placing.angle = angle;
            placing.reach = knownReach;
            PixelTurn::Blend({disc.data(), side * 4, side, side}, Whole(target), placing);
            const PixelTurn::Box box = PixelTurn::Extent(side, side, placing);
            int changed = 0;
            for (int y = 0; y < SIDE; ++y) {
                for (int x = 0; x < SIDE; ++x) {
                    if (At(target, x, y) == At(before, x, y))
                        continue;
                    ++changed;
                    ASSERT_TRUE(x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1)
                        << x << ", " << y << " angle " << angle;
                }
            }
            EXPECT_GT(changed, 900);
            if (knownReach >= 0) {
                EXPECT_LE(box.x1 - box.x0, side + 6) << "angle " << angle;
                EXPECT_LE(box.y1 - box.y0, side + 6) << "angle " << angle;
            }
            SDL_FreeSurface(target);
            SDL_FreeSurface(before);
        }
    }
}

// Where the turn covers, its opaque middle replaces what was there whole: over two unlike backgrounds those
// pixels come out the same. Covering most of that middle, it covers nothing when laid see-through.
TEST(PixelTurnTest, WhatItCoversComesOutTheSameOverAnyBackground) {
    const int side = 64;
    // An opaque disc with a soft rim and changing colours, clear beyond it.
    std::vector<uint32_t> picture = Disc(side);
    const float middle = side / 2.0f;
    float solid = middle;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if ((picture[static_cast<size_t>(y * side + x)] >> 24) != 0xFF)
                solid = std::min(solid, std::hypot(x + 0.5f - middle, y + 0.5f - middle));
        }
    }
    ASSERT_GT(solid, 25);
    for (double angle : {17.0, 45.0, 133.0, -60.0}) {
        // About the centre and about a point off it (the disc stays on the target).
        for (float pivot : {middle, middle - 6}) {
            SDL_Surface* light = Background();
            SDL_Surface* dark = SDL_CreateRGBSurfaceWithFormat(0, SIDE, SIDE, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_FillRect(dark, nullptr, 0x80FF00FFu);
            PixelTurn::Placing placing;
            placing.x = 16.4f;
            placing.y = 16;
            placing.pivotX = pivot;
            placing.pivotY = pivot + 2;
            placing.angle = angle;
            placing.r = 200;
            PixelTurn::Blend({picture.data(), side * 4, side, side}, Whole(light), placing);
            PixelTurn::Blend({picture.data(), side * 4, side, side}, Whole(dark), placing);
            const std::vector<PixelTurn::Box> boxes = PixelTurn::Covered(side, side, placing, solid, 16);
            long covered = 0;
            for (const PixelTurn::Box& box : boxes) {
                ASSERT_TRUE(box.x0 >= 0 && box.y0 >= 0 && box.x1 <= SIDE && box.y1 <= SIDE);
                for (int y = box.y0; y < box.y1; ++y) {
                    for (int x = box.x0; x < box.x1; ++x)
                        ASSERT_EQ(At(light, x, y), At(dark, x, y)) << x << ", " << y << " angle " << angle;
                }
                covered += static_cast<long>(box.x1 - box.x0) * (box.y1 - box.y0);
            }
            const double inner = std::numbers::pi * (solid - 1.5) * (solid - 1.5);
            EXPECT_GT(static_cast<double>(covered), 0.85 * inner) << "angle " << angle;
            placing.alpha = 254;
            EXPECT_TRUE(PixelTurn::Covered(side, side, placing, solid, 16).empty());
            SDL_FreeSurface(light);
            SDL_FreeSurface(dark);
        }
    }
}

}  // namespace
}  // namespace quorvane
