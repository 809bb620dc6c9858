// The build's parallelism: the cores and the free memory choose it, QUARRY_DASH_JOBS overrides
// it, and a bad value of the variable stops the build in place of being ignored.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/testing/temp_dir.h"

namespace {

// The exit code of the script, or -1 when it could not be started or did not exit normally, and
// its output without trailing newlines.
struct Run {
    int status;
    std::string out;
};

// A value inherited from the surrounding build is removed first, so only `env` can set the
// variable. The command goes through a shell, which is why callers may quote values in `env`.
Run jobs(const std::string& env, const std::string& args) {
    const std::string command = "env -u QUARRY_DASH_JOBS " + env +
                                " " QD_SOURCE_DIR "/scripts/build-jobs.sh " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 128> buffer{};
    while (pipe && std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    const int status = pipe ? pclose(pipe) : -1;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(BuildJobs, FreeMemoryLimitsTheJobsBelowTheCores) {
    engine::testing::TempDir dir{"qd-build-jobs"};
    const auto meminfo = (dir.path() / "meminfo").string();
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    struct Case {
        long available_mb, per_job_mb, expected;
    };
    // Free memory divided by memory per job, rounded down: 3172 / 1024 gives 3, 500 / 1024 gives 0
    // and is raised to 1, and 1048576 / 1024 gives 1024, cut to the cores.
    const Case cases[] = {
        {3 * 1024 + 100, 1024, std::min(cores, 3L)},
        {500, 1024, 1},  // never none
        {1024L * 1024, 1024, cores},
        {3 * 1536, 1536, std::min(cores, 3L)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.available_mb) + " MB free");
        // The amounts are in kB, hence the factor 1024. MemFree alone would allow just one job, so
        // the first case tells it from MemAvailable on a multi-core machine. The temporary stream
        // closes here, before the script reads the file.
        std::ofstream(meminfo) << "MemTotal:       99999999 kB\nMemFree:          1000 kB\n"
                               << "MemAvailable:   " << c.available_mb * 1024 << " kB\n";
        const auto run = jobs("", std::to_string(c.per_job_mb) + " " + meminfo);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, std::to_string(c.expected));
    }
}

TEST(BuildJobs, TheVariableSetsThemAndABadValueStops) {
    EXPECT_EQ(jobs("QUARRY_DASH_JOBS=3", "").out, "3");
    // The quotes let the empty value arrive as set but empty, which must stop the build too,
    // unlike an unset variable.
    for (const char* bad : {"0", "", "four", "-2", "2x"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(jobs(std::string("QUARRY_DASH_JOBS='") + bad + "'", "").status, 2);
    }
}

}  // namespace
