#include "ui/screens/songpick/SongPickView.h"

#include "library/SongList.h"
#include "ui/kit/FocusRing.h"
#include "ui/kit/SpaceBackgroundView.h"
#include "ui/screens/songpick/AddSongButton.h"
#include "ui/screens/songpick/ArtworkImages.h"
#include "ui/screens/songpick/CrossFade.h"
#include "ui/screens/songpick/ImportAlert.h"
#include "ui/screens/songpick/SongListView.h"
#include "ui/screens/songpick/SongPickContent.h"
#include "ui/screens/songpick/SongPickPane.h"
#include "ui/screens/songpick/SongPickSidebar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>

#include <utility>

namespace vocalyte {

namespace {

// Room kept above or below a control scrolled into view.
constexpr int revealMargin = 24;

QScrollArea* makeScrollArea() {
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setAttribute(Qt::WA_TranslucentBackground);
    area->viewport()->setAutoFillBackground(false);
    // Not even as the root of a picture of the panes (the genre cross-fade's): the backdrop shows through.
    area->viewport()->setAttribute(Qt::WA_NoSystemBackground);
    area->setAutoFillBackground(false);
    // Tab goes to the controls in it, which it scrolls into view, not to the area itself.
    area->setFocusPolicy(Qt::NoFocus);
    return area;
}

} // namespace

SongPickView::SongPickView(BattleController& battle, SongStore& store, std::unique_ptr<SongList> songs,
                           const SearcherFactory& makeSearcher, FilePicker& filePicker,
                           net::HttpSession& http, const AnimationClock& clock, RenderCache& cache,
                           QWidget* parent)
    : QWidget(parent)
    , m_cache(cache)
    , m_filePicker(filePicker)
    , m_clock(clock)
    , m_model(new SongPickModel(battle, store, std::move(songs), makeSearcher, this))
    , m_artwork(new ArtworkImages(http, cache, this))
    , m_background(new SpaceBackgroundView({false, false, false, UFOStyle::purpleRed}, clock, cache, this))
    , m_sidebar(new SongPickSidebar({[model = m_model] { model->openLobby(); },
                                     [model = m_model](ActiveTab tab) { model->selectTab(tab); },
                                     [model = m_model] { model->selectGenreTab(); },
                                     [model = m_model] { model->addSong(); }},
                                    clock, cache))
    , m_scrollArea(makeScrollArea())
    , m_content(new SongPickContent({*m_model, *m_artwork, clock, cache})) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_sidebar);
    row->addWidget(m_scrollArea, 1);
    m_scrollArea->setWidget(m_content);
    // A scroll area fills its content's background; left filled with an opaque colour that is never
    // drawn, Qt would take the panes for opaque and stop repainting the backdrop behind them.
    m_content->setAutoFillBackground(false);
    m_background->lower();

    connect(m_model, &SongPickModel::changed, this, &SongPickView::refresh);
    connect(m_model, &SongPickModel::importErrorChanged, this, &SongPickView::showImportError);
    connect(m_model, &SongPickModel::filePickerRequested, this, &SongPickView::presentFilePicker);
    connect(m_model, &SongPickModel::selectedGenreChanging, this, &SongPickView::animateGenreChange);
    connect(m_scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &SongPickView::updateListHover);
    connect(qApp, &QApplication::focusChanged, this, &SongPickView::followFocus);
    refresh();
}

SongPickView::~SongPickView() {
    // Children that go with the screen move the focus; the screen is no longer there to follow it.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // The panes read the model while they go; take them down first.
    delete m_scrollArea;
}

void SongPickView::animateGenreChange() {
    if (isVisible()) {
        CrossFade::start(*m_scrollArea->viewport(), genreFadeDuration, m_clock);
    }
}

void SongPickView::presentFilePicker(const FilePickRequest& request) {
    const QPointer<SongPickModel> model(m_model);
    m_filePicker.present(this, request, [model](const FilePickOutcome& outcome) {
        if (model) {
            model->filePickerClosed(outcome);
        }
    });
}

void SongPickView::showImportError() {
    const std::optional<QString>& message = m_model->importError();
    if (!message) {
        if (m_importAlert) {
            m_importAlert->disconnect(m_model);
            m_importAlert->close();
            m_importAlert->deleteLater();
        }
        return;
    }
    if (m_importAlert) {
        m_importAlert->setMessage(*message);
        return;
    }
    m_importAlert = new ImportAlert(*message, this);
    connect(m_importAlert, &QDialog::finished, m_model, &SongPickModel::dismissImportError);
    m_importAlert->open();
}

void SongPickView::refresh() {
    m_sidebar->setActiveTab(m_model->activeTab());
    m_sidebar->setImporting(m_model->isImporting());
    Q_EMIT refreshed();
    // The panes are up to date now: a control that went with its pane hands the keys to the new main action.
    if (std::exchange(m_focusWentWithPane, false)) {
        focusMainAction();
    }
}

void SongPickView::updateListHover() {
    for (SongListView* list : m_content->findChildren<SongListView*>()) {
        list->updateHoverFromCursor();
    }
}

void SongPickView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_background->setGeometry(rect());
}

void SongPickView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        m_model->pickTopHits();
        focusMainAction();
    }
}

void SongPickView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    focusMainAction();
}

QWidget* SongPickView::mainAction() const {
    // The pane's first control in Tab order: a top song, the search field, a genre; else ADD SONG.
    const SongPickPane* pane = m_content->pane();
    QWidget* const top = window();
    for (QWidget* widget = top->nextInFocusChain(); widget != top; widget = widget->nextInFocusChain()) {
        const bool tabStop = (widget->focusPolicy() & Qt::TabFocus) != 0;
        if (tabStop && pane != nullptr && pane->isAncestorOf(widget) && widget->isVisibleTo(this) &&
            widget->isEnabled()) {
            return widget;
        }
    }
    return &m_sidebar->addSongButton();
}

void SongPickView::focusMainAction() {
    mainAction()->setFocus(Qt::OtherFocusReason);
}

void SongPickView::followFocus(QWidget* previous, QWidget* focused) {
    if (previous != nullptr && !previous->isVisible() && m_content->isAncestorOf(previous)) {
        m_focusWentWithPane = true;
    }
    revealKeyboardFocus(focused);
}

void SongPickView::revealKeyboardFocus(QWidget* focused) {
    // What the keyboard walks to scrolls into view, in the strip of tiles and in the page.
    if (focused == nullptr || !isAncestorOf(focused) || !focusring::shows(*focused)) {
        return;
    }
    for (QWidget* holder = focused->parentWidget(); holder != this; holder = holder->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(holder)) {
            area->ensureWidgetVisible(focused, 0, revealMargin);
        }
    }
}

} // namespace vocalyte
