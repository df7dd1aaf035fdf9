// FDtBs: choosing the file, listing tables, constraints and fields, showing
// records, the searches, typed SQL, disconnecting and the error path.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>

#include <algorithm>
#include <cstdlib>

#include "calcwin/fmain.h"
#include "common/cp932.h"
#include "common/filekind.h"
#include "database/field_types.h"
#include "database/jet_sql.h"
#include "database/messages.h"
#include "database/search_sql.h"
#include "databasewin/fdtbs.h"
#include "picturewin/picture_window.h"
#include "databasewin/record_model.h"
#include "interp/paging.h"

namespace zevra {

namespace {

constexpr uint32_t kBlue = 0xFF0000;    // colour 1 (red in the lowest byte)
constexpr uint32_t kYellow = 0x00FFFF;  // colour 14
const QString kCrLf = QStringLiteral("\r\n");

// A value counts as true when it is neither null, nor zero, nor empty.
bool isTrue(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return false;
    switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int: return v.toLongLong() != 0;
        case QMetaType::Double: return v.toDouble() != 0;
        case QMetaType::QByteArray: return !v.toByteArray().isEmpty();
        // Any other type is judged by its text: "0.00" reads as the number 0 and is false, "abc"
        // is no number and is true because it isn't empty, and "" is false.
        default: {
            const QString s = v.toString();
            bool number = false;
            const double d = s.toDouble(&number);
            return number ? d != 0 : !s.isEmpty();
        }
    }
}

QString colour(uint32_t bgr) {
    // The lowest byte comes out first, as the red pair of the style sheet: 0x00FFFF gives FF, FF,
    // 00 and so "#ffff00", which is yellow, while 0xFF0000 gives "#0000ff".
    return QStringLiteral("color: #%1%2%3;")
        .arg(bgr & 0xFF, 2, 16, QChar('0'))
        .arg((bgr >> 8) & 0xFF, 2, 16, QChar('0'))
        .arg((bgr >> 16) & 0xFF, 2, 16, QChar('0'));
}

}  // namespace

// ---- status lines and the information pane ---------------------------------

void FDtBs::SetShw() {
    // The caption is taken from a copy, so building it leaves set_ as it was.
    db::DatabaseSettings shown = set_;
    QString line = shown.LMssg2Cptn();
    // The provider tag is the one of the current connection.
    if (line.startsWith(QLatin1String("MSJ"))) line.replace(0, 3, PrvdrNameShw_);
    else if (line.startsWith(QLatin1String("ODBC"))) line.replace(0, 4, PrvdrNameShw_);
    LMssg2_->setText(line);
    LMssg2_->setStyleSheet(colour(kBlue));
}

// Both calls are needed: the label keeps its last style, so an error in yellow would otherwise
// colour the next ordinary message as well.
void FDtBs::showStatus(const QString& text, bool error) {
    LMssg2_->setText(text);
    LMssg2_->setStyleSheet(colour(error ? kYellow : kBlue));
}

void FDtBs::DBStTr() {
    w_.picture().clear();
    SetShw();
}

void FDtBs::printPane(const QString& text) {
    PictureBox& pane = w_.picture();
    pane.clear();
    pane.setCurrent(0, 0);
    // The table and field lists put a line break before each entry, so a leading CR LF is dropped
    // here to keep the first line of the pane from being blank.
    pane.print(text.startsWith(kCrLf) ? text.mid(2) : text);
}

QString FDtBs::currentField() const { return CmbFldVw_->currentText(); }

// The index refers to fields_, the fields of the last table read by FldVw. The match is exact,
// including case, and of two equal names the first wins.
int FDtBs::fieldIndex(const QString& n) const {
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].name == n) return static_cast<int>(i);
    return -1;
}

bool FDtBs::keepGoing() {
    // Pending events (Esc among them) run every few records, not after
    // every one: a listing of many records stays fast.
    if (++pumpCount_ % 64 == 0) QCoreApplication::processEvents();
    // False tells the reading loop to stop. DtBsCnclSw_ can change during processEvents, which may
    // also run other handlers of this window in the middle of a query; the KyDwnSw_ flags keep the
    // three box handlers from entering themselves that way.
    return DtBsCnclSw_ == 0;
}

// ---- DBSet --------------------------------------------------------------------

bool FDtBs::DBSetTr() {
    // The old settings must be copied before the call, because the call is given set_ itself and
    // the comparison below needs both states.
    const db::DatabaseSettings before = set_;
    const db::DBSetResult r = db::DBSetTr(in_.settings.live.text(QStringLiteral("DBSet")), set_);
    // A connection opened under other data-change, cursor or provider
    // settings is not kept.
    if (before.DtBsChng != set_.DtBsChng || before.UseCrsr != set_.UseCrsr || before.provider != set_.provider)
        DBCnctOFF();
    refreshMenuChecks();
    SetShw();
    if (r.ok) return true;
    // Mode -10 moves no focus and skips the shared error display, so the message appears in the
    // status line alone.
    ErTrDB(QStringLiteral("DBSetTr"), -10, r.message);
    return false;
}

// ---- the error path -------------------------------------------------------------

void FDtBs::ErTrDB(const QString& source, int focusMode, const QString& prepared, const QString& errorText) {
    // Many steps here return void, so callers test this flag after a call such as DtBsOpnTr to
    // learn whether it failed.
    failedNow_ = true;
    QString message = prepared;
    // The size of mode picks the box that gets the focus (1 table, 2 field, 3 search, 4 grid) and
    // its sign decides on the shared error display. So 3 focuses the search box and reports, -3
    // focuses it without reporting, and 0 reports and leaves the focus alone. The fixed source
    // names below override the caller's mode, apart from NRcrd.
    int mode = focusMode;
    if (source == QLatin1String("NRcrd")) message = db::kNoRecordTag;
    else if (source == QLatin1String("FlNOpn")) message = db::kFileNotOpened, mode = 0;
    else if (source == QLatin1String("DBNOpn")) message = db::kDbNotOpened, mode = -1;
    else if (source == QLatin1String("TblNOpn"))
        message = (CmbTblVw_->currentText().isEmpty() ? db::kTableWord : CmbTblVw_->currentText()) + db::kNotOpenedEnd,
        mode = -1;
    else if (source == QLatin1String("FldNOpn"))
        message = (currentField().isEmpty() ? db::kFieldWord : currentField()) + db::kNotOpenedEnd, mode = -2;
    else if (source == QLatin1String("FldNSlct")) message = db::kFieldNotSelected, mode = -2;
    else if (source == QLatin1String("GrdSelNSlct")) message = db::kCellNotSelected, mode = 0;
    // The message has to be complete before this call: disconnecting empties the field box and
    // sets it to "*", and FldNOpn puts the name from that box into its text.
    DBCnctOFF();
    // -1 marks a file that can't be handled. Disconnecting leaves that value alone, and turning it
    // into 0 here makes PrvdrTblTr ask for a file instead of trying this one again.
    if (DtBsFlOpnSw_ == -1) DtBsFlOpnSw_ = 0;
    const QString shown = errorText.isEmpty() ? message : errorText + kCrLf + message;
    // The limit is tested in CP932 bytes but the cut is made in characters. With the grid hidden,
    // 40 double-byte characters are 80 bytes, over 70, and are cut to 35 characters, which is 70
    // bytes. An ASCII text of 80 characters is cut to 35 as well.
    const qsizetype bytes = toCp932(shown).size();
    QString cut = shown;
    if (gridVisible() && bytes > 200) cut = shown.left(100);
    else if (!gridVisible() && bytes > 70) cut = shown.left(35);
    showStatus(cut, true);
    // A typed statement keeps its mode after a failure, so the user can correct it and run it
    // again; the other modes fall back to plain selection in the current view.
    if (DtBsOpnSw_ != QLatin1String("Exct"))
        DtBsOpnSw_ = gridVisible() ? QStringLiteral("SlctG") : QStringLiteral("SlctT");
    if (isVisible()) {
        switch (std::abs(mode)) {
            case 1: CmbTblVw_->setFocus(); break;
            case 2: CmbFldVw_->setFocus(); break;
            case 3: CmbSrch_->setFocus(); break;
            case 4: DBGrd_->setFocus(); break;
            default: break;
        }
    }
    w_.setDataVisible(false);
    if (mode >= 0) {
        // The shared error display: the text in the picture box and TxtM0.
        in_.report(shown, ErrKind::ErMsgNPg, source);
    }
    LDBSrch_->setText(LDBSrchCptnCrnt_);
}

// ---- choosing the file -----------------------------------------------------------

void FDtBs::DtFlOpnTr() {
    TblVwShw_.clear();
    FldVwShw_.clear();
    DBStTr();
    QString path;
    // A file handed over beforehand is used once and skips the dialog; clearing it lets the next
    // call ask again.
    if (!pendingFile_.isEmpty()) {
        path = pendingFile_;
        pendingFile_.clear();
    } else {
        if (dialogFolder_.isEmpty()) dialogFolder_ = in_.settings.live.text(QStringLiteral("DtBDr"));
        path = openDialog ? openDialog(dialogFolder_) : QString();
        if (path.isEmpty()) return;  // cancelled: nothing happens
    }
    // The old session has to go before DtSrcName_ changes. PrvdrTblTr opens a session only when
    // there is none, so a kept one would go on serving the previous file.
    DBCnctOFF();
    const PathParts parts = FlPthSpl(path);
    if (!parts.folder.isEmpty()) dialogFolder_ = parts.folder;
    // DtBsFlOpnSw_ climbs step by step: 0 no usable file, 1 file chosen, 2 session open, 3 tables
    // listed, 4 records shown in the grid, search results shown as text or a typed statement done.
    // Later steps test it to see whether they may run.
    DtBsFlOpnSw_ = 1;
    DtSrcName_ = QFileInfo(path).absoluteFilePath();
    LMssg3CptnF_ = DtSrcName_;
    LMssg3ShowsKeys_ = false;
    LMssg3_->setText(LMssg3CptnF_);
    int kind = db::databaseKind(DtSrcName_);
    // The file kind alone doesn't settle dBASE against FoxPro, so the user is asked; a "no", or no
    // askDbase function, means FoxPro.
    if (kind == filekind::kDbf) kind = askDbase && askDbase() ? db::kDBase : db::kFoxPro;
    DBFlTyp_ = kind;
    CmbFldVw_->setEditText(QStringLiteral("*"));
    if (TblVw()) printPane(TblVwShw_);
}

bool FDtBs::PrvdrTblTr() {
    if (DtBsFlOpnSw_ < 1 || DtSrcName_.isEmpty()) {
        ErTrDB(QStringLiteral("FlNOpn"), 0, QString());
        return false;
    }
    // The plan is worked out on every call, even with a session open, so a change of provider name
    // reaches the status line.
    const db::ConnectionPlan plan =
        db::planConnection(DBFlTyp_, DtSrcName_, in_.settings.live.text(QStringLiteral("DtBDr")), set_);
    if (PrvdrNameShw_ != plan.PrvdrNameShw) {
        PrvdrNameShw_ = plan.PrvdrNameShw;
        if (DtBsFlOpnSw_ == 2) DtBsFlOpnSw_ = 1;
        SetShw();
    }
    if (!plan.ok) {
        CmbTblVw_->clear();
        // ErTrDB turns this -1 into 0, so the file has to be chosen again before anything else can
        // run.
        DtBsFlOpnSw_ = -1;
        ErTrDB(QStringLiteral("PrvdrTblTr"), -10, plan.error);
        return false;
    }
    CnnctnSet_ = plan.CnnctnSet;
    ownTable_ = plan.ownTable;
    // An open session is reused, which makes it cheap to call this before each operation. After
    // DBCnctOFF the next call opens the same file again from DtSrcName_.
    if (!session_) {
        try {
            db::SessionRequest r;
            r.plan = plan;
            r.DBFlTyp = DBFlTyp_;
            r.DtSrcName = DtSrcName_;
            // Whether data may be changed is fixed when the session opens. That is why DBSetTr
            // disconnects when this setting changes.
            r.readOnly = !set_.dataChange();
            session_ = db::DataSession::open(r);
        } catch (const db::DbFault& f) {
            // A file that can't be handled is marked for good and noted in the status line; other
            // faults leave the state at 1, so a later action may try again, and they go to the
            // shared error display too.
            if (f.text == db::kCannotHandle) DtBsFlOpnSw_ = -1;
            ErTrDB(QStringLiteral("TblVw"), f.text == db::kCannotHandle ? -10 : 0, f.text);
            return false;
        }
    }
    // A state of 3 or 4 is kept, so a repeated call doesn't undo later steps.
    if (DtBsFlOpnSw_ < 2) DtBsFlOpnSw_ = 2;
    return true;
}

bool FDtBs::TblVw() {
    w_.setPointer(Host::Pointer::Busy);
    // The work sits in a lambda so that each early return still passes the line below that
    // restores the pointer.
    const bool ok = [this] {
        if (!PrvdrTblTr()) return false;
        // Must be read before the box is cleared; it lets the chosen table stay selected when the
        // list is rebuilt.
        const QString remembered = CmbTblVw_->currentText();
        // Here the file itself is the one table, named after the file, so the session isn't asked
        // for a list and SystmDB isn't called.
        if (ownTable_) {
            TblSum_ = 0;
            TblCnt_ = 1;
            TblName_ = FlPthSpl(DtSrcName_).name;
            CmbTblVw_->clear();
            CmbTblVw_->addItem(TblName_);
            tableTypes_ = {QStringLiteral("TABLE")};
            LMssg1Cptn_ = QStringLiteral("1Tbl  ");
            TblVwShw_ = kCrLf + TblName_ + QStringLiteral("  (TABLE)");
            in_.TxtM[0] = {TblVwShw_, QStringLiteral("M0Tbl.TXT")};
            DtBsFlOpnSw_ = std::max(DtBsFlOpnSw_, 3);
            return true;
        }
        std::vector<db::TableEntry> tables;
        try {
            tables = session_->tables();
        } catch (const db::DbFault& f) {
            if (gridVisible()) emptyGrid();
            else w_.setDataText(QString());
            ErTrDB(QStringLiteral("TblVw"), 0, f.text);
            return false;
        }
        CmbTblVw_->clear();
        TblVwShw_.clear();
        tableTypes_.clear();
        for (const db::TableEntry& t : tables) {
            CmbTblVw_->addItem(t.name);
            TblVwShw_ += kCrLf + t.name + QStringLiteral("  (") + t.type + QStringLiteral(")");
            tableTypes_ << t.type;
        }
        TblSum_ = static_cast<int>(tables.size());
        // The caption starts afresh here and later steps append to it, for example "12Tbl  " and
        // then "5Fld  240Rcr   ". FldVw calls this method first, so the parts don't pile up over
        // repeated calls.
        LMssg1Cptn_ = QString::number(TblSum_) + QStringLiteral("Tbl  ");
        int found = CmbTblVw_->findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // A table that is gone, or a first listing, falls back to the first entry; with no tables
        // at all the box gets index -1.
        if (found < 0) found = 0;
        CmbTblVw_->setCurrentIndex(TblSum_ > 0 ? found : -1);
        TblCnt_ = found;
        TblName_ = CmbTblVw_->currentText();
        // Has to follow both the list and the selection: it reads the selected table from the box
        // and puts the constraint lines in front of TblVwShw_.
        SystmDB();
        LMssg3_->setText(LMssg3ShowsKeys_ ? LMssg3CptnK_ : LMssg3CptnF_);
        DtBsFlOpnSw_ = std::max(DtBsFlOpnSw_, 3);
        return true;
    }();
    w_.setPointer(Host::Pointer::Normal);
    if (ok) {
        LMssg1_->setText(LMssg1Cptn_);
        if (TblVwShw_.isEmpty()) showStatus(db::kNoTables);
    }
    return ok;
}

void FDtBs::SystmDB() {
    if (DtBsFlOpnSw_ < 2 || !session_) {
        ErTrDB(QStringLiteral("DBNOpn"), -1, QString());
        return;
    }
    // Constraints are read for the table now selected in the box, so the key fields below describe
    // that table and no other.
    KyTbl_ = CmbTblVw_->currentText();
    PKyFld_ = PKyName_ = FKyFld_ = FKyName_ = ChckFld_ = ChckName_ = QString();
    LMssg3CptnK_.clear();
    if (PrvdrNameShw_ == QLatin1String("ODBC")) {
        // Constraints aren't queried over ODBC; a single space stands in for the names, and the
        // table list is stored without constraint lines.
        PKyName_ = FKyName_ = ChckName_ = QStringLiteral(" ");
        in_.TxtM[0] = {TblVwShw_, QStringLiteral("M0Tbl.TXT")};
        return;
    }
    std::vector<db::ConstraintEntry> keys;
    try {
        keys = session_->constraints(KyTbl_);
    } catch (const db::DbFault&) {
        // Constraints are extra information, so a fault here just leaves their lines out and the
        // table list still appears.
        keys.clear();
    }
    QStringList lines;
    // At most ten constraints are taken. Each gets a line such as "PRIMARY KEY   T=Orders  F=ID
    // K=PK1", but the fields for each type hold one entry, so with a key over two columns PKyFld_
    // ends up with the later column.
    for (size_t i = 0; i < keys.size() && i < 10; ++i) {
        const db::ConstraintEntry& k = keys[i];
        const QString keyName = k.name.isEmpty() ? QStringLiteral("NoName") : k.name;
        const QString line = QStringLiteral(" T=") + KyTbl_ + QStringLiteral("  F=") + k.column + QStringLiteral("  K=") + keyName;
        if (k.type == QLatin1String("PRIMARY KEY")) PKyFld_ = k.column, PKyName_ = keyName;
        else if (k.type == QLatin1String("FOREIGN KEY")) FKyFld_ = k.column, FKyName_ = keyName;
        else if (k.type == QLatin1String("CHECK")) ChckFld_ = k.column, ChckName_ = keyName;
        lines << k.type + QStringLiteral("  ") + line;
    }
    // The member first carries all lines so that they can go in front of the table list, whose own
    // leading CR LF separates the two. Afterwards it keeps the first line alone, which is what
    // fits the LMssg3_ label.
    LMssg3CptnK_ = lines.join(kCrLf);
    TblVwShw_ = LMssg3CptnK_ + TblVwShw_;
    LMssg3CptnK_ = lines.isEmpty() ? QString() : lines.first();
    in_.TxtM[0] = {TblVwShw_, QStringLiteral("M0Tbl.TXT")};
}

bool FDtBs::FldVw() {
    // Listing the tables again opens the session if needed and restarts the caption that this
    // method extends.
    if (!TblVw()) return false;
    TblName_ = CmbTblVw_->currentText();
    FileTypTbl_ = db::quoteName(TblName_);
    // Read after TblVw and before the clear, so the user's field, or "*", can be selected again
    // below.
    const QString remembered = currentField();
    CmbFldVw_->clear();
    FldSum_ = 0;
    FldVwShw_.clear();
    db::RecordSet all;
    try {
        // The whole table is read, not just its structure: the record count and the count of true
        // values below both come from these rows.
        all = session_->query(QStringLiteral("SELECT * FROM ") + FileTypTbl_, true, [this] { return keepGoing(); });
    } catch (const db::DbFault& f) {
        // While typed SQL is in use, an unreadable table is noted in the label and the connection
        // stays open; otherwise ErTrDB disconnects.
        if (DtBsOpnSw_ == QLatin1String("Exct")) {
            LMssg3_->setText(db::kInvalidTable);
            return false;
        }
        ErTrDB(QStringLiteral("FldVw"), 0, db::kInvalidTable, f.text);
        return false;
    }
    fields_ = all.fields;
    AllFldRcrdSm_ = all.RecordCount();
    FldSum_ = static_cast<int>(fields_.size());
    // A table without fields still counts as success. Callers have to test FldSum_ before they use
    // fields_.front() or a field index.
    if (FldSum_ == 0) {
        LMssg1Cptn_ = QStringLiteral("0F") + LMssg1Cptn_;
        FldName_.clear();
        AllFldRcrdSm_ = 0;
        RcrdSmAll_ = 0;
        in_.TxtM[0] = {TblVwShw_ + kCrLf + FldVwShw_, QStringLiteral("M0Fld.TXT")};
        return true;
    }
    LMssg1Cptn_ += QString::number(FldSum_) + QStringLiteral("Fld  ") + QString::number(AllFldRcrdSm_) +
                   QStringLiteral("Rcr   ");
    FldBnryCnt_ = 0;
    for (const db::Field& f : fields_) {
        CmbFldVw_->addItem(f.name);
        FldVwShw_ += kCrLf + f.name + QStringLiteral("(") + QString::number(f.definedSize) + QStringLiteral(")   ") +
                     db::FldTypTr(f.type);
        if (db::isBinaryType(f.type)) ++FldBnryCnt_;
    }
    // "*" goes in last, so its index equals FldSum_ and the indexes before it match fields_.
    CmbFldVw_->addItem(QStringLiteral("*"));
    FldSmBnry_ = FldSum_ - FldBnryCnt_;
    int found = CmbFldVw_->findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found < 0) found = 0;
    CmbFldVw_->setCurrentIndex(found);
    // With 5 fields, a remembered "*" is found at 5, which is no field, so FldCnt_ becomes 0: the
    // box shows "*" while FldName_ and FldTyp_ describe the first field.
    FldCnt_ = found < FldSum_ ? found : 0;
    FldName_ = fields_[static_cast<size_t>(FldCnt_)].name;
    FldTyp_ = fields_[static_cast<size_t>(FldCnt_)].type;
    // Counts the rows in which the current field is true; the search caption shows this number
    // beside the number of matches.
    RcrdSmAll_ = 0;
    for (const auto& row : all.rows)
        if (isTrue(row[static_cast<size_t>(FldCnt_)])) ++RcrdSmAll_;
    in_.TxtM[0] = {TblVwShw_ + kCrLf + FldVwShw_, QStringLiteral("M0Fld.TXT")};
    LMssg1_->setText(LMssg1Cptn_);
    return true;
}

// ---- showing records -----------------------------------------------------------------

void FDtBs::emptyGrid() {
    // The grid must let go of its records before they are replaced or dropped. With DBGrdCnctSw_
    // at 0, PtVwGT no longer takes its position from the grid.
    model_->bind(nullptr);
    DBGrdCnctSw_ = 0;
}

void FDtBs::bindGrid() {
    model_->bind(rs_);
    DBGrdCnctSw_ = 1;
    // The setting is divided by 15 in whole numbers and held to at least 20: 1500 gives 100, while
    // 200 gives 13 and becomes 20.
    DBGrd_->horizontalHeader()->setDefaultSectionSize(std::max(20, set_.GrdColWdth / 15));
    // RcrdCnt_ counts from 1 and model rows from 0, so record 3 selects row 2. An empty set or a
    // model without columns has no cell to select.
    if (rs_ && rs_->RecordCount() > 0 && model_->columnCount() > 0)
        DBGrd_->setCurrentIndex(model_->index(std::max(0, RcrdCnt_ - 1), 0));
}

bool FDtBs::DtBsOpn0(const QString& truthField) {
    try {
        // A field named after WHERE keeps the records where it is true; the
        // test is made here, the same on every engine.
        QString sql = SrcSet_;
        // The plain statement is sent in place of SrcSet_, which keeps its WHERE text; the filter
        // below does the work of that WHERE.
        if (!truthField.isEmpty()) sql = QStringLiteral("SELECT * FROM ") + FileTypTbl_;
        auto rs = std::make_shared<db::RecordSet>(session_->query(sql, SrcSet_.startsWith(QLatin1String("SELECT * FROM [")),
                                                                  [this] { return keepGoing(); }));
        if (!truthField.isEmpty()) {
            const int f = rs->fieldIndex(truthField);
            db::RecordSet kept;
            kept.fields = rs->fields;
            kept.table = rs->table;
            for (size_t i = 0; i < rs->rows.size(); ++i) {
                // If the result has no such field, f is negative and the rows all stay. With
                // values 0, 5 and null one row is kept, and RcrdSum_ becomes 1.
                if (f >= 0 && !isTrue(rs->rows[i][static_cast<size_t>(f)])) continue;
                kept.rows.push_back(rs->rows[i]);
                // rowIds runs parallel to rows, so both must be filtered in step; otherwise an id
                // would belong to a different record.
                if (!rs->rowIds.empty()) kept.rowIds.push_back(rs->rowIds[i]);
            }
            kept.MoveFirst();
            *rs = std::move(kept);
        }
        // rs_ changes only once the query and the filter have finished, so a fault on the way
        // can't leave it half filled.
        rs_ = std::move(rs);
    } catch (const db::DbFault& f) {
        ErTrDB(QStringLiteral("DtBsOpn0"), DtBsOpnSw_.startsWith(QLatin1String("Srch")) ? 3 : 0, f.text);
        return false;
    }
    RcrdSum_ = rs_->RecordCount();
    DBRcrdOpnSw_ = 1;
    return true;
}

void FDtBs::DtBsOpnGrd() {
    DtBsOpnSw_ = QStringLiteral("SlctG");
    DtBsOpnTr();
}

void FDtBs::DtBsOpnTxt() {
    DtBsOpnSw_ = QStringLiteral("SlctT");
    DtBsOpnTr();
    if (!failedNow_ && rs_ && RcrdSum_ > 0) {
        TxtBxDBVw();
        PtVwGT();
    }
}

void FDtBs::DtBsOpnTr() {
    // Below state 3 no table list has been read, so there is nothing to select from.
    if (DtBsFlOpnSw_ <= 2) {
        ErTrDB(QStringLiteral("DBNOpn"), -1, QString());
        return;
    }
    // DtBsOpnSw_ joins the kind of request and the view: SlctG, SlctT, SrchG and SrchT, with G for
    // the grid and T for text. Exct, a typed statement, has no view letter, and SrcSetExct checks
    // the view itself.
    const bool search = DtBsOpnSw_.startsWith(QLatin1String("Srch")) || DtBsOpnSw_ == QLatin1String("Exct");
    if (search && DBSrchRtrnTxt_.isEmpty()) {
        showStatus(db::kNoText);
        return;
    }
    // A typed statement may concern other tables than the one selected, so it leaves here before
    // FldVw reads that table.
    if (DtBsOpnSw_ == QLatin1String("Exct")) {
        SrcSetExct();
        if (!failedNow_) DtBsFlOpnSw_ = 4;
        return;
    }
    const bool grid = DtBsOpnSw_.endsWith('G');
    if (!FldVw()) return;
    if (FldSum_ == 0) {
        if (grid) emptyGrid();
        else w_.setDataText(QString());
        showStatus(db::kNoFields);
        return;
    }
    QString truthField;
    if (DtBsOpnSw_.startsWith(QLatin1String("Srch"))) {
        db::SearchInput input;
        input.text = DBSrchRtrnTxt_;
        input.table = TblName_;
        for (const db::Field& f : fields_) input.fields.push_back({f.name, f.type});
        input.field = currentField();
        input.andSymbol = set_.SrchDvAnd;
        input.orSymbol = set_.SrchDvOr;
        input.notSymbol = set_.SrchDvNot;
        // The caption of the search label is the mode itself: the field caption builds a condition
        // by field, and other captions a character search.
        const db::SearchSql sql = LDBSrch_->text() == db::kModeField ? db::SrcSetFld(input) : db::SrcSetChr(input);
        for (const QString& note : sql.notes) w_.setLabel(4, note);
        if (!sql.ok) {
            // A status-only answer keeps the connection and the records; other refusals go through
            // ErTrDB, which disconnects and focuses the search box.
            if (sql.statusOnly) showStatus(sql.message);
            else ErTrDB(sql.source, -3, sql.message);
            return;
        }
        SrcSet_ = sql.sql;
        if (grid) emptyGrid();
        if (!DtBsOpn0(QString())) return;
        RcrdCnt_ = 1;
        // Matches come first, then the rows where the current field is true, for example "3R(
        // 40R)".
        LMssg1Cptn_ += QString::number(RcrdSum_) + QStringLiteral("R( ") + QString::number(RcrdSmAll_) + QStringLiteral("R)");
        LMssg1_->setText(LMssg1Cptn_);
        CmbSrch_->setFocus();
    } else {
        QString field = currentField();
        // The text view shows one field at a time, so "*" or an unknown name is replaced by the
        // first field. The FldSum_ test above guarantees that there is one.
        if (!grid && (field == QLatin1String("*") || fieldIndex(field) < 0)) {
            field = fields_.front().name;
            CmbFldVw_->setCurrentIndex(0);
            FldCnt_ = 0;
            FldName_ = field;
            FldTyp_ = fields_.front().type;
        }
        SrcSet_ = QStringLiteral("SELECT * FROM ") + FileTypTbl_;
        const bool withField = field != QLatin1String("*");
        // DtBsOpn0 doesn't send this condition; it gets the field name as an argument and filters
        // the rows itself.
        if (withField) SrcSet_ += QStringLiteral(" WHERE ") + db::quoteName(field);
        if (grid) emptyGrid();
        else DBTxtCnctSw_ = 0;
        if (!DtBsOpn0(withField ? field : QString())) return;
        // Keeps the place when the records are opened again, within range: record 9 of a set that
        // now has 4 becomes 4, and an empty set gives 1.
        RcrdCnt_ = std::clamp(RcrdCnt_, 1, std::max(1, RcrdSum_));
        rs_->setAbsolutePosition(RcrdCnt_);
        LMssg1Cptn_ += QString::number(RcrdSum_) + QStringLiteral("R(F") + QString::number(FldCnt_ + 1) + QStringLiteral(")  ");
        LMssg1_->setText(LMssg1Cptn_);
        if (grid && DBGrd_->isVisible()) DBGrd_->setFocus();
        if (!grid) BNxt_->setFocus();
    }
    // An empty result isn't an error: the session stays open and the state stays at 3.
    if (RcrdSum_ == 0) {
        if (grid) emptyGrid();
        else w_.setDataText(QString());
        showStatus(DtBsOpnSw_.startsWith(QLatin1String("Srch")) ? db::kNoMatch : db::kNoRecords);
        const QString cap = LDBSrch_->text();
        // The focus follows the edit mode: adding a column leads to the field box, adding a table
        // leaves the focus alone, and other modes lead to the table box.
        if (cap == QStringLiteral("列追加")) CmbFldVw_->setFocus();
        else if (cap != QStringLiteral("テーブル追加")) CmbTblVw_->setFocus();
        return;
    }
    if (grid) {
        bindGrid();
        if (DtBsOpnSw_ == QLatin1String("SlctG")) PtVwGT();
        DtBsFlOpnSw_ = 4;
        return;
    }
    DtBsDtTxtRc();
    // From now on DBCnctOFF knows that the text area holds database text and clears it.
    DBTxtCnctSw_ = 1;
    if (DtBsOpnSw_ == QLatin1String("SlctT")) {
        PtVwGT();
    } else {
        w_.setDataVisible(true);
        DtBsFlOpnSw_ = 4;
    }
}

void FDtBs::DtBsDtTxtRc() {
    if (!rs_) return;
    // Plain selection shows one field of one record. The rest of this method lists the found
    // records, one per line.
    if (DtBsOpnSw_ == QLatin1String("SlctT")) {
        TxtBxDBVw();
        return;
    }
    const QString box = currentField();
    // -1 stands for the whole record: its fields are joined by tabs and binary ones are left out,
    // since they have no place in a text line.
    const int one = box == QLatin1String("*") ? -1 : rs_->fieldIndex(box);
    QString text;
    for (size_t r = 0; r < rs_->rows.size(); ++r) {
        const auto& row = rs_->rows[r];
        if (one >= 0) {
            text += db::displayText(row[static_cast<size_t>(one)], rs_->fields[static_cast<size_t>(one)].type);
        } else {
            QStringList values;
            for (size_t f = 0; f < rs_->fields.size(); ++f)
                if (!db::isBinaryType(rs_->fields[f].type)) values << db::displayText(row[f], rs_->fields[f].type);
            text += values.join(QChar('\t'));
        }
        text += kCrLf;
        // A cancel ends the listing, and the lines gathered so far are still shown.
        if (!keepGoing()) break;
    }
    DTxt32Rc(in_, text, QStringLiteral("DtBsSrch.TXT"));
    // A text longer than TxtEx is also stored whole in TxtM[0].
    if (text.size() > in_.set.TxtEx) in_.TxtM[0] = {text, QStringLiteral("M0DBSrch.TXT")};
}

void FDtBs::TxtBxDBVw() {
    if (!rs_ || rs_->RecordCount() == 0) return;
    // Relies on FldName_ and RcrdCnt_ being set beforehand; a result without that field leaves the
    // display as it is.
    const int f = rs_->fieldIndex(FldName_);
    if (f < 0) return;
    rs_->setAbsolutePosition(RcrdCnt_);
    const int type = rs_->fields[static_cast<size_t>(f)].type;
    // Binary values go to the picture window and not to the text area, so the text steps below are
    // skipped.
    if (db::isBinaryType(type)) {
        BnryFldTr(rs_->value(f), FldName_, RcrdCnt_);
        w_.setLabel(2, QString::number(RcrdCnt_) + QChar(' ') + FldName_);
        return;
    }
    const QString value = db::displayText(rs_->value(f), type);
    // For field Memo and record 3 the name is "DB_Memo3.TXT".
    const QString name = QStringLiteral("DB_") + FldName_ + QString::number(RcrdCnt_) + QStringLiteral(".TXT");
    DTxt32Rc(in_, value, name);
    w_.setLabel(2, QString::number(RcrdCnt_) + QChar(' ') + FldName_);
    if (db::isLongTextType(type)) {
        in_.TxtM[0] = {value, name};
        showStatus(QStringLiteral("TxtM0 に ") + name + QStringLiteral(" を記録"));
    }
    if (type == db::fieldtype::kBoolean) showStatus(db::kBoolNote);
}

void FDtBs::BnryFldTr(const QVariant& value, const QString& field, int record) {
    const QString name = field + QString::number(record);
    PictureWindow* pictures = pictureWindow(w_);
    const QByteArray bytes = value.isNull() ? QByteArray() : value.toByteArray();
    if (!pictures) return;
    // Memory 0 is set even for a null value, with empty bytes, and the status line then says that
    // there is no data.
    pictures->setBinaryMemory(0, bytes, name);
    showStatus(bytes.isEmpty() ? QStringLiteral("BnryM0 に  ") + name + db::kNoValueData
                               : QStringLiteral("BnryM0 に  ") + name + QStringLiteral("  を 記録"));
}

void FDtBs::PtVwGT() {
    if (!rs_ || rs_->RecordCount() == 0) return;
    if (gridVisible() && DBGrdCnctSw_ == 1) {
        const QModelIndex at = DBGrd_->currentIndex();
        if (!at.isValid()) return;
        // Grid columns needn't match the fields of the record set one to one, so the model
        // translates the column first.
        const int f = model_->fieldOfColumn(at.column());
        // Must come before actualSize, which takes no record number and so depends on the current
        // record. RcrdCnt_ isn't changed, which is why other methods set the position again before
        // reading.
        rs_->setAbsolutePosition(at.row() + 1);
        // The position is added to the label and not to LMssg1Cptn_, so moving from cell to cell
        // replaces it and doesn't pile it up.
        LMssg1_->setText(LMssg1Cptn_ + QStringLiteral("  F") + QString::number(at.column() + 1) + QStringLiteral("  R") +
                         QString::number(at.row() + 1) + QStringLiteral("  ") + QString::number(rs_->actualSize(f)) +
                         QStringLiteral("B"));
        return;
    }
    const int f = rs_->fieldIndex(FldName_);
    LMssg1_->setText(LMssg1Cptn_ + QStringLiteral("  F") + QString::number(FldCnt_ + 1) + QStringLiteral("  R") +
                     QString::number(RcrdCnt_) + QStringLiteral("  ") + QString::number(rs_->actualSize(f)) +
                     QStringLiteral("B"));
}

void FDtBs::recordButton(QChar which) {
    guarded([this, which] {
        // The boxes can be edited without reopening anything. These checks refuse to step when the
        // table or field shown there is no longer the one that rs_ was opened for.
        if (CmbTblVw_->currentText() != TblName_) return ErTrDB(QStringLiteral("TblNOpn"), -1, QString());
        // Tested before the comparison with FldName_, because "*" would fail that too and give the
        // less fitting message.
        if (currentField() == QLatin1String("*")) return ErTrDB(QStringLiteral("FldNSlct"), -2, QString());
        if (currentField() != FldName_) return ErTrDB(QStringLiteral("FldNOpn"), -2, QString());
        if (!rs_ || DBRcrdOpnSw_ != 1) return ErTrDB(QStringLiteral("DBNOpn"), -1, QString());
        if (rs_->RecordCount() == 0) return ErTrDB(QStringLiteral("NRcrd"), -1, QString());
        // While the text area is hidden, the first press of next or previous just brings it back
        // and doesn't move.
        if (!w_.dataVisible() && (which == 'N' || which == 'P')) {
            w_.setDataVisible(true);
            return;
        }
        rs_->setAbsolutePosition(RcrdCnt_);
        switch (which.unicode()) {
            case 'S': rs_->MoveFirst(); break;
            case 'E': rs_->MoveLast(); break;
            case 'P':
                rs_->MovePrevious();
                // Stepping back from record 1 lands before the first record, and MoveNext returns
                // to it, so the button has no effect there. The next button does the same at the
                // end.
                if (rs_->BOF_()) rs_->MoveNext();
                break;
            case 'N':
                rs_->MoveNext();
                if (rs_->EOF_()) rs_->MovePrevious();
                break;
            default: break;
        }
        RcrdCnt_ = rs_->AbsolutePosition();
        TxtBxDBVw();
        w_.setDataVisible(true);
        PtVwGT();
    });
}

// ---- the boxes ---------------------------------------------------------------------------

void FDtBs::CmbTblVwRtrn() {
    // Reading a table runs pending events, so a second Return could arrive while the first is
    // still at work; it is ignored.
    if (TblVwKyDwnSw_) return;
    TblVwKyDwnSw_ = true;
    guarded([this] {
        // With an empty box there is no table to open, so Return lists the tables.
        if (CmbTblVw_->currentText().isEmpty()) {
            if (TblVw()) printPane(TblVwShw_.isEmpty() ? db::kNoTables : TblVwShw_);
            return;
        }
        if (!FldVw()) return;
        printPane(TblVwShw_);
        showStatus(db::kPaneHint);
        CmbFldVw_->setFocus();
    });
    TblVwKyDwnSw_ = false;
}

void FDtBs::CmbFldVwRtrn() {
    if (FldVwKyDwnSw_) return;
    FldVwKyDwnSw_ = true;
    guarded([this] {
        if (DtBsFlOpnSw_ <= 2) return ErTrDB(QStringLiteral("DBNOpn"), -1, QString());
        // A newly chosen field starts at its first record; without this DtBsOpnTr would keep the
        // old place.
        RcrdCnt_ = 1;
        if (gridVisible()) DtBsOpnGrd();
        else DtBsOpnTxt();
        if (!failedNow_) printPane(FldVwShw_);
    });
    FldVwKyDwnSw_ = false;
}

void FDtBs::CmbSrchRtrn(bool fromClipboard) {
    if (SrchKyDwnSw_) return;
    SrchKyDwnSw_ = true;
    guarded([this, fromClipboard] {
        const QString text = CmbSrch_->currentText();
        // In this mode the box text isn't a search, so it stays out of the history.
        if (LDBSrch_->text() != QStringLiteral("N行追加")) {
            history_.enter(text);
            // Refilling the box would otherwise send change signals. The text was read before the
            // clear and is put back after it.
            const QSignalBlocker quiet(CmbSrch_);
            CmbSrch_->clear();
            CmbSrch_->addItems(history_.items);
            CmbSrch_->setEditText(text);
        }
        QString t = fromClipboard ? QApplication::clipboard()->text() : text;
        // Line breaks are removed without a space in their place, so "ab", a line break and "cd"
        // become "abcd". The history above still gets the text of the box, not that of the
        // clipboard.
        if (fromClipboard) t.remove(QChar('\r')).remove(QChar('\n'));
        DBSrchRtrnTxt_ = t;
        const QString mode = LDBSrch_->text();
        if (mode == db::kModeChar || mode == db::kModeField) {
            DtBsOpnSw_ = gridVisible() ? QStringLiteral("SrchG") : QStringLiteral("SrchT");
            DtBsOpnTr();
        } else if (mode == db::kModeSql || mode == QLatin1String("SELECT")) {
            DtBsOpnSw_ = QStringLiteral("Exct");
            DtBsOpnTr();
        } else if (isEditMode(mode)) {
            DtBsVrRc();
            // Edit modes return here and so leave the pane as DtBsVrRc left it, without the field
            // list.
            return;
        }
        if (!failedNow_ && !FldVwShw_.isEmpty()) printPane(FldVwShw_);
    });
    SrchKyDwnSw_ = false;
}

void FDtBs::setSearchMode(const QString& caption) {
    LDBSrch_->setText(caption);
    // Kept apart from the label so that ErTrDB and DBCnctOFF can put the caption back.
    LDBSrchCptnCrnt_ = caption;
    if (caption == db::kModeChar) {
        showStatus(db::kCharHint);
    } else if (caption == db::kModeField) {
        if (CmbSrch_->currentText().isEmpty()) CmbSrch_->setEditText(QStringLiteral("[]"));
        showStatus(db::kFieldHint);
    } else {
        // An empty box gets the start of a statement, such as "SELECT * FROM Orders WHERE"; text
        // already there is kept.
        if (CmbSrch_->currentText().isEmpty())
            CmbSrch_->setEditText(QStringLiteral("SELECT * FROM ") + CmbTblVw_->currentText() + QStringLiteral(" WHERE"));
        DtBsOpnSw_ = QStringLiteral("Exct");
        showStatus(db::kSqlNote);
    }
    CmbSrch_->setFocus();
}

void FDtBs::SrcSetExct() {
    // The old records are dropped first, so after a failure or a statement without a result the
    // record buttons find nothing to step through.
    rs_.reset();
    DBRcrdOpnSw_ = 0;
    const QString statement = DBSrchRtrnTxt_;
    if (!PrvdrTblTr()) return;
    if (!db::isQueryText(statement)) {
        try {
            session_->execute(statement);
        } catch (const db::DbFault& f) {
            // A refused change focuses the search box and stays in the status line; other faults
            // are also reported in the shared display.
            ErTrDB(QStringLiteral("SrcSetExct"), f.text == db::kCannotChange ? -3 : 3, f.text);
            return;
        }
        // The statement may have created or removed tables, so the list is read again.
        if (TblVw()) printPane(TblVwShw_);
        CmbTblVw_->setFocus();
        return;
    }
    RcrdCnt_ = 1;
    emptyGrid();
    // Rebuilds the caption, so that the record count below is added to a fresh start.
    if (!TblVw()) return;
    SrcSet_ = statement;
    try {
        rs_ = std::make_shared<db::RecordSet>(session_->query(statement, false, [this] { return keepGoing(); }));
    } catch (const db::DbFault& f) {
        ErTrDB(QStringLiteral("SrcSetExct"), 3, f.text);
        return;
    }
    RcrdSum_ = rs_->RecordCount();
    DBRcrdOpnSw_ = 1;
    LMssg1_->setText(LMssg1Cptn_ + QString::number(RcrdSum_) + QStringLiteral("R"));
    if (gridVisible()) {
        bindGrid();
        return;
    }
    if (RcrdSum_ == 0 || rs_->fields.empty()) {
        w_.setDataText(QString());
        return;
    }
    // The result of a typed statement may lack the field in the box; its first field is then
    // shown. The empty case has already returned, so index 0 exists.
    int f = rs_->fieldIndex(currentField());
    if (f < 0) f = 0;
    FldName_ = rs_->fields[static_cast<size_t>(f)].name;
    TxtBxDBVw();
}

// ---- views and disconnecting -------------------------------------------------------------------

void FDtBs::gridView() {
    for (QPushButton* b : {BFrst_, BPrvs_, BNxt_, BLst_, BEnd_, BCncl_}) b->hide();
    w_.setDataVisible(false);
    DBGrd_->show();
    // Records opened for the text view no longer count as open, so recordButton refuses them until
    // they are read again.
    if (DtBsOpnSw_ == QLatin1String("SlctT") || DtBsOpnSw_ == QLatin1String("SrchT")) DBRcrdOpnSw_ = 0;
    CmbFldVw_->setEditText(QStringLiteral("*"));
    DtBsOpnSw_ = QStringLiteral("SlctG");
    LMssg1_->setToolTip(QStringLiteral(" 表にフォーカス  Ctrl + F8 "));
    if (isVisible()) showMaximized();
}

void FDtBs::textView() {
    DBGrd_->hide();
    // Has to be asked before the hide below, after which the input box would count as invisible
    // and the header would stay marked.
    if (TInputDtBs_->isVisible()) unmarkHeader();
    TInputDtBs_->hide();
    for (QPushButton* b : {BFrst_, BPrvs_, BNxt_, BLst_, BEnd_, BCncl_}) b->show();
    LMssg1_->setToolTip(QString());
    if (isVisible()) showNormal();
    // The text view needs a single field, so the "*" of the grid gives way to the first one.
    if (CmbFldVw_->count() > 0) CmbFldVw_->setCurrentIndex(0);
    if (DtBsOpnSw_ == QLatin1String("SlctG") || DtBsOpnSw_ == QLatin1String("SrchG")) {
        LMssg1_->setText(LMssg1Cptn_);
        DBRcrdOpnSw_ = 0;
        CmbFldVw_->setFocus();
    }
    DtBsOpnSw_ = QStringLiteral("SlctT");
}

void FDtBs::DBCnctOFF() {
    w_.setPointer(Host::Pointer::Normal);
    if (DtBsOpnSw_ != QLatin1String("Exct"))
        DtBsOpnSw_ = gridVisible() ? QStringLiteral("SlctG") : QStringLiteral("SlctT");
    emptyGrid();
    // Tested before the flag is cleared further down; text that didn't come from a database is
    // left alone.
    if (DBTxtCnctSw_ == 1) w_.setDataText(QString());
    const QString cap = LDBSrch_->text();
    // A typed statement survives the disconnect so that it can be corrected and run again; other
    // search text is cleared. The table box isn't touched, which lets TblVw select the same table
    // next time.
    if (cap != QLatin1String("SQL") && cap != QLatin1String("SELECT")) CmbSrch_->setEditText(QString());
    LMssg3CptnK_.clear();
    FldVwShw_.clear();
    CmbFldVw_->clear();
    CmbFldVw_->setEditText(QStringLiteral("*"));
    RcrdCnt_ = 1;
    DBGrdCnctSw_ = DBTxtCnctSw_ = 0;
    // The file stays chosen, so the next action can connect again without a dialog. 0 and -1 pass
    // unchanged.
    if (DtBsFlOpnSw_ > 1) DtBsFlOpnSw_ = 1;
    // The records go before the session they came from, and emptyGrid has already unbound them
    // from the grid.
    rs_.reset();
    session_.reset();
    DBRcrdOpnSw_ = 0;
    // The field and SQL modes outlast a disconnect; other captions, edit modes among them, return
    // to the character search.
    if (LDBSrchCptnCrnt_ != db::kModeField && LDBSrchCptnCrnt_ != db::kModeSql) LDBSrchCptnCrnt_ = db::kModeChar;
    LDBSrch_->setText(LDBSrchCptnCrnt_);
}

}  // namespace zevra
