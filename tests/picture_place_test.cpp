// The picture's place in a window has one formula, the game's
// (place_picture); the web page's script and the Windows check, which place
// it too, give the same answer for every size.
#include "platform/window.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Window sizes of every kind: the picture's own, wider, taller, odd
// margins, halves that round, tiny ones.
const int SIZES[][2] = {{800, 600}, {1920, 1080}, {1366, 768}, {800, 1000}, {1280, 1024},
                        {101, 100}, {799, 581},   {1001, 750}, {3, 2},      {2, 3},
                        {160, 120}, {375, 667},   {667, 375},  {1, 1}};

// The game's answers, a line "x y w h" for each size.
std::string game_places()
{
    std::ostringstream lines;
    for (const auto &size : SIZES) {
        const PicturePlace p = place_picture(size[0], size[1]);
        lines << p.x << " " << p.y << " " << p.w << " " << p.h << "\n";
    }
    return lines.str();
}

// The sizes as words "w h", one pair after another.
std::string size_words()
{
    std::string words;
    for (const auto &size : SIZES)
        words += std::to_string(size[0]) + " " + std::to_string(size[1]) + " ";
    return words;
}

// The text of `file` from the line that begins with `start` to the next
// line that is `end`, both included; empty if there is none.
std::string text_between(const fs::path &file, const std::string &start, const std::string &end)
{
    const std::string text = read_file(file);
    const size_t from = text.find(start);
    const size_t to = from == std::string::npos ? from : text.find("\n" + end + "\n", from);
    return to == std::string::npos ? "" : text.substr(from, to + end.size() + 2 - from);
}

TEST(PicturePlace, TheWindowsCheckPlacesThePictureAsTheGame)
{
    const std::string function =
        text_between(fs::path(SOURCE_ROOT) / "scripts" / "windows", "place_picture() {", "}");
    ASSERT_FALSE(function.empty()) << "scripts/windows has no place_picture";
    ScratchFolder scratch;
    const std::string script =
        scratch.write("place.sh",
                      function + "set -- " + size_words() +
                          "\nwhile [ $# -gt 0 ]; do place_picture \"$1\" \"$2\"; shift 2\n"
                          "echo \"$place_x $place_y $place_w $place_h\"; done\n");
    EXPECT_EQ(command_output("bash " + script), game_places());
}

TEST(PicturePlace, TheWebPagePlacesThePictureAsTheGame)
{
    if (command_output("command -v node").empty())
        GTEST_SKIP() << "no node to run the page's script";
    const std::string function = text_between(fs::path(SOURCE_ROOT) / "web" / "index.html",
                                              "  function placePicture(w, h) {", "  }");
    ASSERT_FALSE(function.empty()) << "web/index.html has no placePicture";
    ScratchFolder scratch;
    const std::string script =
        scratch.write("place.js", function + "\nconst s = '" + size_words() +
                                      "'.trim().split(' ').map(Number);\n"
                                      "for (let i = 0; i < s.length; i += 2) {\n"
                                      "  const p = placePicture(s[i], s[i + 1]);\n"
                                      "  console.log([p.x, p.y, p.w, p.h].join(' '));\n}\n");
    EXPECT_EQ(command_output("node " + script), game_places());
}

}  // namespace
