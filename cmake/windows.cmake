# The game for Windows: linked with the static Allegro (one library of the
# core and its add-ons) and FreeType that scripts/windows builds into
# OBROTNIK_WINDOWS_LIBS, and with the C and C++ runtimes and threads linked
# in too, so that obrotnik.exe needs only Windows' own DLLs.
#
# Sets OBROTNIK_ALLEGRO, the target the game's code links with.
set(OBROTNIK_WINDOWS_LIBS "" CACHE PATH
    "Folder of the static Allegro and FreeType for Windows (include/, lib/)")

set(OBROTNIK_WINDOWS_ARCHIVES
    ${OBROTNIK_WINDOWS_LIBS}/lib/liballegro_monolith-static.a
    ${OBROTNIK_WINDOWS_LIBS}/lib/libfreetype.a)
foreach(archive IN LISTS OBROTNIK_WINDOWS_ARCHIVES)
    if(NOT EXISTS ${archive})
        message(FATAL_ERROR "${archive} is missing: build the Windows release with scripts/windows")
    endif()
endforeach()

# What the static Allegro needs from Windows: windows and input, Direct3D
# and OpenGL, DirectSound, GDI+ for PNG and JPEG, timers and COM.
set(OBROTNIK_WINDOWS_SYSTEM_LIBS
    user32 gdi32 comdlg32 ole32 winmm kernel32 psapi shlwapi uuid
    d3d9 opengl32 dinput8 dsound xinput gdiplus)

add_library(obrotnik_allegro INTERFACE)
target_include_directories(obrotnik_allegro INTERFACE ${OBROTNIK_WINDOWS_LIBS}/include)
target_compile_definitions(obrotnik_allegro INTERFACE ALLEGRO_STATICLINK)
target_link_libraries(obrotnik_allegro INTERFACE
    ${OBROTNIK_WINDOWS_ARCHIVES} ${OBROTNIK_WINDOWS_SYSTEM_LIBS})
target_link_options(obrotnik_allegro INTERFACE -static -static-libgcc -static-libstdc++)
set(OBROTNIK_ALLEGRO obrotnik_allegro)

# A window of its own, no console, when started from Explorer.
set(CMAKE_WIN32_EXECUTABLE ON)
