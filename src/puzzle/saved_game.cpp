// The game in progress kept in the state folder between runs.
//
// The file is text, one field a line, each named, and ends with a checksum
// of every byte before it, so that any changed byte is found:
//
//   obrotnik save 2
//   puzzles game 0123456789abcdef the game's own puzzles and their digest, or
//                                 "puzzles folder", the digest of its
//                                 phrases and the folder's canonical path
//   stage 2                       the stage being played, 1..3
//   categories 3 4                the category of each stage so far, 0..6
//                                 (-1 where not known), the last this one's
//   puzzle <stored puzzle>        as in the puzzle files, 1..48 bytes
//   faces 0011120...              48 cell faces, 0 blank, 1 hidden, 2 shown
//   keys 0100...                  32 keys, 1 once tried this stage
//   cash 300 0 1250               the players' cash
//   turn 1 1 300 1 1 0 0          player to move, letter phase, spin value,
//                                 consonants since the spin, wheel locked,
//                                 solve attempt, turn announced
//   checksum 0123456789abcdef     FNV-1a of every byte above this line
//
// A save of version 1, written before saves knew their puzzles, has no
// puzzles line and a line "category 4" for the categories: it is a game of
// the game's own puzzles whose earlier stages' categories are not known.
//
// Reading it checks every value's range and that the board agrees with the
// puzzle and the keys: a blank cell where the puzzle has a blank, a shown
// letter only where its key was tried, no hidden letter whose key was.
#include "puzzle/saved_game.h"

#include "platform/files.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_file.h"
#include "record/digest.h"
#include "record/game_state.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

std::string saved_game_file;
PuzzleSource puzzle_source;

namespace {

const char SAVE_HEADING[] = "obrotnik save 2";
const char OLD_SAVE_HEADING[] = "obrotnik save 1";

// A longer file is none the game wrote: it is not read at all. A save is
// some 300 bytes and a folder's path.
constexpr std::uintmax_t LARGEST_SAVE_FILE = 8192;  // bytes

// The most cash a player can hold after three stages of the biggest prizes.
constexpr int MOST_CASH = 10000000;

// The fields of a save, as read from its lines, before they are checked
// together and put into the record.
struct SavedGame {
    PuzzleSource source;
    int stage_no, category_no;
    int stage_category[STAGE_COUNT + 1];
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
            return "pole " + std::to_string(cell) + " nie zgadza się z hasłem";
        if (face == FACE_SHOWN && save.key_used[key] == 0)
            return "pole " + std::to_string(cell) + " pokazuje literę, której nikt nie wybrał";
        if (face == FACE_HIDDEN && save.key_used[key] == 1)
            return "pole " + std::to_string(cell) + " kryje literę już wybraną";
        hidden += face == FACE_HIDDEN;
    }
    return hidden == 0 ? "na planszy nie ma zakrytej litery" : "";
}

// What a save says of a line that does not hold what it should.
std::string not_the(int number, const char *what)
{
    return "wiersz " + std::to_string(number) + " nie podaje " + what;
}

// The source of puzzles of a puzzles line: "game DIGEST" or "folder DIGEST
// PATH"; false for anything else.
bool read_source(const std::string &value, PuzzleSource *source)
{
    const bool folder = value.starts_with("folder ");
    if (!folder && !value.starts_with("game "))
        return false;
    const std::string rest = value.substr(folder ? 7 : 5);  // the digest, then a folder's path
    if (rest.size() < 16 || rest.find_first_not_of("0123456789abcdef") < 16)
        return false;
    source->digest = std::stoull(rest.substr(0, 16), nullptr, 16);
    if (!folder)
        return rest.size() == 16;
    source->folder = rest.size() > 17 && rest[16] == ' ' ? rest.substr(17) : "";
    return !source->folder.empty();
}

// The categories of the stages so far, one a stage, the last the current
// one's; a save of version 1 holds that one alone.
bool read_categories(const std::string &value, bool all_stages, SavedGame *save)
{
    const int stages = all_stages ? save->stage_no : 1;
    int *first = save->stage_category + save->stage_no - stages + 1;
    std::vector<int *> fields;
    for (int n = 0; n < stages; ++n)
        fields.push_back(first + n);
    if (!read_numbers(value, fields, -1, CATEGORY_COUNT - 1))
        return false;
    for (int stage = 1; stage <= save->stage_no - stages; ++stage)
        save->stage_category[stage] = -1;
    save->category_no = save->stage_category[save->stage_no];
    return save->category_no >= 0;
}

// Reads the lines after the heading into `save`; what is wrong, or "". A
// save of version 1 has neither the puzzles line nor the categories of the
// earlier stages.
std::string read_fields(const std::vector<PuzzleFileLine> &lines, SavedGame *save)
{
    const bool old = lines[0].bytes == OLD_SAVE_HEADING;
    if (lines.size() != (old ? 9u : 10u))
        return "zapisana gra jest niepełna";
    std::string value;
    int n = 1;  // the line to read, counted from 0
    if (!old && (!field(lines[n++], "puzzles", &value) || !read_source(value, &save->source)))
        return not_the(n, "źródła haseł");
    if (!field(lines[n++], "stage", &value) ||
        !read_numbers(value, {&save->stage_no}, 1, STAGE_COUNT))
        return not_the(n, "etapu");
    if (!field(lines[n++], old ? "category" : "categories", &value) ||
        !read_categories(value, !old, save))
        return not_the(n, "kategorii");
    if (!field(lines[n++], "puzzle", &value) || !read_puzzle(value, &save->puzzle_text))
        return not_the(n, "hasła");
    if (!field(lines[n++], "faces", &value) || !read_digits(value, save->cell_face, CELL_COUNT, 2))
        return not_the(n, "planszy");
    if (!field(lines[n++], "keys", &value) || !read_digits(value, save->key_used, KEY_COUNT, 1))
        return not_the(n, "klawiszy");
    if (!field(lines[n++], "cash", &value) ||
        !read_numbers(value, {&save->player_cash[0], &save->player_cash[1], &save->player_cash[2]},
                      0, MOST_CASH))
        return not_the(n, "kasy");
    if (!field(lines[n++], "turn", &value) ||
        !read_numbers(value,
                      {&save->current_player, &save->letter_phase, &save->spin_value,
                       &save->consonant_count, &save->wheel_locked, &save->solve_mode,
                       &save->turn_announced},
                      -1, 5000) ||
        !in_range(save->current_player, 0, PLAYER_COUNT - 1) ||
        !in_range(save->letter_phase, 0, 1) || !is_prize(save->spin_value) ||
        !in_range(save->consonant_count, 0, 2) || !in_range(save->wheel_locked, 0, 1) ||
        !in_range(save->solve_mode, 0, 1) || !in_range(save->turn_announced, 0, 1))
        return not_the(n, "kolejki");
    return board_problem(*save);
}

// A whole save file's text read into `save`; what is wrong, or "".
std::string read_save(const std::string &text, SavedGame *save)
{
    const std::vector<PuzzleFileLine> lines = split_puzzle_file(text);
    if (lines.empty() || (lines[0].bytes != SAVE_HEADING && lines[0].bytes != OLD_SAVE_HEADING))
        return "to nie zapisana gra tej wersji";
    const std::size_t sum_at = text.rfind("checksum ");
    if (sum_at == std::string::npos || sealed_save(text.substr(0, sum_at)) != text)
        return "suma kontrolna się nie zgadza";
    return read_fields(lines, save);
}

// Nothing was done yet in a game of the first stage with no letter shown
// and no cash: keeping it would only ask a question worth nothing.
bool untouched(int stage_no, const int *cell_face, const int *player_cash)
{
    return stage_no == 1 &&
           std::count(cell_face + 1, cell_face + CELL_COUNT + 1, FACE_SHOWN) == 0 &&
           std::count(player_cash, player_cash + PLAYER_COUNT, 0) == PLAYER_COUNT;
}

// Whether the save's phrase is still one of its category's puzzles.
bool phrase_still_played(const SavedGame &save)
{
    const std::vector<std::string> puzzles = category_puzzles(save.category_no);
    return std::find(puzzles.begin(), puzzles.end(), save.puzzle_text) != puzzles.end();
}

// The puzzles a save waits for, as a person starts the game with them.
std::string waiting_for(const PuzzleSource &source)
{
    if (source.folder.empty())
        return "z hasłami samej gry; wróci, gdy uruchomisz grę bez --puzzles";
    return "z hasłami z folderu " + source.folder + "; wróci, gdy uruchomisz grę z --puzzles " +
           source.folder;
}

// Puts a checked save into the record, with the cells' letters it implies.
void put_saved_game(const SavedGame &save)
{
    game.stage_no = save.stage_no;
    game.category_no = save.category_no;
    for (int stage = 1; stage <= STAGE_COUNT; ++stage)
        game.stage_category[stage] = stage <= save.stage_no ? save.stage_category[stage] : -1;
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

std::uint64_t puzzles_digest()
{
    std::string phrases;
    for (int category = 0; category < CATEGORY_COUNT; ++category)
        for (const std::string &puzzle : category_puzzles(category))
            phrases += std::to_string(category) + " " + puzzle + "\n";
    return digest_of(phrases);
}

std::string saved_game_file_name(const std::string &own_folder)
{
    return state_file_name("saved-game", own_folder);
}

std::string saved_game_text()
{
    // Written through a stream: GCC 12 takes a string joined from literals
    // by + for an overflow that is not there.
    const PuzzleSource &source = puzzle_source;
    std::ostringstream body;
    body << SAVE_HEADING << "\npuzzles " << (source.folder.empty() ? "game " : "folder ")
         << hex_digest(source.digest) << (source.folder.empty() ? "" : " " + source.folder)
         << "\nstage " << game.stage_no << "\ncategories";
    for (int stage = 1; stage < game.stage_no && stage <= STAGE_COUNT; ++stage)
        body << " " << game.stage_category[stage];
    std::string stored;
    for (char byte : game.puzzle_text)
        stored += store_puzzle_byte(byte);
    const int *cash = game.player_cash;
    char turn[96];
    std::snprintf(turn, sizeof turn, "cash %d %d %d\nturn %d %d %d %d %d %d %d\n", cash[0], cash[1],
                  cash[2], game.current_player, game.letter_phase, game.spin_value,
                  game.consonant_count, game.wheel_locked, game.solve_mode, game.turn_announced);
    body << " " << game.category_no << "\npuzzle " << stored << "\nfaces "
         << digits(game.cell_face, CELL_COUNT) << "\nkeys " << digits(game.key_used, KEY_COUNT)
         << "\n"
         << turn;
    return sealed_save(body.str());
}

std::string sealed_save(const std::string &body)
{
    return body + "checksum " + hex_digest(digest_of(body)) + "\n";
}

std::string take_saved_game(const std::string &text)
{
    SavedGame save{};
    const std::string problem = read_save(text, &save);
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
    SavedGame save{};
    if (problem.empty())
        problem = read_save(text, &save);
    if (problem.empty() && save.source.folder != puzzle_source.folder)
        problem = "to gra innych haseł";
    if (!problem.empty()) {
        complain_of_save(problem + "; zaczyna się nowa gra");
        return false;
    }
    if (save.source.digest != puzzle_source.digest && !phrase_still_played(save)) {
        complain_of_save(
            "hasła się zmieniły i hasła tej gry nie ma już w jej kategorii; "
            "zaczyna się nowa gra");
        drop_saved_game();
        return false;
    }
    if (untouched(save.stage_no, save.cell_face, save.player_cash)) {
        drop_saved_game();
        return false;
    }
    put_saved_game(save);
    return true;
}

void mention_games_waiting_elsewhere()
{
    if (saved_game_file.empty())
        return;
    const fs::path own = saved_game_file;
    std::error_code error;
    for (fs::directory_iterator entry(own.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!name.starts_with("saved-game") || !name.ends_with(".txt") ||
            name == own.filename().string())
            continue;
        std::string text;
        SavedGame save{};
        if (read_kept_file(entry->path().string(), LARGEST_SAVE_FILE, text).empty() &&
            read_save(text, &save).empty() && save.source.folder != puzzle_source.folder &&
            !untouched(save.stage_no, save.cell_face, save.player_cash))
            std::fprintf(stderr, "obrotnik: czeka zapisana gra %s\n",
                         waiting_for(save.source).c_str());
    }
}

void keep_saved_game()
{
    if (saved_game_file.empty())
        return;
    if (untouched(game.stage_no, game.cell_face, game.player_cash)) {
        drop_saved_game();
        return;
    }
    const std::string problem = replace_file(saved_game_file, saved_game_text());
    if (!problem.empty())
        complain_of_save("gra nie została zapisana: " + problem);
}

void drop_saved_game()
{
    std::error_code error;
    if (!saved_game_file.empty() && fs::is_regular_file(saved_game_file, error))
        fs::remove(saved_game_file, error);
}
