// SPDX-License-Identifier: MIT
// Everything the window layer needs for population files.
#pragma once

#include "PopulationFile.h"
#include "Windows1251.h"
