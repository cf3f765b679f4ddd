// SPDX-License-Identifier: GPL-3.0-or-later
// The clipboard's own form on arbitrary bytes (another program may put
// anything under its type): a block comes back only from bytes that are
// exactly what the writer makes of that block, and it is well formed.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "files/clipboard_cells.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const std::optional<zil::CellBlock> block = zil::decodeCellsPayload(bytes);
    if (!block) return 0;
    if (!block->wellFormed()) std::abort();
    const std::vector<std::uint8_t> again = zil::encodeCellsPayload(*block);
    if (again.size() != size || !std::equal(again.begin(), again.end(), bytes.begin()))
        std::abort();
    return 0;
}
