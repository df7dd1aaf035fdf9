// FDtBs: the edit menu, the commands it selects (run by Enter in the
// search box) and the sorts of the record set and the grid. Every change
// goes through database/table_edit.h and table_copy.h; records are reached
// by their identity, so a re-sorted grid never sends a change to another row.
#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>

#include <algorithm>
#include <numeric>

#include "calcwin/fmain.h"
#include "database/field_types.h"
#include "database/messages.h"
#include "database/table_copy.h"
#include "database/table_edit.h"
#include "databasewin/fdtbs.h"
#include "databasewin/record_model.h"
#include "interp/control.h"
#include "interp/menu_command.h"
#include "interp/paging.h"
#include "picturewin/picture_window.h"

namespace zevra {
namespace {

// Turns an edit-menu choice into a pending command and later carries it out. setEditMode checks
// the preconditions, remembers the field in ChngFldNm_ and ChngFldTyp_ and writes the mode's
// caption into LDBSrch_. Enter then brings DtBsVrRc, which reads that caption back to pick the
// command, takes its argument from the search box and calls the data layer. refreshAfterEdit
// afterwards reads the records or the table list again. The sorts at the end skip the data layer
// and reorder the rows of the shared record set rs_ in memory.
struct EditItem {
    const char* object;
    const char* caption;
    // Doubles as the label text and the key that DtBsVrRc, hintFor and the checks compare with, so
    // a changed spelling must be changed in each of them, or the command falls into another
    // branch.
    const char* mode;
};

// One row per menu item, in menu order. The literals are UTF-8 bytes and must go through
// QString::fromUtf8 before they are shown or compared.
const EditItem kEditItems[] = {
    {"DtBsRcrdChng", "レコードの変更 (&E)", "レコード変更"},
    {"DtBsLngTxtChng", "長テキストの変更 (&G)", "長テキスト変更"},
    {"DtBsBnryChng", "バイナリデータの変更 (&B)", "バイナリ変更"},
    {"DtBsRcrdAdd", "行の追加 (&A)", "行追加"},
    {"DtBsRcrdDlt", "行の削除 (&D)", "行削除"},
    {"DtBsNRcrdAdd", "N行の追加 (&N)", "N行追加"},
    {"DtBsFldAdd", "列の追加 (&L)", "列追加"},
    {"DtBsFldDlt", "列の削除 (&M)", "列削除"},
    {"DtBsTblAdd", "テーブルの追加 (&T)", "テーブル追加"},
    {"DtBsTblDlt", "テーブルの削除 (&U)", "テーブル削除"},
    {"DtBsVwDlt", "ビューの削除 (&V)", "ビュー削除"},
    {"DtBsRnm", "名前の変更 (&R)", "名前の変更"},
    {"DtBsPKySet", "主キーの設定 (&P)", "主キー設定"},
    {"DtBsFKySet", "外部キーの設定 (&K)", "外部キー設定"},
    {"DtBsChckSet", "CHECKの設定 (&C)", "CHECK設定"},
    {"DtBsPKyOff", "主キーの解除 (&Q)", "主キー解除"},
    {"DtBsFKyOff", "外部キーの解除 (&W)", "外部キー解除"},
    {"DtBsChckOff", "CHECKの解除 (&X)", "CHECK解除"},
    {"DtBsMDBCpy", "MDBのテーブルをコピー (&1)", "MDBコピー"},
    {"DtBsTxtCpy", "テキストファイルをコピー (&2)", "テキストコピー"},
    {"DtBsExclCpy", "Excelのシートをコピー (&3)", "Excelコピー"},
    {"DtBsFlCrt", "データファイルを作成  ( *.MDB )  (&F)", "ファイル作成"},
};

const QString kEditMenu = QStringLiteral("編集 (&E)");
// Modes that work on the open record set rs_. They share three rules: a field must be chosen, an
// empty search box is accepted on Enter, and the label keeps the mode afterwards. The binary
// change is not among them, since its argument names column and row itself.
const QString kRecordModes[] = {QStringLiteral("レコード変更"), QStringLiteral("長テキスト変更"), QStringLiteral("行追加"), QStringLiteral("行削除"),
                                QStringLiteral("N行追加")};

bool isRecordMode(const QString& m) { return std::find(std::begin(kRecordModes), std::end(kRecordModes), m) != std::end(kRecordModes); }

// Builds the text shown beside the search box. For modes with several arguments it gives their
// order, separated by commas as DtBsVrRc splits them. Modes without a text of their own, such as
// the deletions, get the plain "Enterキー".
QString hintFor(const QString& mode, const QString& field) {
    if (mode == QStringLiteral("列追加")) return QStringLiteral("フィールド名 , データ型");
    if (mode == QStringLiteral("テーブル追加")) return QStringLiteral("テーブル名 （列名１ データ型 ， 列名２ データ型）");
    if (mode == QStringLiteral("主キー設定")) return QStringLiteral("[ ") + field + QStringLiteral(" ]  主キー名");
    if (mode == QStringLiteral("外部キー設定"))
        return '[' + field + QStringLiteral("]  キー名 , 外部テーブル名 , 外部フィールド名");
    if (mode == QStringLiteral("CHECK設定")) return QStringLiteral("CHECK名 , 制約条件");
    if (mode == QStringLiteral("MDBコピー"))
        return QStringLiteral("コピー先のパス(*.MDB), 新テーブル名, コピー元のパス, コピー元のテーブル名");
    if (mode == QStringLiteral("テキストコピー")) return QStringLiteral("コピー先のパス(*.MDB), 新テーブル名, テキストファイルのパス");
    if (mode == QStringLiteral("Excelコピー"))
        return QStringLiteral("コピー先のパス(*.MDB), 新テーブル名, Excelファイルのパス, Sheet名");
    if (mode == QStringLiteral("ファイル作成")) return QStringLiteral("データベースファイルのパス");
    if (mode == QStringLiteral("レコード変更")) return QStringLiteral("データを変更[ ") + field + QStringLiteral(" ]　　");
    if (mode == QStringLiteral("長テキスト変更")) return QStringLiteral("TxtBx のデータに変更");
    if (mode == QStringLiteral("バイナリ変更")) return db::kBinaryHint;
    if (mode == QStringLiteral("行追加")) return QStringLiteral("数値 or 文字");
    if (mode == QStringLiteral("N行追加")) return QStringLiteral("X , N");
    return QStringLiteral("Enterキー");
}

// Three-way comparison for the sorts. Null comes before every value and equals another null. Two
// non-text values that convert to numbers compare as numbers, so 9 comes before 10. As soon as one
// side is a string, both compare as text, and "10" comes before "9".
int compareValues(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    bool na = false, nb = false;
    const double da = a.toDouble(&na), dbl = b.toDouble(&nb);
    if (na && nb && a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString)
        return da < dbl ? -1 : (da > dbl ? 1 : 0);
    return QString::compare(a.toString(), b.toString());
}

// Sorts the rows of `rs` (and their identities with them) on field `f0`.
void sortRows(db::RecordSet& rs, int f0, int order) {
    // Sorts positions instead of rows, so that rows and rowIds can be rearranged by the same
    // permutation and each row keeps its own identity.
    std::vector<size_t> idx(rs.rows.size());
    std::iota(idx.begin(), idx.end(), 0);
    // Identities are used when there is exactly one per row. Without them order 0 compares
    // positions and leaves the rows in their present order, because nothing records the original
    // one.
    const bool ids = rs.rowIds.size() == rs.rows.size();
    // The stable sort keeps rows with equal values in their previous order, in the descending case
    // too, because that one tests c > 0 instead of reversing an ascending result.
    std::stable_sort(idx.begin(), idx.end(), [&](size_t x, size_t y) {
        if (order == 0) return ids ? rs.rowIds[x] < rs.rowIds[y] : x < y;
        const int c = compareValues(rs.rows[x][static_cast<size_t>(f0)], rs.rows[y][static_cast<size_t>(f0)]);
        return order == 1 ? c < 0 : c > 0;
    });
    std::vector<std::vector<QVariant>> rows;
    std::vector<qint64> rowIds;
    // The rows are moved out after the sort has finished, since the comparison reads them. Each
    // index occurs once in idx, so no row is moved twice.
    for (size_t i : idx) {
        rows.push_back(std::move(rs.rows[i]));
        if (ids) rowIds.push_back(rs.rowIds[i]);
    }
    rs.rows = std::move(rows);
    if (ids) rs.rowIds = std::move(rowIds);
}

}  // namespace

// Tells a pending edit command from a search caption in LDBSrch_ by looking the text up in the
// menu table, so a new entry there is recognised without a change here.
bool FDtBs::isEditMode(const QString& caption) {
    for (const EditItem& e : kEditItems)
        if (caption == QString::fromUtf8(e.mode)) return true;
    return false;
}

void FDtBs::createEditMenu() {
    QMenu* edit = menuBar()->addMenu(kEditMenu);
    edit->setObjectName(QStringLiteral("DtBsEdtMn"));
    for (const EditItem& e : kEditItems) {
        const QString mode = QString::fromUtf8(e.mode);
        // The mode is captured by value, because the action runs long after this loop variable is
        // gone. Choosing the item merely prepares the command; the data changes on Enter in the
        // search box.
        QAction* a = action(e.object, QString::fromUtf8(e.caption), {}, [this, mode] { guarded([this, mode] { setEditMode(mode); }); });
        edit->addAction(a);
        if (mode == QStringLiteral("CHECK設定")) {
            a->setVisible(false);
            a->setEnabled(false);
        }
    }
    // The sort and memory items belong to the view menu, which is looked up by object name and so
    // must have been created before this call. If it is not found, they are added to the edit
    // menu.
    QMenu* view = menuBar()->findChild<QMenu*>(QStringLiteral("DtBsVwMn"));
    if (!view) view = edit;
    view->addSeparator();
    const std::pair<const char*, const char*> sorts[] = {{"DtBsSrt0", "並べ替え(記録順) (&0)"},
                                                         {"DtBsSrt1", "並べ替え(昇順) (&1)"},
                                                         {"DtBsSrt2", "並べ替え(降順) (&2)"}};
    for (int k = 0; k < 3; ++k)
        view->addAction(action(sorts[k].first, QString::fromUtf8(sorts[k].second), {}, [this, k] { guarded([this, k] { sortRecords(k); }); }));
    view->addAction(action("DtBsGrdSrt3", QStringLiteral("表の並べ替え(昇順)  (&3)"), {}, [this] { guarded([this] { sortGrid(1); }); }));
    view->addAction(action("DtBsGrdSrt4", QStringLiteral("表の並べ替え(降順)  (&4)"), {}, [this] { guarded([this] { sortGrid(2); }); }));
    // BnryM0 shown as a file of the chosen kind, inside the calculation
    // window or by the external program.
    view->addSeparator();
    // Adds a submenu with one action per file kind. The action name is the submenu's name plus the
    // kind, for example "BnryM0DtVwIn" and "BMP" give "BnryM0DtVwInBMP". The inner lambdas copy
    // ext and outside, since they outlive this helper's arguments.
    const auto memoryMenu = [&](const char* object, const QString& caption, bool outside,
                                std::initializer_list<const char*> kinds, std::initializer_list<const char*> hidden) {
        QMenu* m = view->addMenu(caption);
        m->setObjectName(QLatin1String(object));
        for (const char* kind : kinds) {
            const QString ext = QString::fromLatin1(kind);
            m->addAction(action((std::string(object) + kind).c_str(), ext, {},
                                [this, ext, outside] { guarded([this, ext, outside] { BnryM0DtVw(ext, outside); }); }));
        }
        for (const char* kind : hidden) {
            QAction* a = m->addAction(QString::fromLatin1(kind));
            a->setObjectName(QLatin1String(object) + QLatin1String(kind));
            a->setVisible(false);
            a->setEnabled(false);
        }
    };
    memoryMenu("BnryM0DtVwIn", QStringLiteral("BnryM0  のデータを内部表示 (&B)"), false,
               {"BMP", "JPG", "GIF", "WAV", "AVI", "TXT"}, {"MPA", "WMA"});
    memoryMenu("BnryM0DtVwOut", QStringLiteral("BnryM0  のデータを外部表示 (&O)"), true, {"MP3", "MP4", "MPG", "WAV", "AVI"}, {});
}

// Row of the current cell counted from 0, or -1 when the grid has none. Callers must test the
// range before using it as an index into rs_.
int FDtBs::currentGridRow() const {
    const QModelIndex i = DBGrd_->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// The stricter check made just before a change: the session must be read through SQLite, must not
// be query-only, and the data-change setting must be on. Each refusal reports its own reason, so
// the caller just returns.
bool FDtBs::editableSession() {
    if (!session_ || session_->reader() != db::Reader::SQLite || session_->queryOnly()) {
        showStatus(db::kCannotChange, true);
        return false;
    }
    if (!set_.dataChange()) {
        showStatus(db::kDataChangeOff, true);
        return false;
    }
    return true;
}

// Preconditions tested both when the menu item is chosen and again on Enter, because the table,
// the records or the settings can change in between. It reports the first failed condition. The
// order matters: the session is tested before anything that depends on an open file.
bool FDtBs::DtBsVrErExm(const QString& mode) {
    // Creating a data file needs no open file, table or records, so it passes before all other
    // checks.
    if (mode == QStringLiteral("ファイル作成")) return true;
    if (DtBsFlOpnSw_ < 1 || !session_) {
        showStatus(db::kFileNotOpened, true);
        return false;
    }
    if (DtBsOpnSw_ == QLatin1String("Exct") && mode != QStringLiteral("ビュー削除")) {
        showStatus(db::kNotFromSelect, true);
        return false;
    }
    // tableTypes_ is read by the table box's index. With no item selected the index is -1 and the
    // type stays empty, which counts as not being a view.
    const int t = CmbTblVw_->currentIndex();
    const QString type = t >= 0 && t < tableTypes_.size() ? tableTypes_[t] : QString();
    if (type == QLatin1String("VIEW") && mode != QStringLiteral("ビュー削除")) {
        showStatus(db::kViewNoChange, true);
        return false;
    }
    if (!set_.dataChange()) {
        showStatus(db::kDataChangeOff, true);
        return false;
    }
    // Changing or deleting needs at least one record. The two row additions are let through, as
    // they must also work on an empty table.
    if (isRecordMode(mode) && (!rs_ || rs_->RecordCount() == 0) && mode != QStringLiteral("行追加") &&
        mode != QStringLiteral("N行追加")) {
        showStatus(db::kNoRecords, true);
        return false;
    }
    return true;
}

void FDtBs::setEditMode(const QString& mode) {
    if (!DtBsVrErExm(mode)) return;
    // The field: the grid's current column when the grid shows records, else the field box.
    QString field = currentField();
    if (gridVisible() && rs_) {
        const QModelIndex i = DBGrd_->currentIndex();
        const int f = i.isValid() ? model_->fieldOfColumn(i.column()) : -1;
        if (f >= 0) field = rs_->fields[static_cast<size_t>(f)].name;
    }
    // The prefix tests cover both setting and releasing a key. "*" stands for no single field, so
    // it is refused like an empty name.
    const bool needsField = isRecordMode(mode) || mode == QStringLiteral("列削除") || mode.startsWith(QStringLiteral("主キー")) ||
                            mode.startsWith(QStringLiteral("外部キー"));
    if (needsField && (field.isEmpty() || field == QLatin1String("*"))) {
        showStatus(db::kFieldNotSelected, true);
        return;
    }
    // The field is fixed here and used on Enter, even if another column has become current by
    // then. Its type is 0 when the open record set does not contain the field.
    ChngFldNm_ = field;
    const int f = rs_ ? rs_->fieldIndex(field) : -1;
    ChngFldTyp_ = f >= 0 ? rs_->fields[static_cast<size_t>(f)].type : 0;
    const bool textType = ChngFldTyp_ == 129 || ChngFldTyp_ == 130 || (ChngFldTyp_ >= 200 && ChngFldTyp_ <= 203);
    if ((mode == QStringLiteral("行追加") || mode == QStringLiteral("N行追加")) && !db::isNumberType(ChngFldTyp_) && !textType) {
        showStatus(db::kNumberOrText, true);
        return;
    }
    // A record command needs the field in the open record set (the field box
    // may name another one than the records were read for).
    if ((mode == QStringLiteral("レコード変更") || mode == QStringLiteral("長テキスト変更")) && f < 0) {
        showStatus(db::kFieldNotSelected, true);
        return;
    }
    LDBSrch_->setText(mode);
    QString hint = hintFor(mode, field);
    if (mode == QStringLiteral("長テキスト変更")) {
        if (db::isBinaryType(ChngFldTyp_)) {
            showStatus(db::kBinaryChange, true);
            return;
        }
        // The current value is edited in the data text box; Enter writes the box back.
        const int row0 = gridVisible() ? currentGridRow() : rs_->AbsolutePosition() - 1;
        if (row0 < 0 || row0 >= rs_->RecordCount()) {
            showStatus(db::kCellNotSelected, true);
            return;
        }
        const QString text = db::displayText(rs_->rows[static_cast<size_t>(row0)][static_cast<size_t>(f)], ChngFldTyp_);
        // The name carries field and row counted from 1: field Memo at row0 4 gives
        // "DB_Memo5.TXT".
        const QString name = QStringLiteral("DB_") + field + QString::number(row0 + 1) + QStringLiteral(".TXT");
        in_.TxtM[0] = {text, name};
        DTxt32Rc(in_, text, name);
        w_.setDataVisible(true);
        CmbSrch_->setEditText(QString());
    } else if (mode == QStringLiteral("レコード変更")) {
        if (db::isBinaryType(ChngFldTyp_)) {
            showStatus(db::kBinaryChange, true);
            return;
        }
        const int row0 = gridVisible() ? currentGridRow() : rs_->AbsolutePosition() - 1;
        const QVariant v = row0 >= 0 && row0 < rs_->RecordCount() ? rs_->rows[static_cast<size_t>(row0)][static_cast<size_t>(f)] : QVariant();
        const QString text = db::displayText(v, ChngFldTyp_);
        // The limit counts UTF-8 bytes, not characters. In a long text field 84 kana of three
        // bytes are 252 bytes and are shown, while 85 are 255 bytes and leave the box empty.
        CmbSrch_->setEditText(db::isLongTextType(ChngFldTyp_) && text.toUtf8().size() > 253 ? QString() : text);
    } else if (mode == QStringLiteral("列削除")) {
        CmbSrch_->setEditText(field);
    } else if (mode == QStringLiteral("行削除")) {
        const QModelIndexList rows = DBGrd_->selectionModel() ? DBGrd_->selectionModel()->selectedIndexes() : QModelIndexList();
        // The hint gives the span from the lowest to the highest selected row. Selecting rows 2
        // and 5 announces 2 to 5, and DtBsVrRc deletes that whole span, rows 3 and 4 included.
        int first = currentGridRow() + 1, last = first;
        for (const QModelIndex& i : rows) first = std::min(first, i.row() + 1), last = std::max(last, i.row() + 1);
        hint = gridVisible() ? ' ' + QString::number(first) + QStringLiteral("行目から ") + QString::number(last) +
                                   QStringLiteral("行目　　Enterキー")
                             : ' ' + QString::number(rs_->AbsolutePosition()) + QStringLiteral("行目");
    }
    showStatus(hint);
    CmbSrch_->setFocus();
}

// Brings the window up to date after a change. With `records` true the rows are read again in the
// current view and the cell goes back to row0, counted from 0. Otherwise the structure changed, so
// the record set is dropped and the tables are listed anew.
void FDtBs::refreshAfterEdit(bool records, int row0) {
    if (records && rs_) {
        RcrdCnt_ = std::max(1, row0 + 1);
        if (gridVisible()) DtBsOpnGrd();
        else DtBsOpnTxt();
        if (gridVisible() && rs_ && rs_->RecordCount() > 0 && model_->columnCount() > 0) {
            // row0 may lie past the end: after deletions fewer rows remain, and additions pass the
            // old row count. With 10 rows read and row0 10, the cell goes to index 9.
            const int r = std::clamp(row0, 0, rs_->RecordCount() - 1);
            const QModelIndex cur = DBGrd_->currentIndex();
            DBGrd_->setCurrentIndex(model_->index(r, cur.isValid() ? std::min(cur.column(), model_->columnCount() - 1) : 0));
        }
        return;
    }
    // A column or table may have gone, so the old records must not stay bound to the grid.
    rs_.reset();
    DBRcrdOpnSw_ = 0;
    emptyGrid();
    if (TblVw()) printPane(TblVwShw_);
}

// Carries out the command named by the label. File creation and the copies come first, as they
// work on paths from the argument instead of the open session. Then follow the record commands,
// the binary change and the structure changes. A failure reports its message and returns before
// the label is reset, so the argument can be corrected and Enter pressed again.
void FDtBs::DtBsVrRc() {
    const QString mode = LDBSrch_->text();
    const QString arg = CmbSrch_->currentText();
    const bool record = isRecordMode(mode);
    // A record command accepts an empty box: a deletion takes its rows from the grid, the long
    // text comes from the data text box, and an empty value is left for the conversion to judge.
    if (!record && arg.isEmpty()) return showStatus(db::kNoText, true);
    if (!record && arg.trimmed().isEmpty()) return showStatus(db::kNoTextBlank, true);
    QStringList parts;
    QString message;
    db::EditResult r;
    const QString folder = in_.settings.live.text(QStringLiteral("DtBDr"));

    if (mode == QStringLiteral("ファイル作成")) {
        r = db::createDataFile(arg, folder);
        if (!r.ok) return showStatus(r.message, true);
        LMssg3_->setText(r.message);
        DBCnctOFF();
        return;
    }
    if (mode == QStringLiteral("MDBコピー") || mode == QStringLiteral("テキストコピー") || mode == QStringLiteral("Excelコピー")) {
        // The text file copy takes three parts. The other two need a fourth for the source table
        // or the sheet name.
        const int n = mode == QStringLiteral("テキストコピー") ? 3 : 4;
        if (!db::argumentParts(arg, n, parts, message)) return showStatus(message, true);
        if (mode == QStringLiteral("MDBコピー")) r = db::copyDataTable(parts[0], parts[1], parts[2], parts[3]);
        else if (n == 3) r = db::copyTextTable(parts[0], parts[1], parts[2]);
        else r = db::copyExcelTable(parts[0], parts[1], parts[2], parts[3]);
        if (!r.ok) return showStatus(r.message, true);
        // The target path may be the open file, so the table list is read again when there is a
        // session.
        if (session_ && TblVw()) printPane(TblVwShw_);
        showStatus(r.message);
        // Puts the earlier caption back, so that the next Enter is not taken for the same command.
        LDBSrch_->setText(LDBSrchCptnCrnt_);
        return;
    }
    if (!DtBsVrErExm(mode) || !editableSession()) return;
    QSqlDatabase dbase = session_->database();
    const QString table = TblName_.isEmpty() ? CmbTblVw_->currentText() : TblName_;
    const int t = CmbTblVw_->currentIndex();
    const QString type = t >= 0 && t < tableTypes_.size() ? tableTypes_[t] : QString();

    if (record) {
        // The rows the command works on, by identity: the grid's rows carry
        // it whatever order the grid shows them in.
        if (!rs_ || (rs_->rowIds.size() != rs_->rows.size() && mode != QStringLiteral("行追加") && mode != QStringLiteral("N行追加")))
            return showStatus(db::kNoRowIdentity, true);
        // The record set's own table goes first, because the table box may meanwhile name another
        // one, and the row identities are valid just for the table they were read from.
        const QString recordTable = rs_->table.isEmpty() ? table : rs_->table;
        const int row0 = gridVisible() ? currentGridRow() : rs_->AbsolutePosition() - 1;
        if (mode == QStringLiteral("レコード変更") || mode == QStringLiteral("長テキスト変更")) {
            const bool longText = mode == QStringLiteral("長テキスト変更");
            QVariant value;
            if (!db::edit::fieldValue(longText ? fullDataText(in_) : arg, ChngFldTyp_, value, message)) {
                CmbSrch_->setFocus();
                return showStatus(message, true);
            }
            if (row0 < 0 || row0 >= rs_->RecordCount()) return showStatus(db::kCellNotSelected, true);
            r = db::edit::changeValue(dbase, recordTable, rs_->rowIds[static_cast<size_t>(row0)], ChngFldNm_, value);
            if (!r.ok) return showStatus(r.message, true);
            // The record set is read again in record order: find the row again by its identity.
            const qint64 id = rs_->rowIds[static_cast<size_t>(row0)];
            refreshAfterEdit(true, row0);
            if (rs_) {
                const auto it = std::find(rs_->rowIds.begin(), rs_->rowIds.end(), id);
                if (it != rs_->rowIds.end() && gridVisible() && model_->columnCount() > 0)
                    DBGrd_->setCurrentIndex(model_->index(static_cast<int>(it - rs_->rowIds.begin()), DBGrd_->currentIndex().column()));
            }
            showStatus((longText ? QStringLiteral("TxtBx のデータに変更[ ") : QStringLiteral("データを変更[ ")) + ChngFldNm_ +
                       QStringLiteral(" ]　　"));
        } else if (mode == QStringLiteral("行追加")) {
            // A new row is given a value for one field alone. When a named primary key lies on
            // another field, that key would get no value, so the addition is refused.
            if (!PKyName_.trimmed().isEmpty() && PKyFld_.compare(ChngFldNm_, Qt::CaseInsensitive) != 0)
                return showStatus(db::kKeyRowAdd, true);
            QVariant value;
            if (!db::edit::fieldValue(arg, ChngFldTyp_, value, message)) return showStatus(message, true);
            r = db::edit::addRow(dbase, recordTable, ChngFldNm_, value);
            if (!r.ok) return showStatus(r.message, true);
            // The old row count is the 0-based position after the last old row, which is where a
            // row added at the end appears. It is taken before the records are read again.
            refreshAfterEdit(true, rs_ ? rs_->RecordCount() : 0);
            showStatus(db::kDoneAdd);
        } else if (mode == QStringLiteral("行削除")) {
            std::vector<int> rows;
            if (gridVisible()) {
                int first = row0, last = row0;
                if (DBGrd_->selectionModel())
                    for (const QModelIndex& i : DBGrd_->selectionModel()->selectedIndexes())
                        first = std::min(first, i.row()), last = std::max(last, i.row());
                // Filled from the bottom up, so front() is the highest row and back() the lowest.
                // Rows 1 to 3 become {3, 2, 1}, and the message below names rows 2 to 4.
                for (int k = last; k >= first; --k) rows.push_back(k);
            } else {
                rows.push_back(row0);
            }
            // All identities are collected before anything is deleted, so one row outside the
            // record set stops the command with the data unchanged.
            std::vector<qint64> ids;
            for (int k : rows) {
                if (k < 0 || k >= rs_->RecordCount()) return showStatus(db::kCellNotSelected, true);
                ids.push_back(rs_->rowIds[static_cast<size_t>(k)]);
            }
            r = db::edit::deleteRows(dbase, recordTable, ids);
            if (!r.ok) return showStatus(r.message, true);
            const int first = rows.back() + 1, last = rows.front() + 1;
            // Moves to the row above the deleted block: with first 4, counted from 1, the index is
            // 2, the third row. A block at the top gives index 0.
            refreshAfterEdit(true, std::max(0, first - 2));
            showStatus(gridVisible() ? ' ' + QString::number(first) + QStringLiteral("行目から ") + QString::number(last) +
                                           QStringLiteral("行目を削除")
                                     : ' ' + QString::number(first) + QStringLiteral("行目を削除"));
        } else {
            r = db::edit::addNRows(dbase, recordTable, ChngFldNm_, ChngFldTyp_, arg);
            if (!r.ok) return showStatus(r.message, true);
            refreshAfterEdit(true, rs_ ? rs_->RecordCount() : 0);
            showStatus(r.message);
        }
        // Record commands return without resetting the label, so the mode stays active and Enter
        // can be used again for the next row or value.
        return;
    }

    if (mode == QStringLiteral("バイナリ変更")) return BnryMChng(dbase, table, arg);

    using namespace db::edit;
    if (mode == QStringLiteral("列追加")) {
        if (!db::argumentParts(arg, 2, parts, message)) return showStatus(message, true);
        r = addColumn(dbase, table, parts[0], parts[1]);
    } else if (mode == QStringLiteral("列削除")) {
        r = dropColumn(dbase, table, arg.trimmed());
    } else if (mode == QStringLiteral("テーブル追加")) {
        r = createTable(dbase, arg);
    } else if (mode == QStringLiteral("テーブル削除")) {
        r = dropTable(dbase, table, type, arg.trimmed());
    } else if (mode == QStringLiteral("ビュー削除")) {
        r = dropView(dbase, table, type, arg.trimmed());
    } else if (mode == QStringLiteral("名前の変更")) {
        r = renameTable(dbase, table, arg.trimmed());
    } else if (mode == QStringLiteral("主キー設定")) {
        r = setPrimaryKey(dbase, table, ChngFldNm_, arg.trimmed());
    } else if (mode == QStringLiteral("外部キー設定")) {
        if (!db::argumentParts(arg, 3, parts, message)) return showStatus(message, true);
        r = setForeignKey(dbase, table, ChngFldNm_, parts[0], parts[1], parts[2]);
    } else if (mode == QStringLiteral("CHECK設定")) {
        if (!db::argumentParts(arg, 2, parts, message)) return showStatus(message, true);
        r = setCheck(dbase, table, parts[0], parts[1]);
    } else {
        // Reached by the three release modes for primary key, foreign key and CHECK. They share
        // one call, with the constraint named in the search box.
        r = dropConstraint(dbase, table, arg.trimmed());
    }
    if (!r.ok) return showStatus(r.message, true);
    // The name in the table box no longer exists after these commands, so it is cleared before the
    // list is read again.
    if (mode == QStringLiteral("名前の変更") || mode == QStringLiteral("テーブル削除") || mode == QStringLiteral("ビュー削除"))
        CmbTblVw_->setEditText(QString());
    refreshAfterEdit(false, 0);
    showStatus(r.message);
    LDBSrch_->setText(LDBSrchCptnCrnt_);
}

// Writes one of the binary memories into a single cell. "Photo, 12, 2" puts BnryM2 into field
// Photo of row 12. The row is its position among all rows of the table, not the grid's row. Spaces
// around the parts are dropped and parts after the third are ignored.
void FDtBs::BnryMChng(QSqlDatabase dbase, const QString& table, const QString& arg) {
    const QStringList parts = arg.split(QChar(','));
    const auto part = [&](int k) { return k < parts.size() ? parts[k].trimmed() : QString(); };
    if (part(0).isEmpty()) return showStatus(db::kNoColumnName, true);
    if (part(1).isEmpty()) return showStatus(db::kNoRowNumber, true);
    if (part(2).isEmpty()) return showStatus(db::kNoMemoryNumber, true);
    bool rowOk = false, memoryOk = false;
    const int row = part(1).toInt(&rowOk);
    const int n = part(2).toInt(&memoryOk);
    // Must come before memories()[n] is read, as n is used there as an index without another
    // check.
    if (!memoryOk || n < 0 || n > 3) return showStatus(db::kMemoryRange, true);
    if (!rowOk) return showStatus(db::kNoSuchRow, true);
    const PictureWindow* pictures = pictureWindow(w_);
    const QString memory = QStringLiteral("BnryM") + QString::number(n);
    if (!pictures || !pictures->memories()[n].loaded || pictures->memories()[n].bytes.isEmpty())
        return showStatus(memory + db::kNoDataSuffix, true);
    const db::EditResult r = db::edit::changeBinary(dbase, table, db::unbracket(part(0)), row, pictures->memories()[n].bytes);
    if (!r.ok) return showStatus(r.message, true);
    // Records are read again if some are open. RcrdCnt_ counts from 1 and the row argument from 0.
    if (rs_ && DBRcrdOpnSw_ != 0) refreshAfterEdit(true, std::max(0, RcrdCnt_ - 1));
    showStatus(' ' + QString::number(row) + QStringLiteral("行目(全行での位置) のデータを ") + memory + QStringLiteral(" に変更"));
    LDBSrch_->setText(LDBSrchCptnCrnt_);
}

void FDtBs::BnryM0DtVw(const QString& extension, bool outside) {
    PictureWindow* pictures = pictureWindow(w_);
    if (!pictures || !pictures->memories()[0].loaded) return showStatus(db::kNoBnryM0, true);
    QString name = pictures->memories()[0].name;
    // Cuts at the first dot, so "photo.old.bmp" shown as WAV becomes "photo.WAV". A name that
    // starts with a dot is kept whole and the extension added. The new name is stored in the
    // memory too, so it remains after the display.
    const int dot = name.indexOf(QChar('.'));
    if (dot > 0) name.truncate(dot);
    name += QChar('.') + extension;
    pictures->setBinaryMemory(0, pictures->memories()[0].bytes, name);
    pictures->showBinaryMemory(0, outside);
}

// Needs the cursor setting 3 and open records. The grid's current column decides the field, else
// the field box does. Nothing is read from the file again; the rows of rs_ are rearranged in
// place.
void FDtBs::sortRecords(int order) {
    if (set_.UseCrsr != 3) return showStatus(db::kClientOnly, true);
    if (!rs_ || DBRcrdOpnSw_ == 0) return ErTrDB(QStringLiteral("DBNOpn"), -1, QString());
    QString field = currentField();
    if (gridVisible()) {
        const QModelIndex i = DBGrd_->currentIndex();
        const int f = i.isValid() ? model_->fieldOfColumn(i.column()) : -1;
        if (f >= 0) field = rs_->fields[static_cast<size_t>(f)].name;
    }
    const int f = rs_->fieldIndex(field);
    if (order != 0 && f < 0) return showStatus(db::kFieldNotSelected, true);
    const QModelIndex cur = DBGrd_->currentIndex();
    // Record order needs no field, so f may be -1 here. It is raised to 0 to give a valid index,
    // which the comparison ignores for order 0.
    sortRows(*rs_, std::max(f, 0), order);
    if (gridVisible()) {
        model_->bind(rs_);
        if (rs_->RecordCount() > 0 && model_->columnCount() > 0)
            DBGrd_->setCurrentIndex(model_->index(0, cur.isValid() ? cur.column() : 0));
        DBGrd_->setFocus();
    } else {
        // The old position now holds another record, so the text view starts again at the first
        // one.
        rs_->MoveFirst();
        RcrdCnt_ = 1;
        if (rs_->RecordCount() > 0) TxtBxDBVw();
    }
}

// Unlike sortRecords it works in the grid view alone, takes its field from the current cell and
// does not ask for a cursor setting. It reorders the same rs_, so the text view follows this order
// too until the records are read again or sorted by record order.
void FDtBs::sortGrid(int order) {
    if (!gridVisible()) return;
    if (!rs_ || DBRcrdOpnSw_ == 0) return ErTrDB(QStringLiteral("DBNOpn"), -1, QString());
    const QModelIndex cur = DBGrd_->currentIndex();
    const int f = cur.isValid() ? model_->fieldOfColumn(cur.column()) : -1;
    if (f < 0) return showStatus(db::kCellNotSelected, true);
    // The rows move with their identities: later changes still reach the
    // record each row shows.
    sortRows(*rs_, f, order);
    model_->bind(rs_);
    // Goes to the top row in the column that was sorted, using the index taken before the model
    // was bound again.
    DBGrd_->setCurrentIndex(model_->index(0, cur.column()));
    DBGrd_->setFocus();
    showStatus(db::kGridUnsorted);
}

}  // namespace zevra
