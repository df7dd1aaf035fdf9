// The grid's model over an open record set: one row per record, one column
// per non-binary field in record-set order (grid column k shows the k-th
// non-binary field), the record number in the row header. The rows keep the
// identity the record set carries, so a later change reaches the same row.
#pragma once

#include <QAbstractTableModel>
#include <QColor>

#include <map>

#include <memory>
#include <vector>

#include "database/data_access.h"

namespace zevra {

class RecordModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Binds the model to `rs` (null unbinds; the grid is then empty).
    void bind(std::shared_ptr<db::RecordSet> rs);
    bool bound() const { return rs_ != nullptr; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The record-set field shown in grid column `column0` (0-based view
    // column); -1 when none.
    int fieldOfColumn(int column0) const;
    // The identity of the record in `row0`; -1 when the rows have none.
    qint64 rowId(int row0) const;
    // The background of the header cell over `column0`; an invalid colour
    // gives the header its own. A new binding clears them.
    void setHeaderColour(int column0, const QColor& colour);
    QColor headerColour(int column0) const;

private:
    std::shared_ptr<db::RecordSet> rs_;
    std::vector<int> columns_;  // field index per view column
    std::map<int, QColor> headerColours_;
};

}  // namespace zevra
