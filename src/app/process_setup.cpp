#include "app/process_setup.h"

#include <csignal>

namespace zil {

void letOversizedWritesFail() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace zil
