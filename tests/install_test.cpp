// The installed game: `cmake --install` of the build tree and the .deb that
// cpack makes. The launcher must start the game from a read-only, moved
// install and from any folder, and hand it its arguments; the desktop entry, the AppStream metainfo and
// the icons must be there and well-formed; the package must name the Allegro
// runtime it needs.
#include "support/program.h"

#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

using namespace real_program;

const char *const ALLEGRO_RUNTIME[] = {"liballegro5.2", "liballegro-image5.2", "liballegro-ttf5.2",
                                       "liballegro-audio5.2", "liballegro-acodec5.2"};
const int ICON_SIZES[] = {16, 32, 48, 64, 128, 256};

// An empty scratch folder, with a blank in its name so that every path the
// launcher and the scripts use must be quoted.
struct Scratch : ScratchFolder {
    Scratch() : ScratchFolder("obrotnik install") {}
};

// Installs the build tree under `prefix`; returns the status of cmake.
int install_into(const fs::path &prefix)
{
    return shell("cmake --install '" BUILD_ROOT "' --prefix '" + prefix.string() + "' >/dev/null");
}

// Runs `command` and returns what it printed on standard output.
std::string output_of(const std::string &command, const fs::path &scratch)
{
    shell(command + " > '" + (scratch / "output.txt").string() + "'");
    return read_file(scratch / "output.txt");
}

// Starts the game through `launcher` from a fresh folder unrelated to the
// install, holding Escape, and expects it to end with status 0.
void expect_launcher_plays(const fs::path &launcher, const fs::path &scratch)
{
    const fs::path elsewhere = scratch / "elsewhere";
    fs::create_directories(elsewhere);
    EXPECT_EQ(play(elsewhere, HOLD_ESCAPE, RELEASE_ESCAPE, "", launcher.string()), 0)
        << report(elsewhere);
}

// The game's MIT licence as in the repository, and the Debian-format
// copyright notice naming it and the font's licence, in the folder $doc.
void expect_licence_notices(const fs::path &doc)
{
    EXPECT_EQ(read_file(doc / "LICENSE"), read_file(fs::path(SOURCE_ROOT) / "LICENSE"));
    const std::string copyright = read_file(doc / "copyright");
    for (const char *text :
         {"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n",
          "Files: *\nCopyright: 2026 The Obrotnik developers\nLicense: Expat\n",
          "Files: media/verdanab.ttf\n", "\nLicense: Expat\n Permission",
          "\nLicense: Bitstream-Vera\n Permission"})
        EXPECT_NE(copyright.find(text), std::string::npos) << text;
}

TEST(Install, LauncherPlaysFromAMovedReadOnlyInstall)
{
    Scratch scratch;
    ASSERT_EQ(install_into(scratch.dir / "first prefix"), 0);
    // The whole tree moves elsewhere, becomes read-only, and is started
    // through a link in a folder of its own, as from a user's ~/bin.
    const fs::path prefix = scratch.dir / "moved prefix";
    fs::rename(scratch.dir / "first prefix", prefix);
    ASSERT_EQ(shell("chmod -R a-w '" + prefix.string() + "'"), 0);
    fs::create_directories(scratch.dir / "links");
    fs::create_symlink(prefix / "bin" / "obrotnik", scratch.dir / "links" / "obrotnik");
    expect_launcher_plays(scratch.dir / "links" / "obrotnik", scratch.dir);
}

// The launcher hands the game its arguments as they are, blanks and all:
// --version answers through it, and an argument with a blank in it arrives
// whole, as one unknown option.
TEST(Install, LauncherPassesItsArguments)
{
    Scratch scratch;
    ASSERT_EQ(install_into(scratch.dir), 0);
    const fs::path launcher = scratch.dir / "bin" / "obrotnik";
    EXPECT_EQ(read_file(launcher).rfind("#!/bin/sh\n", 0), 0u) << read_file(launcher);
    // Without a display, a launcher that dropped the arguments would start
    // the game only for it to fail at once.
    const std::string run = "env -u DISPLAY timeout 20 '" + launcher.string() + "'";
    EXPECT_EQ(output_of(run + " --version", scratch.dir).rfind("Obrotnik ", 0), 0u);
    const fs::path error = scratch.dir / "error.txt";
    EXPECT_EQ(shell(run + " 'two words' 2> '" + error.string() + "'"), 2);
    EXPECT_EQ(read_file(error).rfind("obrotnik: nieznana opcja: two words\n", 0), 0u)
        << read_file(error);
    EXPECT_TRUE(fs::exists(scratch.dir / "share/obrotnik/media/h/hh6.txt"));
    EXPECT_TRUE(fs::exists(scratch.dir / "share/obrotnik/media/verdanab-LICENSE.txt"));
    expect_licence_notices(scratch.dir / "share/doc/obrotnik");
}

TEST(Install, DesktopEntryAndMetainfoAreValid)
{
    Scratch scratch;
    ASSERT_EQ(install_into(scratch.dir), 0);
    const fs::path desktop = scratch.dir / "share/applications/obrotnik.desktop";
    const fs::path metainfo = scratch.dir / "share/metainfo/pl.obrotnik.Obrotnik.metainfo.xml";
    EXPECT_EQ(shell("desktop-file-validate '" + desktop.string() + "'"), 0);
    EXPECT_EQ(shell("appstreamcli validate --no-net '" + metainfo.string() + "' >/dev/null"), 0)
        << output_of("appstreamcli validate --no-net '" + metainfo.string() + "'", scratch.dir);

    const std::string entry = read_file(desktop);
    for (const char *line :
         {"Name=Obrotnik\n", "Exec=obrotnik\n", "Icon=obrotnik\n",
          "Comment=Słowna gra z kołem nagród dla trzech graczy\n", "Categories=Game;LogicGame;\n"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;

    const std::string xml = read_file(metainfo);
    for (const char *text :
         {"<id>pl.obrotnik.Obrotnik</id>", "<summary xml:lang=\"pl\">", "<p xml:lang=\"pl\">",
          "<launchable type=\"desktop-id\">obrotnik.desktop</launchable>",
          "<content_rating type=\"oars-1.1\"/>", "<metadata_license>CC0-1.0</metadata_license>",
          "<project_license>MIT</project_license>"})
        EXPECT_NE(xml.find(text), std::string::npos) << text;
}

// Every installed icon is the emblem: square at its size, with the magenta
// corners transparent and the middle (the star) opaque.
TEST(Install, IconsAreTheEmblemAtEverySize)
{
    Scratch scratch;
    ASSERT_EQ(install_into(scratch.dir), 0);
    ASSERT_TRUE(al_init() && al_init_image_addon());
    const int flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    for (int size : ICON_SIZES) {
        const std::string side = std::to_string(size);
        const fs::path path =
            scratch.dir / "share/icons/hicolor" / (side + "x" + side) / "apps/obrotnik.png";
        ALLEGRO_BITMAP *icon = al_load_bitmap(path.c_str());
        ASSERT_NE(icon, nullptr) << path;
        EXPECT_EQ(al_get_bitmap_width(icon), size);
        EXPECT_EQ(al_get_bitmap_height(icon), size);
        unsigned char r, g, b, a;
        al_unmap_rgba(al_get_pixel(icon, 0, 0), &r, &g, &b, &a);
        EXPECT_EQ(a, 0) << size;
        al_unmap_rgba(al_get_pixel(icon, size - 1, size - 1), &r, &g, &b, &a);
        EXPECT_EQ(a, 0) << size;
        al_unmap_rgba(al_get_pixel(icon, size / 2, size / 2), &r, &g, &b, &a);
        EXPECT_EQ(a, 255) << size;
        al_destroy_bitmap(icon);
    }
    al_set_new_bitmap_flags(flags);
}

// The icon maker refuses a sheet it cannot read, or one too small to hold
// the emblem (here one of its own icons), naming the file.
TEST(Install, IconMakerRefusesABadSheet)
{
    Scratch scratch;
    const fs::path sheets[] = {scratch.dir / "missing.png",
                               BUILD_ROOT "/icons/16x16/apps/obrotnik.png"};
    for (const fs::path &sheet : sheets) {
        const std::string command = "'" BUILD_ROOT "/make_icons' '" + sheet.string() + "' '" +
                                    (scratch.dir / "icons").string() + "' 2> '" +
                                    (scratch.dir / "error.txt").string() + "'";
        EXPECT_EQ(shell(command), 1) << sheet;
        EXPECT_NE(read_file(scratch.dir / "error.txt").find(sheet.string()), std::string::npos);
        EXPECT_FALSE(fs::exists(scratch.dir / "icons")) << sheet;
    }
}

TEST(Install, DebianPackageNeedsAllegroAndPlays)
{
    Scratch scratch;
    ASSERT_EQ(shell("cpack -G DEB --config '" BUILD_ROOT "/CPackConfig.cmake' -B '" +
                    (scratch.dir / "deb").string() + "' >/dev/null"),
              0);
    std::string deb;
    for (const fs::directory_entry &entry : fs::directory_iterator(scratch.dir / "deb"))
        if (entry.path().extension() == ".deb")
            deb = entry.path().string();
    ASSERT_NE(deb, "");

    const std::string depends = output_of("dpkg-deb -f '" + deb + "' Depends", scratch.dir);
    for (const char *package : ALLEGRO_RUNTIME)
        EXPECT_NE(depends.find(std::string(package) + " "), std::string::npos) << depends;
    EXPECT_EQ(output_of("dpkg-deb -f '" + deb + "' Package", scratch.dir), "obrotnik\n");

    const fs::path root = scratch.dir / "root";
    ASSERT_EQ(shell("dpkg-deb -x '" + deb + "' '" + root.string() + "'"), 0);
    for (const char *file :
         {"usr/bin/obrotnik", "usr/lib/obrotnik/obrotnik", "usr/share/obrotnik/media/sqt777.png",
          "usr/share/applications/obrotnik.desktop",
          "usr/share/metainfo/pl.obrotnik.Obrotnik.metainfo.xml",
          "usr/share/icons/hicolor/48x48/apps/obrotnik.png"})
        EXPECT_TRUE(fs::exists(root / file)) << file;
    expect_licence_notices(root / "usr/share/doc/obrotnik");
    expect_launcher_plays(root / "usr/bin/obrotnik", scratch.dir);
}

}  // namespace
