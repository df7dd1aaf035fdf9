/*
 * Presents a record set to Qt's table views by translating view columns into field indexes. bind()
 * builds that translation in columns_, and data() and headerData() go through fieldOfColumn() to
 * reach a field, so the binary fields left out there never appear in the grid. Header colours are
 * kept apart, keyed by view column.
 */
#include "databasewin/record_model.h"

#include "database/field_types.h"

namespace zevra {

void RecordModel::bind(std::shared_ptr<db::RecordSet> rs) {
    beginResetModel();
    rs_ = std::move(rs);
    // With fields text, binary, number, columns_ becomes {0, 2}, so grid column 1 reads field 2.
    columns_.clear();
    headerColours_.clear();
    if (rs_)
        for (size_t i = 0; i < rs_->fields.size(); ++i)
            if (!db::isBinaryType(rs_->fields[i].type)) columns_.push_back(static_cast<int>(i));
    endResetModel();
}

int RecordModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent counts zero rows.
    return parent.isValid() || !rs_ ? 0 : rs_->RecordCount();
}

int RecordModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant RecordModel::data(const QModelIndex& index, int role) const {
    if (!rs_ || !index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
    const int f = fieldOfColumn(index.column());
    if (f < 0 || index.row() >= rs_->RecordCount()) return {};
    return db::displayText(rs_->rows[static_cast<size_t>(index.row())][static_cast<size_t>(f)],
                           rs_->fields[static_cast<size_t>(f)].type);
}

QVariant RecordModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Answered before the rs_ check because colours don't depend on a record set.
    if (role == Qt::BackgroundRole && orientation == Qt::Horizontal) {
        const QColor c = headerColour(section);
        return c.isValid() ? QVariant(c) : QVariant();
    }
    if (role != Qt::DisplayRole || !rs_) return {};
    if (orientation == Qt::Vertical) return section + 1;
    const int f = fieldOfColumn(section);
    return f < 0 ? QVariant() : QVariant(rs_->fields[static_cast<size_t>(f)].name);
}

int RecordModel::fieldOfColumn(int column0) const {
    return column0 >= 0 && column0 < static_cast<int>(columns_.size()) ? columns_[static_cast<size_t>(column0)] : -1;
}

qint64 RecordModel::rowId(int row0) const {
    // Bounded by rowIds, not by the record count, since a record set may carry no identities.
    if (!rs_ || row0 < 0 || row0 >= static_cast<int>(rs_->rowIds.size())) return -1;
    return rs_->rowIds[static_cast<size_t>(row0)];
}

void RecordModel::setHeaderColour(int column0, const QColor& colour) {
    if (colour.isValid()) headerColours_[column0] = colour;
    else headerColours_.erase(column0);
    emit headerDataChanged(Qt::Horizontal, column0, column0);
}

QColor RecordModel::headerColour(int column0) const {
    const auto it = headerColours_.find(column0);
    return it == headerColours_.end() ? QColor() : it->second;
}

}  // namespace zevra
