// Excel .xls workbooks through libfreexl: one table per worksheet, named as
// the sheet with "$", its first row naming the columns.
#include <freexl.h>

#include <QSet>

#include <algorithm>

#include "database/messages.h"
#include "database/table_data.h"

namespace zevra::db {

// Each sheet is read in two steps: first all cells are collected and the widest kind per column is
// noted, then the columns are declared and the rows brought to that kind. A sheet that cannot be
// named or selected is left out, and the result still counts as ok.
ReadResult readExcelFile(const QString& path) {
    ReadResult r;
    const void* handle = nullptr;
    if (freexl_open(path.toLocal8Bit().constData(), &handle) != FREEXL_OK) {
        // A failed open may already have set the handle, which then has to be released here.
        if (handle) freexl_close(handle);
        r.error = kFileBroken + path;
        return r;
    }
    unsigned int sheets = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
    for (unsigned short s = 0; s < sheets; ++s) {
        const char* name = nullptr;
        // The sheet has to be selected first, because the dimensions and cells below are read from
        // the active one.
        if (freexl_get_worksheet_name(handle, s, &name) != FREEXL_OK || freexl_select_active_worksheet(handle, s) != FREEXL_OK)
            continue;
        unsigned int rows = 0;
        unsigned short cols = 0;
        freexl_worksheet_dimensions(handle, &rows, &cols);
        TableData t;
        t.name = QString::fromUtf8(name) + '$';
        std::vector<std::vector<QVariant>> cells;
        std::vector<int> kinds(cols, 0);  // 1 integer, 2 double, 3 date, 4 text; the widest seen
        for (unsigned int row = 0; row < rows; ++row) {
            std::vector<QVariant> values(cols);
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue cell;
                // A cell that cannot be read stays an invalid QVariant, the same as an empty one.
                if (freexl_get_cell_value(handle, row, c, &cell) != FREEXL_OK) continue;
                int kind = 0;
                switch (cell.type) {
                    // Numbers are double columns, as the sheet holds them.
                    case FREEXL_CELL_INT: values[c] = static_cast<qlonglong>(cell.value.int_value), kind = 2; break;
                    case FREEXL_CELL_DOUBLE: values[c] = cell.value.double_value, kind = 2; break;
                    case FREEXL_CELL_DATE:
                    case FREEXL_CELL_DATETIME: values[c] = QString::fromUtf8(cell.value.text_value), kind = 3; break;
                    case FREEXL_CELL_TEXT:
                    case FREEXL_CELL_SST_TEXT:
                    case FREEXL_CELL_TIME: values[c] = QString::fromUtf8(cell.value.text_value), kind = 4; break;
                    default: break;
                }
                // Row 0 holds the headings and must not count: "Price" over 3 and 4.5 gives kind
                // 2, DOUBLE. A text further down would raise it to 4.
                if (row > 0) kinds[c] = std::max(kinds[c], kind);
            }
            cells.push_back(std::move(values));
        }
        QSet<QString> used;
        for (unsigned short c = 0; c < cols; ++c) {
            QString n = cells.empty() ? QString() : cells[0][c].toString().trimmed();
            // A blank heading gets its 1-based position as name, so the third column becomes "F3".
            if (n.isEmpty()) n = QStringLiteral("F%1").arg(c + 1);
            QString unique = n;
            // Names are compared without case: "Name", "name", "NAME" become "Name", "name1",
            // "NAME2".
            for (int k = 1; used.contains(unique.toLower()); ++k) unique = n + QString::number(k);
            used.insert(unique.toLower());
            // Indexed by kind. A column with no values below its heading keeps kind 0 and is
            // declared as text.
            static const char* const declared[] = {"VARCHAR(255)", "INTEGER", "DOUBLE", "DATETIME", "VARCHAR(255)"};
            t.columns.push_back({unique, QLatin1String(declared[kinds[c]])});
        }
        for (size_t row = 1; row < cells.size(); ++row) {
            for (unsigned short c = 0; c < cols; ++c) {
                QVariant& v = cells[row][c];
                // In a column with any text, numbers become text as well; empty cells stay invalid
                // instead of turning into empty strings.
                if (kinds[c] == 4 && v.isValid()) v = v.toString();
                // Integer cells were stored as qlonglong; turning 3 into 3.0 gives the DOUBLE
                // column one value type.
                if (kinds[c] == 2 && v.typeId() == QMetaType::LongLong) v = v.toDouble();
            }
            // Moving is fine here, since the heading row was used above and this row is not read
            // again.
            t.rows.push_back(std::move(cells[row]));
        }
        r.tables.push_back(std::move(t));
    }
    freexl_close(handle);
    r.ok = true;
    return r;
}

}  // namespace zevra::db
