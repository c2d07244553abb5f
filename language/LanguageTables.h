#pragma once
#include <QString>
namespace vorb::lang {
QString UntitledTextFor(int language);
}
