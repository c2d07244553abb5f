// SPDX-License-Identifier: MIT
// Starts a program and prints the milliseconds from its exec to the first
// top-level window mapped on the X display. Event-driven (it waits on the
// X connection for MapNotify), so the figure is not rounded to a poll period.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_map_probe PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "first_map_probe: no X display\n");
        return 2;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[1], argv + 1);
        _exit(127);
    }
    int status = 1;
    pollfd pfd{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        const auto waited = std::chrono::steady_clock::now() - start;
        if (waited > std::chrono::seconds(20) || waitpid(child, nullptr, WNOHANG) == child) break;
        poll(&pfd, 1, 50);
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool map = (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                             !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
            std::free(event);
            if (map) {
                const std::chrono::duration<double, std::milli> ms =
                    std::chrono::steady_clock::now() - start;
                std::printf("%.1f\n", ms.count());
                status = 0;
                goto done;
            }
        }
    }
done:
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    xcb_disconnect(connection);
    return status;
}
