// SPDX-License-Identifier: MIT
#include "X11Clipboard.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace vorb {

namespace {

using TClock = std::chrono::steady_clock;

// xcb returns replies and events as malloc'ed memory that the caller must free, so they are held
// in TReply with std::free as the deleter. A plain unique_ptr would call delete on them.
template <class T>
struct TFree {
    void operator()(T* p) const { std::free(p); }
};
template <class T>
using TReply = std::unique_ptr<T, TFree<T>>;

// Holds one connection and one small window that is never mapped. The window serves as the
// requestor: the owner writes its answer into a property of it. m_ok stays false on each early
// return of the constructor, so Ok() must be asked before the other methods are used.
class TConnection {
public:
    TConnection() {
        int screenNumber = 0;
        m_c = xcb_connect(nullptr, &screenNumber);
        // xcb_connect gives a connection object even when it fails, so the destructor can
        // disconnect it in each case.
        if (xcb_connection_has_error(m_c)) return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_c));
        // Steps to the screen that the display name chose. rem counts the screens left, so 0 means
        // there is no such screen.
        for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
        if (!it.rem) return;
        m_window = xcb_generate_id(m_c);
        // Needed for an answer in pieces, where each new piece shows only as a property change.
        // The SelectionNotify event comes to the requestor without a mask.
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, it.data->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, it.data->root_visual, XCB_CW_EVENT_MASK,
                          &events);
        m_ok = true;
    }
    ~TConnection() { xcb_disconnect(m_c); }  // the window goes with the connection
    TConnection(const TConnection&) = delete;
    TConnection& operator=(const TConnection&) = delete;

    bool Ok() const { return m_ok && !xcb_connection_has_error(m_c); }
    xcb_connection_t* C() const { return m_c; }
    xcb_window_t Window() const { return m_window; }

    // Creates the atom if the server does not have it yet. Each call waits for its reply, and a
    // failed one gives XCB_ATOM_NONE.
    xcb_atom_t Atom(const char* name) const {
        const TReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            m_c, xcb_intern_atom(m_c, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr));
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    // The next event that satisfies wanted, or nothing once the deadline passed.
    template <class F>
    TReply<xcb_generic_event_t> WaitFor(TClock::time_point deadline, F&& wanted) {
        // Requests wait in xcb's buffer until flushed. Without this the loop could wait for the
        // answer to a request that was never sent.
        xcb_flush(m_c);
        for (;;) {
            // The queue is emptied before poll, as xcb may have read events off the socket while
            // it waited for a reply, and poll would not report those. Events that are not wanted
            // are freed here and lost to later calls.
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_c)) {
                TReply<xcb_generic_event_t> held(event);
                if (wanted(held.get())) return held;
            }
            // The socket of a broken connection may stay ready, so without this test the loop
            // could spin until the deadline.
            if (xcb_connection_has_error(m_c)) return {};
            // Cut to whole milliseconds: with 0.9 ms left the count is 0 and the wait ends.
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now());
            if (left.count() <= 0) return {};
            pollfd fd{xcb_get_file_descriptor(m_c), POLLIN, 0};
            ::poll(&fd, 1, static_cast<int>(left.count()));
        }
    }

private:
    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_window = 0;
    bool m_ok = false;
};

// The top bit marks an event sent by another client, as the owner's SelectionNotify is: 159 (128 +
// 31) becomes 31, which is XCB_SELECTION_NOTIFY.
std::uint8_t Kind(const xcb_generic_event_t* event) {
    return event->response_type & 0x7f;
}

// longs counts units of 4 bytes; with 0 the reply has no data but still tells the size in
// bytes_after. With remove set, the server deletes the property only if this read reaches its end,
// so longs must cover the whole value.
TReply<xcb_get_property_reply_t> Property(const TConnection& x, xcb_atom_t property, bool remove,
                                          std::uint32_t longs) {
    return TReply<xcb_get_property_reply_t>(xcb_get_property_reply(
        x.C(),
        xcb_get_property(x.C(), remove, x.Window(), property, XCB_GET_PROPERTY_TYPE_ANY, 0, longs),
        nullptr));
}

// The owner's answer to one conversion, into text.
TClipboardRead Convert(TConnection& x, xcb_atom_t selection, xcb_atom_t target, xcb_atom_t property,
                       xcb_atom_t incr, std::size_t limit, TClock::time_point deadline,
                       std::string& text) {
    xcb_convert_selection(x.C(), x.Window(), selection, target, property, XCB_CURRENT_TIME);
    const TReply<xcb_generic_event_t> notify =
        x.WaitFor(deadline, [](xcb_generic_event_t* e) { return Kind(e) == XCB_SELECTION_NOTIFY; });
    if (!notify) return TClipboardRead::None;
    // The owner refuses a target this way, and the server itself answers so when the selection has
    // no owner.
    if (reinterpret_cast<xcb_selection_notify_event_t*>(notify.get())->property == XCB_NONE)
        return TClipboardRead::None;

    // Its type and size first, before any of it is fetched.
    const TReply<xcb_get_property_reply_t> head = Property(x, property, false, 1);
    if (!head) return TClipboardRead::None;
    if (head->type != incr) {
        // The part fetched plus the part left: for 10 bytes of text, 4 + 6. Rounded up below, that
        // makes 3 longs, enough to read it all and so delete the property.
        const std::size_t size =
            static_cast<std::size_t>(xcb_get_property_value_length(head.get())) + head->bytes_after;
        if (size > limit) {
            xcb_delete_property(x.C(), x.Window(), property);
            return TClipboardRead::TooLong;
        }
        const TReply<xcb_get_property_reply_t> all =
            Property(x, property, true, static_cast<std::uint32_t>((size + 3) / 4));
        // Text comes in 8-bit units. A property that vanished since the first look has format 0
        // and ends here too.
        if (!all || all->format != 8) return TClipboardRead::None;
        text.assign(static_cast<const char*>(xcb_get_property_value(all.get())),
                    static_cast<std::size_t>(xcb_get_property_value_length(all.get())));
        return TClipboardRead::Text;
    }
    // In pieces: the owner's announced lower bound refuses most at once;
    // otherwise each piece is counted as it comes.
    if (xcb_get_property_value_length(head.get()) >= 4) {
        // Copied out with memcpy, as the value is a 32-bit number inside a byte buffer.
        std::uint32_t atLeast = 0;
        std::memcpy(&atLeast, xcb_get_property_value(head.get()), 4);
        if (atLeast > limit) return TClipboardRead::TooLong;
    }
    xcb_delete_property(x.C(), x.Window(), property);  // asks for the first piece
    for (;;) {
        // Deleting the property raises a property event as well, so only the new-value state
        // counts. The deadline is the same for all pieces: it bounds the whole transfer, not each
        // wait.
        const TReply<xcb_generic_event_t> changed =
            x.WaitFor(deadline, [property](xcb_generic_event_t* e) {
                if (Kind(e) != XCB_PROPERTY_NOTIFY) return false;
                const auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e);
                return p->atom == property && p->state == XCB_PROPERTY_NEW_VALUE;
            });
        if (!changed) return TClipboardRead::None;
        const TReply<xcb_get_property_reply_t> size = Property(x, property, false, 0);
        if (!size) return TClipboardRead::None;
        // Checked before the piece is fetched: with a limit of 100 and 60 bytes held, a piece of
        // 50 is refused.
        if (text.size() + size->bytes_after > limit) {
            std::string().swap(text);
            return TClipboardRead::TooLong;  // the owner gives up once we are gone
        }
        // Reading the piece to its end deletes the property, which tells the owner to write the
        // next one.
        const TReply<xcb_get_property_reply_t> piece =
            Property(x, property, true, (size->bytes_after + 3) / 4);
        if (!piece) return TClipboardRead::None;
        const int length = xcb_get_property_value_length(piece.get());
        if (length == 0) return TClipboardRead::Text;  // the empty piece ends it
        text.append(static_cast<const char*>(xcb_get_property_value(piece.get())),
                    static_cast<std::size_t>(length));
    }
}

// Latin-1 bytes equal the first 256 code points, so those from 0x80 on take two bytes: 0xE9
// becomes 0xC3 0xA9.
std::string Latin1ToUtf8(const std::string& latin1) {
    std::string utf8;
    utf8.reserve(latin1.size());
    for (const char ch : latin1) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x80) {
            utf8 += ch;
        } else {
            utf8 += static_cast<char>(0xc0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3f));
        }
    }
    return utf8;
}

}  // namespace

// Asks for UTF-8 first, then for STRING. Both tries share the connection, the property and one
// deadline, so the second gets only the time the first left.
TClipboardText ReadX11ClipboardText(std::size_t limit, int timeoutMs) {
    TClipboardText result;
    TConnection x;
    if (!x.Ok()) return result;
    const auto deadline = TClock::now() + std::chrono::milliseconds(timeoutMs);
    const xcb_atom_t selection = x.Atom("CLIPBOARD");
    const xcb_atom_t property = x.Atom("VORB_CLIPBOARD_TEXT");
    const xcb_atom_t incr = x.Atom("INCR");
    result.Result =
        Convert(x, selection, x.Atom("UTF8_STRING"), property, incr, limit, deadline, result.Text);
    // TooLong is final and not tried again. The text is cleared, as a transfer that stopped midway
    // leaves its first pieces in it.
    if (result.Result == TClipboardRead::None) {
        result.Text.clear();
        result.Result =
            Convert(x, selection, XCB_ATOM_STRING, property, incr, limit, deadline, result.Text);
        if (result.Result == TClipboardRead::Text) result.Text = Latin1ToUtf8(result.Text);
    }
    // Swapped out, as an assignment would keep the storage.
    if (result.Result != TClipboardRead::Text) std::string().swap(result.Text);
    return result;
}

}  // namespace vorb
