#pragma once

namespace vocalyte::e2e {

/// Processor seconds this process has used so far, user and system, all threads.
double processorSeconds();
/// The most memory this process has held in RAM at once, in MiB.
double peakResidentMiB();

} // namespace vocalyte::e2e
