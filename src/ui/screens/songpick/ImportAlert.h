#pragma once

#include <QMessageBox>

namespace vocalyte {

/// The alert that tells what an import could not do: the title "Couldn't add everything", the
/// message shown exactly as given, and one OK button that, like any other way of dismissing it,
/// closes the alert. Window-modal; `open` it and listen to `finished`.
class ImportAlert : public QMessageBox {
    Q_OBJECT
public:
    ImportAlert(const QString& message, QWidget* parent);

    QString message() const { return informativeText(); }
    void setMessage(const QString& message);
    QAbstractButton* okButton() const { return m_ok; }

private:
    QAbstractButton* m_ok;
};

} // namespace vocalyte
