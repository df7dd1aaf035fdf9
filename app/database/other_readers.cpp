/*
 * Answers for Jet, Excel, DBF and Paradox files with a failed result: kCannotHandle as the
 * message, no tables, the path unread.
 */
#include "database/messages.h"
#include "database/table_data.h"

namespace zevra::db {

ReadResult readJetFile(const QString&) { return {false, kCannotHandle, {}}; }
ReadResult readExcelFile(const QString&) { return {false, kCannotHandle, {}}; }
ReadResult readDbfFile(const QString&) { return {false, kCannotHandle, {}}; }
ReadResult readParadoxFile(const QString&) { return {false, kCannotHandle, {}}; }

}  // namespace zevra::db
