/*
 * Finds the metafile painters at run time, trying two module paths in turn and keeping the first
 * that fills in both Emf and Wmf.
 */
#include "MetafileModule.h"

#include <dlfcn.h>

#include <initializer_list>

namespace vorb {

const TMetafilePainters& MetafilePainters() {
    static const TMetafilePainters painters = [] {
        TMetafilePainters loaded;
        // The build tree's module first, then the installed one.
        for (const char* path : {VORB_METAFILE_MODULE, VORB_METAFILE_MODULE_INSTALLED}) {
            void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
            if (!module) continue;
            auto* entry = reinterpret_cast<decltype(&vorb_metafile_painters)>(
                dlsym(module, "vorb_metafile_painters"));
            if (entry) entry(&loaded);
            if (loaded.Emf && loaded.Wmf) break;
            // Clears any pointer into the module before it is closed, so none is left dangling.
            loaded = {};
            dlclose(module);
        }
        return loaded;
    }();
    return painters;
}

}  // namespace vorb
