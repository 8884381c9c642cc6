#include "engine/web/BrowserFiles.hpp"

#include <emscripten.h>

// One copy at a time: a save made while a copy runs is copied once it ends.
// The page may set Module.onFilesKept to hear when the data is safe.
EM_JS(void, quorvexCopyFilesToDatabase, (), {
    if (!Module.copyFiles) {
        var copying = false;
        var again = false;
        Module.copyFiles = function() {
            if (copying) {
                again = true;
                return;
            }
            copying = true;
            FS.syncfs(
                false, function(error) {
                    copying = false;
                    if (error) console.log("cannot keep the saved data: " + error);
                    if (again) {
                        again = false;
                        Module.copyFiles();
                    } else if (Module.onFilesKept) {
                        Module.onFilesKept();
                    }
                });
        };
    }
    Module.copyFiles();
});

namespace engine::web {

void persistFiles() { quorvexCopyFilesToDatabase(); }

}  // namespace engine::web
