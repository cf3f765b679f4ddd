// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A batch of zil_convert: the files to convert (folders walked), the output
// of each, and converting them on several threads.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "convert/convert_options.h"
#include "files/picture_kinds.h"
#include "model/result.h"

namespace zil::convert {

// The kind of a file by its extension, without regard to case (old archives
// are full of upper-case names), where zil_convert takes it (picture_kinds.h).
std::optional<PictureKind> convertibleKind(const std::string& path);

struct Job {
    std::string input;
    std::string output;
    std::optional<PictureKind> kind;
    std::optional<std::string> failure;  // known before converting (e.g. output = input)
};

struct Failure {
    std::string path;
    std::string reason;
};

struct Plan {
    std::vector<Job> jobs;
    std::vector<Failure> failures;    // folders that could not be read, output folder
    bool outputFolderFailed = false;  // then there are no jobs
};

// The inputs in the order given, each folder's files sorted by name.
Plan planBatch(const Options& options);

// An input whose output was written.
struct Written {
    std::optional<std::string> warning;  // the input was incomplete: why
};
// How one input went: written, or why nothing was.
using Converted = Result<Written, std::string>;

// Reads one input as the window's load does and writes its output. No
// fsync: the batch syncs once at its end.
Converted convertFile(const Job& job, const Options& options, const std::string& date);

// The workers a batch of jobCount jobs wants: options.jobs, at most one a
// job and one a CPU (more only hold more pictures in memory), and no more
// than fit in half the machine's memory at one decode's bound each.
std::size_t workerCount(const Options& options, std::size_t jobCount);
// The last of these, for a machine of memoryBytes (0: unknown, no limit).
std::size_t workersInMemory(std::uint64_t memoryBytes);

// Runs the jobs on workerCount threads; report is called under a lock after
// each job with its index and how it went. Where fewer threads can be
// started, fewer run (down to this one); returns how many ran.
unsigned runJobs(const std::vector<Job>& jobs, const Options& options, const std::string& date,
                 const std::function<void(std::size_t, const Converted&)>& report);

// Removes from the jobs' output folders the temporary files that an earlier,
// killed batch left and no running one holds.
void removeStaleTemporaries(const std::vector<Job>& jobs);

// Flushes the file systems holding the written files (one syncfs each); the
// folders that failed.
std::vector<Failure> syncOutputs(const std::vector<std::string>& written);

}  // namespace zil::convert
