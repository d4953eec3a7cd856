// The one record of game state.
//
// Every procedure of the game takes no arguments and returns nothing; they
// talk to each other only through the fields of `game`, the single instance
// of GameState, which lives for the whole run. At program start every field
// is zero (null handles, empty states, zero ints) except `stage_no`, which
// starts at 1, and the strings, which start empty.
//
// Conventions: flags are ints holding 0 or 1; board-cell arrays are indexed
// 1..48 and letter-key arrays 1..32, with index 0 holding nothing; player
// arrays are indexed 0..2.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>

#include <string>
#include <vector>

constexpr int CELL_COUNT = 48;     // board cells, numbered 1..48
constexpr int KEY_COUNT = 32;      // letter keys, numbered 1..32
constexpr int PLAYER_COUNT = 3;    // players 0..2, shown as 1..3
constexpr int CATEGORY_COUNT = 7;  // puzzle categories, numbered 0..6
constexpr int STAGE_COUNT = 3;     // stages in a game, numbered 1..3
constexpr int CHARGE_FRAMES = 41;  // the power meter's longest charge, in frames

// The table_seat of the big screen of a table played from phones: no seat.
constexpr int TABLE_SCREEN_SEAT = PLAYER_COUNT + 1;

// What lies under the pointer (hot_item); the letter keys are 1..KEY_COUNT.
constexpr int HOT_NOTHING = 0;
constexpr int HOT_WHEEL = 50;
constexpr int HOT_EXIT = 51;    // "WYJŚCIE"
constexpr int HOT_RULES = 52;   // the game's description, "OPIS GRY"
constexpr int HOT_INFO = 53;    // "INFO"
constexpr int HOT_SOLVE = 54;   // "Odgaduję hasło"
constexpr int HOT_SOUND = 55;   // the speaker mark, which switches all sound
constexpr int HOT_SEAT_1 = 56;  // the players' boxes: HOT_SEAT_1 + player

// A board cell's face (cell_face); also the tile's column on the sprite
// sheet, whose faces lie side by side.
constexpr int FACE_BLANK = 0;   // no letter on the cell
constexpr int FACE_HIDDEN = 1;  // a covered letter
constexpr int FACE_SHOWN = 2;   // an uncovered letter

// A capture of the pointer, as the platform gives it: where it is in the
// 800 x 600 picture, and which buttons are down (bit 0 the first).
struct PointerState {
    int x, y;
    int buttons;
    int touch;  // 1 when a finger on a touch screen made it, not the mouse
};

// A capture of the keyboard, as the platform gives it: the keys held, one
// bit for each key code (ALLEGRO_KEY_*).
struct KeysHeld {
    unsigned bits[(ALLEGRO_KEY_MAX + 31) / 32];
    bool down(int keycode) const { return (bits[keycode / 32] >> (keycode % 32)) & 1; }
    void hold(int keycode, bool held)
    {
        const unsigned bit = 1u << (keycode % 32);
        bits[keycode / 32] = held ? bits[keycode / 32] | bit : bits[keycode / 32] & ~bit;
    }
};

struct GameState {
    // Assets, loaded by init_game and released by free_assets.
    ALLEGRO_BITMAP *sprites;       // the sprite sheet, magenta made transparent
    ALLEGRO_BITMAP *wheel_bitmap;  // the prize wheel, drawn rotated
    ALLEGRO_BITMAP *background;    // the table; repainted at every stage start
    ALLEGRO_FONT *font_small;      // the game face at 12 px
    ALLEGRO_FONT *font_medium;     // the game face at 14 px
    ALLEGRO_FONT *font_large;      // the game face at 18 px

    // Input.
    KeysHeld keyboard_state;   // captured once per frame-loop pass
    PointerState mouse_state;  // the latest mouse capture

    // Sounds, in loading order, with the file each is read from.
    ALLEGRO_SAMPLE *sample_wheel_click;        // s0.wav: the wheel turning and settling
    ALLEGRO_SAMPLE *sample_letter_found;       // take.wav: a letter found in the phrase
    ALLEGRO_SAMPLE *sample_lost_turn;          // s2.wav: STOP, or a letter not in the phrase
    ALLEGRO_SAMPLE *sample_letter_shown;       // s7.wav: a letter shown on its tile
    ALLEGRO_SAMPLE *sample_stage_won;          // s5.wav: a stage won
    ALLEGRO_SAMPLE *sample_bankrupt;           // s1.wav: BANKRUT
    ALLEGRO_SAMPLE *sample_consonant_refused;  // take1.wav: a second consonant refused
    int sound_off;                             // 1 while every sound is muted: F3, Ctrl+M or
                                               // a click on the speaker mark toggles it

    // Pointer as the game sees it: the capture before the latest poll_mouse,
    // so input acted on is always one pass old.
    int mouse_picture_x, mouse_picture_y;  // in the 800 x 600 picture
    int mouse_buttons;                     // button bit mask; 1 is the primary button alone
    int hot_item;                          // HOT_NOTHING, a key 1..32, HOT_WHEEL, HOT_EXIT,
                                           // HOT_RULES, HOT_INFO, HOT_SOLVE or HOT_SOUND
    int typed_key;                         // the key 1..32 a typed letter put the pointer on,
                                           // 0 once the mouse moved (the pointer is the mouse's)
    int typed_mouse_picture_x, typed_mouse_picture_y;  // where the mouse was then

    // Wheel.
    int wheel_h, wheel_w;  // size of wheel_bitmap in pixels
    int wheel_angle;       // whole degree units: 1..360 while turning,
                           // a multiple of 18 at rest; never reset

    // Board cells, 1..48.
    int cell_face[CELL_COUNT + 1];  // FACE_BLANK, FACE_HIDDEN or FACE_SHOWN
    int cell_x[CELL_COUNT + 1];     // tile's top-left corner, fixed at start
    int cell_y[CELL_COUNT + 1];
    int cell_letter[CELL_COUNT + 1];  // letter index 1..32 shown, 0 while none
    int cell_new[CELL_COUNT + 1];     // the cell's own number while its letter
                                      // was uncovered by the current pick, else 0

    // Letter keys, 1..32; key n is letter n of ALPHABET.
    int key_x[KEY_COUNT + 1];  // key's top-left corner, fixed at start
    int key_y[KEY_COUNT + 1];
    int key_used[KEY_COUNT + 1];  // 1 once the letter was chosen this stage

    // Players.
    int player_cash[PLAYER_COUNT];     // never negative
    int computer_seat[PLAYER_COUNT];   // 1 where the computer plays the seat
    int computer_level[PLAYER_COUNT];  // its skill there: 0 easy, 1 normal, 2 hard
    int question_open;                 // 1 while the game asks the people (T/N)
                                       // and the computer waits for the answer

    // An online table, played by three screens in three places: the seat
    // this screen plays, 1..3, or 0 in a game of one screen, or
    // TABLE_SCREEN_SEAT at the big screen of a table whose players hold
    // their phones (it holds no seat; table_screen_seat marks the seats its
    // own people play); and whether this screen runs the table's game (it
    // deals, plays the computer's seats and sends its state after every
    // move). Every other seat's moves come from the table.
    int table_seat;
    int table_host;
    int table_screen_seat[PLAYER_COUNT];  // 1 where the people at the big screen play the seat

    // Puzzle.
    std::string category_names[CATEGORY_COUNT];  // labels, UTF-8; empty until
                                                 // the first load
    int category_no;                             // category of the current puzzle, 0..6
    int stage_category[STAGE_COUNT + 1];         // the category each stage 1..3 of this game
                                                 // played, as chosen; -1 where not known (a
                                                 // game kept by an earlier version); index 0
                                                 // unused, later stages' not yet meaningful
    std::string puzzle_text;                     // one byte per cell: byte j belongs to cell j + 1
    // Each category's puzzles played in its current round, oldest first, as
    // their puzzle_text: a stage draws only among the others until every
    // puzzle of the category has been played.
    std::vector<std::string> puzzles_played[CATEGORY_COUNT];

    // Turn and game flow.
    int letter_phase;     // 1 while the current player may pick a letter
    int spin_value;       // last spin: -1 BANKRUT, 0 STOP, else the prize
    int current_player;   // 0..2, whose turn it is; never reset
    int puzzle_ready;     // 0 while the stage still has to be set up
    int last_pick;        // hot item of the last accepted letter click
    int turn_announced;   // 1 while the message line names the player to move
    int wheel_locked;     // 1 while the wheel may not be spun
    int consonant_count;  // consonants picked since the last spin, 0..2
    int solve_mode;       // 1 during a solve attempt
    int hidden_count;     // cells still hidden, recounted after each find
    int stage_no = 1;     // stage being played 1..STAGE_COUNT; one more once the game is over

    // The program around the game, which the controls change at any moment.
    int quitting;       // 1 once Escape, the exit button or the window's close
                        // asked to end the program: every loop then ends at once
    int title_showing;  // 1 while the title sequence runs
    int title_skipped;  // 1 once a click or a key asked to skip it
    int help_shown;     // 1 while a help screen covers the table
    // A short notice on the message line (a seat that changed hands, the
    // computer's level), shown until notice_until on the game's clock;
    // empty when there is none.
    char notice[64];
    double notice_until;
};

extern GameState game;
