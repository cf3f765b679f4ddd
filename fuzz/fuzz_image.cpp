// SPDX-License-Identifier: GPL-3.0-or-later
// Every image decoder on arbitrary bytes as a file, the decoder chosen by the
// file's signature (or its first byte when it has none): the cells the fast
// tally gives must equal the rule written out pixel by pixel over the same
// decoded pixels, and nothing may crash, hang or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../tests/unit/files/image_reference.h"
#include "files/image_import.h"
#include "files/record_file.h"
#include "fuzz_input.h"

namespace {

using Decoder = zil::ImageDecode (*)(zil::RecordFile&, zil::PixelSink&, zil::DecodeProgress&);

Decoder decoderFor(const std::uint8_t* data, std::size_t size) {
    const auto startsWith = [&](const char* magic) {
        const std::size_t n = std::strlen(magic);
        return size >= n && std::memcmp(data, magic, n) == 0;
    };
    if (startsWith("BM")) return zil::decodeBmp;
    if (startsWith("\x89PNG")) return zil::decodePng;
    if (startsWith("\xFF\xD8")) return zil::decodeJpeg;
    if (startsWith("GIF8")) return zil::decodeGif;
    if (startsWith("P")) return zil::decodeNetpbm;
    static constexpr Decoder kAll[] = {zil::decodeBmp, zil::decodePng, zil::decodeJpeg,
                                       zil::decodeGif, zil::decodeNetpbm};
    return kAll[size == 0 ? 0 : data[0] % 5];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = inputAsFile(data, size);
    const Decoder decode = decoderFor(data, size);
    zil::RecordFile fast;
    if (!fast.open(path)) std::abort();
    zil::CellTally tally;
    zil::DecodeProgress fastProgress;
    const zil::ImageDecode a = decode(fast, tally, fastProgress);
    zil::RecordFile literal;
    if (!literal.open(path)) std::abort();
    // Large images are only decoded there, not kept pixel by pixel.
    zil::test::PixelRecorder recorder(std::int64_t{1} << 22);
    zil::DecodeProgress literalProgress;
    const zil::ImageDecode b = decode(literal, recorder, literalProgress);
    if (a != b || fastProgress.rows() != literalProgress.rows()) std::abort();
    if (a == zil::ImageDecode::Ok && recorder.complete() && !(tally.cells() == recorder.cells())) {
        std::abort();
    }
    return 0;
}
