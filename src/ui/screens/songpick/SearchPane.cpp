/*
 * Builds the search pane: a field wired to the model, a prompt shown while the search is blank,
 * and two sections for local and catalogue results. refresh reads the model's search text and
 * local matches, then refreshCatalogue picks one catalogue state. The state is missing access, an
 * error, rows (results or a search still running), or a no-results note. Catalogue rows are
 * rebuilt only when the results change, but every refresh updates their already-added marks.
 */
#include "ui/screens/songpick/SearchPane.h"

#include "library/CatalogueSearcher.h"
#include "platform/text/Whitespace.h"
#include "ui/kit/ActivityIndicator.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Palette.h"
#include "ui/screens/songpick/CatalogueResultRow.h"
#include "ui/screens/songpick/EmptyStateView.h"
#include "ui/screens/songpick/OverhangItem.h"
#include "ui/screens/songpick/SearchField.h"
#include "ui/screens/songpick/SongListView.h"
#include "ui/screens/songpick/SongPickModel.h"
#include "ui/screens/songpick/TextLabels.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vocalyte {

namespace {

QLabel* sectionTitle(const QString& text) {
    QLabel* label =
        makeTextLabel(text, fonts::face(u"Orbitron-Bold", 13.0), Color::withOpacity(Qt::white, 0.5));
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

QString quoted(const QString& prefix, const QString& search) {
    return prefix + QStringLiteral("\u201C") + search + QStringLiteral("\u201D");
}

QString accessText() {
    return QStringLiteral(
        "Allow Apple Music access and sign in to a subscription to search the catalog. Local "
        "songs still work.");
}

} // namespace

SearchPane::SearchPane(const SongPickPaneContext& context, QWidget* parent)
    : SongPickPane(context, parent)
    , m_field(new SearchField(
          context.model.search(), [&model = context.model](const QString& text) { model.setSearch(text); },
          [&model = context.model] { model.clearSearch(); }, context.cache))
    , m_prompt(new EmptyStateView(EmptyState::searchPrompt()))
    , m_sections(new QWidget) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(32, ringRoom, 32, ringRoom);
    stack->setSpacing(16);
    OverhangItem::add(*stack, m_field, SearchField::bleed);
    stack->addWidget(m_prompt);
    // The result rows' focus rings reach past the rows; each box on the way reaches as far.
    const int ring = CatalogueResultRow::bleed;
    auto* sections = new QVBoxLayout(m_sections);
    sections->setContentsMargins(ring, ring, ring, ring);
    sections->setSpacing(16);
    sections->addWidget(makeLocalSection());
    OverhangItem::add(*sections, makeCatalogueSection(), ring);
    OverhangItem::add(*stack, m_sections, ring);
    context.model.requestCatalogueAccess();
}

QWidget* SearchPane::makeLocalSection() {
    auto* section = new QWidget;
    auto* stack = new QVBoxLayout(section);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);
    stack->addWidget(sectionTitle(QStringLiteral("YOUR CATALOG")));
    // These builders set the member pointers that refresh uses, so they must run, as the
    // constructor runs them, before the first refresh.
    m_localList = new SongListView([&model = model()](Song* song) { return model.makeSongRow(song); },
                                   artwork(), cache());
    stack->addWidget(m_localList);
    m_noLocalMatch = makeTextLabel(QString(), fonts::face(u"Poppins-Medium", 13.0),
                                   Color::withOpacity(Qt::white, 0.45), nullptr, true);
    stack->addWidget(m_noLocalMatch);
    return section;
}

QWidget* SearchPane::makeCatalogueSection() {
    auto* section = new QWidget;
    auto* stack = new QVBoxLayout(section);
    const int ring = CatalogueResultRow::bleed;
    stack->setContentsMargins(ring, ring, ring, ring);
    stack->setSpacing(10);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(8);
    heading->addWidget(sectionTitle(QStringLiteral("APPLE MUSIC")));
    m_searching = new ActivityIndicator(Qt::white, ActivityIndicator::standardSide, clock());
    heading->addWidget(m_searching);
    heading->addStretch();
    stack->addLayout(heading);
    m_catalogueNote = makeTextLabel(QString(), fonts::face(u"Poppins-Medium", 12.0),
                                    Color::withOpacity(Qt::white, 0.45), nullptr, true);
    stack->addWidget(m_catalogueNote);
    m_resultsBox = new QWidget;
    m_resultsColumn = new QVBoxLayout(m_resultsBox);
    m_resultsColumn->setContentsMargins(ring, ring, ring, ring);
    m_resultsColumn->setSpacing(4);
    OverhangItem::add(*stack, m_resultsBox, ring);
    return section;
}

void SearchPane::refresh() {
    // setText blocks the field's signals, so writing the model's text back here does not call
    // setSearch again.
    m_field->setText(model().search());
    // Blank text hides both sections and skips all result work, including the catalogue state.
    const bool blank = text::isBlank(model().search());
    m_prompt->setVisible(blank);
    m_sections->setVisible(!blank);
    if (blank) {
        return;
    }
    const std::vector<Song*> matches = model().localSearchResults();
    m_localList->setSongs(matches);
    m_localList->setVisible(!matches.empty());
    // The no-match line is set even while hidden, so it always quotes the current search, e.g. No
    // local songs match “rain”.
    m_noLocalMatch->setText(quoted(QStringLiteral("No local songs match "), model().search()));
    m_noLocalMatch->setVisible(matches.empty());
    refreshCatalogue();
}

void SearchPane::refreshCatalogue() {
    const CatalogueSearcher& searcher = model().musicSearcher();
    m_searching->setVisible(searcher.isSearching());
    QPalette palette = m_catalogueNote->palette();
    QString note;
    QColor ink = Color::withOpacity(Qt::white, 0.45);
    QFont font = fonts::face(u"Poppins-Medium", 12.0);
    bool showsRows = false;
    // The order sets priority: missing access wins over an error, and an error wins over results.
    // A search still running shows the rows box even while it is empty, with the indicator beside
    // the heading.
    if (searcher.authorization() != music::AuthorizationStatus::authorized) {
        note = accessText();
    } else if (searcher.errorText()) {
        note = *searcher.errorText();
        ink = Color::withOpacity(Color::orange(), 0.9);
    } else if (!searcher.results().empty() || searcher.isSearching()) {
        showsRows = true;
    } else {
        note = quoted(QStringLiteral("No Apple Music results for "), model().search());
        font = fonts::face(u"Poppins-Medium", 13.0);
    }
    m_catalogueNote->setText(note);
    m_catalogueNote->setFont(font);
    // The colour is set on every call, so an earlier error's orange is replaced when the state
    // changes.
    palette.setColor(QPalette::WindowText, ink);
    m_catalogueNote->setPalette(palette);
    m_catalogueNote->setVisible(!showsRows);
    m_resultsBox->setVisible(showsRows);
    // When rows are not shown an empty list is passed, which removes any old rows.
    showResults(showsRows ? searcher.results() : std::vector<music::CatalogueTrack>{});
    // This runs even when showResults kept the old rows, so a track just added to the library
    // updates its row without a rebuild.
    for (CatalogueResultRow* row : m_rows) {
        row->setAlreadyAdded(model().isInLibrary(row->track()));
    }
}

void SearchPane::showResults(const std::vector<music::CatalogueTrack>& results) {
    // Equal results keep the existing row widgets instead of recreating them.
    if (results == m_shownResults) {
        return;
    }
    for (CatalogueResultRow* row : m_rows) {
        // Each old row leaves the layout and is hidden at once. deleteLater defers its destruction
        // to the event loop, so it is not destroyed inside one of its own handlers.
        m_resultsColumn->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    for (const music::CatalogueTrack& track : results) {
        auto* row = new CatalogueResultRow(
            track, model().isInLibrary(track), [&model = model(), track] { model.addToLibrary(track); },
            artwork(), cache());
        OverhangItem::add(*m_resultsColumn, row, CatalogueResultRow::bleed);
        row->show();
        m_rows.push_back(row);
    }
    m_shownResults = results;
}

} // namespace vocalyte
