// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The headless driver: runs a script of window events against the same
// MainWindow the Qt program uses and prints what happens.

#include <iosfwd>

namespace zil {

// Returns the exit status: 0 when every line ran, 2 when one could not.
int runScript(std::istream& script, std::ostream& out, std::ostream& err);

}  // namespace zil
