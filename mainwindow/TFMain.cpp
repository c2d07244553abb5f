#include "TFMain.h"

#include "LanguageTables.h"

namespace vorb {

TFMain::TFMain(QWidget* parent) : QMainWindow(parent) {
    SetAreaSize(Area);
    resize(551, 412);
    setWindowTitle(QStringLiteral("Vorb - [") + lang::UntitledTextFor(0) + QStringLiteral("]"));
}

}  // namespace vorb
