// Writing puzzles: phrases in plain Polish laid out on the board, encoded
// into the stored files the game reads, and stored files shown as boards.
#include "authoring/authoring.h"

#include "puzzle/puzzle.h"
#include "puzzle/puzzle_file.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string_view>

namespace {

// The board's rows: cells in the row, the puzzle byte of the row's first
// cell, and the column of the 13-column grid that cell stands in.
constexpr int ROW_CELLS[4] = {11, 13, 13, 11};
constexpr int ROW_FIRST_BYTE[4] = {0, 11, 24, 37};
constexpr int ROW_FIRST_COLUMN[4] = {1, 0, 0, 1};
constexpr int GRID_COLUMNS = 13;

// The rows a phrase may take: the middle of the board first. Between two
// layouts that look as good, the one found first wins.
const std::vector<std::vector<int>> ROW_CHOICES = {
    {1}, {1, 2}, {0, 1, 2}, {1, 2, 3}, {0, 1, 2, 3},
};

// The next character of a UTF-8 text, moving `at` past it; false on a
// malformed sequence, after moving one byte on.
bool next_character(const std::string &text, size_t &at, char32_t &character)
{
    const unsigned char lead = text[at];
    const int length = lead < 0x80         ? 1
                       : (lead >> 5) == 6  ? 2
                       : (lead >> 4) == 14 ? 3
                       : (lead >> 3) == 30 ? 4
                                           : 0;
    if (length == 0 || at + length > text.size()) {
        ++at;
        return false;
    }
    character = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const unsigned char next = text[at + k];
        if ((next >> 6) != 2) {
            ++at;
            return false;
        }
        character = character << 6 | (next & 0x3F);
    }
    at += length;
    return true;
}

// Index 0..31 of a letter in either case, or -1.
int find_letter(char32_t character) { return key_of_letter(character) - 1; }

// One puzzle byte as a person reads it on the board.
std::string show_byte(char byte)
{
    if (const int key = key_of_byte(byte))
        return POLISH_LETTERS[key - 1].written;
    if (static_cast<signed char>(byte) <= 32)
        return ".";
    return std::string(1, byte == 127 ? '?' : byte);
}

std::string show_bytes(const std::string &bytes)
{
    std::string shown;
    for (char byte : bytes)
        shown += show_byte(byte);
    return shown;
}

// The words of a phrase as puzzle bytes; false, with `error`, when the
// phrase holds anything but letters and blanks.
bool split_words(const std::string &phrase, std::vector<std::string> &words, std::string &error)
{
    std::string word;
    for (size_t at = 0; at < phrase.size();) {
        const size_t from = at;
        char32_t character;
        if (!next_character(phrase, at, character)) {
            error = "to nie jest poprawny tekst UTF-8";
            return false;
        }
        if (character == U' ' || character == U'\t') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
            continue;
        }
        const int k = find_letter(character);
        if (k < 0) {
            error = "'" + phrase.substr(from, at - from) +
                    "' nie jest jedną z 32 liter gry; pisz tylko litery i odstępy";
            return false;
        }
        word += ALPHABET[k];
    }
    if (!word.empty())
        words.push_back(word);
    return true;
}

// How good a way of breaking a phrase into rows looks; the smaller the
// better, compared field by field: fewer rows, fewer one-letter words (W,
// Z, I, A...) left hanging at the end of a row, a shorter longest row, rows
// of more even length.
struct BreakCost {
    size_t rows = 0;
    int hanging = 0;
    size_t longest = 0;
    size_t squares = 0;
    auto operator<=>(const BreakCost &) const = default;
};

BreakCost cost_of(const std::vector<std::string> &lines)
{
    BreakCost cost;
    cost.rows = lines.size();
    for (size_t k = 0; k < lines.size(); ++k) {
        const std::string &line = lines[k];
        if (k + 1 < lines.size() && (line.size() == 1 || line[line.size() - 2] == ' '))
            ++cost.hanging;
        cost.longest = std::max(cost.longest, line.size());
        cost.squares += line.size() * line.size();
    }
    return cost;
}

// A layout found so far: its rows, their lines and its cost.
struct Layout {
    std::vector<int> rows;
    std::vector<std::string> lines;
    BreakCost cost;
};

// Tries every way of putting words[first..] on rows[k..], one or more whole
// words to a row, keeping in `best` the cheapest that fits.
void break_words(const std::vector<std::string> &words, const std::vector<int> &rows, size_t k,
                 size_t first, std::vector<std::string> &lines, std::optional<Layout> &best)
{
    if (k == rows.size()) {
        const BreakCost cost = cost_of(lines);
        if (first == words.size() && (!best || cost < best->cost))
            best = Layout{rows, lines, cost};
        return;
    }
    std::string line;
    for (size_t next = first; next < words.size(); ++next) {
        line += (line.empty() ? "" : " ") + words[next];
        if (static_cast<int>(line.size()) > ROW_CELLS[rows[k]])
            return;
        lines.push_back(line);
        break_words(words, rows, k + 1, next + 1, lines, best);
        lines.pop_back();
    }
}

// The 48 cells with each line centred in its row on the 13-column grid.
std::string place_lines(const std::vector<int> &rows, const std::vector<std::string> &lines)
{
    std::string board(CELL_COUNT, ' ');
    for (size_t k = 0; k < rows.size(); ++k) {
        const int row = rows[k];
        const int column = (GRID_COLUMNS - static_cast<int>(lines[k].size())) / 2;
        board.replace(ROW_FIRST_BYTE[row] + column - ROW_FIRST_COLUMN[row], lines[k].size(),
                      lines[k]);
    }
    return board;
}

// A label with its Polish letters written as their base letters.
std::string without_diacritics(const std::string &text)
{
    std::string plain;
    for (size_t at = 0; at < text.size();) {
        const size_t from = at;
        char32_t character;
        const bool read = next_character(text, at, character);
        const int k = read && character >= 0x80 ? find_letter(character) : -1;
        if (k < 0)
            plain.append(text, from, at - from);
        else if (character == POLISH_LETTERS[k].capital)
            plain += static_cast<char>(std::toupper(ALPHABET[k]));
        else
            plain += static_cast<char>(std::tolower(ALPHABET[k]));
    }
    return plain;
}

std::string lower_case(std::string text)
{
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A source line that holds no phrase: blank, or a comment starting with '#'.
bool holds_no_phrase(const std::string &line)
{
    const size_t first = line.find_first_not_of(" \t");
    return first == std::string::npos || line[first] == '#';
}

// A board in stored form: the blanks after its last letter left out.
std::string store_board(const std::string &board)
{
    std::string stored = board.substr(0, board.find_last_not_of(' ') + 1);
    for (char &byte : stored)
        byte = store_puzzle_byte(byte);
    return stored;
}

// Where every phrase seen so far was found, by its board.
using SeenPhrases = std::map<std::string, std::string>;

// No set of phrases a person writes comes near these: a file beyond them is
// refused, not read (an endless device or a generated file would otherwise
// fill the memory or keep the start waiting).
constexpr std::uintmax_t LARGEST_SOURCE = 1 << 20;  // bytes
constexpr int MOST_PHRASES = 10000;                 // in one file

// A source's text, without the byte order mark an editor may put first;
// what keeps it from being read, or "".
std::string read_source(const std::string &path, std::string &contents)
{
    const std::string problem =
        read_regular_file(path, LARGEST_SOURCE, "ma ponad 1 MB, za dużo jak na plik haseł",
                          contents);
    if (contents.starts_with("\xEF\xBB\xBF"))
        contents.erase(0, 3);
    return problem;
}

// The phrase that goes past MOST_PHRASES, which ends the reading of a file.
std::string too_many_phrases(const std::string &path)
{
    return path + ": ma ponad " + std::to_string(MOST_PHRASES / 1000) +
           " 000 haseł, za dużo jak na plik haseł";
}

// Encodes one source into `stored`; a phrase already in `seen` is refused.
std::vector<std::string> encode_source(const std::string &path, int category, SeenPhrases &seen,
                                       std::string &stored)
{
    std::string contents;
    if (const std::string unread = read_source(path, contents); !unread.empty())
        return {path + ": " + unread};
    std::vector<std::string> problems;
    stored = puzzle_heading(category) + "\n";
    int phrases = 0, lines = 0;
    for (const PuzzleFileLine &line : split_puzzle_file(contents)) {
        if (holds_no_phrase(line.bytes))
            continue;
        if (++lines > MOST_PHRASES) {
            problems.push_back(too_many_phrases(path));
            break;
        }
        const std::string where = path + ":" + std::to_string(line.number);
        std::string error;
        const std::string board = lay_out_phrase(line.bytes, error);
        if (board.empty())
            problems.push_back(where + ": " + error);
        else if (!seen.emplace(board, where).second)
            problems.push_back(where + ": to samo hasło co " + seen[board]);
        else {
            stored += store_board(board) + "\n";
            ++phrases;
        }
    }
    if (phrases == 0 && problems.empty())
        problems.push_back(path + ": ani jednego hasła");
    return problems;
}

void append(std::vector<std::string> &problems, const std::vector<std::string> &more)
{
    problems.insert(problems.end(), more.begin(), more.end());
}

// A file of phrases is named by its category's number, a hyphen, anything,
// and ".txt" ("3-osoby.txt").
bool names_a_source(const std::string &name)
{
    return name.size() > 6 && name[0] >= '0' && name[0] < '0' + CATEGORY_COUNT && name[1] == '-' &&
           name.ends_with(".txt");
}

// What keeps a folder from being listed, in a player's words, or "".
std::string folder_problem(const std::string &folder)
{
    std::error_code code;
    const std::filesystem::file_status status = std::filesystem::status(folder, code);
    if (status.type() == std::filesystem::file_type::not_found)
        return folder + ": nie ma takiego folderu";
    if (!std::filesystem::is_directory(status))
        return folder + ": to nie folder";
    return "";
}

// The source of every category in a folder, by the number its name starts
// with; a problem for a category with several, and, where `every_category`
// needs one each, for a category with none. Every other file of the folder
// goes to `unread` (when given): the game does not read it. Hidden files
// (named from a dot) and folders are a system's and a person's own, and
// are passed over.
std::vector<std::string> find_sources(const std::string &folder,
                                      std::array<std::string, CATEGORY_COUNT> &sources,
                                      bool every_category,
                                      std::vector<std::string> *unread = nullptr)
{
    namespace fs = std::filesystem;
    if (const std::string problem = folder_problem(folder); !problem.empty())
        return {problem};
    std::array<std::vector<std::string>, CATEGORY_COUNT> found;
    std::error_code code;
    for (fs::directory_iterator entry(folder, code), end; !code && entry != end;
         entry.increment(code)) {
        const std::string name = entry->path().filename().string();
        std::error_code type_code;
        if (names_a_source(name))
            found[name[0] - '0'].push_back(entry->path().string());
        else if (unread && !name.starts_with(".") && !entry->is_directory(type_code))
            unread->push_back(entry->path().string());
    }
    if (code)
        return {folder + ": nie da się odczytać folderu"};
    if (unread)
        std::sort(unread->begin(), unread->end());
    std::vector<std::string> problems;
    for (int category = 0; category < CATEGORY_COUNT; ++category) {
        const std::string number = std::to_string(category);
        const size_t count = found[category].size();
        if (count == 1)
            sources[category] = found[category][0];
        else if (count > 1 || every_category)
            problems.push_back(
                folder + ": plików kategorii " + number + ": " + std::to_string(count) + "; " +
                (every_category ? "potrzebny jest jeden" : "może być najwyżej jeden") +
                ", nazwany " + number + "-NAZWA.txt");
    }
    return problems;
}

// The first line of an own source that names its category.
constexpr std::string_view LABEL_LINE = "# Kategoria:";

// The label after LABEL_LINE, without the blanks around it; "" with
// `error` set when it is empty, too long for the plate, or holds a
// character that is no text.
std::string category_label(const std::string &text, std::string &error)
{
    const size_t first = text.find_first_not_of(" \t");
    const size_t last = text.find_last_not_of(" \t");
    const std::string label =
        first == std::string::npos ? "" : text.substr(first, last - first + 1);
    int characters = 0;
    for (size_t at = 0; at < label.size(); ++characters) {
        char32_t character = 0;
        if (!next_character(label, at, character) || character < 32 || character == 127) {
            error = "nazwa kategorii zawiera znak, który nie jest tekstem";
            return "";
        }
    }
    if (characters == 0)
        error = "nazwa kategorii jest pusta";
    else if (characters > LONGEST_LABEL)
        error = "nazwa " + label + " ma za dużo znaków (" + std::to_string(characters) +
                "); tabliczka mieści najwyżej " + std::to_string(LONGEST_LABEL);
    return error.empty() ? label : "";
}

// Reads one source of an own set: its label, if its first line names one,
// and its phrases laid out, in the order of the file.
std::vector<std::string> read_own_source(const std::string &path, std::string &label,
                                         std::vector<std::string> &puzzles)
{
    std::string contents;
    if (const std::string unread = read_source(path, contents); !unread.empty())
        return {path + ": " + unread};
    std::vector<std::string> problems;
    int phrases = 0;
    for (const PuzzleFileLine &line : split_puzzle_file(contents)) {
        const std::string where = path + ":" + std::to_string(line.number);
        std::string error;
        if (line.number == 1 && line.bytes.starts_with(LABEL_LINE)) {
            label = category_label(line.bytes.substr(LABEL_LINE.size()), error);
        } else if (!holds_no_phrase(line.bytes) && ++phrases > MOST_PHRASES) {
            problems.push_back(too_many_phrases(path));
            break;
        } else if (!holds_no_phrase(line.bytes)) {
            const std::string board = lay_out_phrase(line.bytes, error);
            if (!board.empty())
                puzzles.push_back(board.substr(0, board.find_last_not_of(' ') + 1));
        }
        if (!error.empty())
            problems.push_back(where + ": " + error);
    }
    return problems;
}

}  // namespace

std::string lay_out_phrase(const std::string &phrase, std::string &error)
{
    std::vector<std::string> words;
    if (!split_words(phrase, words, error))
        return "";
    for (const std::string &word : words)
        if (word.size() > GRID_COLUMNS) {
            error = "słowo " + show_bytes(word) + " ma za dużo liter (" +
                    std::to_string(word.size()) + "); rząd mieści najwyżej 13";
            return "";
        }
    std::optional<Layout> best;
    for (const std::vector<int> &rows : ROW_CHOICES) {
        std::vector<std::string> lines;
        break_words(words, rows, 0, 0, lines, best);
    }
    if (best)
        return place_lines(best->rows, best->lines);
    error = words.empty() ? "ani jednej litery"
                          : "za długie na tablicę: cztery rzędy po 11, 13, 13 i 11 pól, "
                            "bez dzielenia słów";
    return "";
}

std::array<std::string, 4> show_board(const std::string &puzzle)
{
    std::string cells = puzzle.substr(0, CELL_COUNT);
    cells.resize(CELL_COUNT, ' ');
    std::array<std::string, 4> rows;
    for (int row = 0; row < 4; ++row)
        rows[row] = std::string(ROW_FIRST_COLUMN[row], ' ') +
                    show_bytes(cells.substr(ROW_FIRST_BYTE[row], ROW_CELLS[row]));
    return rows;
}

std::string puzzle_heading(int category) { return without_diacritics(CATEGORY_LABELS[category]); }

int find_category(const std::string &name)
{
    for (int category = 0; category < CATEGORY_COUNT; ++category)
        if (name == std::to_string(category) ||
            lower_case(without_diacritics(name)) == lower_case(puzzle_heading(category)))
            return category;
    return -1;
}

std::vector<std::string> encode_puzzle_source(const std::string &source_path, int category,
                                              std::string &stored)
{
    SeenPhrases seen;
    return encode_source(source_path, category, seen, stored);
}

std::vector<std::string> build_puzzle_files(const std::string &source_folder,
                                            const std::string &out_folder)
{
    std::array<std::string, CATEGORY_COUNT> sources, stored;
    std::vector<std::string> problems = find_sources(source_folder, sources, true);
    SeenPhrases seen;
    for (int category = 0; category < CATEGORY_COUNT; ++category)
        if (!sources[category].empty())
            append(problems, encode_source(sources[category], category, seen, stored[category]));
    if (!problems.empty())
        return problems;

    const std::string folder = out_folder.ends_with('/') ? out_folder : out_folder + "/";
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    for (int category = 0; category < CATEGORY_COUNT; ++category) {
        const std::string path = puzzle_file_name(category, folder);
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << stored[category];
        file.close();
        if (!file)
            problems.push_back(path + ": nie da się go zapisać");
    }
    return problems;
}

std::vector<std::string> read_puzzle_set(const std::string &folder, PuzzleSet &set,
                                         std::vector<std::string> *unread)
{
    set = PuzzleSet{};
    std::array<std::string, CATEGORY_COUNT> sources;
    std::vector<std::string> problems = find_sources(folder, sources, false, unread);
    for (int category = 0; category < CATEGORY_COUNT; ++category)
        if (!sources[category].empty())
            append(problems,
                   read_own_source(sources[category], set.labels[category], set.puzzles[category]));
    if (problems.empty() && set.empty())
        problems.push_back(folder +
                           ": nie ma hasła do gry; hasła, po jednym w wierszu, trzymają "
                           "pliki nazwane od 0-NAZWA.txt do " +
                           std::to_string(CATEGORY_COUNT - 1) + "-NAZWA.txt");
    return problems;
}

// How the folder's files of phrases are named, said after every file the
// game does not read.
static std::string source_names()
{
    return "czyta tylko pliki nazwane od 0-NAZWA.txt do " + std::to_string(CATEGORY_COUNT - 1) +
           "-NAZWA.txt";
}

std::string unread_file_problem(const std::string &path)
{
    return path + ": gra nie czyta tego pliku; " + source_names();
}

std::string unread_files_warning(const std::string &folder, const std::vector<std::string> &unread)
{
    std::string names;
    for (const std::string &path : unread)
        names += (names.empty() ? "" : ", ") + std::filesystem::path(path).filename().string();
    return "uwaga: " + folder + ": gra nie czyta: " + names + "; " + source_names();
}

std::string show_puzzle_file(const std::string &contents)
{
    std::string shown;
    for (const PuzzleFileLine &line : split_puzzle_file(contents)) {
        if (line.number == 1) {
            shown += "heading: " + line.bytes + "\n";
            continue;
        }
        std::string puzzle;
        for (char stored : line.bytes)
            puzzle += decode_puzzle_byte(stored);
        shown += "line " + std::to_string(line.number);
        if (!line.terminated)
            shown += " (no line feed: never drawn)";
        if (puzzle.size() > CELL_COUNT)
            shown += " (" + std::to_string(puzzle.size() - CELL_COUNT) + " bytes past the board)";
        shown += ":\n";
        for (const std::string &row : show_board(puzzle))
            shown += "  " + row + "\n";
    }
    return shown;
}
