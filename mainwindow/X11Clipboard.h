// SPDX-License-Identifier: MIT
// The X clipboard's text, read on a connection of our own so that a text past
// a bound is refused by its announced size, or as its pieces arrive, and is
// never held whole (a toolkit's own read keeps every byte, several times over).
#pragma once

#include <cstddef>
#include <string>

namespace vorb {

enum class TClipboardRead {
    Text,         // Text holds it
    TooLong,      // past the bound; nothing is kept
    None,         // no owner, or it gives no text
    Unavailable,  // no X display to ask
};

struct TClipboardText {
    TClipboardRead Result = TClipboardRead::Unavailable;
    std::string Text;
};

// The CLIPBOARD selection as UTF-8 (or Latin-1 STRING where the owner gives
// only that), at most limit bytes; an owner that answers nothing within
// timeoutMs counts as giving no text.
TClipboardText ReadX11ClipboardText(std::size_t limit, int timeoutMs = 5000);

}  // namespace vorb
