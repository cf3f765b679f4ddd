// SPDX-License-Identifier: GPL-3.0-or-later
// zil_thumbnailer: the preview of a picture file that file managers show,
// run once per file through the desktop's thumbnailer entry.
//
//   zil_thumbnailer -s SIZE INPUT OUTPUT

#include <fcntl.h>
#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "files/atomic_write.h"
#include "files/picture_kinds.h"
#include "model/text_encoding.h"
#include "model/texts.h"
#include "process/process_setup.h"
#include "thumbnailer/thumbnail.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsageError = 2;

// German or English, as the user's locale asks (like the window), from the
// text catalogue.
struct Texts {
    const char* usage;
    const char* about;  // the help's first paragraph; %1: the kinds of pictures
    const char* help;   // the rest of the help
    const char* badSize;
    const char* badOption;
    const char* noSize;
    const char* twoFiles;
    const char* outputIsInput;
    const char* noPng;
    const char* cannotWrite;
};

zil::Language language() {
    static const zil::Language chosen = zil::languageOfEnvironment();
    return chosen;
}

const Texts& texts() {
    static const Texts chosen = [] {
        // The catalogue's texts are literals, so their ends are NULs.
        const auto t = [](zil::TextId id) { return zil::textIn(language(), id).data(); };
        return Texts{
            t(zil::TextId::ThumbnailerUsage),     t(zil::TextId::ThumbnailerAbout),
            t(zil::TextId::ThumbnailerHelp),      t(zil::TextId::ThumbnailerBadSize),
            t(zil::TextId::ThumbnailerBadOption), t(zil::TextId::ThumbnailerNoSize),
            t(zil::TextId::ThumbnailerTwoFiles),  t(zil::TextId::ThumbnailerOutputIsInput),
            t(zil::TextId::ThumbnailerNoPng),     t(zil::TextId::ThumbnailerCannotWrite),
        };
    }();
    return chosen;
}

// The usage and the help, with the kinds it previews (those that are not
// images: the desktop shows images itself).
std::string helpText() {
    constexpr std::size_t kWidth = 84;
    std::string help(texts().usage);
    help += '\n';
    help += zil::wrapText(
        zil::withArguments(texts().about, {zil::extensionList(zil::KindGroup::Pictures)}), kWidth);
    help += texts().help;
    return help;
}

int usageError(const char* reason) {
    std::fprintf(stderr, "zil_thumbnailer: %s\n%s", reason, texts().usage);
    return kUsageError;
}

std::optional<int> parseSize(const char* text) {
    // Digits only: strtol would also take leading blanks and a sign.
    if (text[0] < '0' || text[0] > '9') return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < 1 || value > zil::kMaxThumbnailSize) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// OUTPUT names INPUT itself (the same path, or another name of the same
// file): writing it would destroy the picture.
bool sameFile(const char* input, const char* output) {
    struct stat out {};
    if (::lstat(output, &out) != 0) return false;
    struct stat in {};
    for (const bool follow : {false, true}) {
        if ((follow ? ::stat(input, &in) : ::lstat(input, &in)) == 0 && in.st_dev == out.st_dev &&
            in.st_ino == out.st_ino) {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    static const option kOptions[] = {{"size", required_argument, nullptr, 's'},
                                      {"help", no_argument, nullptr, 'h'},
                                      {"version", no_argument, nullptr, 'v'},
                                      {nullptr, 0, nullptr, 0}};
    opterr = 0;  // our own message, with the usage
    zil::letOversizedWritesFail();
    std::optional<int> size;
    for (int opt; (opt = getopt_long(argc, argv, "+s:hv", kOptions, nullptr)) != -1;) {
        switch (opt) {
            case 's':
                size = parseSize(optarg);
                if (!size) return usageError(texts().badSize);
                break;
            case 'h':
                return zil::printInfoText("zil_thumbnailer", helpText(), language());
            case 'v':
                return zil::printInfoText("zil_thumbnailer", "zil_thumbnailer " ZIL_VERSION "\n",
                                          language());
            default:
                return usageError(texts().badOption);
        }
    }
    if (!size) return usageError(texts().noSize);
    if (argc - optind != 2) return usageError(texts().twoFiles);
    const char* input = argv[optind];
    const char* output = argv[optind + 1];
    if (sameFile(input, output)) {
        std::fprintf(stderr, "zil_thumbnailer: %s: %s\n", output, texts().outputIsInput);
        return kFailed;
    }

    const auto thumbnail = zil::makeThumbnail(input, *size, language());
    if (!thumbnail) {
        const std::string& reason = thumbnail.error().reason;
        std::fprintf(stderr, "zil_thumbnailer: %s: %.*s\n", input, static_cast<int>(reason.size()),
                     reason.data());
        return kFailed;
    }
    const auto png = zil::encodePng(*thumbnail);
    if (!png) {
        std::fprintf(stderr, "zil_thumbnailer: %s: %s\n", input, texts().noPng);
        return kFailed;
    }
    // A cache entry: OUTPUT itself is never opened, so a FIFO cannot block, a
    // link is replaced and never written through, and a failed write leaves
    // OUTPUT as it was; a thumbnailer killed part-way leaves nothing that the
    // next one does not remove. No fsync: a thumbnail can be made again.
    if (const zil::WriteResult written =
            zil::writeFileAtomically(output, *png, zil::WriteMode::Cache);
        !written) {
        std::fprintf(stderr, "zil_thumbnailer: %s: %s: %s\n", output, texts().cannotWrite,
                     zil::reasonIn(language(), zil::reasonOf(written.error())).c_str());
        return kFailed;
    }
    return 0;
}
