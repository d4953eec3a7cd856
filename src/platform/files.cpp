// The state folder and the writing of a file whole.
#include "platform/files.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

fs::path game_folder(const char *xdg_variable, const char *home_path)
{
#ifdef _WIN32
    (void)xdg_variable, (void)home_path;
    const wchar_t *appdata = _wgetenv(L"APPDATA");
    return appdata && *appdata ? fs::path(appdata) / "obrotnik" : fs::path();
#else
    const char *xdg = std::getenv(xdg_variable);
    if (xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "obrotnik";
    const char *home = std::getenv("HOME");
    return home && *home ? fs::path(home) / home_path / "obrotnik" : fs::path();
#endif
}

fs::path state_folder() { return game_folder("XDG_STATE_HOME", ".local/state"); }

std::string replace_file(const fs::path &file, const std::string &text)
{
    if (!file.has_filename())
        return "brak nazwy pliku";
    std::error_code error;
    if (file.has_parent_path())
        fs::create_directories(file.parent_path(), error);
    if (error)
        return "nie da się utworzyć jego folderu: " + error.message();
    fs::path written = file;
    written += ".new";
    std::ofstream out(written, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        fs::remove(written, error);
        return "nie da się zapisać " + written.string();
    }
    fs::rename(written, file, error);
    if (error) {
        const std::string problem = error.message();
        fs::remove(written, error);
        return "nie da się go zastąpić: " + problem;
    }
    return "";
}

#ifdef _WIN32
// Windows has neither named pipes nor devices among a folder's files: the
// file checked regular is read up to the bound.
std::string read_file_bounded(const std::string &path, std::uintmax_t largest,
                              const std::string &too_long, std::string &contents)
{
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open())
        return "nie da się go odczytać";
    contents.assign(std::istreambuf_iterator<char>(file), {});
    if (file.bad())
        return "nie da się go odczytać";
    return contents.size() > largest ? too_long : "";
}
#else
// Opened without waiting (a pipe put in its place since it was looked at
// would otherwise wait for a writer), checked regular once more, then read
// one byte past the bound at most.
std::string read_file_bounded(const std::string &path, std::uintmax_t largest,
                              const std::string &too_long, std::string &contents)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES ? "nie wolno go czytać" : "nie da się go odczytać";
    struct stat status;
    std::string problem;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        problem = "to nie zwykły plik";
    char buffer[65536];
    while (problem.empty() && contents.size() <= largest) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            problem = "nie da się go odczytać";
        if (got <= 0)
            break;
        contents.append(buffer, std::size_t(got));
    }
    close(fd);
    if (problem.empty() && contents.size() > largest)
        problem = too_long;
    return problem;
}
#endif
