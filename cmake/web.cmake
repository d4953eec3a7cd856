# The game for web browsers: built with Emscripten and linked with the
# static Allegro (on SDL2) and the libraries under it that scripts/web
# builds into OBROTNIK_WEB_LIBS. The link makes obrotnik.js and
# obrotnik.wasm; the media are packed beside them into obrotnik.data, which
# the page loads into the browser's file system before the game starts.
#
# Sets OBROTNIK_ALLEGRO, the target the game's code links with.
set(OBROTNIK_WEB_LIBS "" CACHE PATH
    "Folder of the static Allegro, SDL2, FreeType, libpng, libjpeg and zlib for the web")
set(OBROTNIK_WEB_MEDIA ${PROJECT_SOURCE_DIR}/media CACHE PATH
    "Folder of the media packed for the page (scripts/web packs them slimmed)")

set(OBROTNIK_WEB_ARCHIVES
    ${OBROTNIK_WEB_LIBS}/lib/liballegro_monolith-static.a
    ${OBROTNIK_WEB_LIBS}/lib/libSDL2.a
    ${OBROTNIK_WEB_LIBS}/lib/libfreetype.a
    ${OBROTNIK_WEB_LIBS}/lib/libpng16.a
    ${OBROTNIK_WEB_LIBS}/lib/libjpeg.a
    ${OBROTNIK_WEB_LIBS}/lib/libz.a)
foreach(archive IN LISTS OBROTNIK_WEB_ARCHIVES)
    if(NOT EXISTS ${archive})
        message(FATAL_ERROR "${archive} is missing: build the web release with scripts/web")
    endif()
endforeach()

# The game's own code is compiled for size too: its work in a frame is
# small beside the browser's drawing.
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")

add_library(obrotnik_allegro INTERFACE)
target_include_directories(obrotnik_allegro INTERFACE ${OBROTNIK_WEB_LIBS}/include)
target_compile_definitions(obrotnik_allegro INTERFACE ALLEGRO_STATICLINK)
target_link_libraries(obrotnik_allegro INTERFACE ${OBROTNIK_WEB_ARCHIVES})
# ASYNCIFY lets the game's loops rest and wait as on the desktop: each rest
# hands the browser its turn (to show the frame, to take input) and the
# game goes on where it stopped. Allegro draws through WebGL with the whole
# of OpenGL ES 2 it expects. SDL2 built apart from Emscripten's own port
# needs its two helpers named (in a file: their names begin with a dollar
# sign, which the build tools would take for a variable's). The page mounts the browser's storage on the
# settings folder through IDBFS, and reads the file system through FS;
# an online table's page calls the game's exported functions through ccall.
target_link_options(obrotnik_allegro INTERFACE
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sFULL_ES2=1 -sMAX_WEBGL_VERSION=1
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/cmake/web-library-functions.json
    "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency','ccall']"
    -lidbfs.js)
set(OBROTNIK_ALLEGRO obrotnik_allegro)

# The game itself as obrotnik.js, with its media packed at /media, where
# the game looks for them from its working folder, the root. The page is
# the only place it runs. A release is linked for size: the libraries'
# decoders never rest, so their functions need none of the code that lets
# a rest unwind and resume the calls under it (a third of the program).
set(CMAKE_EXECUTABLE_SUFFIX ".js")
set(OBROTNIK_WEB_LINK_OPTIONS --preload-file ${OBROTNIK_WEB_MEDIA}@/media
    --exclude-file "*-LICENSE.txt" -sENVIRONMENT=web
    -sASYNCIFY_REMOVE=@${PROJECT_SOURCE_DIR}/cmake/web-never-resting.json
    $<$<CONFIG:Release>:-Oz>)
