// The order of the source folders: every file under src/ includes headers
// of its own folder or of folders below it in the order src/README.md
// writes, never of a folder above, so that each subsystem can be read and
// tested without those that build on it.
#include "support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The folders from the bottom up, as the README's line
// "Order: record < drawing < ..." lists them; empty if it has no such line.
std::vector<std::string> folder_order(const std::string &readme)
{
    std::istringstream lines(readme);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("Order: ", 0) != 0)
            continue;
        std::vector<std::string> order;
        std::istringstream words(line.substr(7));
        std::string word;
        while (words >> word)
            if (word != "<")
                order.push_back(word);
        return order;
    }
    return {};
}

int rank_of(const std::vector<std::string> &order, const std::string &folder)
{
    const auto found = std::find(order.begin(), order.end(), folder);
    return found == order.end() ? -1 : int(found - order.begin());
}

// What is wrong with the includes of the source tree `src` against
// `order`: a line for each file in a folder the order lacks and for each
// include of a folder above the file's own, naming file and line.
std::vector<std::string> layout_faults(const fs::path &src, const std::vector<std::string> &order)
{
    static const std::regex INCLUDE(R"(^\s*#\s*include\s*"([^/"]+)/[^"]+")");
    std::vector<std::string> faults;
    std::vector<fs::path> files;
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(src))
        if (entry.is_regular_file() &&
            (entry.path().extension() == ".h" || entry.path().extension() == ".cpp"))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path &file : files) {
        const fs::path relative = fs::relative(file, src);
        const std::string folder = relative.begin()->string();
        const int rank = rank_of(order, folder);
        if (rank < 0) {
            faults.push_back(relative.generic_string() + ": its folder is not in the order");
            continue;
        }
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch include;
            if (!std::regex_search(line, include, INCLUDE))
                continue;
            const std::string target = include[1];
            if (rank_of(order, target) > rank)
                faults.push_back(relative.generic_string() + ":" + std::to_string(number) +
                                 " includes " + target + "/, a folder above " + folder + "/");
        }
    }
    return faults;
}

TEST(SourceLayout, IncludesRunDownTheOrderOfTheFolders)
{
    const fs::path src = fs::path(SOURCE_ROOT) / "src";
    const std::vector<std::string> order = folder_order(read_file(src / "README.md"));
    ASSERT_FALSE(order.empty()) << "src/README.md has no line \"Order: ...\"";
    std::vector<std::string> faults = layout_faults(src, order);
    std::ostringstream all;
    for (const std::string &fault : faults)
        all << "\n" << fault;
    EXPECT_TRUE(faults.empty()) << all.str();
}

// The check itself, on a small tree: one file of each kind of include.
TEST(SourceLayout, CheckFindsEveryUpwardInclude)
{
    ScratchFolder scratch;
    scratch.write("README.md", "# Folders\n\nOrder: low < middle < high\n");
    fs::create_directories(scratch.dir / "low");
    fs::create_directories(scratch.dir / "middle");
    fs::create_directories(scratch.dir / "high");
    fs::create_directories(scratch.dir / "stray");
    scratch.write("low/base.h", "#pragma once\n#include <vector>\n#include \"low/other.h\"\n");
    scratch.write("middle/part.cpp",
                  "#include \"middle/part.h\"\n#include \"low/base.h\"\n"
                  "\n#include \"high/top.h\"\n");
    scratch.write("high/top.cpp", "#include \"middle/part.h\"\n#include \"low/base.h\"\n");
    scratch.write("low/leak.cpp",
                  "// A comment: #include \"high/top.h\"\n"
                  "  #  include \"middle/part.h\"\n");
    scratch.write("stray/lost.cpp", "#include \"low/base.h\"\n");

    const std::vector<std::string> order = folder_order(read_file(scratch.dir / "README.md"));
    ASSERT_EQ(order, (std::vector<std::string>{"low", "middle", "high"}));
    EXPECT_EQ(layout_faults(scratch.dir, order),
              (std::vector<std::string>{"low/leak.cpp:2 includes middle/, a folder above low/",
                                        "middle/part.cpp:4 includes high/, a folder above middle/",
                                        "stray/lost.cpp: its folder is not in the order"}));
}

}  // namespace
