/*
 * Reads this process's resource usage with getrusage and turns it into processor seconds and peak
 * resident memory.
 */
#include "rig/ProcessUsage.h"

#include <sys/resource.h>

namespace vocalyte::e2e {

namespace {

double seconds(const timeval& time) {
    // A timeval holds whole seconds plus microseconds.
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

rusage usage() {
    rusage used{};
    getrusage(RUSAGE_SELF, &used);
    return used;
}

} // namespace

double processorSeconds() {
    const rusage used = usage();
    return seconds(used.ru_utime) + seconds(used.ru_stime);
}

double peakResidentMiB() {
    // Linux reports ru_maxrss in kilobytes, so dividing by 1024 gives MiB.
    return static_cast<double>(usage().ru_maxrss) / 1024.0;
}

} // namespace vocalyte::e2e
