// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Long work (decoding a large image) tells how far it got and learns whether
// the user wants it stopped. The work may run on a thread of its own: both
// functions are called from that thread, so a watcher keeps what they touch
// in atomics.

#include <cstdint>

namespace zil {

class Progress {
  public:
    virtual ~Progress() = default;
    // done of whole units (an image's rows) are finished.
    virtual void advanced(std::int64_t done, std::int64_t whole) {
        (void)done;
        (void)whole;
    }
    // True once the work should stop; the work then ends soon and changes nothing.
    virtual bool cancelled() const { return false; }
};

// The progress nobody watches: nothing is shown, nothing stops the work.
inline Progress& unwatched() {
    static Progress nobody;
    return nobody;
}

}  // namespace zil
