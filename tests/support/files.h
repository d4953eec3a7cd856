// Files of a test's own: a scratch folder named after the running test, and
// the whole content of a file.
#pragma once

#include <filesystem>
#include <string>

// An empty folder in the temporary directory named after the running test
// (its name starts with `stem`), removed with everything in it, read-only
// parts included, when the test ends.
struct ScratchFolder {
    std::filesystem::path dir;
    explicit ScratchFolder(const std::string &stem = "obrotnik");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;
    void remove();

    // Writes a file of the folder byte for byte; returns its path.
    std::string write(const std::string &name, const std::string &bytes) const;
};

// The whole content of a file, byte for byte; empty if it cannot be read.
std::string read_file(const std::filesystem::path &path);

// What a shell command writes on its standard output; empty if it cannot
// be run.
std::string command_output(const std::string &command);
