#include "Startup.h"

#include <QApplication>

#include "TFMain.h"

namespace vorb {

int RunVorb(int argc, char** argv) {
    QApplication app(argc, argv);
    TFMain main;
    main.show();
    return app.exec();
}

}  // namespace vorb
