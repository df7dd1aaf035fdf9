// FDtBs: the input box and the commands it serves (CSV columns, column
// widths), the Cancel button and the copies between the grid, the
// clipboard and TxtM1.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QPlainTextEdit>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <tuple>

#include "calcwin/fmain.h"
#include "common/filekind.h"
#include "database/csv_edit.h"
#include "database/field_types.h"
#include "database/file_cells.h"
#include "database/grid_text.h"
#include "database/messages.h"
#include "database/table_edit.h"
#include "databasewin/fdtbs.h"
#include "picturewin/picture_window.h"
#include "databasewin/record_model.h"
#include "interp/control.h"
#include "interp/menu_command.h"

namespace zevra {
namespace {

// Builds the grid's menu and shortcuts and carries out what they start. A menu entry that needs
// input stores a code in TInputDBSw_ and shows the input box through TInputDBSet; Enter then
// reaches TInputRtrn, which picks the operation by that code, and cancelClick puts the code back
// to 0. Copies and pastes need no input and work at once on the rectangle from selectionBlock.
// Pastes and derived columns convert every value before changing anything, write to the SQLite
// file when that is allowed, and only then alter the rows in rs_ and bind the model again.
const QString kGridMenu = QStringLiteral("表 (&H)");

// The selection's rectangle (0-based, inclusive); the current cell alone when nothing is selected.
struct Block {
    // The four values are set together, so -1 in top or left means that there is neither a
    // selection nor a current cell.
    int top = -1, left = -1, bottom = -1, right = -1;
    bool valid() const { return top >= 0 && left >= 0; }
};

// Takes the bounding box of the selected indexes, so cells between them count even if they are not
// selected: (1,2) and (4,0) give rows 1 to 4 and columns 0 to 2.
Block selectionBlock(QTableView* grid) {
    Block b;
    const QModelIndex cur = grid->currentIndex();
    if (cur.isValid()) b = {cur.row(), cur.column(), cur.row(), cur.column()};
    if (!grid->selectionModel()) return b;
    const QModelIndexList sel = grid->selectionModel()->selectedIndexes();
    if (sel.isEmpty()) return b;
    b = {sel.front().row(), sel.front().column(), sel.front().row(), sel.front().column()};
    for (const QModelIndex& i : sel) {
        b.top = std::min(b.top, i.row());
        b.bottom = std::max(b.bottom, i.row());
        b.left = std::min(b.left, i.column());
        b.right = std::max(b.right, i.column());
    }
    return b;
}

}  // namespace

// The grid and the input box must exist before this runs, because their signals are connected and
// their members used here.
void FDtBs::createGridMenu() {
    QMenu* m = menuBar()->addMenu(kGridMenu);
    m->setObjectName(QStringLiteral("DtBsGrdMn"));
    // The lambda keeps its own copy of run, since the action can fire long after this helper has
    // returned. Every entry goes through guarded.
    auto add = [&](const char* n, const char* caption, QKeySequence key, std::function<void()> run) {
        m->addAction(action(n, QString::fromUtf8(caption), key, [this, run] { guarded(run); }));
    };
    // csvColumn relies on the numbering of these four codes: 1 and 2 add a column, 3 and 4 delete
    // one, and the odd codes mean the first column, the even ones the last.
    add("CSVFldAddF", "CSVファイルの最前に列を追加", QKeySequence(Qt::Key_F11), [this] { TInputDBSet(1, db::kFirstColumnPrompt); });
    add("CSVFldAddL", "CSVファイルの最後に列を追加", QKeySequence(Qt::Key_F12), [this] { TInputDBSet(2, db::kLastColumnPrompt); });
    add("CSVFldDltF", "CSVファイルのデータのない最前列を削除", QKeySequence(Qt::SHIFT | Qt::Key_F11),
        [this] { TInputDBSet(3, db::kFirstColumnPrompt); });
    add("CSVFldDltL", "CSVファイルのデータのない最後列を削除", QKeySequence(Qt::SHIFT | Qt::Key_F12),
        [this] { TInputDBSet(4, db::kLastColumnPrompt); });
    m->addSeparator();
    add("GrdColWdthEach", "表の列幅 [各列設定]  ( Ctrl+Space )", QKeySequence(Qt::CTRL | Qt::Key_Space), [this] {
        if (!gridVisible()) return showStatus(db::kGridNotShown, true);
        TInputDBSet(10, db::kWidthPrompt);
        const QModelIndex cur = DBGrd_->currentIndex();
        // A column that is already marked takes precedence over the current one. Header marks
        // count from 1, so current column 3 is passed as 4; with no current cell the first column
        // is marked.
        markHeader(GrdFClrCol_ > 0 ? GrdFClrCol_ : (cur.isValid() ? cur.column() + 1 : 1));
    });
    add("GrdColWdthLast", "表の列幅 [最後の行で全設定]  ( Ctr+G )", QKeySequence(Qt::CTRL | Qt::Key_G), [this] { lastRowWidths(); });
    add("EachRcrdPs", "各行の列データを繋げて別の列に記録 (&J)", {}, [this] {
        TInputDBSet(14, QStringLiteral("開始行, 終了行, 列No1, 列No2, 列No3…, 記録列 ＋ Enterキー"));
    });
    add("EqRcrdSum", "列内の同一データの数を別の列に記録 (&S)", {}, [this] {
        TInputDBSet(15, QStringLiteral("開始行, 終了行, 列No, 記録列 ＋ Enterキー"));
    });
    add("GrdFont", "表のフォント (&J)", {}, [this] {
        // On the offscreen platform no one could answer a modal dialog, so the command ends before
        // opening it.
        if (QGuiApplication::platformName() == QStringLiteral("offscreen")) return;
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, DBGrd_->font(), this);
        if (ok) DBGrd_->setFont(font);
    });
    add("GrdBack", "表の背景 (&B)", {}, [this] {
        if (QGuiApplication::platformName() == QStringLiteral("offscreen")) return;
        const QColor c = QColorDialog::getColor(w_.TFX()->palette().color(QPalette::Base), this);
        // A cancelled colour dialog returns an invalid colour, and the palette is then left as it
        // was.
        if (!c.isValid()) return;
        QPalette p = DBGrd_->palette();
        p.setColor(QPalette::Base, c);
        DBGrd_->setPalette(p);
    });
    m->addSeparator();
    add("CpyDBGrdClp", "表のデータをクリップボードにコピー", {}, [this] { CpyDBGrd(0); });
    add("CpyDBGrdM1", "表のデータを TxtM1 にコピー", {}, [this] { CpyDBGrd(1); });
    add("CpyDBGrdM1Add", "TxtM1 に表のデータを追記", {}, [this] { CpyDBGrd(2); });
    add("CpyGrdDBClp", "クリップボードのデータを表にコピー", {}, [this] { CpyGrdDB(0); });
    add("CpyGrdDBM1", "TxtM1 のデータを表にコピー", {}, [this] { CpyGrdDB(1); });
    add("M1ToCsv", "TxtM1 のデータを CSV型 に変更", {}, [this] {
        in_.TxtM[1].text.replace('\t', ',');
        showStatus(QStringLiteral("TxtM1 のデータを CSV型 に変更"));
    });
    add("M1ToGrid", "TxtM1 のデータを 表の型 に変更", {}, [this] {
        in_.TxtM[1].text.replace(',', '\t');
        showStatus(QStringLiteral("TxtM1 のデータを 表の型 に変更"));
    });
    connect(DBGrd_, &QTableView::clicked, this, [this] {
        // The comparison is exact: Ctrl with a second modifier does not count as this click.
        if (QGuiApplication::keyboardModifiers() == Qt::ControlModifier) guarded([this] { DBDtFlShwOt(); });
    });
    // Widths down to the smallest factor the input box allows.
    DBGrd_->horizontalHeader()->setMinimumSectionSize(1);
    connect(TInputDtBs_, &QLineEdit::returnPressed, this, [this] { guarded([this] { TInputRtrn(); }); });
    // Grid keys: the copies of the selection.
    const std::pair<QKeySequence, std::function<void()>> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_C), [this] { CpyDBGrd(0); }},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), [this] { CpyDBGrd(1); }},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), [this] { CpyDBGrd(2); }},
        {QKeySequence(Qt::CTRL | Qt::Key_V), [this] { CpyGrdDB(0); }},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), [this] { CpyGrdDB(1); }},
    };
    // The list is local to this method, so each connection captures a copy of its function rather
    // than a reference to the entry.
    for (const auto& entry : keys) {
        auto* a = new QAction(DBGrd_);
        a->setShortcut(entry.first);
        // With the widget context the keys work only while the grid itself has the focus; Ctrl+C
        // and Ctrl+V in a text box keep their usual meaning there.
        a->setShortcutContext(Qt::WidgetShortcut);
        connect(a, &QAction::triggered, this, [this, run = entry.second] { guarded(run); });
        DBGrd_->addAction(a);
    }
    const bool offscreen = QGuiApplication::platformName() == QStringLiteral("offscreen");
    // CpyGrdDB asks through this member before it writes to the file. Offscreen the answer is yes
    // without a dialog, so the call cannot block.
    confirmCopy = [this, offscreen](const QString& text) {
        if (offscreen) return true;
        return QMessageBox::question(this, QString(), text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    };
}

// Only records which operation is wanted; the work starts with Enter in TInputRtrn. The text from
// the last use stays in the box, selected, so typing replaces it.
void FDtBs::TInputDBSet(int code, const QString& prompt) {
    TInputDBSw_ = code;
    showStatus(prompt);
    TInputDtBs_->show();
    TInputDtBs_->setFocus();
    TInputDtBs_->selectAll();
}

// Dispatches on the code left by TInputDBSet. A code without a branch here, such as the 0 set by
// cancelClick, does nothing. csvColumn and derivedColumn read the text from the box again
// themselves, so it must not be cleared before they run.
void FDtBs::TInputRtrn() {
    const QString text = TInputDtBs_->text();
    // The box serves the grid: without it shown, its Enter does nothing.
    if (text.isEmpty() || !gridVisible()) return;
    TInputDtBs_->selectAll();
    if (TInputDBSw_ >= 1 && TInputDBSw_ <= 4) return csvColumn(TInputDBSw_);
    if (TInputDBSw_ == 14 || TInputDBSw_ == 15) return derivedColumn(TInputDBSw_ == 15);
    if (TInputDBSw_ == 12) return DBFPyrCntnShw(0);
    if (TInputDBSw_ == 10) {
        const QModelIndex cur = DBGrd_->currentIndex();
        // columnWidths takes and returns column numbers that start at 1, while the view counts
        // from 0: current column 2 goes in as 3, and a returned k of 3 sets section 2. Widths come
        // back in twips and are converted to pixels.
        const int column1 = cur.isValid() ? cur.column() + 1 : 1;
        for (const auto& [k, width] : db::columnWidths(text, column1, model_->columnCount(), set_.GrdColWdth))
            DBGrd_->setColumnWidth(k - 1, db::twipsToPixels(width));
    }
}

// Fills one column from the others: counts of equal data when count is true, joined columns
// otherwise. The calculation uses the text the model displays, not the raw values in rs_.
void FDtBs::derivedColumn(bool count) {
    if (!rs_ || rs_->RecordCount() == 0) return showStatus(db::kNoRecords, true);
    std::vector<QStringList> rows;
    for (int r = 0; r < model_->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model_->columnCount(); ++c) cells << model_->data(model_->index(r, c)).toString();
        rows.push_back(cells);
    }
    db::DerivedInput plan;
    QString message;
    // A refused input leaves its reason in message, and nothing has been changed at this point.
    if (!db::parseDerived(TInputDtBs_->text(), model_->rowCount(), model_->columnCount(), count, plan, message))
        return showStatus(message, true);
    const std::vector<QString> values = count ? db::countEqual(rows, plan) : db::joinColumns(rows, plan);
    // The target is a column of the view; the row data and the field types are indexed by field,
    // so the position is translated first.
    const int f = model_->fieldOfColumn(plan.target0);
    const int type = rs_->fields[static_cast<size_t>(f)].type;
    std::vector<db::edit::CellChange> changes;
    std::vector<QVariant> converted;
    for (size_t k = 0; k < values.size(); ++k) {
        QVariant v;
        // Each value must fit the type of the target field. One that does not ends the whole
        // operation before the file or the grid is touched.
        if (!db::edit::fieldValue(values[k], type, v, message)) return showStatus(message, true);
        converted.push_back(v);
        const size_t r = static_cast<size_t>(plan.start0) + k;
        // A row without an identity adds no change, which leaves changes shorter than values. The
        // size check below uses that difference to refuse a partial write to the file.
        if (r < rs_->rowIds.size()) changes.push_back({rs_->rowIds[r], rs_->fields[static_cast<size_t>(f)].name, v});
    }
    // When any of these conditions fails, the new values go only into the rows held in memory and
    // the file stays as it is.
    if (session_ && session_->reader() == db::Reader::SQLite && !session_->queryOnly() && set_.dataChange()) {
        if (changes.size() != values.size()) return showStatus(db::kNoRowIdentity, true);
        const db::EditResult r = db::edit::changeCells(session_->database(), rs_->table.isEmpty() ? TblName_ : rs_->table, changes);
        if (!r.ok) return showStatus(r.message, true);
    }
    // Runs after the file write has succeeded, so a failed write leaves the grid showing the old
    // data. Values are placed relative to the start row: with start0 at 3, the value at k = 2 goes
    // to row 5.
    for (size_t k = 0; k < converted.size(); ++k)
        rs_->rows[static_cast<size_t>(plan.start0) + k][static_cast<size_t>(f)] = converted[k];
    // The rows were altered directly in rs_, without going through the model, so it is bound
    // again.
    model_->bind(rs_);
    SetShw();
}

// Sets the widths from a specification stored in the data: the first cell from the left in the
// last row that contains a slash. Without such a cell the input is "0".
void FDtBs::lastRowWidths() {
    if (!gridVisible()) return showStatus(db::kGridNotShown, true);
    QString input = QStringLiteral("0");
    const int last = model_->rowCount() - 1;
    // In an empty grid last is -1, and the condition stops the loop before a cell is read.
    for (int c = 0; last >= 0 && c < model_->columnCount(); ++c) {
        const QString cell = model_->data(model_->index(last, c)).toString();
        if (cell.contains('/')) {
            input = cell;
            break;
        }
    }
    const QModelIndex cur = DBGrd_->currentIndex();
    for (const auto& [k, width] :
         db::columnWidths(input, cur.isValid() ? cur.column() + 1 : 1, model_->columnCount(), set_.GrdColWdth))
        DBGrd_->setColumnWidth(k - 1, db::twipsToPixels(width));
    // The current cell moves only after the widths are set, because its column is one of the
    // inputs to columnWidths.
    if (model_->rowCount() > 0 && model_->columnCount() > 0) DBGrd_->setCurrentIndex(model_->index(0, 0));
    TInputDtBs_->clear();
}

// Adds or deletes a column by rewriting the whole source file, then loads it again. The edit is
// computed in memory first, so a refused edit leaves the grid and the open session untouched.
void FDtBs::csvColumn(int code) {
    const int kind = FlKndTr(DtSrcName_);
    if (DtSrcName_.isEmpty() || !(DtSrcName_.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) ||
                                  DtSrcName_.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))) {
        Q_UNUSED(kind);
        return showStatus(db::kNotCsv, true);
    }
    QFile f(DtSrcName_);
    if (!f.open(QIODevice::ReadOnly)) return showStatus(db::kFileNotOpen, true);
    const QByteArray bytes = f.readAll();
    // The file is closed here because the same path is replaced further down.
    f.close();
    const db::CsvEnd end = code == 1 || code == 3 ? db::CsvEnd::First : db::CsvEnd::Last;
    const QString name = TInputDtBs_->text().trimmed();
    const db::CsvEdit e = code <= 2 ? db::csvAddColumn(bytes, name, end) : db::csvDeleteColumn(bytes, name, end);
    if (!e.ok) return showStatus(e.message, true);
    QString error;
    // The reader's copy of the old file goes first: the file is read again afterwards.
    rs_.reset();
    emptyGrid();
    session_.reset();
    // By now the grid is empty and the session gone, so a failed replacement reports its error and
    // leaves the grid empty.
    if (!db::replaceFileBytes(DtSrcName_, e.bytes, error)) return showStatus(error, true);
    if (TblVw()) printPane(TblVwShw_);
    // The message is put together from the end and the operation: code 1 gives 最前に列を追加して and code
    // 4 gives 最後列を削除して, each followed by the file name.
    showStatus((end == db::CsvEnd::First ? QStringLiteral("最前") : QStringLiteral("最後")) +
               (code <= 2 ? QStringLiteral("に列を追加して ") : QStringLiteral("列を削除して ")) + DtSrcName_ +
               QStringLiteral(" に上書完了"));
}

// Works in two stages. While the input box is visible, a click only closes it and ends its
// operation; otherwise the click clears the search text and resets the search state.
void FDtBs::cancelClick() {
    MenuCommand command(in_, RunRule::UnlessCodeHalt);
    if (!command) return;
    if (TInputDtBs_->isVisible()) {
        TInputDtBs_->hide();
        TInputDBSw_ = 0;
        DBGrd_->setFocus();
        // Besides removing the mark, this moves the current cell to the first row of its column.
        unmarkHeader();
        SetShw();
    } else {
        CmbSrch_->setEditText(QString());
        CmbSrch_->setFocus();
        DBStTr();
        LMssg1_->setText(LMssg1Cptn_);
    }
    // Applies to both stages: the field and SQL modes keep their caption, and anything else falls
    // back to the character mode.
    LDBSrch_->setText(LDBSrchCptnCrnt_ == db::kModeField || LDBSrchCptnCrnt_ == db::kModeSql ? LDBSrchCptnCrnt_ : db::kModeChar);
}

// Target 0 is the clipboard, 1 replaces TxtM1 and any other value appends to it.
void FDtBs::CpyDBGrd(int target) {
    const Block b = selectionBlock(DBGrd_);
    std::vector<QStringList> rows;
    // The validity test sits in the loop condition, so without a selection or a current cell no
    // row is collected and the text is built from an empty list.
    for (int r = b.top; b.valid() && r <= b.bottom; ++r) {
        QStringList cells;
        for (int c = b.left; c <= b.right; ++c) cells << model_->data(model_->index(r, c)).toString();
        rows.push_back(cells);
    }
    const QString text = db::processCopyText(db::gridClipText(rows), static_cast<db::CopyProcessing>(set_.CpyLnFdSw));
    if (target == 0) {
        QApplication::clipboard()->setText(text);
        showStatus(db::kCopiedToClipboard + (text.isEmpty() ? db::kNoDataNote : QString()));
    } else if (target == 1) {
        // Replacing TxtM1 also gives it a new name, whereas the append below keeps the name it
        // has.
        in_.TxtM[1] = {text, QStringLiteral("M1DB.TXT")};
        showStatus(db::kCopiedToM1 + in_.TxtM[1].name + QStringLiteral(" )") +
                   (text.isEmpty() ? QStringLiteral("   ( データはない )") : QString()));
    } else {
        in_.TxtM[1].text += QStringLiteral("\r\n") + text;
        showStatus(db::kAppendedToM1);
    }
}

// Source 0 is the clipboard, any other value TxtM1. The paste is all or nothing: the target cells
// and their converted values are collected first, and an error on the way returns before the file
// or the grid changes.
void FDtBs::CpyGrdDB(int source) {
    if (DtBsOpnSw_ != QLatin1String("SlctG") && DtBsOpnSw_ != QLatin1String("SrchG"))
        return showStatus(db::kPasteOnlyInSearch, true);
    if (!rs_ || rs_->RecordCount() == 0) return showStatus(db::kNoRecords, true);
    const auto cells = db::pasteCells(source == 0 ? QApplication::clipboard()->text() : in_.TxtM[1].text);
    const Block b = selectionBlock(DBGrd_);
    if (!b.valid() || cells.empty()) return showStatus(db::kNoText, true);
    // The cells of the selection (or, for a single chosen cell, as far as
    // the text reaches), by the identity of each row's record.
    const int bottom = b.top == b.bottom ? std::min<int>(rs_->RecordCount() - 1, b.top + static_cast<int>(cells.size()) - 1) : b.bottom;
    int right = b.right;
    // Height and width are decided separately, and both stop at the edge of the data. One chosen
    // cell at row 3, column 1 with a text of 2 rows by 3 columns fills rows 3 to 4 and columns 1
    // to 3; a selection one row high and two columns wide keeps its two columns but still grows
    // downwards.
    if (b.left == b.right) right = std::min(model_->columnCount() - 1, b.left + static_cast<int>(cells.front().size()) - 1);
    std::vector<db::edit::CellChange> changes;
    std::vector<std::tuple<int, int, QVariant>> shown;
    for (int r = b.top; r <= bottom; ++r) {
        // A text smaller than the selection repeats: two lines over five rows are used in the
        // order 0, 1, 0, 1, 0.
        const QStringList& line = cells[static_cast<size_t>((r - b.top) % static_cast<int>(cells.size()))];
        for (int c = b.left; c <= right; ++c) {
            const int f = model_->fieldOfColumn(c);
            if (f < 0) continue;
            // Each line repeats by its own length. The minimum of 1 avoids a division by zero for
            // an empty line, for which value() then returns an empty string.
            const QString text = line.value((c - b.left) % std::max<int>(1, line.size()));
            const int type = rs_->fields[static_cast<size_t>(f)].type;
            QVariant v;
            QString message;
            if (!db::edit::fieldValue(text, type, v, message)) return showStatus(message, true);
            // shown receives every target cell, changes only those whose row has an identity.
            // Equal sizes therefore mean that the file can take the complete paste.
            shown.emplace_back(r, f, v);
            if (r < static_cast<int>(rs_->rowIds.size()))
                changes.push_back({rs_->rowIds[static_cast<size_t>(r)], rs_->fields[static_cast<size_t>(f)].name, v});
        }
    }
    const bool toFile = session_ && session_->reader() == db::Reader::SQLite && !session_->queryOnly() && set_.dataChange();
    if (toFile) {
        // Declining the question cancels the whole paste, including the part in the grid.
        if (set_.MsgBxCpyGrdSw == 1 && confirmCopy && !confirmCopy(db::kAlsoToFile)) return;
        if (changes.size() != shown.size()) return showStatus(db::kNoRowIdentity, true);
        const db::EditResult r = db::edit::changeCells(session_->database(), rs_->table.isEmpty() ? TblName_ : rs_->table, changes);
        if (!r.ok) return showStatus(r.message, true);
    }
    // Reached only if no file write was due or the write succeeded, so the grid does not show
    // values the file has refused.
    for (const auto& [r, f, v] : shown) rs_->rows[static_cast<size_t>(r)][static_cast<size_t>(f)] = v;
    model_->bind(rs_);
    DBGrd_->setCurrentIndex(model_->index(b.top, b.left));
    showStatus(db::kPastedToGrid + (toFile ? QStringLiteral("  ( ファイルにも記録 )") : QString()));
}

}  // namespace zevra
