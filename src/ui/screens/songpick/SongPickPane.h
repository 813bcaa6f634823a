#pragma once

#include <QWidget>

namespace vocalyte {

class SongPickView;

/// One pane of the song picker's content: it shows part of the screen's state and brings itself up
/// to date on `refresh`, keeping its widgets (and so its field focus, hover and scroll) where it can.
class SongPickPane : public QWidget {
    Q_OBJECT
public:
    explicit SongPickPane(SongPickView& view, QWidget* parent = nullptr);

    virtual void refresh() = 0;

protected:
    SongPickView& view() const { return m_view; }

private:
    SongPickView& m_view;
};

} // namespace vocalyte
