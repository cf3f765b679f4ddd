// SPDX-License-Identifier: GPL-3.0-or-later
#include <ctime>

#include "platform/platform.h"

namespace zil {

// localtime_r fills this local tm instead of a shared static one, and mm-dd-yyyy needs 11 of the
// buffer's 16 bytes.
std::string todayFromClock() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[16];
    std::strftime(buffer, sizeof buffer, "%m-%d-%Y", &local);
    return buffer;
}

}  // namespace zil
