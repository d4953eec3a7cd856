// The window: where the picture lies in a window of any size, the
// mapping of pointer positions back into the picture, and the controls the
// keys stand for.
#include "drawing/screen.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

namespace {

struct PlaceCase {
    int window_w, window_h;
    PicturePlace place;
};

TEST(PlatformWindow, ThePictureKeepsItsShapeCentredBetweenBars)
{
    const PlaceCase cases[] = {
        {800, 600, {0, 0, 800, 600}},
        {1920, 1080, {240, 0, 1440, 1080}},  // bars left and right
        {1024, 768, {0, 0, 1024, 768}},
        {3840, 2160, {480, 0, 2880, 2160}},
        {1366, 768, {171, 0, 1024, 768}},  // an odd margin goes right
        {1000, 600, {100, 0, 800, 600}},
        {800, 1000, {0, 200, 800, 600}},  // bars above and below
        {1280, 1024, {0, 32, 1280, 960}},
        {640, 480, {0, 0, 640, 480}},  // smaller than the picture
        {101, 100, {0, 12, 101, 76}},
        {0, 0, {0, 0, 1, 1}},  // a window of no size
    };
    for (const PlaceCase &c : cases) {
        const PicturePlace p = place_picture(c.window_w, c.window_h);
        EXPECT_EQ((std::array{p.x, p.y, p.w, p.h}),
                  (std::array{c.place.x, c.place.y, c.place.w, c.place.h}))
            << c.window_w << " x " << c.window_h;
    }
}

struct PointerCase {
    int window_w, window_h;
    int x, y;                  // in the window
    int picture_x, picture_y;  // in the picture
};

TEST(PlatformWindow, PointerPositionsMapBackIntoThePicture)
{
    const PointerCase cases[] = {
        {800, 600, 0, 0, 0, 0},
        {800, 600, 799, 599, 799, 599},
        {800, 600, 333, 444, 333, 444},
        // 1920 x 1080: the picture at 1.8 times from x 240.
        {1920, 1080, 240, 0, 0, 0},
        {1920, 1080, 239, 0, -1, 0},  // on the left bar
        {1920, 1080, 1679, 1079, 799, 599},
        {1920, 1080, 1680, 500, 800, 278},  // on the right bar
        {1920, 1080, 960, 540, 400, 300},
        {1920, 1080, 240 + 144, 1049, 80, 583},  // the exit button
        // 1000 x 600: the picture at 1:1 from x 100.
        {1000, 600, 100, 0, 0, 0},
        {1000, 600, 99, 0, -1, 0},
        {1000, 600, 899, 599, 799, 599},
        // 800 x 1000: from y 200.
        {800, 1000, 400, 199, 400, -1},
        {800, 1000, 400, 200, 400, 0},
        {800, 1000, 400, 800, 400, 600},
        // 640 x 480: the picture at 0.8 times.
        {640, 480, 0, 0, 0, 0},
        {640, 480, 639, 479, 799, 599},
        {640, 480, 320, 240, 400, 300},
    };
    for (const PointerCase &c : cases) {
        int x = c.x, y = c.y;
        window_to_picture(place_picture(c.window_w, c.window_h), x, y);
        EXPECT_EQ((std::array{x, y}), (std::array{c.picture_x, c.picture_y}))
            << "(" << c.x << ", " << c.y << ") in " << c.window_w << " x " << c.window_h;
    }
}

// Scaled up, the window pixel at the middle of every picture pixel's square
// maps back to that pixel: no key edge moves by a pixel.
TEST(PlatformWindow, EveryPicturePixelIsReachedWhereItIsShown)
{
    for (auto [w, h] : {std::pair{1920, 1080}, {1024, 768}, {3840, 2160}, {1366, 768}}) {
        const PicturePlace place = place_picture(w, h);
        for (int px = 0; px < SCREEN_W; ++px) {
            int x = place.x + static_cast<int>((px + 0.5) * place.w / SCREEN_W), y = place.y;
            window_to_picture(place, x, y);
            ASSERT_EQ(x, px) << "in " << w << " x " << h;
        }
        for (int py = 0; py < SCREEN_H; ++py) {
            int x = place.x, y = place.y + static_cast<int>((py + 0.5) * place.h / SCREEN_H);
            window_to_picture(place, x, y);
            ASSERT_EQ(y, py) << "in " << w << " x " << h;
        }
    }
}

struct ControlKeyCase {
    int keycode, modifiers;
    Control::Kind kind;
    int seat;
};

// Shift with a digit stands for Ctrl with it (a browser keeps Ctrl+digits);
// a digit alone, or with Alt, is any other key.
constexpr ControlKeyCase CONTROL_KEY_CASES[] = {
    {ALLEGRO_KEY_ESCAPE, 0, Control::QUIT, 0},
    {ALLEGRO_KEY_F3, 0, Control::SOUND, 0},
    {ALLEGRO_KEY_M, ALLEGRO_KEYMOD_CTRL, Control::SOUND, 0},
    {ALLEGRO_KEY_M, 0, Control::KEY, 0},
    {ALLEGRO_KEY_F11, 0, Control::WINDOW, 0},
    {ALLEGRO_KEY_ENTER, ALLEGRO_KEYMOD_ALT, Control::WINDOW, 0},
    {ALLEGRO_KEY_ENTER, 0, Control::KEY, 0},
    {ALLEGRO_KEY_0, ALLEGRO_KEYMOD_CTRL, Control::LEVEL, 0},
    {ALLEGRO_KEY_0, ALLEGRO_KEYMOD_SHIFT, Control::LEVEL, 0},
    {ALLEGRO_KEY_1, ALLEGRO_KEYMOD_CTRL, Control::SEAT, 0},
    {ALLEGRO_KEY_2, ALLEGRO_KEYMOD_SHIFT, Control::SEAT, 1},
    {ALLEGRO_KEY_3, ALLEGRO_KEYMOD_SHIFT | ALLEGRO_KEYMOD_CAPSLOCK, Control::SEAT, 2},
    {ALLEGRO_KEY_4, ALLEGRO_KEYMOD_SHIFT, Control::KEY, 0},
    {ALLEGRO_KEY_1, 0, Control::KEY, 0},
    {ALLEGRO_KEY_1, ALLEGRO_KEYMOD_ALT, Control::KEY, 0},
};

TEST(PlatformWindow, KeysStandForTheirControls)
{
    for (const ControlKeyCase &key : CONTROL_KEY_CASES) {
        const Control control = control_of_key(key.keycode, key.modifiers);
        EXPECT_EQ(control.kind, key.kind) << "key " << key.keycode << " with " << key.modifiers;
        if (key.kind == Control::SEAT) {
            EXPECT_EQ(control.seat, key.seat) << "key " << key.keycode;
        }
    }
}

}  // namespace
