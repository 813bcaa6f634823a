#include "ui/screens/songpick/ImportAlert.h"

#include "ui/screens/songpick/ImportMessages.h"

#include <QLabel>
#include <QPushButton>

namespace vocalyte {

ImportAlert::ImportAlert(const QString& message, QWidget* parent)
    : QMessageBox(parent)
    , m_ok(addButton(QStringLiteral("OK"), QMessageBox::RejectRole)) {
    setIcon(QMessageBox::Warning);
    setTextFormat(Qt::PlainText);
    setWindowTitle(ImportMessages::alertTitle());
    setText(ImportMessages::alertTitle());
    setMessage(message);
    setDefaultButton(static_cast<QPushButton*>(m_ok));
    setEscapeButton(m_ok);
    setWindowModality(Qt::WindowModal);
}

void ImportAlert::setMessage(const QString& message) {
    setInformativeText(message);
    // File names may look like markup; the message box would otherwise guess a rich text format.
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label->text() == message) {
            label->setTextFormat(Qt::PlainText);
        }
    }
}

} // namespace vocalyte
