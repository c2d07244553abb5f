#include "LanguageTables.h"
namespace vorb::lang {
QString UntitledTextFor(int language) { return language == 1 ? QStringLiteral("Безымянный") : QStringLiteral("Untitled"); }
}
