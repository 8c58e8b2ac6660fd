// Whether the Wayland display the game is about to open offers a seat (a keyboard, a pointer).
// SDL 2.26's Wayland start-up writes through the seat's record even when the compositor
// announced none (a headless compositor), and crashes inside SDL_Init; asked first, the game
// can say so instead.
#include "platform/shell.h"

#include <wayland-client.h>

#include <cstring>

namespace platform::shell {

namespace {

void announced(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
    if (std::strcmp(interface, wl_seat_interface.name) == 0) *static_cast<bool*>(data) = true;
}

void withdrawn(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registryListener = {announced, withdrawn};

}  // namespace

WaylandSeat probeWaylandSeat() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return WaylandSeat::Unreachable;
    bool seat = false;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &seat);
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    // A display that stops answering is SDL's to report.
    if (!answered) return WaylandSeat::Unreachable;
    return seat ? WaylandSeat::Offered : WaylandSeat::Missing;
}

}  // namespace platform::shell
