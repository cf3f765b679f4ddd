// SPDX-License-Identifier: GPL-3.0-or-later
// zil_convert: converts picture files in a batch, the way the window loads
// and saves them, or exports them as PNG, PBM, BMP or SVG.

#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <string>
#include <thread>

#include "convert/batch.h"
#include "convert/convert_options.h"
#include "convert/convert_texts.h"
#include "convert/progress.h"
#include "platform/platform.h"
#include "process/process_setup.h"

int main(int argc, char** argv) {
    using namespace zil::convert;
    std::setlocale(LC_MESSAGES, "");  // system reasons in the user's language
    zil::letOversizedWritesFail();

    const ParsedCommandLine parsed =
        parseCommandLine(argc, argv, std::thread::hardware_concurrency());
    if (!parsed.options) {
        if (parsed.toStandardError) {
            std::fputs(parsed.text.c_str(), stderr);
            return parsed.exitStatus;
        }
        return zil::printInfoText("zil_convert", parsed.text, language());
    }
    const Options& options = *parsed.options;
    const std::string date = options.date.value_or(zil::todayFromClock());

    const Plan plan = planBatch(options);
    Progress progress(stderr, plan.jobs.size(),
                      !options.quiet && plan.jobs.size() > 1 && ::isatty(STDERR_FILENO) == 1);
    for (const auto& failure : plan.failures) progress.failure(failure.path, failure.reason);
    if (plan.outputFolderFailed) return 1;

    removeStaleTemporaries(plan.jobs);
    std::vector<std::string> written;
    const std::size_t wanted = workerCount(options, plan.jobs.size());
    const unsigned ran =
        runJobs(plan.jobs, options, date, [&](std::size_t i, const Converted& converted) {
            if (!converted) {
                progress.failure(plan.jobs[i].input, converted.error());
            } else {
                written.push_back(plan.jobs[i].output);
                // Written, but incomplete: the exit status says so too.
                if (converted->warning) progress.failure(plan.jobs[i].input, *converted->warning);
            }
            progress.fileDone();
        });
    progress.finish();
    if (ran < wanted) {
        std::fprintf(stderr, "%s: %s %u %s\n", std::string(texts().programName).c_str(),
                     std::string(texts().fewerWorkers).c_str(), ran,
                     std::string(texts().fewerWorkersEnd).c_str());
    }
    // The outputs reach the disk once for the whole batch, not file by file.
    for (const auto& failure : syncOutputs(written)) progress.failure(failure.path, failure.reason);
    return progress.failures() == 0 ? 0 : 1;
}
