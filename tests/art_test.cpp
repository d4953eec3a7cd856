// Tests of the game's pictures: the generator writes exactly the committed
// files, every sheet region lies where the table says and is painted, the
// magenta key appears only where a sprite is transparent, the meter's empty
// tube can cover any stretch of the bar, and the resting wheel shows each
// segment under the pointer's tip.
#include "../tools/make_art/regions.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb &) const = default;
};

bool is_key(Rgb c) { return c == Rgb{255, 0, 255}; }

// A picture read into plain pixels.
struct Picture {
    int w = 0, h = 0;
    std::vector<Rgb> px;
    Rgb at(int x, int y) const { return px[y * w + x]; }
};

Picture read_bitmap(ALLEGRO_BITMAP *bitmap)
{
    Picture p;
    p.w = al_get_bitmap_width(bitmap), p.h = al_get_bitmap_height(bitmap);
    ALLEGRO_LOCKED_REGION *lock =
        al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    for (int y = 0; y < p.h; y++) {
        const unsigned char *row = (const unsigned char *)lock->data + y * lock->pitch;
        for (int x = 0; x < p.w; x++)
            p.px.push_back({row[4 * x], row[4 * x + 1], row[4 * x + 2]});
    }
    al_unlock_bitmap(bitmap);
    return p;
}

std::string media(const char *name) { return std::string(SOURCE_ROOT) + "/media/" + name; }

std::string file_bytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Allegro with memory bitmaps only: no display is needed.
class Art : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(al_init() && al_init_image_addon());
        old_flags = al_get_new_bitmap_flags();
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    }
    void TearDown() override
    {
        for (ALLEGRO_BITMAP *b : bitmaps)
            al_destroy_bitmap(b);
        al_set_new_bitmap_flags(old_flags);
    }
    ALLEGRO_BITMAP *load(const char *name)
    {
        ALLEGRO_BITMAP *b = al_load_bitmap(media(name).c_str());
        if (b)
            bitmaps.push_back(b);
        return b;
    }
    Picture picture(const char *name)
    {
        ALLEGRO_BITMAP *b = load(name);
        return b ? read_bitmap(b) : Picture{};
    }
    std::vector<ALLEGRO_BITMAP *> bitmaps;
    int old_flags = 0;
};

TEST_F(Art, GeneratorReproducesTheCommittedFiles)
{
    char dir[] = "/tmp/obrotnik-art-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string command =
        std::string(BUILD_ROOT) + "/make_art " + dir + " --font " + media("verdanab.ttf");
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const char *name : {"sqt777.png", "kolo6.png", "t45.jpg"}) {
        std::string made = std::string(dir) + "/" + name;
        EXPECT_FALSE(file_bytes(made).empty()) << name;
        EXPECT_TRUE(file_bytes(made) == file_bytes(media(name)))
            << name << " differs from the generator's";
        std::remove(made.c_str());
    }
    rmdir(dir);
}

TEST_F(Art, EveryRegionLiesWithinTheSheet)
{
    ALLEGRO_BITMAP *sheet = load("sqt777.png");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(al_get_bitmap_width(sheet), art::SHEET_W);
    EXPECT_EQ(al_get_bitmap_height(sheet), art::SHEET_H);
    EXPECT_GE(art::SHEET_W, 1088);
    EXPECT_GE(art::SHEET_H, 636);
    std::vector<art::Region> all(std::begin(art::SHEET_REGIONS), std::end(art::SHEET_REGIONS));
    all.push_back(art::letter_glyph(32));
    all.push_back(art::caption_glyph(11));
    all.push_back(art::key_face(32));
    for (const art::Region &r : all) {
        EXPECT_GE(r.x, 0) << r.name;
        EXPECT_GE(r.y, 0) << r.name;
        EXPECT_LE(r.x + r.w, art::SHEET_W) << r.name;
        EXPECT_LE(r.y + r.h, art::SHEET_H) << r.name;
    }
}

// Regions overlap only when one is named as part of the other.
TEST_F(Art, RegionsOverlapOnlyWhereOneIsPartOfTheOther)
{
    auto overlap = [](const art::Region &a, const art::Region &b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    auto nested = [](const art::Region &a, const art::Region &b) {
        return (a.inside && std::string(a.inside) == b.name) ||
               (b.inside && std::string(b.inside) == a.name);
    };
    for (const art::Region &a : art::SHEET_REGIONS)
        for (const art::Region &b : art::SHEET_REGIONS)
            if (&a < &b && overlap(a, b)) {
                EXPECT_TRUE(nested(a, b)) << a.name << " overlaps " << b.name;
            }
}

// No pixel is near magenta without being the key itself: no pink fringes.
TEST_F(Art, MagentaAppearsOnlyAsTheTransparentKey)
{
    for (const char *name : {"sqt777.png", "kolo6.png"}) {
        Picture p = picture(name);
        ASSERT_GT(p.w, 0) << name;
        int fringes = 0;
        for (Rgb c : p.px)
            if (c.r > 200 && c.b > 200 && c.g < 60 && !is_key(c))
                fringes++;
        EXPECT_EQ(fringes, 0) << name;
    }
}

TEST_F(Art, EveryRegionIsPaintedAndTheCaptionBlankIsEmpty)
{
    Picture sheet = picture("sqt777.png");
    ASSERT_GT(sheet.w, 0);
    auto opaque_pixels = [&](const art::Region &r) {
        int n = 0;
        for (int y = r.y; y < r.y + r.h; y++)
            for (int x = r.x; x < r.x + r.w; x++)
                n += !is_key(sheet.at(x, y));
        return n;
    };
    for (const art::Region &r : art::SHEET_REGIONS)
        EXPECT_GT(opaque_pixels(r), 0) << r.name;
    for (int n = 1; n <= 32; n++) {
        EXPECT_GT(opaque_pixels(art::letter_glyph(n)), 0) << "letter glyph " << n;
        EXPECT_EQ(opaque_pixels(art::key_face(n)), 29 * 36) << "key face " << n;
    }
    for (int n = 1; n <= 11; n++)
        EXPECT_EQ(opaque_pixels(art::caption_glyph(n)) == 0, n == 7) << "caption glyph " << n;
    // Board tiles are whole panels.
    for (const art::Region &tile : {art::TILE_BLANK, art::TILE_COVERED, art::TILE_OPEN})
        EXPECT_GT(opaque_pixels(tile), 50 * 62 * 9 / 10) << tile.name;
}

// The drain cover is drawn 2 px right of the frame's own interior, at any
// offset: each of its rows must be one colour all along.
TEST_F(Art, DrainCoverDoesNotChangeAlongItsRows)
{
    Picture sheet = picture("sqt777.png");
    ASSERT_GT(sheet.w, 0);
    const art::Region &d = art::DRAIN_COVER;
    for (int y = d.y; y < d.y + d.h; y++) {
        EXPECT_FALSE(is_key(sheet.at(d.x, y))) << "row " << y;
        for (int x = d.x; x < d.x + d.w; x++)
            ASSERT_EQ(sheet.at(x, y), sheet.at(d.x, y)) << "at " << x << ", " << y;
    }
}

// The cash area erases the cash of the current player's box: it must be
// the same picture as that part of the box.
TEST_F(Art, CashAreaIsTheCurrentBoxsCashWindow)
{
    Picture sheet = picture("sqt777.png");
    ASSERT_GT(sheet.w, 0);
    const art::Region &cash = art::CASH_AREA, &box = art::BOX_CURRENT;
    ASSERT_EQ(cash.x - box.x, 40);
    ASSERT_EQ(cash.y, box.y);
    for (int y = 0; y < cash.h; y++)
        for (int x = 0; x < cash.w; x++)
            ASSERT_EQ(sheet.at(cash.x + x, cash.y + y), sheet.at(box.x + 40 + x, box.y + y));
}

// Sprites that overlap their neighbours on the screen, or that reach past
// what the game later restores, keep their right-hand part transparent:
// the buttons stand 119 px apart, and a mark is redrawn only under its box.
TEST_F(Art, SpritesLeaveTheirRightPartTransparent)
{
    Picture sheet = picture("sqt777.png");
    ASSERT_GT(sheet.w, 0);
    struct Case {
        art::Region region;
        int painted_width;
    } const cases[] = {
        {art::BUTTON, 116},      {art::SOLVE_BUTTON, 160}, {art::SOLVE_PRESSED, 160},
        {art::MARK_P1, 154},     {art::MARK_P2, 154},      {art::MARK_P3, 154},
        {art::METER_FRAME, 134},
    };
    for (const Case &c : cases)
        for (int y = c.region.y; y < c.region.y + c.region.h; y++)
            for (int x = c.region.x + c.painted_width; x < c.region.x + c.region.w; x++)
                ASSERT_TRUE(is_key(sheet.at(x, y)))
                    << c.region.name << " at column " << x - c.region.x;
}

// The wheel is drawn only at a stage's start and during a spin, while the
// areas below are restored from the background in every frame: the disc
// must stay clear of them.
TEST_F(Art, WheelStaysClearOfTheAreasRestoredEveryFrame)
{
    Picture wheel = picture("kolo6.png");
    ASSERT_GT(wheel.w, 0);
    // How far from the pivot an opaque pixel reaches, at its far corner.
    double reach = 0, c = wheel.w / 2.0;
    for (int y = 0; y < wheel.h; y++)
        for (int x = 0; x < wheel.w; x++)
            if (!is_key(wheel.at(x, y)))
                reach =
                    std::max(reach, std::hypot(std::max(std::fabs(x - c), std::fabs(x + 1 - c)),
                                               std::max(std::fabs(y - c), std::fabs(y + 1 - c))));
    struct Area {
        const char *name;
        int x, y, w, h;
    } const areas[] = {
        {"strip under the player boxes", 100, 338, 530, 25},
        {"turn marker", 500, 450, 35, 46},
        {"spin readout", 385, 410, 120, 28},
        {"solve button", 387, 571, 160, 30},
    };
    // The nearest pixel centre of each area must lie beyond that reach.
    for (const Area &a : areas) {
        double dx = std::max(
            {a.x + 0.5 - art::WHEEL_SCREEN_X, 0.0, art::WHEEL_SCREEN_X - (a.x + a.w - 0.5)});
        double dy = std::max(
            {a.y + 0.5 - art::WHEEL_SCREEN_Y, 0.0, art::WHEEL_SCREEN_Y - (a.y + a.h - 0.5)});
        EXPECT_GT(std::hypot(dx, dy), reach) << a.name;
    }
}

// The wheel's opaque part is a disc about the picture's centre, which is
// the pivot the game turns it about.
TEST_F(Art, WheelIsADiscAboutItsCentre)
{
    Picture wheel = picture("kolo6.png");
    ASSERT_EQ(wheel.w, art::WHEEL_SIZE);
    ASSERT_EQ(wheel.h, art::WHEEL_SIZE);
    const float c = wheel.w / 2.0f;
    for (int y = 0; y < wheel.h; y++)
        for (int x = 0; x < wheel.w; x++) {
            float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
            if (d < art::WHEEL_RADIUS - 1) {
                ASSERT_FALSE(is_key(wheel.at(x, y))) << "hole at " << x << ", " << y;
            }
            if (d > art::WHEEL_RADIUS + 1) {
                ASSERT_TRUE(is_key(wheel.at(x, y))) << "outside the disc at " << x << ", " << y;
            }
        }
}

// Turned as the game turns the resting wheel (wheel_angle 18k, drawn at
// 18k + 1 units), segment k lies under the pointer's tip, and well inside
// it: the same fill shows 5 degrees either side of the tip.
TEST_F(Art, RestingWheelShowsEachSegmentUnderThePointer)
{
    ALLEGRO_BITMAP *wheel = load("kolo6.png");
    ASSERT_NE(wheel, nullptr);
    al_convert_mask_to_alpha(wheel, al_map_rgb(255, 0, 255));
    ALLEGRO_BITMAP *screen = al_create_bitmap(800, 600);
    bitmaps.push_back(screen);
    int w = al_get_bitmap_width(wheel), h = al_get_bitmap_height(wheel);
    const double tip_x = art::POINTER_TIP_X + 0.5 - art::WHEEL_SCREEN_X;
    const double tip_y = art::POINTER_TIP_Y + 0.5 - art::WHEEL_SCREEN_Y;
    for (int k = 0; k < 20; k++) {
        al_set_target_bitmap(screen);
        al_clear_to_color(al_map_rgb(0, 0, 0));
        al_draw_rotated_bitmap(wheel, h / 2, w / 2, art::WHEEL_SCREEN_X, art::WHEEL_SCREEN_Y,
                               float((18 * k + 1) * 3.14 / 180), 0);
        al_set_target_bitmap(nullptr);
        Picture shown = read_bitmap(screen);
        const art::Segment s = art::wheel_segment(k);
        ASSERT_FALSE(s.r == 255 && s.g == 0 && s.b == 255) << "no fill for " << s.label;
        for (double turn : {0.0, -5.0, 5.0}) {
            double a = turn * M_PI / 180;
            int x =
                int(std::floor(art::WHEEL_SCREEN_X + tip_x * std::cos(a) - tip_y * std::sin(a)));
            int y =
                int(std::floor(art::WHEEL_SCREEN_Y + tip_x * std::sin(a) + tip_y * std::cos(a)));
            EXPECT_EQ(shown.at(x, y), (Rgb{s.r, s.g, s.b}))
                << "segment " << k << " (" << s.label << ") " << turn << " degrees from the tip";
        }
    }
}

}  // namespace
