// The state folder and the writing of a file whole.
#include "platform/files.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

fs::path state_folder()
{
#ifdef _WIN32
    const wchar_t *appdata = _wgetenv(L"APPDATA");
    return appdata && *appdata ? fs::path(appdata) / "obrotnik" : fs::path();
#else
    const char *xdg = std::getenv("XDG_STATE_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "obrotnik";
    const char *home = std::getenv("HOME");
    return home && *home ? fs::path(home) / ".local" / "state" / "obrotnik" : fs::path();
#endif
}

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
