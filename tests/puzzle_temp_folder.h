// A folder of files of the running test's own, for the puzzle tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// A fresh, empty folder named after the running test, removed with it.
struct TempFolder {
    std::filesystem::path path;

    TempFolder()
    {
        const auto *test = testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               ("obrotnik-" + std::string(test->name()) + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }

    // Writes a file of the folder byte for byte; its path.
    std::string write(const std::string &name, const std::string &bytes) const
    {
        const std::string file = (path / name).string();
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
};
