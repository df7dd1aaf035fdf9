// The database window FDtBs: one data file at a time, its tables, fields
// and constraints listed into the calculation window's picture box and
// TxtM0, records in the grid or one value at a time in the data text box,
// the searches of the search box, typed SQL and the settings menus. The
// data work is done by the data access layer (database/); this class builds
// and binds the widgets and carries the window's procedures.
#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QSqlDatabase>

#include <functional>
#include <memory>
#include <vector>

#include "database/data_access.h"
#include "database/db_settings.h"
#include "database/file_cells.h"
#include "database/search_history.h"

class QAction;
class QActionGroup;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zevra {

class FMain;
class Interp;
class MenuCommand;
class RecordModel;

class FDtBs : public QMainWindow {
    Q_OBJECT
public:
    explicit FDtBs(FMain& window);
    ~FDtBs() override;

    // ---- procedures of the window -----------------------------------------
    void DtBsTr();            // the calculation window's "データ ベース (&D)"
    bool DBSetTr();           // parses DBSet; false (reported) on a bad text
    void DtFlOpnTr();         // choose a file and list its tables
    bool TblVw();
    bool FldVw();
    void SystmDB();
    void DtBsOpnTr();
    void DtBsOpnGrd();        // "SlctG"
    void DtBsOpnTxt();        // "SlctT", then the current value
    void DBCnctOFF();
    void ErTrDB(const QString& source, int focusMode, const QString& prepared, const QString& errorText = {});
    void CmbSrchRtrn(bool fromClipboard = false);
    void CmbTblVwRtrn();
    void CmbFldVwRtrn();
    void recordButton(QChar which);  // 'S', 'P', 'N', 'E'
    void gridView();          // "表 (&G)"
    void textView();          // "DtTxtBox (&T)"
    void setSearchMode(const QString& caption);
    void unloadWindow();
    // ---- table editing ----------------------------------------------------
    // An edit-menu item: checks the preconditions and sets the mode label to
    // `mode` ("列追加", "レコード変更", ...) with its hint.
    void setEditMode(const QString& mode);
    // Enter in the search box in an edit mode: runs the pending command.
    void DtBsVrRc();
    static bool isEditMode(const QString& caption);
    // Sorts the open record set by the current field: 0 record order,
    // 1 ascending, 2 descending. Rows keep their identity.
    void sortRecords(int order);
    // Sorts only the grid's rows on the current column (1 or 2).
    void sortGrid(int order);
    // The input box TInputDtBs: shows it for command `code` (TInputDBSw)
    // with `prompt`; Enter runs the command.
    void TInputDBSet(int code, const QString& prompt);
    void TInputRtrn();
    void cancelClick();  // BCncl
    // Grid selection -> clipboard (0), TxtM1 replaced (1), TxtM1 appended (2).
    void CpyDBGrd(int target);
    // Clipboard (0) or TxtM1 (1) text into the grid selection and the file.
    void CpyGrdDB(int source);
    void lastRowWidths();  // Ctrl+G
    // Ctrl + left button: the external display of the current cell's file.
    void DBDtFlShwOt();
    // ---- the round trip over file cells --------------------------------------
    // Ctrl + right button: prepares it in the input box (DBDFCntnShw).
    void DBDFCntnShw();
    // Binds the calculation window's keys that pause, end, abort and resume it.
    void bindTripKeys();
    // 0 runs it from the input box, 1 resumes a stopped one, 3 stops it:
    // a pause and an abort keep it for resuming, an end closes the window.
    enum class TripStop { Pause, Abort, End };
    void DBFPyrCntnShw(int how, TripStop stop = TripStop::Pause);
    enum class TripState { Idle, Running, Stopped };
    // How a file cell is shown: by the external player, by the external
    // player watched until it exits, or inside (the media played here,
    // waited for or not).
    enum class CellDisplay { External, ExternalWatched, Internal, InternalWait };

    TripState tripState() const { return trip_.state; }
    bool cellChosen() const { return trip_.cellChosen; }
    // The time actually waited for a hold of `ms` milliseconds (tests
    // shorten it; the order of what is shown stays the same).
    std::function<int(int ms)> holdTime = [](int ms) { return ms; };
    // The grid column (1-based) whose header carries the mark; -10 none.
    int GrdFClrCol() const { return GrdFClrCol_; }
    // Asked before copied cells are also written to the file; true: OK.
    std::function<bool(const QString&)> confirmCopy;
    int TInputDBSw() const { return TInputDBSw_; }
    // Ctrl+F2 of the calculation window: brings the open window back.
    void bringUp();
    // The command-line file: the first file choice takes it without a dialog.
    void setPendingFile(const QString& path) { pendingFile_ = path; }

    // ---- seams: the common dialog and the dBase/FoxPro question ------------
    // The chosen path, or empty when cancelled. `folder` is the start folder.
    std::function<QString(const QString& folder)> openDialog;
    std::function<bool()> askDbase;  // true: dBase, false: FoxPro

    // ---- state the Parts name ---------------------------------------------
    db::DatabaseSettings& settings() { return set_; }
    int DtBsFlOpnSw() const { return DtBsFlOpnSw_; }
    int DBFlTyp() const { return DBFlTyp_; }
    const QString& DtBsOpnSw() const { return DtBsOpnSw_; }
    int RcrdCnt() const { return RcrdCnt_; }
    int RcrdSum() const { return RcrdSum_; }
    const QString& TblVwShw() const { return TblVwShw_; }
    const QString& FldVwShw() const { return FldVwShw_; }
    const QString& CnnctnSet() const { return CnnctnSet_; }
    const QString& SrcSet() const { return SrcSet_; }
    bool enabled() const { return FDtBsEnbl_; }
    const db::SearchHistory& history() const { return history_; }
    RecordModel* gridModel() const { return model_; }
    const db::RecordSet* records() const { return rs_.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Maximising gives the grid view, restoring to the normal state the
    // text view; minimising changes nothing. A change of the focus gives
    // the normal pointer back.
    void changeEvent(QEvent* event) override;

private:
    void createWidgets();
    void createMenus();
    void createKeys();
    void createEditMenu();
    void createGridMenu();
    void csvColumn(int code);
    // "バイナリ変更": field , row , memory number -> the field of that row.
    void BnryMChng(QSqlDatabase dbase, const QString& table, const QString& arg);
    struct CellShown {
        bool ok = false;         // false: the display failed (the round trip ends)
        QString path;            // the cleaned path; empty for an empty cell
        bool playing = false;    // a playback of this window's player started
        bool process = false;    // a watched player process started
    };
    CellShown showCellFile(CellDisplay how);
    bool startWatchedPlayer(const QString& path);
    // The steps of the round trip.
    void tripShowCell();
    void tripHold();
    void tripAfterHold();
    void tripFinish();
    void updateTripCommands();
    void pressedCell(const QModelIndex& index);
    void tripWait(int ms, void (FDtBs::*next)());
    void tripPollPlayer();
    bool tripStopsPlayback() const;
    void markHeader(int column1);
    void unmarkHeader();
    bool gridKey(QKeyEvent* key);  // true: the grid's own key, handled
    bool gridMouse(QEvent* event);
    void F4Key();
    void rightButton();
    // The current binary value into BnryM0 (BnryFldTr).
    void BnryFldTr(const QVariant& value, const QString& field, int record);
    // BnryM0 shown as a file with `extension` (BnryM0DtVw).
    void BnryM0DtVw(const QString& extension, bool outside);
    void derivedColumn(bool count);
    bool DtBsVrErExm(const QString& mode);
    bool editableSession();
    void refreshAfterEdit(bool records, int row0);
    int currentGridRow() const;
    void setCaptions();
    QAction* action(const char* name, const QString& caption, QKeySequence key, std::function<void()> run);
    // Runs `work` under the busy guard of interactive commands.
    void guarded(const std::function<void()>& work);

    // Pieces of the procedures.
    bool PrvdrTblTr();
    bool openSession();
    void DBStTr();
    void SetShw();
    void showStatus(const QString& text, bool error = false);
    void printPane(const QString& text);
    void PtVwGT();
    void TxtBxDBVw();
    void DtBsDtTxtRc();
    bool DtBsOpn0(const QString& truthField);
    void SrcSetExct();
    void emptyGrid();
    void bindGrid();
    void refreshMenuChecks();
    void chooseSymbol(int which, QChar symbol);
    void historyFromClipboard();
    void historyToClipboard();
    void historyClear();
    bool keepGoing();
    QString currentField() const;
    int fieldIndex(const QString& name) const;
    bool gridVisible() const;

    FMain& w_;
    Interp& in_;
    db::DatabaseSettings set_;
    std::unique_ptr<db::DataSession> session_;
    std::shared_ptr<db::RecordSet> rs_;
    db::SearchHistory history_;
    RecordModel* model_ = nullptr;

    // Widgets.
    QComboBox* CmbTblVw_ = nullptr;
    QComboBox* CmbFldVw_ = nullptr;
    QComboBox* CmbSrch_ = nullptr;
    QLabel* LDBTbl_ = nullptr;
    QLabel* LDBFld_ = nullptr;
    QLabel* LDBSrch_ = nullptr;
    QLabel* LMssg1_ = nullptr;
    QLabel* LMssg2_ = nullptr;
    QLabel* LMssg3_ = nullptr;
    QPushButton* BFrst_ = nullptr;
    QPushButton* BPrvs_ = nullptr;
    QPushButton* BNxt_ = nullptr;
    QPushButton* BLst_ = nullptr;
    QPushButton* BEnd_ = nullptr;
    QPushButton* BCncl_ = nullptr;
    QTableView* DBGrd_ = nullptr;
    QLineEdit* TInputDtBs_ = nullptr;

    // Menu items with a check mark, by setting.
    std::vector<QAction*> changeItems_, cursorItems_, copyItems_, confirmItems_;
    std::vector<std::pair<QAction*, QChar>> andItems_, orItems_, notItems_;

    // Form variables.
    bool FDtBsEnbl_ = false;
    QString PrvdrNameShw_ = QStringLiteral("MSJ");
    QString DtSrcName_, CnnctnSet_, pendingFile_, dialogFolder_;
    bool ownTable_ = false;
    int DBFlTyp_ = 0;
    int DtBsFlOpnSw_ = 0;
    QString DtBsOpnSw_ = QStringLiteral("SlctT");
    int DBRcrdOpnSw_ = 0, DBGrdCnctSw_ = 0, DBTxtCnctSw_ = 0;
    QString TblName_, FldName_, FileTypTbl_, SrcSet_, DBSrchRtrnTxt_;
    int TblSum_ = 0, TblCnt_ = 0, FldSum_ = 0, FldCnt_ = 0, FldTyp_ = 0;
    int FldBnryCnt_ = 0, FldSmBnry_ = 0;
    std::vector<db::Field> fields_;
    QStringList tableTypes_;
    int RcrdSum_ = 0, RcrdCnt_ = 1, AllFldRcrdSm_ = 0, RcrdSmAll_ = 0;
    QString TblVwShw_, FldVwShw_;
    QString ChngFldNm_;   // the field of the pending edit command
    int ChngFldTyp_ = 0;  // its type number
    int TInputDBSw_ = 0;  // the command the input box serves
    QString KyTbl_, PKyFld_, PKyName_, FKyFld_, FKyName_, ChckFld_, ChckName_;
    QString LMssg1Cptn_, LMssg3CptnF_, LMssg3CptnK_, LDBSrchCptnCrnt_;
    bool LMssg3ShowsKeys_ = false;
    int DtBsCnclSw_ = 0;
    unsigned pumpCount_ = 0;  // records read since the window was made
    bool TblVwKyDwnSw_ = false, FldVwKyDwnSw_ = false, SrchKyDwnSw_ = false;
    bool commandLineSeen_ = false;
    bool failedNow_ = false;  // the error path ran during the current command
    int GrdFClrCol_ = -10;
    QPoint lastMiddle_;             // the previous position of a middle-button drag
    // The round trip, between its steps.
    struct RoundTripRun {
        TripState state = TripState::Idle;
        bool cellChosen = false;
        int startColumn0 = 0, startRow0 = 0, row0 = 0;
        int endRow = 1, passes = 1, holdMs = 3000, counter = 0;
        CellDisplay display = CellDisplay::Internal;  // by the mode letter t, e, T, E
        QString path;
        db::CellFileKind kind = db::CellFileKind::Other;
        bool playing = false;    // waiting for the end of this window's playback
        bool process = false;    // waiting for the watched player to exit
        quint64 step = 0;        // a stop makes the callbacks of earlier steps stale
    } trip_;
    bool mediaConnected_ = false;  // the player's notifications reach the round trip
    Qt::MouseButton pressButton_ = Qt::NoButton;  // the grid's last button press
    Qt::KeyboardModifiers pressMods_;
    qint64 playerPid_ = 0;  // the process of the last watched player (mode E)
    std::unique_ptr<MenuCommand> tripBusy_;  // the busy flag while the round trip runs
};

// Installs the database window on a calculation window: binds Ctrl+D
// ("DtBsTr"), the command-line data file and the DBSet setting.
FDtBs* installDatabase(FMain& window);
FDtBs* databaseWindow(FMain& window);

}  // namespace zevra
