// Which kept drawing calls paint a whole cell opaque, whatever was under it,
// and which blend: what lets a cell drawn the same way twice be left alone.
#include "drawing/drawing_call.h"

#include <allegro5/allegro.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A 32 x 8 memory bitmap: opaque in columns 0..15, transparent in 16..31,
// with one half-transparent pixel at (31, 7) when `soft`.
ALLEGRO_BITMAP *half_opaque(bool soft)
{
    const int flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags((flags & ~ALLEGRO_VIDEO_BITMAP) | ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP *bitmap = al_create_bitmap(32, 8);
    al_set_new_bitmap_flags(flags);
    al_set_target_bitmap(bitmap);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            al_put_pixel(x, y, al_map_rgb(200, 100, 50));
    if (soft)
        al_put_pixel(31, 7, al_map_rgba(50, 50, 50, 128));
    return bitmap;
}

struct CoverCase {
    const char *name;
    float sx;  // the source region starts here, 16 x 8
    int dx;    // and is drawn here, at y 0
    int flags;
    float tint_alpha;
    Area cell;
    bool covers;
};

const CoverCase COVER_CASES[] = {
    {"opaque source", 0, 0, 0, 1, {8, 0, 16, 8}, true},
    {"source half transparent, opaque part", 8, 0, 0, 1, {0, 0, 8, 8}, true},
    {"source half transparent, transparent part", 8, 0, 0, 1, {8, 0, 16, 8}, false},
    {"flipped: the transparent part comes first",
     8,
     0,
     ALLEGRO_FLIP_HORIZONTAL,
     1,
     {0, 0, 8, 8},
     false},
    {"flipped: the opaque part comes last", 8, 0, ALLEGRO_FLIP_HORIZONTAL, 1, {8, 0, 16, 8}, true},
    {"cell only partly under the call", 0, 4, 0, 1, {0, 0, 8, 8}, false},
    {"opaque tint", 0, 0, 0, 1, {0, 0, 8, 8}, true},
    {"translucent tint", 0, 0, 0, 0.5f, {0, 0, 8, 8}, false},
};

// Allegro is brought up as the game does, with its shutdown at exit: the
// first test to bring it up decides, and a process that never shuts it down
// leaves the sound device open for the sound library's own exit to trip on.
class DrawingKeptCall : public ::testing::TestWithParam<CoverCase> {
protected:
    void SetUp() override { ASSERT_TRUE(al_install_system(ALLEGRO_VERSION_INT, std::atexit)); }
};

TEST_P(DrawingKeptCall, CoversACellOnlyWhereItPaintsItAllOpaque)
{
    const CoverCase &c = GetParam();
    SCOPED_TRACE(c.name);
    ALLEGRO_BITMAP *bitmap = half_opaque(false);
    DrawingCall call{.kind = DrawingCall::REGION,
                     .bitmap = bitmap,
                     .color = al_map_rgba_f(1, 1, 1, c.tint_alpha),
                     .sx = c.sx,
                     .sw = 16,
                     .sh = 8,
                     .dx = float(c.dx),
                     .flips = c.flags};
    complete_call(call, 0);
    EXPECT_EQ(covers(call, c.cell), c.covers);
    EXPECT_EQ(call.blends, c.tint_alpha < 1);
    forget_bitmap_opacity(nullptr);
    al_destroy_bitmap(bitmap);
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawingKeptCall, ::testing::ValuesIn(COVER_CASES),
                         [](const auto &info) { return std::to_string(info.index); });

TEST(DrawingKeptCallSoft, ABitmapWithSoftEdgesBlendsAndCoversNothing)
{
    ASSERT_TRUE(al_install_system(ALLEGRO_VERSION_INT, std::atexit));
    ALLEGRO_BITMAP *bitmap = half_opaque(true);
    DrawingCall call{.kind = DrawingCall::REGION, .bitmap = bitmap, .sw = 16, .sh = 8};
    complete_call(call, 0);
    EXPECT_TRUE(call.blends);
    EXPECT_FALSE(covers(call, {0, 0, 8, 8}));
    forget_bitmap_opacity(nullptr);
    al_destroy_bitmap(bitmap);
}

// Scaled or turned, a bitmap keeps only opaque and transparent pixels when
// sampled pixel by pixel; filtered, its edges turn soft.
TEST(DrawingKeptCallSoft, AFilteredBitmapScaledOrTurnedBlends)
{
    ASSERT_TRUE(al_install_system(ALLEGRO_VERSION_INT, std::atexit));
    const int flags = al_get_new_bitmap_flags();
    for (bool filtered : {false, true}) {
        al_set_new_bitmap_flags(filtered ? ALLEGRO_MIN_LINEAR | ALLEGRO_MAG_LINEAR : 0);
        ALLEGRO_BITMAP *bitmap = half_opaque(false);
        for (auto kind : {DrawingCall::SCALED_REGION, DrawingCall::ROTATED}) {
            DrawingCall call{
                .kind = kind, .bitmap = bitmap, .sw = 16, .sh = 8, .scale = 0.5f, .angle = 0.5f};
            complete_call(call, 0);
            EXPECT_EQ(call.blends, filtered) << "kind " << kind;
        }
        forget_bitmap_opacity(nullptr);
        al_destroy_bitmap(bitmap);
    }
    al_set_new_bitmap_flags(flags);
}

// A call that differs in any value, or comes from a bitmap changed since,
// must never be taken for the same call.
TEST(DrawingKeptCallKey, TellsCallsApartByEveryValueAndTheGeneration)
{
    ASSERT_TRUE(al_install_system(ALLEGRO_VERSION_INT, std::atexit));
    ALLEGRO_BITMAP *bitmap = half_opaque(false);
    const DrawingCall base{.kind = DrawingCall::REGION,
                           .bitmap = bitmap,
                           .sx = 1,
                           .sy = 2,
                           .sw = 3,
                           .sh = 4,
                           .dx = 5,
                           .dy = 6};
    auto key_of = [](DrawingCall call, std::uint64_t generation = 0) {
        complete_call(call, generation);
        return call.key;
    };
    ALLEGRO_BITMAP *other = half_opaque(false);
    using Change = void (*)(DrawingCall &, ALLEGRO_BITMAP * other);
    const Change changes[] = {
        [](DrawingCall &c, ALLEGRO_BITMAP *) { c.kind = DrawingCall::SCALED_REGION; },
        [](DrawingCall &c, ALLEGRO_BITMAP *) { c.color.r = 0.5f; },
        [](DrawingCall &c, ALLEGRO_BITMAP *) { c.color.a = 0.5f; },
        [](DrawingCall &c, ALLEGRO_BITMAP *) { c.sx = 2; },
        [](DrawingCall &c, ALLEGRO_BITMAP *) { c.sy = 3; },
        [](DrawingCall &c, ALLEGRO_BITMAP *) { c.sw = 4; },
        [](DrawingCall &c, ALLEGRO_BITMAP *) { c.sh = 5; },
        [](DrawingCall &c, ALLEGRO_BITMAP *) { c.dx = 6; },
        [](DrawingCall &c, ALLEGRO_BITMAP *) { c.dy = 7; },
        [](DrawingCall &c, ALLEGRO_BITMAP *) { c.cx = 1; },
        [](DrawingCall &c, ALLEGRO_BITMAP *) { c.cy = 1; },
        [](DrawingCall &c, ALLEGRO_BITMAP *) { c.x1 = 1; },
        [](DrawingCall &c, ALLEGRO_BITMAP *) { c.y1 = 1; },
        [](DrawingCall &c, ALLEGRO_BITMAP *) { c.x2 = 1; },
        [](DrawingCall &c, ALLEGRO_BITMAP *) { c.y2 = 1; },
        [](DrawingCall &c, ALLEGRO_BITMAP *) { c.scale = 2; },
        [](DrawingCall &c, ALLEGRO_BITMAP *) { c.angle = 1; },
        [](DrawingCall &c, ALLEGRO_BITMAP *) { c.thickness = 1; },
        [](DrawingCall &c, ALLEGRO_BITMAP *) { c.flips = ALLEGRO_FLIP_VERTICAL; },
        [](DrawingCall &c, ALLEGRO_BITMAP *) { c.align = ALLEGRO_ALIGN_RIGHT; },
        [](DrawingCall &c, ALLEGRO_BITMAP *other) { c.bitmap = other; },
    };
    EXPECT_EQ(key_of(base), key_of(base));
    EXPECT_NE(key_of(base), key_of(base, 1)) << "the bitmap changed since";
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        DrawingCall changed = base;
        changes[i](changed, other);
        EXPECT_NE(key_of(base), key_of(changed)) << "change " << i;
    }
    al_destroy_bitmap(other);
    forget_bitmap_opacity(nullptr);
    al_destroy_bitmap(bitmap);
}

}  // namespace
