#pragma once

class QWidget;

namespace vocalyte {

/// Moves the top-level `window` to the centre of the primary screen's free area, at its present size.
void centerOnScreen(QWidget& window);

} // namespace vocalyte
