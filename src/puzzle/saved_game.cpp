// The game in progress kept in the state folder between runs.
//
// The file is text, one field a line, each named, and ends with a checksum
// of every byte before it, so that any changed byte is found:
//
//   obrotnik save 1
//   stage 2                       the stage being played, 1..3
//   category 4                    the puzzle's category, 0..6
//   puzzle <stored puzzle>        as in the puzzle files, 1..48 bytes
//   faces 0011120...              48 cell faces, 0 blank, 1 hidden, 2 shown
//   keys 0100...                  32 keys, 1 once tried this stage
//   cash 300 0 1250               the players' cash
//   turn 1 1 300 1 1 0 0          player to move, letter phase, spin value,
//                                 consonants since the spin, wheel locked,
//                                 solve attempt, turn announced
//   checksum 0123456789abcdef     FNV-1a of every byte above this line
//
// Reading it checks every value's range and that the board agrees with the
// puzzle and the keys: a blank cell where the puzzle has a blank, a shown
// letter only where its key was tried, no hidden letter whose key was.
#include "puzzle/saved_game.h"

#include "platform/files.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_file.h"
#include "record/game_state.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

std::string saved_game_file;

namespace {

const char SAVE_HEADING[] = "obrotnik save 1";

// A longer file is none the game wrote: it is not read at all.
constexpr std::uintmax_t LARGEST_SAVE_FILE = 4096;  // bytes

// The most cash a player can hold after three stages of the biggest prizes.
constexpr int MOST_CASH = 10000000;

// The fields of a save, as read from its lines, before they are checked
// together and put into the record.
struct SavedGame {
    int stage_no, category_no;
    std::string puzzle_text;
    int cell_face[CELL_COUNT + 1];
    int key_used[KEY_COUNT + 1];
    int player_cash[PLAYER_COUNT];
    int current_player, letter_phase, spin_value, consonant_count, wheel_locked, solve_mode,
        turn_announced;
};

void complain_of_save(const std::string &what)
{
    std::fprintf(stderr, "obrotnik: %s: %s\n", saved_game_file.c_str(), what.c_str());
}

std::string checksum_of(const std::string &text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char byte : text) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016" PRIx64, hash);
    return hex;
}

// A row of one-digit values, as the faces and keys are written.
std::string digits(const int *values, int count)
{
    std::string row;
    for (int i = 1; i <= count; ++i)
        row += char('0' + values[i]);
    return row;
}

// Reads a row of `count` digits 0..`most` into values[1..count].
bool read_digits(const std::string &row, int *values, int count, int most)
{
    if (static_cast<int>(row.size()) != count)
        return false;
    for (int i = 1; i <= count; ++i) {
        values[i] = row[i - 1] - '0';
        if (values[i] < 0 || values[i] > most)
            return false;
    }
    return true;
}

// Reads whole numbers separated by single blanks, each in its range
// [low, high], into the fields; false for anything else on the line.
bool read_numbers(const std::string &line, std::vector<int *> fields, int low, int high)
{
    std::istringstream in(line);
    for (int *field : fields) {
        long long value;
        if (!(in >> value) || value < low || value > high)
            return false;
        *field = static_cast<int>(value);
    }
    std::string rest;
    return !(in >> rest) && line.find("  ") == std::string::npos && line.front() != ' ';
}

bool in_range(int value, int low, int high) { return value >= low && value <= high; }

bool is_prize(int value)
{
    return value == -1 || value == 0 || (value > 0 && value <= 5000 && value % 50 == 0);
}

// The value of the line named `name`, or false when the line is another.
bool field(const PuzzleFileLine &line, const char *name, std::string *value)
{
    const std::string prefix = std::string(name) + " ";
    if (!line.terminated || line.bytes.compare(0, prefix.size(), prefix) != 0)
        return false;
    *value = line.bytes.substr(prefix.size());
    return !value->empty();
}

// The puzzle as stored, decoded; false unless it is 1..48 blanks and
// letters with at least one letter.
bool read_puzzle(const std::string &stored, std::string *puzzle)
{
    if (stored.size() > CELL_COUNT)
        return false;
    bool letter = false;
    for (char byte : stored) {
        const char decoded = decode_puzzle_byte(byte);
        if (decoded != ' ' && !is_letter(decoded))
            return false;
        letter = letter || is_letter(decoded);
        *puzzle += decoded;
    }
    return letter;
}

// What keeps the board from agreeing with its puzzle and keys, or "".
std::string board_problem(const SavedGame &save)
{
    int hidden = 0;
    for (int cell = 1; cell <= CELL_COUNT; ++cell) {
        const int j = cell - 1;
        const char byte = j < static_cast<int>(save.puzzle_text.size()) ? save.puzzle_text[j] : ' ';
        const int face = save.cell_face[cell];
        const int key = key_of_byte(byte);
        if ((key == 0) != (face == FACE_BLANK))
            return "cell " + std::to_string(cell) + " does not match the puzzle";
        if (face == FACE_SHOWN && save.key_used[key] == 0)
            return "cell " + std::to_string(cell) + " shows a letter not tried";
        if (face == FACE_HIDDEN && save.key_used[key] == 1)
            return "cell " + std::to_string(cell) + " hides a letter tried";
        hidden += face == FACE_HIDDEN;
    }
    return hidden == 0 ? "the board holds no hidden letter" : "";
}

// Reads the lines after the heading into `save`; what is wrong, or "".
std::string read_fields(const std::vector<PuzzleFileLine> &lines, SavedGame *save)
{
    std::string value;
    if (lines.size() != 9)
        return "not a whole saved game";
    if (!field(lines[1], "stage", &value) || !read_numbers(value, {&save->stage_no}, 1, 3))
        return "line 2 is not the stage";
    if (!field(lines[2], "category", &value) ||
        !read_numbers(value, {&save->category_no}, 0, PUZZLE_CATEGORIES - 1))
        return "line 3 is not the category";
    if (!field(lines[3], "puzzle", &value) || !read_puzzle(value, &save->puzzle_text))
        return "line 4 is not a puzzle";
    if (!field(lines[4], "faces", &value) || !read_digits(value, save->cell_face, CELL_COUNT, 2))
        return "line 5 is not the board";
    if (!field(lines[5], "keys", &value) || !read_digits(value, save->key_used, KEY_COUNT, 1))
        return "line 6 is not the keys";
    if (!field(lines[6], "cash", &value) ||
        !read_numbers(value, {&save->player_cash[0], &save->player_cash[1], &save->player_cash[2]},
                      0, MOST_CASH))
        return "line 7 is not the cash";
    if (!field(lines[7], "turn", &value) ||
        !read_numbers(value,
                      {&save->current_player, &save->letter_phase, &save->spin_value,
                       &save->consonant_count, &save->wheel_locked, &save->solve_mode,
                       &save->turn_announced},
                      -1, 5000) ||
        !in_range(save->current_player, 0, PLAYER_COUNT - 1) ||
        !in_range(save->letter_phase, 0, 1) || !is_prize(save->spin_value) ||
        !in_range(save->consonant_count, 0, 2) || !in_range(save->wheel_locked, 0, 1) ||
        !in_range(save->solve_mode, 0, 1) || !in_range(save->turn_announced, 0, 1))
        return "line 8 is not the turn";
    return board_problem(*save);
}

// Puts a checked save into the record, with the cells' letters it implies.
void put_saved_game(const SavedGame &save)
{
    game.stage_no = save.stage_no;
    game.category_no = save.category_no;
    game.puzzle_text = save.puzzle_text;
    set_category_labels();
    game.hidden_count = 0;
    for (int cell = 1; cell <= CELL_COUNT; ++cell) {
        game.cell_face[cell] = save.cell_face[cell];
        const bool shown = save.cell_face[cell] == FACE_SHOWN;
        game.cell_letter[cell] = shown ? key_of_byte(save.puzzle_text[cell - 1]) : 0;
        game.cell_new[cell] = 0;
        game.hidden_count += save.cell_face[cell] == FACE_HIDDEN;
    }
    for (int key = 1; key <= KEY_COUNT; ++key)
        game.key_used[key] = save.key_used[key];
    for (int player = 0; player < PLAYER_COUNT; ++player)
        game.player_cash[player] = save.player_cash[player];
    game.current_player = save.current_player;
    game.letter_phase = save.letter_phase;
    game.spin_value = save.spin_value;
    game.consonant_count = save.consonant_count;
    game.wheel_locked = save.wheel_locked;
    game.solve_mode = save.solve_mode;
    game.turn_announced = save.turn_announced;
    game.puzzle_ready = 1;
}

}  // namespace

std::string saved_game_text()
{
    std::string stored;
    for (char byte : game.puzzle_text)
        stored += store_puzzle_byte(byte);
    const int *cash = game.player_cash;
    char turn[96];
    std::snprintf(turn, sizeof turn, "cash %d %d %d\nturn %d %d %d %d %d %d %d\n", cash[0], cash[1],
                  cash[2], game.current_player, game.letter_phase, game.spin_value,
                  game.consonant_count, game.wheel_locked, game.solve_mode, game.turn_announced);
    std::ostringstream body;
    body << SAVE_HEADING << "\nstage " << game.stage_no << "\ncategory " << game.category_no
         << "\npuzzle " << stored << "\nfaces " << digits(game.cell_face, CELL_COUNT) << "\nkeys "
         << digits(game.key_used, KEY_COUNT) << "\n" << turn;
    return sealed_save(body.str());
}

std::string sealed_save(const std::string &body)
{
    return body + "checksum " + checksum_of(body) + "\n";
}

std::string take_saved_game(const std::string &text)
{
    const std::vector<PuzzleFileLine> lines = split_puzzle_file(text);
    if (lines.empty() || lines[0].bytes != SAVE_HEADING)
        return "not a saved game of this version";
    const std::size_t sum_at = text.rfind("checksum ");
    if (sum_at == std::string::npos || sealed_save(text.substr(0, sum_at)) != text)
        return "its checksum does not match";
    SavedGame save{};
    const std::string problem = read_fields(lines, &save);
    if (problem.empty())
        put_saved_game(save);
    return problem;
}

bool load_saved_game()
{
    std::string text;
    std::string problem = read_kept_file(saved_game_file, LARGEST_SAVE_FILE, text);
    if (problem == "missing")
        return false;
    if (problem.empty())
        problem = take_saved_game(text);
    if (!problem.empty())
        complain_of_save(problem + "; a new game begins");
    return problem.empty();
}

void keep_saved_game()
{
    if (saved_game_file.empty())
        return;
    const std::string problem = replace_file(saved_game_file, saved_game_text());
    if (!problem.empty())
        complain_of_save("the game was not kept: " + problem);
}

void drop_saved_game()
{
    std::error_code error;
    if (!saved_game_file.empty() && fs::is_regular_file(saved_game_file, error))
        fs::remove(saved_game_file, error);
}
