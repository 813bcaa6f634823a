#pragma once

#include "ui/kit/AnimationClock.h"
#include "ui/screens/songpick/SongPickTab.h"

#include <QWidget>

#include <functional>
#include <map>

namespace vocalyte {

class AddSongButton;
class RenderCache;
class SidebarTabButton;
class SymbolButton;

/// The song picker's fixed left column: the way back to the lobby, the game's title, the BROWSE and
/// LIBRARY navigation and, at the bottom, the ADD SONG button.
class SongPickSidebar : public QWidget {
    Q_OBJECT
public:
    /// What the sidebar's controls call.
    struct Actions {
        std::function<void()> openLobby;
        std::function<void(SongPickTab)> selectTab;
        std::function<void()> selectGenreTab;
        std::function<void()> addSong;
    };

    static constexpr int fixedWidth = 250;

    SongPickSidebar(Actions actions, const AnimationClock& clock, RenderCache& cache,
                    QWidget* parent = nullptr);

    /// Highlights the item of `tab`.
    void setActiveTab(SongPickTab tab);
    void setImporting(bool importing);

    SymbolButton& lobbyButton() const { return *m_lobby; }
    SidebarTabButton& tabButton(SongPickTab tab) const { return *m_tabs.at(tab); }
    AddSongButton& addSongButton() const { return *m_addSong; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* makeSection(const QString& title, std::initializer_list<SongPickTab> tabs);

    RenderCache& m_cache;
    Actions m_actions;
    SymbolButton* m_lobby;
    std::map<SongPickTab, SidebarTabButton*> m_tabs;
    AddSongButton* m_addSong;
};

} // namespace vocalyte
