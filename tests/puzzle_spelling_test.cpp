// The words of the game's puzzles: every word of every source in puzzles/
// is spelt as Debian's Polish dictionary (hunspell-pl, run through the
// hunspell command) spells it, or is one of the few names and titles that
// puzzles/accepted-words.txt accepts; and no puzzle is found twice.
//
// The sources write their phrases in capitals, so a word is spelt right
// when the dictionary knows it as written, in small letters (a common
// word) or with a capital initial (a name such as Zamość or Paweł).
#include "support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A word or a phrase of a file and where it stands ("puzzles/3-osoby.txt:12").
struct Found {
    std::string text;
    std::string where;
};

// The Polish letters with diacritics, small and capital, in UTF-8.
const std::pair<std::string, std::string> POLISH_CASES[] = {
    {"ą", "Ą"}, {"ć", "Ć"}, {"ę", "Ę"}, {"ł", "Ł"}, {"ń", "Ń"},
    {"ó", "Ó"}, {"ś", "Ś"}, {"ź", "Ź"}, {"ż", "Ż"},
};

// A text with every letter in capitals, or with every letter small. Each
// Polish letter with a diacritic takes two bytes in UTF-8.
std::string in_case(const std::string &text, bool capitals)
{
    std::string changed;
    for (size_t at = 0; at < text.size();) {
        const auto *polish =
            std::find_if(std::begin(POLISH_CASES), std::end(POLISH_CASES), [&](const auto &letter) {
                return text.compare(at, 2, letter.first) == 0 ||
                       text.compare(at, 2, letter.second) == 0;
            });
        if (polish != std::end(POLISH_CASES)) {
            changed += capitals ? polish->second : polish->first;
            at += 2;
            continue;
        }
        const unsigned char byte = text[at++];
        changed += static_cast<char>(capitals ? std::toupper(byte) : std::tolower(byte));
    }
    return changed;
}

// A word with a capital initial and small letters after it.
std::string capitalised(const std::string &word)
{
    const size_t first = static_cast<unsigned char>(word[0]) < 0x80 ? 1 : 2;
    return in_case(word.substr(0, first), true) + in_case(word.substr(first), false);
}

// The lines of a file that hold something: neither blank nor a comment
// starting with '#'; each with its place, named from the repository root.
std::vector<Found> meaningful_lines(const std::string &name)
{
    std::ifstream file(std::string(SOURCE_ROOT) + "/" + name, std::ios::binary);
    std::vector<Found> lines;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        if (number == 1 && line.starts_with("\xEF\xBB\xBF"))
            line.erase(0, 3);
        if (line.ends_with('\r'))
            line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first != std::string::npos && line[first] != '#')
            lines.push_back({line, name + ":" + std::to_string(number)});
    }
    return lines;
}

// The words of a line, in capitals.
std::vector<std::string> words_of(const std::string &line)
{
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(in_case(word, true));
    return words;
}

// The sources the puzzle tool builds from, "puzzles/N-NAME.txt" for the
// seven categories, in the order of their names.
std::vector<std::string> puzzle_sources()
{
    std::vector<std::string> sources;
    const fs::path folder = fs::path(SOURCE_ROOT) / "puzzles";
    for (const fs::directory_entry &entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 6 && name[0] >= '0' && name[0] <= '6' && name[1] == '-' &&
            name.ends_with(".txt"))
            sources.push_back("puzzles/" + name);
    }
    std::sort(sources.begin(), sources.end());
    return sources;
}

// Every phrase of every source, its words in capitals and one blank apart.
std::vector<Found> puzzle_phrases()
{
    std::vector<Found> phrases;
    for (const std::string &source : puzzle_sources())
        for (const Found &line : meaningful_lines(source)) {
            std::string phrase;
            for (const std::string &word : words_of(line.text))
                phrase += (phrase.empty() ? "" : " ") + word;
            phrases.push_back({phrase, line.where});
        }
    return phrases;
}

// Every word of every phrase, with the phrase's place.
std::vector<Found> puzzle_words()
{
    std::vector<Found> words;
    for (const Found &phrase : puzzle_phrases())
        for (const std::string &word : words_of(phrase.text))
            words.push_back({word, phrase.where});
    return words;
}

std::string read_text(const fs::path &path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The forms of a word the dictionary is asked about: as written, in
// small letters, with a capital initial.
std::vector<std::string> forms_of(const std::string &word)
{
    return {word, in_case(word, false), capitalised(word)};
}

// Asks hunspell's Polish dictionary about the words; `known` holds those
// it knows in one of their forms. False, with `error`, when hunspell or
// its pl_PL dictionary cannot be run.
bool ask_dictionary(const std::set<std::string> &words, std::set<std::string> &known,
                    std::string &error)
{
    ScratchFolder folder;
    std::string asked;
    for (const std::string &word : words)
        for (const std::string &form : forms_of(word))
            asked += form + "\n";
    const std::string list = folder.write("words.txt", asked);
    const fs::path unknown_list = folder.dir / "unknown.txt";
    const fs::path messages = folder.dir / "errors.txt";
    const std::string command = "hunspell -d pl_PL -i UTF-8 -l " + list + " >" +
                                unknown_list.string() + " 2>" + messages.string();
    const int status = std::system(command.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error =
            "hunspell with the Polish dictionary pl_PL cannot be run (run scripts/setup "
            "--tests to install hunspell and hunspell-pl): " +
            read_text(messages);
        return false;
    }
    std::set<std::string> unknown;
    std::istringstream stream(read_text(unknown_list));
    for (std::string form; std::getline(stream, form);)
        unknown.insert(form);
    for (const std::string &word : words)
        for (const std::string &form : forms_of(word))
            if (!unknown.contains(form))
                known.insert(word);
    return true;
}

// The words of puzzles/accepted-words.txt, in capitals, with their places.
std::vector<Found> accepted_words()
{
    std::vector<Found> accepted;
    for (const Found &line : meaningful_lines("puzzles/accepted-words.txt")) {
        const size_t first = line.text.find_first_not_of(" \t");
        const size_t last = line.text.find_last_not_of(" \t");
        accepted.push_back({in_case(line.text.substr(first, last + 1 - first), true), line.where});
    }
    return accepted;
}

}  // namespace

// The dictionary tells a right word from a wrong one in capitals, as the
// puzzles are written: common words, inflected words and names pass, a
// misspelling of each fails.
TEST(PuzzleSpelling, DictionaryTellsRightWordsFromWrongOnes)
{
    const std::pair<const char *, bool> cases[] = {
        {"ŹDŹBŁO", true},  {"WLAZŁ", true},    {"PŁOTEK", true},   {"ZAMOŚĆ", true},
        {"PAWEŁ", true},   {"KRAKOWIE", true}, {"ŹDŹBŁOO", false}, {"WŁAZŁ", false},
        {"PŁOTEG", false}, {"ZAMOSĆ", false},  {"PAWEL", false},   {"KRAKOWJE", false},
    };
    std::set<std::string> words, known;
    for (const auto &[word, right] : cases)
        words.insert(word);
    std::string error;
    ASSERT_TRUE(ask_dictionary(words, known, error)) << error;
    for (const auto &[word, right] : cases)
        EXPECT_EQ(known.contains(word), right) << word;
}

// Every word of every puzzle is in the Polish dictionary or on the list of
// accepted words; each word that is neither is named with its place.
TEST(PuzzleSpelling, EveryPuzzleWordIsPolishOrAccepted)
{
    const std::vector<Found> words = puzzle_words();
    ASSERT_FALSE(words.empty()) << "the sources in puzzles/ are missing";
    std::set<std::string> asked, known, accepted;
    for (const Found &word : words)
        asked.insert(word.text);
    for (const Found &word : accepted_words())
        accepted.insert(word.text);
    std::string error;
    ASSERT_TRUE(ask_dictionary(asked, known, error)) << error;
    for (const Found &word : words)
        if (!known.contains(word.text) && !accepted.contains(word.text))
            ADD_FAILURE() << word.where << ": " << word.text
                          << " is not in the Polish dictionary; correct it, or if it is a name "
                             "spelt right add it to puzzles/accepted-words.txt";
}

// The accepted words stay few and needed: each is one word, listed once,
// used by a puzzle and unknown to the dictionary.
TEST(PuzzleSpelling, EveryAcceptedWordIsNeeded)
{
    const std::vector<Found> accepted = accepted_words();
    ASSERT_FALSE(accepted.empty()) << "puzzles/accepted-words.txt cannot be read";
    std::set<std::string> used, asked, known;
    for (const Found &word : puzzle_words())
        used.insert(word.text);
    for (const Found &word : accepted)
        asked.insert(word.text);
    std::string error;
    ASSERT_TRUE(ask_dictionary(asked, known, error)) << error;
    std::map<std::string, std::string> listed;
    for (const Found &word : accepted) {
        if (word.text.find_first_of(" \t") != std::string::npos)
            ADD_FAILURE() << word.where << ": one word to a line, not '" << word.text << "'";
        else if (!listed.emplace(word.text, word.where).second)
            ADD_FAILURE() << word.where << ": " << word.text << " is listed already at "
                          << listed[word.text];
        else if (!used.contains(word.text))
            ADD_FAILURE() << word.where << ": " << word.text << " is in no puzzle";
        else if (known.contains(word.text))
            ADD_FAILURE() << word.where << ": " << word.text
                          << " is in the dictionary and needs no place on the list";
    }
}

// No puzzle is found twice, in one category or in two, whatever its case
// and spacing; both places are named.
TEST(PuzzleStock, NoPuzzleIsFoundTwice)
{
    const std::vector<Found> phrases = puzzle_phrases();
    ASSERT_FALSE(phrases.empty()) << "the sources in puzzles/ are missing";
    std::map<std::string, std::string> seen;
    for (const Found &phrase : phrases)
        if (!seen.emplace(phrase.text, phrase.where).second)
            ADD_FAILURE() << phrase.where << ": " << phrase.text << " is already at "
                          << seen[phrase.text];
}
