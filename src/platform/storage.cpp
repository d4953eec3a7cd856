// Where the kept files last: the desktop's files last as written; a web
// page's are in memory, and the page copies them into the browser's storage
// (web/index.html, Module.storeFiles) when asked.
#include "platform/files.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

bool ends_unannounced() { return true; }

void store_kept_files()
{
    EM_ASM({
        if (Module.storeFiles)
            Module.storeFiles();
    });
}
#else
bool ends_unannounced() { return false; }

void store_kept_files() {}
#endif
