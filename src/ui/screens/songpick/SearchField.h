#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;

namespace vocalyte {

class RenderCache;
class SymbolButton;

/// The search pane's field: a magnifier, the borderless text field with its placeholder and, while
/// there is text, a clear button, on a faint rounded panel. Every edit calls `onEdit` with the
/// whole text; the clear button calls `onClear`.
class SearchField : public QWidget {
    Q_OBJECT
public:
    SearchField(const QString& text, std::function<void(const QString&)> onEdit,
                std::function<void()> onClear, RenderCache& cache, QWidget* parent = nullptr);

    QLineEdit& lineEdit() const { return *m_edit; }
    SymbolButton& clearButton() const { return *m_clear; }
    /// Shows `text` without reporting it as an edit.
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLineEdit* m_edit;
    SymbolButton* m_clear;
};

} // namespace vocalyte
