#include "ui/screens/songpick/SongPickView.h"

#include "library/SongList.h"
#include "ui/kit/SpaceBackgroundView.h"
#include "ui/screens/songpick/ArtworkImages.h"
#include "ui/screens/songpick/CrossFade.h"
#include "ui/screens/songpick/ImportAlert.h"
#include "ui/screens/songpick/SongListView.h"
#include "ui/screens/songpick/SongPickContent.h"
#include "ui/screens/songpick/SongPickSidebar.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>

namespace vocalyte {

namespace {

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
    refresh();
}

SongPickView::~SongPickView() {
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
    }
}

} // namespace vocalyte
