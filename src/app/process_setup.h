#pragma once
// What every program of the project sets up for its process before anything else.

namespace zil {

// A write past the process's file-size limit must fail like any other write
// (and be reported), not end the program with SIGXFSZ.
void letOversizedWritesFail();

}  // namespace zil
