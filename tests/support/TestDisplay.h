#pragma once

namespace vocalyte::testsupport {

/// Shows the windows of a program about to make its application on the X display that
/// scripts/test-services.sh starts; without one, off screen, so that the program still starts and what
/// needs the display can skip. Before the application is made.
void useTestDisplay();

} // namespace vocalyte::testsupport
