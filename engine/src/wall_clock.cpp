/*
 * Gives the system clock's time since its epoch in fractional seconds.
 */
#include "engine/wall_clock.h"

#include <chrono>

namespace engine {

double SystemWallClock::now() const {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace engine
