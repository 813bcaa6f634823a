/*
 * Builds the picker's fixed-width left column top to bottom: the lobby button, the title, the
 * BROWSE and LIBRARY sections of tab buttons, a stretch, then ADD SONG. makeSection creates each
 * tab button and records it in m_tabs, which setActiveTab walks to highlight one of them. Every
 * control calls back into the Actions passed in, so the sidebar keeps no picker state beyond the
 * highlight and the importing flag it forwards. paintEvent shades the column and draws its right
 * edge.
 */
#include "ui/screens/songpick/SongPickSidebar.h"

#include "ui/kit/BandedDrawing.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Palette.h"
#include "ui/kit/SectionLabel.h"
#include "ui/screens/parts/TextLine.h"
#include "ui/screens/songpick/AddSongButton.h"
#include "ui/screens/songpick/OverhangItem.h"
#include "ui/screens/songpick/SidebarTabButton.h"
#include "ui/screens/songpick/SymbolButton.h"

#include <QPainter>
#include <QVBoxLayout>

namespace vocalyte {

namespace {

// How far each row's content starts in from the column's leading edge; the lobby button, the title
// row and the section labels all share it, so they line up.
constexpr int leadingIndent = 12;

struct TabItem {
    SongPickTab tab;
    const char* title;
    const char* symbol;
};

// Holds the title and symbol name of each tab; itemOf looks entries up by tab, so the sidebar's
// order comes from makeSection's lists, not from this array.
constexpr TabItem tabItems[] = {
    {SongPickTab::discover, "DISCOVER", "safari"},
    {SongPickTab::search, "SEARCH", "magnifyingglass"},
    {SongPickTab::genre, "GENRE", "guitars"},
    {SongPickTab::favorites, "FAVORITES", "star"},
    {SongPickTab::yourSongs, "YOUR SONGS", "music.note"},
};

const TabItem& itemOf(SongPickTab tab) {
    for (const TabItem& item : tabItems) {
        if (item.tab == tab) {
            return item;
        }
    }
    // Reached only if no entry matches, since every SongPickTab value is listed above; the
    // DISCOVER entry is returned then.
    return tabItems[0];
}

// Wraps `widget` so that it starts `indent` points in from the leading edge.
QWidget* indented(QWidget* widget, int indent) {
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(indent, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(widget);
    // The stretch after the widget keeps it at its own width, pinned left, instead of filling the
    // row.
    row->addStretch();
    return holder;
}

} // namespace

SongPickSidebar::SongPickSidebar(Actions actions, const AnimationClock& clock, RenderCache& cache,
                                 QWidget* parent)
    : QWidget(parent)
    , m_cache(cache)
    , m_actions(std::move(actions))
    , m_lobby(new SymbolButton(
          {.symbol = QStringLiteral("chevron.backward"),
           .symbolPoints = 11.0,
           .title = QStringLiteral("LOBBY"),
           .font = fonts::face(u"Orbitron-Bold", 11.0),
           .color = Color::withOpacity(Qt::white, 0.6),
           .leadingInset = leadingIndent},
          [this] { m_actions.openLobby(); }, cache))
    , m_addSong(new AddSongButton([this] { m_actions.addSong(); }, clock, cache)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedWidth(fixedWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 56, 20, 32);
    column->setSpacing(24);

    OverhangItem::add(*column, m_lobby, m_lobby->bleed(), Qt::AlignLeft);
    auto* title = new TextLine(QStringLiteral("VOCALYTE"),
                               TextLine::accent(fonts::face(u"Orbitron-Black", 20.0)), cache);
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(leadingIndent, 0, 0, 0);
    column->addLayout(titleRow);
    OverhangItem::add(*titleRow, title, title->bleed(), Qt::AlignLeft);

    // The sections reach past their place by the items' room for the focus ring, so the ring is not cut.
    OverhangItem::add(*column,
                      makeSection(QStringLiteral("BROWSE"),
                                  {SongPickTab::discover, SongPickTab::search, SongPickTab::genre}),
                      SidebarTabButton::bleed);
    OverhangItem::add(
        *column, makeSection(QStringLiteral("LIBRARY"), {SongPickTab::favorites, SongPickTab::yourSongs}),
        SidebarTabButton::bleed);
    // Takes up the spare height, so ADD SONG stays at the bottom however tall the window is.
    column->addStretch();
    OverhangItem::add(*column, m_addSong, AddSongButton::bleed);
    // Runs after both sections because m_tabs is filled only inside makeSection; called any
    // earlier, it would find no button to highlight.
    setActiveTab(SongPickTab::discover);
}

QWidget* SongPickSidebar::makeSection(const QString& title, std::initializer_list<SongPickTab> tabs) {
    auto* section = new QWidget;
    auto* stack = new QVBoxLayout(section);
    const int ring = SidebarTabButton::bleed;
    // Pads the section by the button bleed on all four sides, so each button's focus ring has room
    // inside it.
    stack->setContentsMargins(ring, ring, ring, ring);
    stack->setSpacing(14);
    stack->addWidget(indented(new SectionLabel(title, 11.0, 0.4), leadingIndent));
    for (const SongPickTab tab : tabs) {
        const TabItem& item = itemOf(tab);
        // The genre tab goes through its own action rather than selectTab(genre); every other tab
        // passes itself to selectTab.
        std::function<void()> action = tab == SongPickTab::genre
                                           ? std::function<void()>([this] { m_actions.selectGenreTab(); })
                                           : std::function<void()>([this, tab] { m_actions.selectTab(tab); });
        auto* button = new SidebarTabButton(QString::fromLatin1(item.symbol), QString::fromLatin1(item.title),
                                            std::move(action), m_cache);
        // If a tab were listed in two sections, emplace would keep the first button; tabButton's
        // at() throws for a tab that is in neither.
        m_tabs.emplace(tab, button);
        OverhangItem::add(*stack, button, SidebarTabButton::bleed);
    }
    return section;
}

void SongPickSidebar::setActiveTab(SongPickTab tab) {
    // Visits every button, so only the button for tab ends up selected and the previously selected
    // one is cleared.
    for (const auto& [itemTab, button] : m_tabs) {
        button->setSelected(itemTab == tab);
    }
}

void SongPickSidebar::setImporting(bool importing) {
    m_addSong->setImporting(importing);
}

void SongPickSidebar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Every star behind the sidebar repaints part of it: the shade goes in bands Qt blends at once.
    banded::fillRect(painter, rect(), Color::withOpacity(Qt::black, 0.35));
    // Draws a one-point line down the last pixel column, x = 249 for the 250-point width, to mark
    // the sidebar's edge against the content.
    banded::fillRect(painter, QRect(fixedWidth - 1, 0, 1, height()), Color::withOpacity(Qt::white, 0.08));
}

} // namespace vocalyte
