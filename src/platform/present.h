// Presenting, inside the platform: how the picture the drawing layer keeps
// (drawing/screen.h) reaches the window, and how it follows the window's
// size. The game itself reaches only create_screen, destroy_screen and
// render_ahead, through platform.h.
//
// A display's back buffer does not keep its pixels across a
// flip on most drivers, so the picture is kept in one of two ways
// (present.cpp):
// - Direct: where the OpenGL driver can copy a region of the back buffer to
//   the window (GLX_MESA_copy_sub_buffer, which every Mesa driver offers,
//   the software one included), the buffers are never swapped, so the back
//   buffer keeps its pixels. While the window is 800 x 600 the back buffer
//   is itself the screen, and each present copies the areas changed in its
//   frame to the window, or the whole picture after the window was
//   uncovered.
// - Composed: otherwise the picture is composed in an off-screen 800 x 600
//   bitmap, and each present paints areas of it onto the back buffer, at the
//   picture's place in the window (window.h) and scaled to it. Where the
//   driver can copy regions, the back buffer keeps what was painted and only
//   the areas changed in the frame are painted and copied to the window.
//   Elsewhere the present flips, and paints first the areas changed during
//   the last three frames: a swap chain hands back a buffer presented up to
//   three frames earlier, so those areas are all it can lack. On Windows,
//   where a Direct3D flip keeps nothing, the whole picture is painted every
//   present. After the window was resized or uncovered, the whole window is
//   painted, its black bars included.
// When the window leaves or regains 800 x 600, the picture moves between
// the back buffer and an off-screen bitmap, so nothing drawn is lost.
#pragma once

// Whether the screen is the back buffer, presented by copying its changed
// areas to the window, rather than an off-screen bitmap.
bool presenting_directly();

// Shows what changed in the window; the real present.
void show_screen();

// The window is about to change its size: a back buffer that is the screen
// hands the picture to an off-screen bitmap first, since resizing it may
// lose its pixels.
void keep_picture_off_window();

// The window has its new size: the picture is placed in it, presented the
// fastest way that size allows, and shown whole at the next present.
void fit_picture_to_window();

// The window lost some of its picture (it was covered, say): the next
// present shows all of it again.
void show_whole_window();
