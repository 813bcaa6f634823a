/*
 * Tracks model objects inserted into, changed in or removed from one named SQLite connection, and
 * writes them in one transaction. `insertModel`, `noteChanged` (reached through
 * `StoredRecord::markChanged`) and `remove` update a model's state and the pending lists, then
 * start the autosave timer. `save` runs from that timer, at application quit or on a call, and
 * clears the lists and marks models stored only after the commit succeeds. `fetchAll` turns rows
 * into models through the schema's entity, reusing the registered object for each persistentId.
 * The connection must already be open; it is looked up with opening turned off.
 */
#include "platform/store/UnitOfWork.h"

#include "platform/store/SqlStatements.h"

#include <QCoreApplication>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <map>
#include <utility>

namespace vocalyte::store {

namespace {

void setError(QString* error, const QString& text) {
    if (error != nullptr) {
        *error = text;
    }
}

QString idText(const StoredRecord& model) {
    return model.persistentId().toString(QUuid::WithoutBraces);
}

} // namespace

UnitOfWork::UnitOfWork(QString connectionName, Schema schema)
    : m_connectionName(std::move(connectionName))
    , m_schema(std::move(schema)) {
    m_autosave.setSingleShot(true);
    m_autosave.setInterval(autosaveDelay);
    // Saving is best effort here: a failed save keeps the changes pending for the next one.
    connect(&m_autosave, &QTimer::timeout, this, [this] { save(); });
    // Without an application instance there is no quit hook, so pending changes are written only
    // by the timer, an explicit save or the destructor.
    if (QCoreApplication* application = QCoreApplication::instance()) {
        connect(application, &QCoreApplication::aboutToQuit, this, [this] { save(); });
    }
}

// Writes what is pending with the error discarded. States and lists are not reset here.
UnitOfWork::~UnitOfWork() {
    if (hasChanges()) {
        writePendingChanges(nullptr);
    }
}

// The model becomes a QObject child of this context, so it lives as long as the context, even
// after `remove`. The entity check is an assertion and runs only in debug builds.
void UnitOfWork::insertModel(std::unique_ptr<StoredRecord> owned) {
    StoredRecord* model = owned.release();
    Q_ASSERT_X(m_schema.entityFor(*model->metaObject()) != nullptr, "UnitOfWork::insert",
               "the model's class is not an entity of the schema");
    model->setParent(this);
    model->m_context = this;
    model->m_state = StoredRecord::State::inserted;
    m_registered.insert(model->persistentId(), model);
    m_inserted.push_back(model);
    Q_EMIT modelInserted(model);
    scheduleAutosave();
}

// Null models and models of another context are ignored, which includes ones already removed,
// since removal clears the context. A model inserted since the last save just leaves `m_inserted`
// and is never written. A stored or changed model is queued for DELETE instead of UPDATE.
void UnitOfWork::remove(StoredRecord* model) {
    if (model == nullptr || model->m_context != this) {
        return;
    }
    if (model->m_state == StoredRecord::State::inserted) {
        std::erase(m_inserted, model);
    } else {
        std::erase(m_changed, model);
        m_removed.push_back(model);
    }
    model->m_state = StoredRecord::State::removed;
    model->m_context = nullptr;
    m_registered.remove(model->persistentId());
    Q_EMIT modelRemoved(model);
    scheduleAutosave();
}

// Only a stored model moves to changed, so it joins `m_changed` once. An inserted model's INSERT
// already writes its current values.
void UnitOfWork::noteChanged(StoredRecord* model) {
    if (model->m_state == StoredRecord::State::stored) {
        model->m_state = StoredRecord::State::changed;
        m_changed.push_back(model);
    }
    Q_EMIT modelChanged(model);
    scheduleAutosave();
}

// The timer is not restarted while it runs, so a burst of edits saves once, `autosaveDelay` after
// the first edit rather than after the last.
void UnitOfWork::scheduleAutosave() {
    if (!m_autosave.isActive()) {
        m_autosave.start();
    }
}

std::optional<std::vector<StoredRecord*>> UnitOfWork::fetchAll(const QMetaObject& type, QString* error) {
    const Entity* entity = m_schema.entityFor(type);
    if (entity == nullptr) {
        setError(error,
                 QStringLiteral("%1 is not an entity of the store.").arg(QLatin1String(type.className())));
        return std::nullopt;
    }
    // A select failure and a failure while stepping through rows both return no list; rows
    // registered before a stepping failure stay registered.
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.setForwardOnly(true);
    if (!query.exec(sql::selectAll(*entity))) {
        setError(error, QStringLiteral("The records could not be read (%1).").arg(query.lastError().text()));
        return std::nullopt;
    }
    // Rows whose removal is still pending remain in the file but are hidden from the result.
    QSet<QUuid> removedIds;
    for (const StoredRecord* model : m_removed) {
        removedIds.insert(model->persistentId());
    }
    std::vector<StoredRecord*> models;
    QVariantList values;
    const qsizetype attributeCount = static_cast<qsizetype>(entity->attributes.size());
    while (query.next()) {
        const QUuid id = QUuid::fromString(query.value(0).toString());
        if (removedIds.contains(id)) {
            continue;
        }
        // A registered object is returned as it is, keeping its unsaved edits over the stored
        // values, so each id has one object.
        if (StoredRecord* known = m_registered.value(id)) {
            models.push_back(known);
            continue;
        }
        values.clear();
        for (qsizetype i = 0; i < attributeCount; ++i) {
            // Column 0 is the identity, so attribute i is read from column i + 1.
            const int column = static_cast<int>(i) + 1;
            values << sql::readValue(entity->attributes[i], query.value(column), query.isNull(column));
        }
        StoredRecord* model = entity->make(values).release();
        // Replaces the random id that the StoredRecord constructor gave the new object with the
        // stored one.
        model->m_persistentId = id;
        model->setParent(this);
        model->m_context = this;
        model->m_state = StoredRecord::State::stored;
        m_registered.insert(id, model);
        models.push_back(model);
    }
    // Checked after the loop to tell the end of the rows apart from a failed step.
    if (query.lastError().isValid()) {
        setError(error, QStringLiteral("The records could not be read (%1).").arg(query.lastError().text()));
        return std::nullopt;
    }
    // Pending inserts are not yet in the file and are appended after the stored rows. They match
    // only their exact class, so a subclass instance is not returned for its base type.
    for (StoredRecord* model : m_inserted) {
        if (model->metaObject() == &type) {
            models.push_back(model);
        }
    }
    return models;
}

bool UnitOfWork::hasChanges() const {
    return !m_inserted.empty() || !m_changed.empty() || !m_removed.empty();
}

// With nothing pending this returns true without touching the file.
bool UnitOfWork::save(QString* error) {
    if (!hasChanges()) {
        return true;
    }
    if (!writePendingChanges(error)) {
        return false;
    }
    // Reached only after a commit. On failure the states and lists stay as they were, so the next
    // save retries the same writes.
    for (StoredRecord* model : m_inserted) {
        model->m_state = StoredRecord::State::stored;
    }
    for (StoredRecord* model : m_changed) {
        model->m_state = StoredRecord::State::stored;
    }
    m_inserted.clear();
    m_changed.clear();
    m_removed.clear();
    m_autosave.stop();
    Q_EMIT didSave();
    return true;
}

// Dereferences without a check; the model's class must be an entity of the schema.
const Entity& UnitOfWork::entityOf(const StoredRecord& model) const {
    return *m_schema.entityFor(*model.metaObject());
}

// Writes inserts, then updates, then deletes. Because `ok && write(...)` short-circuits, the first
// failure stops all later writes, and `failure` keeps its text.
bool UnitOfWork::writePendingChanges(QString* error) {
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.transaction()) {
        setError(error, QStringLiteral("The changes could not be saved (%1).").arg(db.lastError().text()));
        return false;
    }
    enum class Write { insert, update, remove };
    // One prepared statement per entity and kind of write, reused for every row.
    std::map<std::pair<const Entity*, Write>, QSqlQuery> statements;
    QString failure;
    const auto write = [&](const StoredRecord& model, Write kind) {
        const Entity& entity = entityOf(model);
        // The QSqlQuery is built and prepared only the first time an entity and kind meet. Later
        // rows only rebind and execute it.
        auto [found, isNew] = statements.try_emplace({&entity, kind}, db);
        QSqlQuery& query = found->second;
        if (isNew) {
            const QString text = kind == Write::insert   ? sql::insertRow(entity)
                                 : kind == Write::update ? sql::updateRow(entity)
                                                         : sql::deleteRow(entity);
            if (!query.prepare(text)) {
                failure = query.lastError().text();
                return false;
            }
        }
        // Insert binds the id at 0 and the attributes from 1 on. Update binds the attributes from
        // 0 and the id after them. Delete binds the id at 0.
        int position = 0;
        if (kind == Write::insert) {
            query.bindValue(position++, idText(model));
        }
        if (kind != Write::remove) {
            const QVariantList values = entity.values(model);
            for (std::size_t i = 0; i < entity.attributes.size(); ++i) {
                query.bindValue(position++,
                                sql::boundValue(entity.attributes[i], values[static_cast<qsizetype>(i)]));
            }
        }
        if (kind != Write::insert) {
            query.bindValue(position, idText(model));
        }
        if (!query.exec()) {
            failure = query.lastError().text();
            return false;
        }
        return true;
    };
    bool ok = true;
    for (const StoredRecord* model : m_inserted) {
        ok = ok && write(*model, Write::insert);
    }
    for (const StoredRecord* model : m_changed) {
        ok = ok && write(*model, Write::update);
    }
    for (const StoredRecord* model : m_removed) {
        ok = ok && write(*model, Write::remove);
    }
    // The prepared queries are released before the commit or rollback ends the transaction.
    statements.clear();
    if (ok && !db.commit()) {
        failure = db.lastError().text();
        ok = false;
    }
    if (!ok) {
        // The rollback undoes any rows already written in this transaction.
        db.rollback();
        setError(error, QStringLiteral("The changes could not be saved (%1).").arg(failure));
    }
    return ok;
}

} // namespace vocalyte::store
