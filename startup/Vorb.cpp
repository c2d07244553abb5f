// SPDX-License-Identifier: MIT
#include "Startup.h"

// Passes the arguments on unchanged; RunVorb's result becomes the exit code.
int main(int argc, char** argv) {
    return vorb::RunVorb(argc, argv);
}
