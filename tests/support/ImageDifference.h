#pragma once

#include <QImage>

namespace vocalyte::testsupport {

/// The largest difference of one channel, alpha included, between two pictures of the same size.
int largestChannelDifference(const QImage& a, const QImage& b);

} // namespace vocalyte::testsupport
