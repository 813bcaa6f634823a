#include "ui/screens/songpick/SongPickPane.h"

namespace vocalyte {

SongPickPane::SongPickPane(SongPickView& view, QWidget* parent)
    : QWidget(parent)
    , m_view(view) {
    setAttribute(Qt::WA_TranslucentBackground);
}

} // namespace vocalyte
