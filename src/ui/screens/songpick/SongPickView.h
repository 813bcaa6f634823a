#pragma once

#include "ui/kit/AnimationClock.h"
#include "ui/screens/songpick/FilePicker.h"
#include "ui/screens/songpick/ImportAlert.h"
#include "ui/screens/songpick/SongPickModel.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QScrollArea;

namespace vocalyte {

class ArtworkImages;
class BattleController;
class RenderCache;
class SongList;
class SongPickContent;
class SongPickSidebar;
class SongStore;
class SpaceBackgroundView;

namespace net {
class HttpSession;
}

/// The song picker: the screen on which the singer whose turn it is finds a song and picks it,
/// which hands the song to the game and opens the singing screen. It browses the whole library,
/// searches it and the music catalogue, lists songs by genre, marks favourites, imports audio and
/// .lrc files and attaches or removes the lyrics of imported songs. Its state and actions live in
/// its model, which its sidebar and panes show; the screen adds the file picker, the import alert
/// and the genre cross-fade. Built afresh on every visit. The keyboard focus starts, and comes back
/// when the lobby closes, on the main action: the first control of the pane on show (the first top song
/// on Discover), else ADD SONG; what Tab reaches scrolls into view. Main thread only.
class SongPickView : public QWidget {
    Q_OBJECT
public:
    /// How long the panes take to blend into another genre's, in seconds.
    static constexpr double genreFadeDuration = 0.2;

    using ActiveTab = SongPickTab;
    using SearcherFactory = SongPickModel::SearcherFactory;

    /// `songs` is every song of `store` sorted by title, kept current; the screen owns it.
    /// `http` loads catalogue artwork.
    SongPickView(BattleController& battle, SongStore& store, std::unique_ptr<SongList> songs,
                 const SearcherFactory& makeSearcher, FilePicker& filePicker, net::HttpSession& http,
                 const AnimationClock& clock, RenderCache& cache, QWidget* parent = nullptr);
    ~SongPickView() override;

    SongPickModel& model() const { return *m_model; }

    // Pieces, for tests and screenshots.
    SongPickSidebar& sidebar() const { return *m_sidebar; }
    SongPickContent& content() const { return *m_content; }
    QScrollArea& scrollArea() const { return *m_scrollArea; }
    ImportAlert* importAlert() const { return m_importAlert; }
    ArtworkImages& artwork() const { return *m_artwork; }
    const AnimationClock& clock() const { return m_clock; }
    RenderCache& cache() const { return m_cache; }

Q_SIGNALS:
    /// The model changed and the screen has been brought up to date.
    void refreshed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void refresh();
    void presentFilePicker(const FilePickRequest& request);
    void showImportError();
    void animateGenreChange();
    void updateListHover();
    QWidget* mainAction() const;
    void focusMainAction();
    /// Notes a focused control that went with its pane, and scrolls a new one reached by keyboard into view.
    void followFocus(QWidget* previous, QWidget* focused);
    void revealKeyboardFocus(QWidget* focused);

    RenderCache& m_cache;
    FilePicker& m_filePicker;
    const AnimationClock& m_clock;
    SongPickModel* m_model;

    ArtworkImages* m_artwork;
    SpaceBackgroundView* m_background;
    SongPickSidebar* m_sidebar;
    QScrollArea* m_scrollArea;
    SongPickContent* m_content;
    QPointer<ImportAlert> m_importAlert;
    bool m_focusWentWithPane = false;
};

} // namespace vocalyte
