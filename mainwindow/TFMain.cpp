#include "TFMain.h"

#include "LanguageTables.h"

namespace vorb {

TFMain::TFMain(QWidget* parent) : QMainWindow(parent) {
    SetAreaSize(Area);
    resize(551, 412);
    setWindowTitle(QStringLiteral("Vorb - [") +
                   lang::LanguageStrings(lang::LanguageTablesFor(lang::English)).UntitledText +
                   QStringLiteral("]"));
}

}  // namespace vorb
