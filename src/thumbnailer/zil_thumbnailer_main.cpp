// zil_thumbnailer: the preview of a picture file that file managers show,
// run once per file through the desktop's thumbnailer entry.
//
//   zil_thumbnailer -s SIZE INPUT OUTPUT

#include <fcntl.h>
#include <getopt.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "thumbnailer/thumbnail.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsageError = 2;

constexpr char kUsage[] =
    "Usage: zil_thumbnailer -s SIZE INPUT OUTPUT\n"
    "Writes a PNG preview of the zil_punktla picture INPUT (.zil, .mok, .vup, .tib,\n"
    "or .qel) to OUTPUT, fitted into SIZE x SIZE pixels with its aspect kept.\n"
    "\n"
    "Options:\n"
    "  -s, --size SIZE  largest width and height in pixels (1 to 4096)\n"
    "  -h, --help       show this help\n"
    "  -v, --version    show the version\n";

int usageError(const char* reason) {
    std::fprintf(stderr, "zil_thumbnailer: %s\n%s", reason, kUsage);
    return kUsageError;
}

std::optional<int> parseSize(const char* text) {
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < 1 || value > zil::kMaxThumbnailSize) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// Written in place: the caller names a fresh output file and keeps it only on
// success. A failed write leaves no file behind. No fsync: a thumbnail is a
// cache entry.
bool writeFile(const char* path, const std::vector<std::uint8_t>& bytes) {
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const bool ok = done == bytes.size() && ::close(fd) == 0;
    if (!ok) ::unlink(path);
    return ok;
}

}  // namespace

int main(int argc, char* argv[]) {
    static const option kOptions[] = {{"size", required_argument, nullptr, 's'},
                                      {"help", no_argument, nullptr, 'h'},
                                      {"version", no_argument, nullptr, 'v'},
                                      {nullptr, 0, nullptr, 0}};
    opterr = 0;  // our own message, with the usage
    std::optional<int> size;
    for (int opt; (opt = getopt_long(argc, argv, "+s:hv", kOptions, nullptr)) != -1;) {
        switch (opt) {
            case 's':
                size = parseSize(optarg);
                if (!size) return usageError("SIZE must be a whole number from 1 to 4096");
                break;
            case 'h':
                std::fputs(kUsage, stdout);
                return 0;
            case 'v':
                std::puts("zil_thumbnailer " ZIL_VERSION);
                return 0;
            default:
                return usageError("unknown option or missing value");
        }
    }
    if (!size) return usageError("-s SIZE is missing");
    if (argc - optind != 2) return usageError("INPUT and OUTPUT are needed");
    const char* input = argv[optind];
    const char* output = argv[optind + 1];

    const auto thumbnail = zil::makeThumbnail(input, *size);
    if (const auto* refusal = std::get_if<zil::ThumbnailRefusal>(&thumbnail)) {
        std::fprintf(stderr, "zil_thumbnailer: %s: %.*s\n", input,
                     static_cast<int>(refusal->reason.size()), refusal->reason.data());
        return kFailed;
    }
    const auto png = zil::encodePng(std::get<zil::BitImage>(thumbnail));
    if (!png || !writeFile(output, *png)) {
        std::fprintf(stderr, "zil_thumbnailer: %s: %s\n", output,
                     png ? std::strerror(errno) : "PNG encoding failed");
        return kFailed;
    }
    return 0;
}
