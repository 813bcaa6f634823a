#pragma once

#include "library/SongKinds.h"
#include "ui/screens/songpick/SongPickPane.h"
#include "ui/screens/songpick/SongPickTab.h"

#include <QWidget>

#include <optional>

class QSpacerItem;
class QVBoxLayout;

namespace vocalyte {

class SingerHeader;

/// The scrolling right side of the song picker: the singer header and, below it, the pane of the
/// model's active tab (for the genre tab, the grid or the open genre). On the Discover pane it draws the big
/// saucer behind the pane's top-trailing corner.
class SongPickContent : public QWidget {
    Q_OBJECT
public:
    explicit SongPickContent(const SongPickPaneContext& context, QWidget* parent = nullptr);

    /// Shows the pane the model's state asks for, or brings the shown one up to date.
    void refresh();

    SingerHeader& header() const { return *m_header; }
    SongPickPane* pane() const { return m_pane; }
    /// The pane as the type it is, null when another one shows.
    template <typename Pane>
    Pane* paneAs() const {
        return qobject_cast<Pane*>(m_pane);
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// Which pane shows: the tab, and for the genre tab the open genre.
    struct PaneKey {
        SongPickTab tab;
        std::optional<DisplayGenre> genre;
        bool operator==(const PaneKey&) const = default;
    };

    PaneKey wantedPane() const;
    SongPickPane* makePane(const PaneKey& key);

    SongPickPaneContext m_context;
    QVBoxLayout* m_column;
    SingerHeader* m_header;
    QSpacerItem* m_headerGap;
    SongPickPane* m_pane = nullptr;
    std::optional<PaneKey> m_shown;
};

} // namespace vocalyte
