#pragma once

#include "platform/store/SongRow.h"

#include <QSqlQuery>
#include <QString>

// The song table's statements and how a row travels to and from them. The table is the one schema
// version 1.0.0 created; its column names are the record's attribute names and must not change.
namespace vocalyte::store::SongTable {

QString createStatement();
/// Every row in storage order; the lyrics come back as the stored bytes.
QString selectAllStatement();
/// Placeholders: the persistent identity, then the thirteen values in schema order.
QString insertStatement();
/// Placeholders: the thirteen values in schema order, then the persistent identity.
QString updateStatement();
/// Placeholder: the persistent identity.
QString deleteStatement();

/// Bind the row's identity, or its thirteen values, from placeholder `position` of the statements
/// above on; return the position after them.
int bindIdentity(QSqlQuery& query, int position, const SongRow& row);
int bindValues(QSqlQuery& query, int position, const SongRow& row);
/// The row at the query's current position of `selectAllStatement`.
SongRow read(const QSqlQuery& query);

} // namespace vocalyte::store::SongTable
