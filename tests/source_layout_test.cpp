// The order of the source folders: every file under src/ includes headers
// of its own folder or of folders below it in the order src/README.md
// writes, never of a folder above, so that each subsystem can be read and
// tested without those that build on it. The folders above the platform
// include only its boundary headers (the README's "Boundary: ..." line) and
// leave every difference between the systems (__EMSCRIPTEN__, _WIN32) to
// it. Calls follow the same order: no folder's library uses a symbol that
// only a folder above it defines.
#include "support/files.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The words of the README's line that starts with `label` (as "Order: "),
// "<" left out; empty if it has no such line.
std::vector<std::string> readme_words(const std::string &readme, const std::string &label)
{
    std::istringstream lines(readme);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(label, 0) != 0)
            continue;
        std::vector<std::string> words;
        std::istringstream in(line.substr(label.size()));
        std::string word;
        while (in >> word)
            if (word != "<")
                words.push_back(word);
        return words;
    }
    return {};
}

// The folders from the bottom up, as the README's line
// "Order: record < drawing < ..." lists them.
std::vector<std::string> folder_order(const std::string &readme)
{
    return readme_words(readme, "Order: ");
}

// The platform's boundary headers, as the README's line
// "Boundary: platform/platform.h ..." lists them, each with its folder.
std::vector<std::string> boundary_headers(const std::string &readme)
{
    return readme_words(readme, "Boundary: ");
}

int rank_of(const std::vector<std::string> &order, const std::string &folder)
{
    const auto found = std::find(order.begin(), order.end(), folder);
    return found == order.end() ? -1 : int(found - order.begin());
}

// What is wrong with the includes of the source tree `src` against
// `order` and the platform's `boundary` headers: a line for each file in a
// folder the order lacks, for each include of a folder above the file's
// own, and, in a folder above the platform's, for each include of a header
// of the platform off its boundary and each test of a system's macro,
// naming file and line.
std::vector<std::string> layout_faults(const fs::path &src, const std::vector<std::string> &order,
                                       const std::vector<std::string> &boundary)
{
    static const std::regex INCLUDE(R"re(^\s*#\s*include\s*"(([^/"]+)/[^"]+)")re");
    static const std::regex SYSTEM_MACRO(R"(^\s*#.*\b(__EMSCRIPTEN__|_WIN32)\b)");
    const std::string platform =
        boundary.empty() ? "" : fs::path(boundary.front()).begin()->string();
    const int platform_rank = rank_of(order, platform);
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
        const bool above_platform = platform_rank >= 0 && rank > platform_rank;
        const std::string place = relative.generic_string() + ":";
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            if (above_platform && std::regex_search(line, match, SYSTEM_MACRO))
                faults.push_back(place + std::to_string(number) + " tests " + match[1].str() +
                                 ", which the platform alone may");
            if (!std::regex_search(line, match, INCLUDE))
                continue;
            const std::string header = match[1];
            const std::string target = match[2];
            if (rank_of(order, target) > rank)
                faults.push_back(place + std::to_string(number) + " includes " + target +
                                 "/, a folder above " + folder + "/");
            else if (above_platform && target == platform &&
                     std::find(boundary.begin(), boundary.end(), header) == boundary.end())
                faults.push_back(place + std::to_string(number) + " includes " + header +
                                 ", inside the platform's boundary");
        }
    }
    return faults;
}

TEST(SourceLayout, IncludesRunDownTheOrderOfTheFolders)
{
    const fs::path src = fs::path(SOURCE_ROOT) / "src";
    const std::vector<std::string> order = folder_order(read_file(src / "README.md"));
    ASSERT_FALSE(order.empty()) << "src/README.md has no line \"Order: ...\"";
    const std::vector<std::string> boundary = boundary_headers(read_file(src / "README.md"));
    ASSERT_FALSE(boundary.empty()) << "src/README.md has no line \"Boundary: ...\"";
    std::vector<std::string> faults = layout_faults(src, order, boundary);
    std::ostringstream all;
    for (const std::string &fault : faults)
        all << "\n" << fault;
    EXPECT_TRUE(faults.empty()) << all.str();
}

// The check itself, on a small tree: one file of each kind of fault.
TEST(SourceLayout, CheckFindsEveryUpwardInclude)
{
    ScratchFolder scratch;
    scratch.write("README.md",
                  "# Folders\n\nOrder: low < middle < high\n"
                  "Boundary: middle/part.h middle/files.h\n");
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
    // Above the platform (middle/): only its boundary, and no system's macro.
    scratch.write("high/inside.cpp",
                  "#include \"middle/files.h\"\n#include \"middle/window.h\"\n"
                  "#ifdef __EMSCRIPTEN__\n#endif\n#if defined(_WIN32)\n#endif\n"
                  "// _WIN32 in a comment is no test\n");
    scratch.write("middle/window.cpp", "#include \"middle/window.h\"\n#ifdef _WIN32\n#endif\n");

    const std::string readme = read_file(scratch.dir / "README.md");
    const std::vector<std::string> order = folder_order(readme);
    ASSERT_EQ(order, (std::vector<std::string>{"low", "middle", "high"}));
    EXPECT_EQ(layout_faults(scratch.dir, order, boundary_headers(readme)),
              (std::vector<std::string>{
                  "high/inside.cpp:2 includes middle/window.h, inside the platform's boundary",
                  "high/inside.cpp:3 tests __EMSCRIPTEN__, which the platform alone may",
                  "high/inside.cpp:5 tests _WIN32, which the platform alone may",
                  "low/leak.cpp:2 includes middle/, a folder above low/",
                  "middle/part.cpp:4 includes high/, a folder above middle/",
                  "stray/lost.cpp: its folder is not in the order"}));
}

// The symbols of one folder's library: what it defines and what it uses
// from elsewhere.
struct FolderSymbols {
    std::set<std::string> defined, used;
};

// The symbols in `nm -g -P` output: a line "name type [value size]" per
// symbol, "U" for a symbol used and not defined; member names end in ':'.
FolderSymbols read_symbols(const std::string &listing)
{
    FolderSymbols symbols;
    std::istringstream lines(listing);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string name, type;
        if (!(fields >> name >> type) || name.back() == ':')
            continue;
        if (type == "U")
            symbols.used.insert(name);
        else if (type != "w" && type != "v")  // a weak use defines nothing
            symbols.defined.insert(name);
    }
    for (const std::string &name : symbols.defined)
        symbols.used.erase(name);
    return symbols;
}

// A symbol's name as the source writes it.
std::string demangled(const std::string &name)
{
    int status = 0;
    const std::unique_ptr<char, void (*)(void *)> plain(abi::__cxa_demangle(name.c_str(), nullptr,
                                                                            nullptr, &status),
                                                        std::free);
    return status == 0 && plain ? plain.get() : name;
}

// Each call up the order: a symbol a folder uses that no folder at or below
// it defines, and a folder above does. (A symbol no folder defines comes
// from a library outside the game.)
std::vector<std::string> upward_calls(const std::vector<std::string> &order,
                                      const std::map<std::string, FolderSymbols> &folders)
{
    std::vector<std::string> faults;
    std::set<std::string> below;
    for (size_t rank = 0; rank < order.size(); ++rank) {
        const FolderSymbols &folder = folders.at(order[rank]);
        below.insert(folder.defined.begin(), folder.defined.end());
        for (const std::string &name : folder.used) {
            if (below.count(name))
                continue;
            for (size_t higher = rank + 1; higher < order.size(); ++higher)
                if (folders.at(order[higher]).defined.count(name)) {
                    faults.push_back(order[rank] + "/ calls " + demangled(name) + " of " +
                                     order[higher] + "/, a folder above it");
                    break;
                }
        }
    }
    return faults;
}

// What `nm -g -P` lists of a library.
std::string symbol_listing(const fs::path &library)
{
    return command_output(std::string(NM_PROGRAM) + " -g -P \"" + library.string() +
                          "\" 2>/dev/null");
}

TEST(SourceLayout, CallsRunDownTheOrderOfTheFolders)
{
    const std::vector<std::string> order =
        folder_order(read_file(fs::path(SOURCE_ROOT) / "src" / "README.md"));
    ASSERT_FALSE(order.empty());
    std::map<std::string, FolderSymbols> folders;
    for (const std::string &folder : order) {
        const fs::path library = fs::path(FOLDER_LIBRARY_DIR) / ("libobrotnik_" + folder + ".a");
        folders[folder] = read_symbols(symbol_listing(library));
        ASSERT_FALSE(folders[folder].defined.empty()) << "no symbols read from " << library;
    }
    const std::vector<std::string> faults = upward_calls(order, folders);
    std::ostringstream all;
    for (const std::string &fault : faults)
        all << "\n" << fault;
    EXPECT_TRUE(faults.empty()) << all.str();
}

// The check itself, on the listings of two small libraries: the lower one
// calls the higher one's function and uses its variable; a function both
// define, a library's own and one from outside the game are no fault.
TEST(SourceLayout, CheckFindsEveryUpwardCall)
{
    const std::map<std::string, FolderSymbols> folders = {
        {"low", read_symbols("liblow.a[low.o]:\n"
                             "_Z4drawv T 0000000000000000 0000000000000010\n"
                             "_Z7presentv U\n"
                             "quitting U\n"
                             "_Z4drawv U\n"
                             "_Z6sharedv W 0000000000000000 0000000000000008\n"
                             "al_flip_display U\n")},
        {"high", read_symbols("libhigh.a[high.o]:\n"
                              "_Z7presentv T 0000000000000000 0000000000000020\n"
                              "quitting B 0000000000000000 0000000000000004\n"
                              "_Z6sharedv W 0000000000000000 0000000000000008\n"
                              "_Z4drawv U\n")},
    };
    EXPECT_EQ(upward_calls({"low", "high"}, folders),
              (std::vector<std::string>{"low/ calls present() of high/, a folder above it",
                                        "low/ calls quitting of high/, a folder above it"}));
}

}  // namespace
