// SPDX-License-Identifier: MIT
// What the dialog tests share.
#pragma once

#include <QtGlobal>

namespace vorb::test {

// The offscreen platform warns each time a window asks for what it cannot do
// (fixed sizes, raising a tool window); that says nothing about the dialogs, so
// it is dropped and everything else passes.
inline void QuietOffscreenPlatform() {
    static QtMessageHandler next = nullptr;
    next = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (message.startsWith(QLatin1String("This plugin does not support"))) return;
            if (next) next(type, context, message);
        });
}

}  // namespace vorb::test
