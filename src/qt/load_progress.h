// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Long work (a load's decoding) on a thread of its own, while the window
// goes on painting: the caller waits in a local event loop that takes no
// user input but for the progress dialog, which shows after 0.3 s how far
// the work got and offers "Abbrechen". The work learns of a cancel through
// Progress::cancelled() and ends itself; the caller goes on only once it
// has ended, so the logic stays synchronous.

#include <QString>
#include <functional>

#include "model/progress.h"

class QWidget;

namespace zil::qt {

// How long the work may take before the dialog shows.
inline constexpr int kProgressDelayMs = 300;

// Runs work to its end as above; parent: the window the dialog belongs to.
// An exception of the work comes out here.
void runWithProgress(QWidget* parent, const QString& title,
                     const std::function<void(Progress&)>& work);

}  // namespace zil::qt
