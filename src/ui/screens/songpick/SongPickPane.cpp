/*
 * Holds the panes' shared context and makes every pane's background see-through.
 */
#include "ui/screens/songpick/SongPickPane.h"

namespace vocalyte {

SongPickPane::SongPickPane(const SongPickPaneContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context) {
    setAttribute(Qt::WA_TranslucentBackground);
}

} // namespace vocalyte
