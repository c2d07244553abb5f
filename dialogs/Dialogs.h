// SPDX-License-Identifier: MIT
// The three dialogs and the commands around them, for the main window.
#pragma once

#include "PropertiesCommand.h"
#include "ReadySet.h"
#include "TFAbout.h"
#include "TFInsert.h"
#include "TFProp.h"
