// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A batch of zil_convert: the files to convert (folders walked), the output
// of each, and converting them on several threads.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "convert/convert_options.h"
#include "files/save_naming.h"

namespace zil::convert {

// The kind of a file by its extension, without regard to case (old archives
// are full of upper-case names): zil, mok, vup, tib, qel and the images bmp,
// png, jpg, jpeg, gif, pbm, pgm, ppm, pnm.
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

// Reads one input as the window's load does and writes its output. The
// reason when it failed; nothing is written then. No fsync: the batch syncs
// once at its end.
std::optional<std::string> convertFile(const Job& job, const Options& options,
                                       const std::string& date);

// The workers a batch of jobCount jobs wants: options.jobs, at most one a
// job and one a CPU (more only hold more pictures in memory).
std::size_t workerCount(const Options& options, std::size_t jobCount);

// Runs the jobs on workerCount threads; report is called under a lock after
// each job with its index and its failure reason, if any. Where fewer
// threads can be started, fewer run (down to this one); returns how many ran.
unsigned runJobs(const std::vector<Job>& jobs, const Options& options, const std::string& date,
                 const std::function<void(std::size_t, const std::optional<std::string>&)>& report);

// Removes from the jobs' output folders the temporary files that an earlier,
// killed batch left and no running one holds.
void removeStaleTemporaries(const std::vector<Job>& jobs);

// Flushes the file systems holding the written files (one syncfs each); the
// folders that failed.
std::vector<Failure> syncOutputs(const std::vector<std::string>& written);

}  // namespace zil::convert
