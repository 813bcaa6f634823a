// The release feed the update check reads.
#include "fuzz/FuzzInput.h"
#include "platform/updates/Updater.h"

using namespace vocalyte;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QVersionNumber newest = updates::Updater::newestVersionInFeed(fuzz::bytes(data, size));
    // A version with no segments makes this loop check nothing.
    for (qsizetype i = 0; i < newest.segmentCount(); ++i) {
        fuzz::require(newest.segmentAt(i) >= 0, "a version's numbers are not negative");
    }
    return 0;
}
