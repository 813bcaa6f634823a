#pragma once

#include "platform/store/StoredRecord.h"
#include "platform/store/Schema.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A small record kind for exercising the store on its own: text, an optional number, optional
// bytes and a flag with a schema default.
class Note : public vocalyte::store::StoredRecord {
    Q_OBJECT
public:
    explicit Note(QString text = {}, std::optional<double> rating = std::nullopt,
                  std::optional<QByteArray> data = std::nullopt, bool pinned = false)
        : m_text(std::move(text))
        , m_rating(rating)
        , m_data(std::move(data))
        , m_pinned(pinned) {}

    QString text() const { return m_text; }
    std::optional<double> rating() const { return m_rating; }
    std::optional<QByteArray> data() const { return m_data; }
    bool pinned() const { return m_pinned; }

    void setText(const QString& value) {
        if (value != m_text) {
            m_text = value;
            markChanged();
        }
    }
    void setPinned(bool value) {
        if (value != m_pinned) {
            m_pinned = value;
            markChanged();
        }
    }

    static const vocalyte::store::Schema& schema();

private:
    QString m_text;
    std::optional<double> m_rating;
    std::optional<QByteArray> m_data;
    bool m_pinned = false;
};
