#pragma once

#include "platform/music/CatalogueTrack.h"
#include "ui/screens/songpick/SongPickPane.h"

#include <vector>

class QLabel;
class QVBoxLayout;

namespace vocalyte {

class ActivityIndicator;
class CatalogueResultRow;
class EmptyStateView;
class SearchField;
class SongListView;

/// The Search pane: the search field, then either the prompt (while the text is blank) or the
/// library's matches under YOUR CATALOG and the catalogue's under APPLE MUSIC, with the search's
/// progress, its error, or why there is nothing to show. Showing it asks for catalogue access when
/// that has not been decided.
class SearchPane : public SongPickPane {
    Q_OBJECT
public:
    explicit SearchPane(const SongPickPaneContext& context, QWidget* parent = nullptr);

    void refresh() override;

    SearchField& searchField() const { return *m_field; }
    EmptyStateView& prompt() const { return *m_prompt; }
    QWidget& resultsSections() const { return *m_sections; }
    SongListView& localResults() const { return *m_localList; }
    QLabel& noLocalMatch() const { return *m_noLocalMatch; }
    ActivityIndicator& searchingIndicator() const { return *m_searching; }
    /// The catalogue section's note: the access text, the error, or the no-results text; hidden
    /// while result rows show.
    QLabel& catalogueNote() const { return *m_catalogueNote; }
    std::vector<CatalogueResultRow*> resultRows() const { return m_rows; }

private:
    QWidget* makeLocalSection();
    QWidget* makeCatalogueSection();
    void refreshCatalogue();
    void showResults(const std::vector<music::CatalogueTrack>& results);

    SearchField* m_field;
    EmptyStateView* m_prompt;
    QWidget* m_sections;
    SongListView* m_localList = nullptr;
    QLabel* m_noLocalMatch = nullptr;
    ActivityIndicator* m_searching = nullptr;
    QLabel* m_catalogueNote = nullptr;
    QWidget* m_resultsBox = nullptr;
    QVBoxLayout* m_resultsColumn = nullptr;
    std::vector<CatalogueResultRow*> m_rows;
    std::vector<music::CatalogueTrack> m_shownResults;
};

} // namespace vocalyte
