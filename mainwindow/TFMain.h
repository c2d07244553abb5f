#pragma once

#include <QMainWindow>

#include "Area.h"

namespace vorb {

class TFMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFMain(QWidget* parent = nullptr);

    TArea Area;
    TAppearance Appearance;
};

}  // namespace vorb
