// SPDX-License-Identifier: MIT
// The libFuzzer binary of one entry, named by VORB_FUZZ_ENTRY.
#include <pthread.h>
#include <sanitizer/common_interface_defs.h>

#include <csignal>
#include <cstddef>
#include <cstdint>

#include "FuzzEntries.h"

#ifndef VORB_FUZZ_ENTRY
#error "VORB_FUZZ_ENTRY names the entry function"
#endif

namespace {

// The picture loader draws metafiles in a forked child and takes the child's
// crash, hang or exhaustion as a refusal, as it must. In that child the fuzzer's
// own handlers would still save the input as a crash of this process: the child
// gets the default handling back.
void RestoreDefaultsInChild() {
    __sanitizer_set_death_callback(nullptr);
    for (int signal : {SIGSEGV, SIGBUS, SIGABRT, SIGILL, SIGFPE, SIGINT, SIGTERM, SIGALRM, SIGXFSZ,
                       SIGUSR1, SIGUSR2}) {
        std::signal(signal, SIG_DFL);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pthread_atfork(nullptr, nullptr, RestoreDefaultsInChild);
    vorb::fuzz::Prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return vorb::fuzz::VORB_FUZZ_ENTRY(data, size);
}
