#include "Startup.h"

#include "TFMain.h"
#include "VorbApplication.h"

namespace vorb {

int RunVorb(int argc, char** argv) {
    TVorbApplication app(argc, argv);
    TFMain main;
    main.show();
    return app.exec();
}

}  // namespace vorb
