// SQLite files for the database tests, made and read back through
// connections of their own, apart from what the tests examine.
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>

namespace zevra::test {

// Runs statements on an SQLite file (made when missing).
inline void makeSqlite(const QString& path, const QStringList& statements) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("testfixture"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString& s : statements) ASSERT_TRUE(q.exec(s)) << s.toStdString() << q.lastError().text().toStdString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("testfixture"));
}

// The first column of every row a query gives, joined by ";".
inline QString readBack(const QString& path, const QString& sql) {
    QString out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("testreadback"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            QStringList rows;
            if (q.exec(sql))
                while (q.next()) rows << q.value(0).toString();
            out = rows.join(';');
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("testreadback"));
    return out;
}

}  // namespace zevra::test
