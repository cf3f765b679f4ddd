// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/batch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <utility>
#include <variant>

#include "convert/convert_texts.h"
#include "export/page_export.h"
#include "files/atomic_write.h"
#include "files/image_import.h"
#include "files/packed_format.h"
#include "files/picture_load.h"
#include "files/save_naming.h"

namespace zil::convert {
namespace {

namespace fs = std::filesystem;

// A system error in the user's language (the table's words, else the system's).
std::string systemReason(int error) { return reasonIn(language(), Reason{std::nullopt, error}); }

using FileId = std::pair<dev_t, ino_t>;

// Device and inode identify a file however its path is spelled, including through hard links. The
// result is nullopt when stat fails, for example for an output that does not exist yet.
std::optional<FileId> fileId(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileId{st.st_dev, st.st_ino};
}

// One file to convert. subfolder is the path from the folder the user gave down to the file's own
// folder, and is empty for files named directly.
struct Input {
    std::string path;
    fs::path subfolder;  // below the folder given, for --output
};

// The convertible files of a folder, sorted by name, subfolders (not through
// symbolic links, so that no loop is walked) when asked.
void walkFolder(const fs::path& folder, const fs::path& subfolder, bool recursive,
                std::vector<Input>& inputs, std::vector<Failure>& failures) {
    // The error_code overloads turn an unreadable folder into a recorded failure instead of an
    // exception.
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) {
        failures.push_back({folder.string(), systemReason(error.value())});
        return;
    }
    std::vector<fs::directory_entry> entries;
    // A failed step ends the listing. The entries already gathered are then dropped, and the
    // folder as a whole is reported.
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) break;
        entries.push_back(*it);
    }
    if (error) {
        failures.push_back({folder.string(), systemReason(error.value())});
        return;
    }
    // Sorting by file name makes the job order independent of the order in which the file system
    // lists entries.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.path().filename() < b.path().filename();
    });
    for (const auto& entry : entries) {
        std::error_code ignored;
        // is_directory follows links, so the is_symlink test is what keeps linked folders out. A
        // symbolic link to a regular file still passes is_regular_file and is converted.
        if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) {
            if (recursive) {
                walkFolder(entry.path(), subfolder / entry.path().filename(), recursive, inputs,
                           failures);
            }
        } else if (entry.is_regular_file(ignored) && convertibleKind(entry.path().string())) {
            inputs.push_back({entry.path().string(), subfolder});
        }
    }
}

// Without --output the result sits next to its input. With it, the result goes under the output
// folder plus the input's subfolder, mirroring the tree that was walked: folder/a/b.bmp becomes
// out/a/b with the target's extension.
std::string outputPath(const Input& input, const Options& options) {
    fs::path name = fs::path(input.path).filename();
    name.replace_extension(targetExtension(options.target));
    if (!options.outputDir) return (fs::path(input.path).parent_path() / name).string();
    return (fs::path(*options.outputDir) / input.subfolder / name).string();
}

// The window's reason: the first line it prints on the canvas for a
// rejected BMP, else what its message box says.
std::string failureText(const LoadOutcome& outcome) {
    // front() requires the refusal to carry at least one canvas line.
    if (const auto* refused = std::get_if<RefusedOnCanvas>(&outcome)) {
        return std::string(textIn(language(), refused->canvasLines.front()));
    }
    if (const auto* failed = std::get_if<LoadFailed>(&outcome)) {
        // The load's message would say "unreadable" first; the name is the whole story.
        if (failed->systemError == ENAMETOOLONG) return systemReason(ENAMETOOLONG);
        return reasonIn(language(), failed->reason);
    }
    return unknownKindText();
}

// nullopt means nothing could be encoded: an encoder returned nothing, or the target is outside
// the enum. convertFile reports either as encodeFailed.
std::optional<std::vector<std::uint8_t>> outputBytes(const PictureLoaded& picture, const Job& job,
                                                     const Options& options,
                                                     const std::string& date) {
    const PageFormat format = picture.format;
    switch (options.target) {
        case Target::Zil: {
            // "Bild Speichern" right after the load: a file with a header keeps
            // its name tag; a picture without one (a BMP, a blank header) gets
            // the save-as of the output's path.
            FixedText<13> nameTag;
            if (picture.header && !picture.header->text.isBlank()) {
                nameTag = picture.header->nameTag;
            } else {
                // saveBaseName may give no name for the output path; the tag is then composed from
                // an empty name and the date.
                nameTag = composeNameTag(saveBaseName(job.output).value_or(""), date);
            }
            return packedFile(picture.grid, format, nameTag).bytes;
        }
        // The window's "Exportieren…" writes these same bytes.
        case Target::Png:
            return exportBytes(picture.grid, format, ExportKind::Png, options.scale);
        case Target::Pbm:
            return exportBytes(picture.grid, format, ExportKind::Pbm, options.scale);
        case Target::Bmp:
            return exportBytes(picture.grid, format, ExportKind::Bmp, options.scale);
        case Target::Svg:
            return exportBytes(picture.grid, format, ExportKind::Svg, options.scale);
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureKind> convertibleKind(const std::string& path) {
    // extension() includes the leading dot, which substr(1) drops. A path without an extension has
    // no kind.
    const std::string extension = fs::path(path).extension().string();
    if (extension.empty()) return std::nullopt;
    return convertedKindOf(std::string_view(extension).substr(1));
}

Plan planBatch(const Options& options) {
    Plan plan;
    if (options.outputDir) {
        // A link whose target cannot be stat'ed counts as dangling and gets its own message. Like
        // every output-folder failure, it ends planning at once with outputFolderFailed set and no
        // jobs.
        struct stat link {};
        struct stat target {};
        if (::lstat(options.outputDir->c_str(), &link) == 0 && S_ISLNK(link.st_mode) &&
            ::stat(options.outputDir->c_str(), &target) != 0) {
            plan.failures.push_back({*options.outputDir, std::string(texts().danglingOutput)});
            plan.outputFolderFailed = true;
            return plan;
        }
        std::error_code error;
        fs::create_directories(*options.outputDir, error);
        // create_directories succeeds on a path that already exists. An existing non-folder is
        // therefore caught here and reported as not_a_directory.
        if (!error && !fs::is_directory(*options.outputDir, error)) {
            error = std::make_error_code(std::errc::not_a_directory);
        }
        if (error) {
            plan.failures.push_back({*options.outputDir, systemReason(error.value())});
            plan.outputFolderFailed = true;
            return plan;
        }
    }
    std::vector<Input> inputs;
    for (const auto& given : options.inputs) {
        std::error_code error;
        if (fs::is_directory(given, error)) {
            // If a walk adds neither inputs nor failures, the folder held nothing convertible, and
            // that is reported for the name the user gave.
            const std::size_t before = inputs.size(), failuresBefore = plan.failures.size();
            walkFolder(given, {}, options.recursive, inputs, plan.failures);
            if (inputs.size() == before && plan.failures.size() == failuresBefore) {
                plan.failures.push_back({given, std::string(texts().noPictures)});
            }
        } else {
            // A name that is not a folder is taken as it stands, whatever its extension. If it has
            // no convertible kind, convertFile fails it with the unknown-kind text.
            inputs.push_back({given, {}});  // a missing or unreadable file fails when converted
        }
    }
    // Each name gives its own output, also where two names mean one file;
    // only two inputs that would write one output fail (below).
    std::set<FileId> inputIds;
    // All input ids are collected first. An output is then refused if it is any input of the
    // batch, not only its own.
    for (const auto& input : inputs) {
        if (const auto id = fileId(input.path)) inputIds.insert(*id);
    }
    std::map<std::string, std::string> outputs;  // normalised output -> input
    for (auto& input : inputs) {
        Job job;
        job.kind = convertibleKind(input.path);
        job.output = outputPath(input, options);
        // The output only has an id when it already exists, so a new output never matches an input
        // here.
        const auto outputId = fileId(job.output);
        // The key is made absolute and lexically normalised, so "./x.png" and "x.png" collide. The
        // first input claims the output, and each later one fails with a message naming that first
        // input.
        const std::string key = fs::absolute(job.output).lexically_normal().string();
        if (outputId && inputIds.count(*outputId) != 0) {
            job.failure = std::string(texts().outputIsInput) + " " + job.output;
        } else if (const auto [at, added] = outputs.emplace(key, input.path); !added) {
            job.failure = std::string(texts().outputTwice) + " " + at->second + ": " + job.output;
        }
        // The path is moved out of the input; inputs is not read again after this loop.
        job.input = std::move(input.path);
        plan.jobs.push_back(std::move(job));
    }
    return plan;
}

namespace {
Converted failed(std::string why) { return Unexpected(std::move(why)); }
}  // namespace

// The checks run from cheapest to costliest: the planned failure, a missing input, an unknown
// kind, an existing output. Only then is the picture read and encoded, and only after that is
// anything created or written.
Converted convertFile(const Job& job, const Options& options, const std::string& date) {
    if (job.failure) return failed(*job.failure);
    struct stat in {};
    // Only a missing file or an overlong name stops the job here. Other stat errors, such as a
    // denied permission, are left for readPicture to report.
    if (::stat(job.input.c_str(), &in) != 0 && (errno == ENOENT || errno == ENAMETOOLONG)) {
        return failed(errno == ENOENT ? std::string(textIn(language(), TextId::FileMissing))
                                      : systemReason(ENAMETOOLONG));
    }
    if (!job.kind) return failed(unknownKindText());
    struct stat st {};
    // An existing folder at the output always fails. An existing file fails unless --force is
    // given.
    if (::stat(job.output.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return failed(std::string(texts().outputIsFolder) + " " + job.output);
        if (!options.force) return failed(std::string(texts().outputExists) + " " + job.output);
    }
    const LoadOutcome outcome = readPicture(job.input, *job.kind, options.import);
    const auto* picture = std::get_if<PictureLoaded>(&outcome);
    if (picture == nullptr) return failed(failureText(outcome));
    // Encoding happens before any output folder is created, so a picture that fails to load or
    // encode leaves no new folder behind.
    const auto bytes = outputBytes(*picture, job, options, date);
    if (!bytes) return failed(std::string(texts().encodeFailed));
    const auto cannotWrite = [&](const Reason& reason) {
        return failed(std::string(texts().cannotWrite) + " " + job.output + " (" +
                      reasonIn(language(), reason) + ")");
    };
    if (options.outputDir) {
        // The folder's own failure, not the missing folder's when the file is written.
        std::error_code error;
        fs::create_directories(fs::path(job.output).parent_path(), error);
        if (error) return cannotWrite(Reason{std::nullopt, error.value()});
    }
    // Without --force a name taken meanwhile (by another converter too) is not replaced.
    const WriteResult written = writeFileAtomically(
        job.output, *bytes, options.force ? WriteMode::Batch : WriteMode::BatchNew);
    // An output created after the earlier stat check shows up as EEXIST from the exclusive write.
    // It gets the same message as an output that existed before.
    if (!written && !options.force && written.error().kind == FileError::Kind::System &&
        written.error().number == EEXIST) {
        return failed(std::string(texts().outputExists) + " " + job.output);
    }
    if (!written) return cannotWrite(reasonOf(written.error()));
    Written done;
    // cutShort holds how many rows were read out of how many; the job still counts as written.
    if (picture->cutShort) {
        // Written all the same, as the window imports it; the batch says so.
        done.warning = std::string(textIn(language(), TextId::ImageIncomplete)) + " " +
                       withNumbers(std::string(textIn(language(), TextId::RowsMissing)),
                                   {picture->cutShort->read, picture->cutShort->of});
    }
    return done;
}

std::size_t workersInMemory(std::uint64_t memoryBytes) {
    // Zero means the memory size is unknown, and memory then sets no limit.
    if (memoryBytes == 0) return std::numeric_limits<std::size_t>::max();
    // Half the memory divided by the bound for one decode, but at least one worker: memory of 16
    // bounds gives 8 workers, and less than 4 bounds still gives 1.
    const std::uint64_t fit = memoryBytes / 2 / static_cast<std::uint64_t>(kDecodeMemoryBound);
    return static_cast<std::size_t>(std::max<std::uint64_t>(fit, 1));
}

std::size_t workerCount(const Options& options, std::size_t jobCount) {
    // hardware_concurrency may report 0, so the count is raised to at least 1.
    const std::size_t cpus = std::max(1U, std::thread::hardware_concurrency());
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // If sysconf fails, memory becomes 0, which workersInMemory treats as unlimited.
    const std::uint64_t memory =
        pages > 0 && pageSize > 0
            ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize)
            : 0;
    // The smallest of the requested count, the job count, the CPUs and the memory limit. A result
    // of 0 or 1 makes runJobs work on the calling thread.
    return std::min({std::size_t{options.jobs}, jobCount, cpus, workersInMemory(memory)});
}

unsigned runJobs(const std::vector<Job>& jobs, const Options& options, const std::string& date,
                 const std::function<void(std::size_t, const Converted&)>& report) {
    // Each worker takes the next index from the shared counter, so every job runs exactly once.
    // Reports are serialised by the mutex but arrive in completion order, not job order.
    std::atomic<std::size_t> next{0};
    std::mutex reporting;
    const auto work = [&] {
        // next++ is one atomic step, so two workers can never take the same index.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            const Converted converted = convertFile(jobs[i], options, date);
            const std::lock_guard lock(reporting);
            report(i, converted);
        }
    };
    const std::size_t threads = workerCount(options, jobs.size());
    if (threads <= 1) {
        work();
        return 1;
    }
    // jthreads join when pool is destroyed as the function returns, so every job is finished
    // before runJobs returns.
    std::vector<std::jthread> pool;
    for (std::size_t t = 0; t < threads; ++t) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            // Threads that already started keep taking jobs until the counter runs out, so no job
            // is lost.
            break;  // a thread limit or no memory for a stack: fewer workers
        }
    }
    // Not even one: the batch runs here.
    if (pool.empty()) work();
    // Reports the number of workers that actually ran, at least one.
    return static_cast<unsigned>(std::max<std::size_t>(pool.size(), 1));
}

void removeStaleTemporaries(const std::vector<Job>& jobs) {
    std::set<std::string> folders;
    for (const auto& job : jobs) {
        const fs::path parent = fs::path(job.output).parent_path();
        // A bare file name has an empty parent, which stands for the current folder. The set lists
        // each folder once.
        folders.insert(parent.empty() ? "." : parent.string());
    }
    for (const auto& folder : folders) removeStaleTempFilesIn(folder);
}

std::vector<Failure> syncOutputs(const std::vector<std::string>& written) {
    std::set<std::string> folders;
    for (const auto& path : written) {
        const fs::path parent = fs::path(path).parent_path();
        folders.insert(parent.empty() ? "." : parent.string());
    }
    std::set<dev_t> synced;
    std::vector<Failure> failures;
    for (const auto& folder : folders) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat st {};
        // One sync per file system.
        if (fd < 0 || ::fstat(fd, &st) != 0 ||
            (synced.insert(st.st_dev).second && ::syncfs(fd) != 0)) {
            failures.push_back(
                {folder, std::string(texts().cannotSync) + " " + systemReason(errno)});
        }
        // The descriptor is closed whether or not the sync failed.
        if (fd >= 0) ::close(fd);
    }
    return failures;
}

}  // namespace zil::convert
