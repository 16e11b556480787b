// What a display backend does. The screen's own rules (wrapping, scrolling,
// clearing) live in Console; a Terminal only shows the buffer, gives keys,
// beeps and pauses.
#pragma once
#include <chrono>
#include <optional>

#include "platform/keys.h"
#include "platform/screen_buffer.h"

class Terminal {
public:
    virtual ~Terminal() = default;
    virtual void present(const ScreenBuffer& screen) = 0;  // before every wait
    virtual std::optional<Key> nextKey() = 0;              // empty: none waiting
    // Sleeps until a key, a resize or a signal comes, with no timeout: empty
    // when woken without a key (the caller presents the screen and waits again).
    virtual std::optional<Key> waitKey() = 0;
    virtual void discardTypedKeys() = 0;
    virtual void beep() = 0;
    virtual void pause(std::chrono::milliseconds length) = 0;
};
