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

#include "thumbnailer/thumbnail.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsageError = 2;

// German, like the window and zil_convert.
constexpr char kUsage[] = "Aufruf: zil_thumbnailer -s GRÖSSE EINGABE AUSGABE\n";
constexpr char kHelp[] =
    "\n"
    "Schreibt eine PNG-Vorschau des zil_punktla-Bildes EINGABE (zil, mok, vup, tib oder\n"
    "qel) nach AUSGABE, eingepasst in GRÖSSE x GRÖSSE Pixel, Seitenverhältnis erhalten.\n"
    "\n"
    "  -s, --size GRÖSSE  größte Breite und Höhe in Pixeln, 1 bis 4096\n"
    "  -h, --help         zeigt diese Hilfe\n"
    "  -v, --version      zeigt die Version\n"
    "\n"
    "Rückgabewert: 0 Vorschau geschrieben, 1 EINGABE nicht lesbar oder AUSGABE nicht\n"
    "schreibbar (dann entsteht keine Datei), 2 Aufruffehler.\n";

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
// success. A failed write leaves no partial file behind (only a regular file
// is removed: never a device or pipe that OUTPUT named). No fsync: a thumbnail
// is a cache entry. Returns 0 or the error number.
int writeFile(const char* path, const std::vector<std::uint8_t>& bytes) {
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    int error = 0;
    for (std::size_t done = 0; done < bytes.size() && error == 0;) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n == 0 || errno != EINTR) {
            error = n == 0 ? EIO : errno;
        }
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0 && regular) ::unlink(path);
    return error;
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
                if (!size) return usageError("-s erwartet eine ganze Zahl von 1 bis 4096");
                break;
            case 'h':
                std::printf("%s%s", kUsage, kHelp);
                return 0;
            case 'v':
                std::puts("zil_thumbnailer " ZIL_VERSION);
                return 0;
            default:
                return usageError("unbekannte Option oder fehlender Wert");
        }
    }
    if (!size) return usageError("-s GRÖSSE fehlt");
    if (argc - optind != 2) return usageError("EINGABE und AUSGABE werden gebraucht");
    const char* input = argv[optind];
    const char* output = argv[optind + 1];

    const auto thumbnail = zil::makeThumbnail(input, *size);
    if (const auto* refusal = std::get_if<zil::ThumbnailRefusal>(&thumbnail)) {
        std::fprintf(stderr, "zil_thumbnailer: %s: %.*s\n", input,
                     static_cast<int>(refusal->reason.size()), refusal->reason.data());
        return kFailed;
    }
    const auto png = zil::encodePng(std::get<zil::BitImage>(thumbnail));
    if (!png) {
        std::fprintf(stderr, "zil_thumbnailer: %s: das PNG-Bild konnte nicht erzeugt werden\n",
                     input);
        return kFailed;
    }
    if (const int error = writeFile(output, *png); error != 0) {
        std::fprintf(stderr, "zil_thumbnailer: %s: kann nicht geschrieben werden: %s\n", output,
                     std::strerror(error));
        return kFailed;
    }
    return 0;
}
