// Files of a test's own (see files.h).
#include "support/files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const std::string &stem)
{
    dir = fs::temp_directory_path() /
          (stem + "-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    remove();
    fs::create_directories(dir);
}

ScratchFolder::~ScratchFolder() { remove(); }

// A test may leave parts read-only: they are made writable first.
void ScratchFolder::remove()
{
    std::error_code error;
    if (!fs::exists(dir, error))
        return;
    for (const auto &entry : fs::recursive_directory_iterator(dir, error))
        fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, error);
    fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add, error);
    fs::remove_all(dir, error);
}

std::string ScratchFolder::write(const std::string &name, const std::string &bytes) const
{
    const std::string file = (dir / name).string();
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

// Copied through a stream, which turns a failed read (of a folder, say) into
// its error state where the file's buffer alone would throw.
std::string read_file(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string command_output(const std::string &command)
{
    std::string said;
    if (FILE *out = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (const size_t got = std::fread(buffer, 1, sizeof buffer, out))
            said.append(buffer, got);
        pclose(out);
    }
    return said;
}
