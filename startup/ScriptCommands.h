// SPDX-License-Identifier: MIT
// The commands for scripts, answered without a window or a display:
//
//   vorb --run N [--rule RULE] [--model MODEL] [--size WxH] IN OUT
//   vorb --convert [--size WxH] IN OUT
//   vorb --info IN
//
// Files are .vorb or Life patterns (.rle, .cells, .lif, .life), told by their
// extension; an input of another name is read as a pattern if it is one.
#pragma once

#include <QString>
#include <QStringList>

namespace vorb {

// The first argument names one of the commands (also as "--run=N").
bool IsScriptCommand(const QStringList& arguments);

struct TScriptResult {
    int ExitCode = 0;  // 0 done; 2 bad arguments or input, or OUT not written
    QString Output;    // for standard output
    QString Error;     // one line for standard error, ending in a line break
    QString Warning;   // a done command's line for standard error, or empty
};

// Runs the command. The rule and model are the input file's, else the
// defaults of a new Area (a pattern that names no rule is a Life pattern);
// a pattern without a grid opens as the window opens it (PatternAreaSize),
// or in the --size given. The user's stored settings play no part. Messages
// are in the given interface language.
TScriptResult RunScriptCommand(const QStringList& arguments, int language);

}  // namespace vorb
