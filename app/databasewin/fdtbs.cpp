// FDtBs: widgets, menus, keys and the binding to the calculation window.
#include "databasewin/fdtbs.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "calcwin/accessible_names.h"
#include "calcwin/fmain.h"
#include "common/filekind.h"
#include "database/messages.h"
#include "database/source_kind.h"
#include "databasewin/record_model.h"
#include "interp/menu_command.h"

namespace zevra {

namespace {

// Captions of the window's own menus and controls.
const QString kCaption = QStringLiteral(" データベース");
const QString kMenuFile = QStringLiteral("ファイル (&F)");
const QString kMenuView = QStringLiteral("表示 (&V)");
const QString kMenuSearch = QStringLiteral("検索 (&S)");
const QString kMenuSettings = QStringLiteral("設定 (&O)");
const QString kOpenFile = QStringLiteral("ファイルを開く (&O)");
const QString kDisconnect = QStringLiteral("切断 (&X)");
const QString kCloseWindow = QStringLiteral("閉じる (&C)");
const QString kDataChange = QStringLiteral("データ変更");
const QString kUseCondition = QStringLiteral("クライアント / サーバー");
const QString kCopyMenu = QStringLiteral("表からのコピー");
const QString kConfirmMenu = QStringLiteral("表へのコピーの確認");
const QString kAndMenu = QStringLiteral("AND記号");
const QString kOrMenu = QStringLiteral("OR記号");
const QString kNotMenu = QStringLiteral("NOT記号");
// Caption of the first entry in each of the three symbol menus; that entry carries a null QChar,
// which chooseSymbol reads as a return to the initial symbol.
const QString kSymbolStart = QStringLiteral("初期設定 (&0)");

// Gives an object its lookup name and, for a widget, repeats it as the accessible description.
// databaseWindow finds the window by the name set here.
void name(QObject* o, const char* n) {
    o->setObjectName(QLatin1String(n));
    if (auto* w = qobject_cast<QWidget*>(o)) w->setAccessibleDescription(QLatin1String(n));
}

}  // namespace

// Builds the window without showing it; DtBsTr opens it later. The dialogs are function members so
// that a caller can put its own in their place.
FDtBs::FDtBs(FMain& window) : QMainWindow(&window, Qt::Window), w_(window), in_(window.interp()) {
    name(this, "FDtBs");
    // Tests and the batch mode run on the offscreen platform, where a modal
    // dialog would wait for ever: there the dialog is cancelled and the
    // question answered with its first button unless a test replaces them.
    const bool offscreen = QGuiApplication::platformName() == QStringLiteral("offscreen");
    openDialog = [this, offscreen](const QString& folder) {
        if (offscreen) return QString();
        return QFileDialog::getOpenFileName(this, QString(), folder,
                                            QStringLiteral("All( *.* ) (*);;MDB, XLS, DBF, CSV, TXT "
                                                           "(*.Mdb *.Xls *.Dbf *.Csv *.Txt *.mdb *.xls *.dbf *.csv *.txt)"));
    };
    askDbase = [this, offscreen] {
        if (offscreen) return true;
        return QMessageBox::question(this, QString(), db::kAskDbase, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    };
    // The order matters: setCaptions writes to the widgets, and refreshMenuChecks indexes the
    // action lists that createMenus fills.
    createWidgets();
    createMenus();
    createKeys();
    setCaptions();
    refreshMenuChecks();
    SetShw();
    describeControls(this);
}

FDtBs::~FDtBs() = default;

void FDtBs::createWidgets() {
    auto* central = new QWidget(this);
    name(central, "FDtBsClient");
    setCentralWidget(central);
    auto* grid = new QGridLayout(central);
    const auto label = [&](QLabel*& l, const char* n) {
        l = new QLabel(central);
        name(l, n);
    };
    // The filter goes on the box and on its line edit, because in an editable box the typed keys
    // reach the line edit. NoInsert keeps Enter from adding the typed text to the list by itself.
    const auto combo = [&](QComboBox*& c, const char* n, const QString& accessible) {
        c = new QComboBox(central);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        name(c, n);
        c->setAccessibleName(accessible);
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
    };
    const auto button = [&](QPushButton*& b, const char* n) {
        b = new QPushButton(central);
        name(b, n);
        b->setAutoDefault(false);
    };
    label(LDBTbl_, "LDBTbl");
    label(LDBFld_, "LDBFld");
    label(LDBSrch_, "LDBSrch");
    label(LMssg1_, "LMssg1");
    label(LMssg2_, "LMssg2");
    label(LMssg3_, "LMssg3");
    combo(CmbTblVw_, "CmbTblVw", QStringLiteral("テーブル"));
    combo(CmbFldVw_, "CmbFldVw", QStringLiteral("フィールド"));
    combo(CmbSrch_, "CmbSrch", QStringLiteral("検索文字列"));
    CmbSrch_->setMaxCount(db::kHistoryMax + 1);
    button(BFrst_, "BFrst");
    button(BPrvs_, "BPrvs");
    button(BNxt_, "BNxt");
    button(BLst_, "BLst");
    button(BEnd_, "BEnd");
    button(BCncl_, "BCncl");
    DBGrd_ = new QTableView(central);
    name(DBGrd_, "DBGrd");
    DBGrd_->setAccessibleName(QStringLiteral("表"));
    model_ = new RecordModel(this);
    DBGrd_->setModel(model_);
    DBGrd_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrd_->installEventFilter(this);
    // Mouse events arrive at the viewport and key events at the view itself, so both need the
    // filter.
    DBGrd_->viewport()->installEventFilter(this);
    // The right button acts for the control that had the focus before it:
    // only the left and middle buttons give the grid the focus (gridMouse).
    DBGrd_->setFocusPolicy(Qt::TabFocus);
    DBGrd_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    DBGrd_->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    connect(DBGrd_, &QTableView::pressed, this, [this](const QModelIndex& i) { pressedCell(i); });
    TInputDtBs_ = new QLineEdit(central);
    TInputDtBs_->installEventFilter(this);
    name(TInputDtBs_, "TInputDtBs");
    TInputDtBs_->setAccessibleName(QStringLiteral("入力"));
    TInputDtBs_->hide();
    // Labels have no click signal; eventFilter handles the mouse presses on these three.
    LMssg3_->installEventFilter(this);
    LDBTbl_->installEventFilter(this);
    LDBFld_->installEventFilter(this);

    grid->addWidget(LDBTbl_, 0, 0);
    grid->addWidget(CmbTblVw_, 0, 1);
    grid->addWidget(LDBFld_, 0, 2);
    grid->addWidget(CmbFldVw_, 0, 3);
    grid->addWidget(LDBSrch_, 1, 0);
    grid->addWidget(CmbSrch_, 1, 1, 1, 3);
    auto* buttons = new QHBoxLayout;
    // The same four buttons are hidden by DtBsTr when the window opens in the grid view.
    for (QPushButton* b : {BFrst_, BPrvs_, BNxt_, BLst_}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(TInputDtBs_);
    buttons->addWidget(BCncl_);
    buttons->addWidget(BEnd_);
    grid->addLayout(buttons, 2, 0, 1, 4);
    grid->addWidget(LMssg1_, 3, 0, 1, 2);
    grid->addWidget(LMssg2_, 3, 2, 1, 2);
    grid->addWidget(LMssg3_, 4, 0, 1, 4);
    grid->addWidget(DBGrd_, 5, 0, 1, 4);
    grid->setRowStretch(5, 1);
    DBGrd_->hide();

    connect(BFrst_, &QPushButton::clicked, this, [this] { recordButton('S'); });
    connect(BPrvs_, &QPushButton::clicked, this, [this] { recordButton('P'); });
    connect(BNxt_, &QPushButton::clicked, this, [this] { recordButton('N'); });
    connect(BLst_, &QPushButton::clicked, this, [this] { recordButton('E'); });
    connect(BEnd_, &QPushButton::clicked, this, [this] { unloadWindow(); });
    connect(BCncl_, &QPushButton::clicked, this, [this] {
        cancelClick();  // ignored while a command runs; that command sees the flag
        DtBsCnclSw_ = 1;
    });
    // Both signals are needed: moving by key changes the current cell without a click, and a click
    // on the cell that is already current changes nothing. The connection must come after
    // setModel, which gives the view a new selection model.
    connect(DBGrd_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { PtVwGT(); });
    connect(DBGrd_, &QTableView::clicked, this, [this] { PtVwGT(); });
}

// Makes an action owned by the window. Adding it to the window as well as to a menu is what keeps
// the shortcuts of createKeys alive, since those actions are in no menu.
QAction* FDtBs::action(const char* n, const QString& caption, QKeySequence key, std::function<void()> run) {
    auto* a = new QAction(caption, this);
    a->setObjectName(QLatin1String(n));
    if (!key.isEmpty()) {
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    connect(a, &QAction::triggered, this, std::move(run));
    addAction(a);
    return a;
}

// Runs a command of this window under a MenuCommand that lasts until the work returns; when the
// command is refused, nothing runs and no flag changes. Both flags are cleared first, so that a
// cancel pressed before this command does not stop it.
void FDtBs::guarded(const std::function<void()>& work) {
    MenuCommand command(in_, RunRule::UnlessCodeHalt);
    if (!command) return;
    failedNow_ = false;
    DtBsCnclSw_ = 0;
    work();
}

// Builds the menus and fills the action lists that refreshMenuChecks uses. Commands on the file or
// connection go through guarded, while closing the window and setting the search mode do not.
void FDtBs::createMenus() {
    QMenu* file = menuBar()->addMenu(kMenuFile);
    name(file, "DtBsFlMn");
    file->addAction(action("DtFlOpn", kOpenFile, {}, [this] { guarded([this] { DtFlOpnTr(); }); }));
    file->addAction(action("DBCnctOFFMn", kDisconnect, {}, [this] { guarded([this] { DBCnctOFF(); }); }));
    file->addAction(action("DtBsEnd", kCloseWindow, {}, [this] { unloadWindow(); }));

    QMenu* view = menuBar()->addMenu(kMenuView);
    name(view, "DtBsVwMn");
    view->addAction(action("DtBsTxtVw", QStringLiteral("DtTxtBox (&T)"), QKeySequence(Qt::Key_F7),
                           [this] { guarded([this] { textView(); }); }));
    view->addAction(action("DtBsGrdVw", QStringLiteral("表 (&G)"), QKeySequence(Qt::Key_F8), [this] { gridView(); }));

    QMenu* search = menuBar()->addMenu(kMenuSearch);
    name(search, "DtBsSrchMn");
    search->addAction(action("DtBsSrchChr", QStringLiteral("文字検索 (&S)"), QKeySequence(Qt::CTRL | Qt::Key_S),
                             [this] { setSearchMode(db::kModeChar); }));
    search->addAction(action("DtBsSrchFld", QStringLiteral("フィールド検索 (&F)"), QKeySequence(Qt::CTRL | Qt::Key_F),
                             [this] { setSearchMode(db::kModeField); }));
    search->addAction(action("DtBsSrchSQL", QStringLiteral("SQL (&Q)"), QKeySequence(Qt::CTRL | Qt::Key_Q),
                             [this] { setSearchMode(db::kModeSql); }));
    search->addSeparator();
    search->addAction(action("SrchLstRc", QStringLiteral("ClpBrd からリストに記録 (&K)"),
                             QKeySequence(Qt::SHIFT | Qt::Key_F5), [this] { historyFromClipboard(); }));
    search->addAction(action("SrchLstCpy", QStringLiteral("リストを ClpBrd にコピー (&C)"),
                             QKeySequence(Qt::SHIFT | Qt::Key_F6), [this] { historyToClipboard(); }));
    search->addAction(action("SrchLstDlt", QStringLiteral("リストを 削除 (&D)"), QKeySequence(Qt::SHIFT | Qt::Key_F9),
                             [this] { historyClear(); }));

    createEditMenu();
    createGridMenu();

    QMenu* settingsMenu = menuBar()->addMenu(kMenuSettings);
    name(settingsMenu, "DtBsSetMn");
    // A choice among settings: checks itself, disconnects where the rules
    // say so, rebuilds the status line.
    const auto choices = [&](const QString& title, const char* menuName,
                             std::vector<std::pair<const char*, QString>> items, std::vector<QAction*>& store,
                             std::function<void(int)> apply) {
        QMenu* m = settingsMenu->addMenu(title);
        name(m, menuName);
        // The group is exclusive, so checking one entry unchecks its neighbours.
        auto* group = new QActionGroup(this);
        for (size_t i = 0; i < items.size(); ++i) {
            const int index = static_cast<int>(i);
            // The callback and the index are captured by value because the action outlives this
            // call. The setting is applied first, as the checks and the status line are then
            // rebuilt from it.
            QAction* a = action(items[i].first, items[i].second, {}, [this, apply, index] {
                apply(index);
                refreshMenuChecks();
                SetShw();
            });
            a->setCheckable(true);
            group->addAction(a);
            m->addAction(a);
            // The position in the list is the index of the choice; refreshMenuChecks depends on
            // this order.
            store.push_back(a);
        }
    };
    choices(kDataChange, "DtBsChngMn", {{"DtBsChng0", QStringLiteral("しない (&0)")}, {"DtBsChng1", QStringLiteral("する (&1)")}},
            changeItems_, [this](int i) {
                set_.DtBsChng = i;
                DBCnctOFF();
            });
    choices(kUseCondition, "UseCrsrMn",
            {{"UseCrsrC", QStringLiteral("クライアント (&C)")}, {"UseCrsrS", QStringLiteral("サーバー    (&S)")}},
            cursorItems_, [this](int i) {
                // The first entry stores 3 and the second 2; refreshMenuChecks maps them back the
                // same way.
                set_.UseCrsr = i == 0 ? 3 : 2;
                DBCnctOFF();
            });
    choices(kCopyMenu, "CpyLnFdMn",
            {{"CpyLnFd0", QStringLiteral("処理をしない (&0)")}, {"CpyLnFd1", QStringLiteral("改行処理 (&1)")},
             {"CpyLnFd2", QStringLiteral("CSV処理 (&2)")}},
            copyItems_, [this](int i) { set_.CpyLnFdSw = i; });
    choices(kConfirmMenu, "MsgBxCpyGrdMn",
            {{"MsgBxCpyGrd0", QStringLiteral("しない (&0)")}, {"MsgBxCpyGrd1", QStringLiteral("する (&1)")}},
            confirmItems_, [this](int i) { set_.MsgBxCpyGrdSw = i; });
    // These menus have no exclusive group. Choosing the entry that is already checked makes Qt
    // uncheck it, and refreshMenuChecks, called from chooseSymbol, then sets the marks again from
    // the settings. The number given as `which` selects AND (0), OR (1) or NOT (2) there.
    const auto symbols = [&](const QString& title, const char* menuName, int which,
                             std::vector<std::tuple<const char*, QString, QChar>> items,
                             std::vector<std::pair<QAction*, QChar>>& store) {
        QMenu* m = settingsMenu->addMenu(title);
        name(m, menuName);
        for (const auto& [n, caption, symbol] : items) {
            // Copied to a plain variable because a C++17 lambda cannot capture a structured
            // binding.
            const QChar s = symbol;
            QAction* a = action(n, caption, {}, [this, which, s] { chooseSymbol(which, s); });
            a->setCheckable(true);
            m->addAction(a);
            store.push_back({a, s});
        }
    };
    symbols(kAndMenu, "SrchDvAndMn", 0,
            {{"SrchDvAnd0", kSymbolStart, QChar()},
             {"SrchDvAnd1", QStringLiteral("; (1バイト記号) (&1)"), QChar(';')},
             {"SrchDvAnd2", QStringLiteral("＆ (2バイト記号) (&2)"), QChar(0xFF06)},
             {"SrchDvAnd3", QStringLiteral("∩ (2バイト記号) (&3)"), QChar(0x2229)},
             {"SrchDvAnd4", QStringLiteral("∧ (2バイト記号) (&4)"), QChar(0x2227)}},
            andItems_);
    symbols(kOrMenu, "SrchDvOrMn", 1,
            {{"SrchDvOr0", kSymbolStart, QChar()},
             {"SrchDvOr1", QStringLiteral("| (1バイト記号) (&1)"), QChar('|')},
             {"SrchDvOr2", QStringLiteral("∪ (2バイト記号) (&2)"), QChar(0x222A)},
             {"SrchDvOr3", QStringLiteral("∨ (2バイト記号) (&3)"), QChar(0x2228)}},
            orItems_);
    symbols(kNotMenu, "SrchDvNotMn", 2,
            {{"SrchDvNot0", kSymbolStart, QChar()},
             {"SrchDvNot1", QStringLiteral("~ (1バイト記号) (&1)"), QChar('~')},
             {"SrchDvNot2", QStringLiteral("￣ (2バイト記号) (&2)"), QChar(0xFFE3)}},
            notItems_);
}

// Makes the shortcuts that have no menu entry. They do not pass through guarded, so the cancel
// keys can raise their flag while a command is running, and that flag is not cleared on the way.
void FDtBs::createKeys() {
    // Keys of the window, ahead of the focused control.
    action("DtBsF2", QString(), QKeySequence(Qt::Key_F2), [this] {
        // Hides the window without unloading it: the connection and the enabled state stay, and
        // bringUp can show it again.
        hide();
        w_.TFX()->setFocus();
    });
    // Sets just the flag; the running work has to look at it to stop. The next guarded command
    // clears it.
    action("DtBsEsc", QString(), QKeySequence(Qt::Key_Escape), [this] { DtBsCnclSw_ = 1; });
    action("DtBsHlp", QString(), QKeySequence(Qt::SHIFT | Qt::Key_F1), [this] {
        if (QAction* help = w_.windowCommand("HlpHtml")) help->trigger();
    });
    action("DtBsFcsTbl", QString(), QKeySequence(Qt::CTRL | Qt::Key_F5), [this] { CmbTblVw_->setFocus(); });
    action("DtBsFcsFld", QString(), QKeySequence(Qt::CTRL | Qt::Key_F6), [this] { CmbFldVw_->setFocus(); });
    action("DtBsFcsSrch", QString(), QKeySequence(Qt::CTRL | Qt::Key_F7), [this] { CmbSrch_->setFocus(); });
    // Without a grid the focus goes to the first record button, whereas Alt+5 below does nothing
    // in that case.
    action("DtBsFcsGrd", QString(), QKeySequence(Qt::CTRL | Qt::Key_F8), [this] {
        if (gridVisible()) DBGrd_->setFocus();
        else BFrst_->setFocus();
    });
    action("DtBsFcsGrd5", QString(), QKeySequence(Qt::ALT | Qt::Key_5), [this] {
        if (gridVisible()) DBGrd_->setFocus();
    });
    action("DtBsHide", QString(), QKeySequence(Qt::CTRL | Qt::Key_F9), [this] {
        hide();
        w_.FrmSzTr(kLayoutIcon);
    });
    action("DtBsDataBox", QString(), QKeySequence(Qt::ALT | Qt::Key_D),
           [this] { w_.setDataVisible(!w_.dataVisible()); });
    action("DtBsClpSrch", QString(), QKeySequence(Qt::CTRL | Qt::Key_U), [this] { CmbSrchRtrn(true); });
    // Stops on both levels: the flag for the command of this window, and PgOfTr for a program when
    // one is running.
    action("DtBsStop", QString(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_End), [this] {
        DtBsCnclSw_ = 1;
        if (in_.run.PgON > 0) in_.PgOfTr();
    });
}

void FDtBs::setCaptions() {
    setWindowTitle(kCaption);
    LDBTbl_->setText(db::kTableWord);
    LDBFld_->setText(db::kFieldWord);
    LDBSrch_->setText(db::kModeChar);
    // Must agree with the caption set on the label just before, as it holds the current search
    // mode.
    LDBSrchCptnCrnt_ = db::kModeChar;
    BFrst_->setText(QStringLiteral("S"));
    BPrvs_->setText(QStringLiteral("P"));
    BNxt_->setText(QStringLiteral("N"));
    BLst_->setText(QStringLiteral("E"));
    BEnd_->setText(QStringLiteral("終了"));
    BCncl_->setText(QStringLiteral("キャンセル"));
    for (QPushButton* b : {BFrst_, BPrvs_, BNxt_, BLst_}) b->setAccessibleName(b->text());
    CmbFldVw_->setEditText(QStringLiteral("*"));
}

// Sets the menu marks from the settings. Three of the settings serve directly as list positions,
// so DtBsChng and MsgBxCpyGrdSw must be 0 or 1 and CpyLnFdSw 0 to 2. It may run only after
// createMenus has filled the lists.
void FDtBs::refreshMenuChecks() {
    changeItems_[static_cast<size_t>(set_.DtBsChng)]->setChecked(true);
    cursorItems_[set_.UseCrsr == 3 ? 0 : 1]->setChecked(true);
    copyItems_[static_cast<size_t>(set_.CpyLnFdSw)]->setChecked(true);
    confirmItems_[static_cast<size_t>(set_.MsgBxCpyGrdSw)]->setChecked(true);
    // The initial entry wins over an entry with the same symbol. If the initial symbol is ; and ;
    // is in use, the first entry is marked and the one for ; is not; with ∧ in use, the entry for
    // ∧ is marked. A symbol that is neither initial nor listed leaves the menu without a mark.
    const auto mark = [](std::vector<std::pair<QAction*, QChar>>& items, QChar now, QChar start) {
        for (auto& [a, s] : items) a->setChecked(s.isNull() ? now == start : now == s && now != start);
    };
    mark(andItems_, set_.SrchDvAnd, set_.SrchDvAndI);
    mark(orItems_, set_.SrchDvOr, set_.SrchDvOrI);
    mark(notItems_, set_.SrchDvNot, set_.SrchDvNotI);
}

// Puts a symbol into the setting chosen by `which`, an index into the three arrays here, so it
// must be 0 to 2 and their order must stay the same. A null symbol brings back the initial one.
void FDtBs::chooseSymbol(int which, QChar symbol) {
    static const QString titles[] = {QStringLiteral("AND記号  "), QStringLiteral("OR記号  "), QStringLiteral("NOT記号  ")};
    QChar* live[] = {&set_.SrchDvAnd, &set_.SrchDvOr, &set_.SrchDvNot};
    const QChar start[] = {set_.SrchDvAndI, set_.SrchDvOrI, set_.SrchDvNotI};
    *live[which] = symbol.isNull() ? start[which] : symbol;
    LMssg3_->setText(titles[which] + (symbol.isNull() ? QStringLiteral("初期設定") : QString(symbol)));
    refreshMenuChecks();
    SetShw();
}

void FDtBs::historyFromClipboard() {
    const int taken = history_.addLines(QApplication::clipboard()->text());
    // The list is rebuilt from the history instead of being added to, so the two hold the same
    // entries.
    CmbSrch_->clear();
    CmbSrch_->addItems(history_.items);
    showStatus(QString::number(taken) + db::kHistoryKept);
}

void FDtBs::historyToClipboard() {
    QApplication::clipboard()->setText(history_.joined());
    showStatus(db::kHistoryCopied);
}

// The history and the box keep separate copies, so both have to be emptied.
void FDtBs::historyClear() {
    history_.items.clear();
    CmbSrch_->clear();
    showStatus(db::kHistoryCleared);
}

// A child of a hidden window counts as not visible in Qt. While the window is hidden the last
// letter of DtBsOpnSw_ answers instead: "SlctG" means the grid.
bool FDtBs::gridVisible() const { return DBGrd_->isVisible() || (!isVisible() && DtBsOpnSw_.endsWith('G')); }

// Receives events of the calculation window, the grid, the input box, the combo boxes and three
// labels. Returning true keeps an event from its target; false, or the call to the base class at
// the end, lets it go on.
bool FDtBs::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &w_) {
        if (event->type() == QEvent::Show && !commandLineSeen_) {
            // Set before the path is tested, so that later showings of the calculation window do
            // not open the file again.
            commandLineSeen_ = true;
            const QString path = in_.control.files.commandLinePath;
            if (!path.isEmpty() && filekind::isDatabase(db::databaseKind(path))) {
                pendingFile_ = path;
                // The zero timer lets the show event finish first; DtBsTr then runs from the event
                // loop.
                QTimer::singleShot(0, this, [this] { DtBsTr(); });
            }
        }
        return false;
    }
    // gridMouse and gridKey return true for events they have used up; the others go on to the
    // table view.
    if (watched == DBGrd_->viewport() && gridMouse(event)) return true;
    if (watched == DBGrd_ && event->type() == QEvent::KeyPress && gridKey(static_cast<QKeyEvent*>(event))) return true;
    if (watched == TInputDtBs_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl while the box serves the widths: the mark to the next column.
        if (key->key() == Qt::Key_Control && TInputDBSw_ == 10 && model_->columnCount() > 0) {
            // The mark goes round: with three columns it moves from 1 to 2, 2 to 3 and 3 back to
            // 1. A mark below 1 also starts at 1.
            markHeader(GrdFClrCol_ >= model_->columnCount() || GrdFClrCol_ < 1 ? 1 : GrdFClrCol_ + 1);
            TInputDtBs_->setFocus();
        }
        // The key still reaches the box, so typing works as usual.
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Either the combo box or its line edit may be the watched object, depending on which one
        // got the key.
        const auto inBox = [&](QComboBox* box) { return watched == box || watched == box->lineEdit(); };
        // While the list is dropped down, Enter does not run the command. It is kept from the box
        // in both cases, so Qt's own handling of Enter does not follow; the next two boxes work
        // the same way.
        if (enter && inBox(CmbTblVw_)) {
            if (!CmbTblVw_->view()->isVisible()) CmbTblVwRtrn();
            return true;
        }
        if (enter && inBox(CmbFldVw_)) {
            if (!CmbFldVw_->view()->isVisible()) CmbFldVwRtrn();
            return true;
        }
        if (enter && inBox(CmbSrch_)) {
            if (!CmbSrch_->view()->isVisible()) CmbSrchRtrn();
            return true;
        }
        if (inBox(CmbSrch_) && key->key() == Qt::Key_Delete && key->modifiers() == Qt::ShiftModifier) {
            // The text is copied before the box is emptied, because the status message still needs
            // it.
            const QString text = CmbSrch_->currentText();
            if (history_.remove(text)) {
                CmbSrch_->removeItem(CmbSrch_->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
                CmbSrch_->setEditText(QString());
                showStatus(text + db::kHistoryRemoved);
            }
            // Shift+Delete is used up even when the text is not in the history, so the line edit
            // does not act on it as well.
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == LMssg3_) {
            // Each press switches the status line between its two prepared texts; bringUp shows
            // the one chosen here.
            LMssg3ShowsKeys_ = !LMssg3ShowsKeys_;
            LMssg3_->setText(LMssg3ShowsKeys_ ? LMssg3CptnK_ : LMssg3CptnF_);
        } else if (watched == LDBTbl_ || watched == LDBFld_) {
            CmbTblVwRtrn();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// The close button of the frame goes the same way as the close command. Accepting the event hides
// the window, and the object lives on for the next opening.
void FDtBs::closeEvent(QCloseEvent* event) {
    unloadWindow();
    event->accept();
}

// Resets the pointers when the activation changes, and makes the view follow the window: maximised
// shows the grid, normal size the text view. The tests on the hidden grid keep a command from
// being started for a view that is already set.
void FDtBs::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        // Gaining or losing the focus gives both windows and the grid the
        // normal pointer back.
        w_.setPointer(Host::Pointer::Normal);
        unsetCursor();
        DBGrd_->unsetCursor();
        DBGrd_->viewport()->unsetCursor();
        return;
    }
    // The enabled flag is off until DtBsTr has read the settings and again during unloading, so
    // state changes outside that time do not switch the view.
    if (event->type() != QEvent::WindowStateChange || !FDtBsEnbl_) return;
    const Qt::WindowStates now = windowState();
    // Minimising says nothing about the wanted view, so it is left as it was.
    if (now & Qt::WindowMinimized) return;
    // Only a change of view: the views' own commands set these states too.
    if ((now & Qt::WindowMaximized) && DBGrd_->isHidden()) gridView();
    else if (now == Qt::WindowNoState && !DBGrd_->isHidden()) guarded([this] { textView(); });
}

// Ends the session but not the object: an active trip is finished first, the window is marked
// closed, then the connection is dropped and the window hidden. DtBsTr can open it again
// afterwards.
void FDtBs::unloadWindow() {
    if (trip_.state != TripState::Idle) tripFinish();
    FDtBsEnbl_ = false;
    // The F2 target is cleared only if it is still this window, so another window's claim
    // survives.
    if (w_.F2Trgt() == QLatin1String("FDtBs")) w_.setF2Trgt(QString());
    DBCnctOFF();
    DBStTr();
    w_.setLabel(2, QString());
    DBGrd_->hide();
    w_.setDataVisible(false);
    hide();
}

// Shows a window that is already open; when it is not enabled the call does nothing, as opening is
// the task of DtBsTr.
void FDtBs::bringUp() {
    if (!FDtBsEnbl_) return;
    MenuCommand command(in_, RunRule::UnlessCodeHalt);
    if (!command) return;
    // A plain show would leave a minimised window minimised, hence the separate case.
    if (isMinimized()) showMaximized();
    else show();
    raise();
    activateWindow();
    if (!DtSrcName_.isEmpty()) {
        const PathParts parts = FlPthSpl(DtSrcName_);
        // The next file dialog starts in the folder of the open data source.
        dialogFolder_ = parts.folder;
        LMssg3_->setText(LMssg3ShowsKeys_ ? LMssg3CptnK_ : LMssg3CptnF_);
    }
}

// Opens the window and then a data file. It holds the MenuCommand itself, so DtFlOpnTr is called
// directly and not through guarded. If the window is already open, a message is all that happens.
void FDtBs::DtBsTr() {
    MenuCommand command(in_, RunRule::UnlessCodeHalt);
    if (!command) return;
    if (FDtBsEnbl_) {
        w_.setLabel(2, db::kAlreadyOpen);
        return;
    }
    failedNow_ = false;
    // If the settings are not accepted, nothing has been shown or enabled yet, so leaving here
    // needs no undoing.
    if (!DBSetTr()) return;
    FDtBsEnbl_ = true;
    w_.setF2Trgt(QStringLiteral("FDtBs"));
    refreshMenuChecks();
    SetShw();
    // Has to be set before the file is opened: the window is still hidden then, and gridVisible
    // answers from this text.
    DtBsOpnSw_ = QStringLiteral("SlctG");
    // Shown before the window is maximised, so changeEvent finds the grid in place and does not
    // call gridView.
    DBGrd_->show();
    for (QPushButton* b : {BFrst_, BPrvs_, BNxt_, BLst_}) b->hide();
    w_.setDataVisible(false);
    DtFlOpnTr();
    showMaximized();  // the grid view
    raise();
    activateWindow();
    CmbTblVw_->setFocus();
}

// ---- binding ----------------------------------------------------------------

FDtBs* installDatabase(FMain& window) {
    // The calculation window is the parent and so deletes this one with itself.
    auto* d = new FDtBs(window);
    QAction* open = window.windowCommand("DtBsTr");
    if (open) {
        // Removes whatever the action was connected to, so that it starts DtBsTr and nothing else.
        open->disconnect();
        QObject::connect(open, &QAction::triggered, d, [d] { d->DtBsTr(); });
    }
    window.setSubWindow(QStringLiteral("FDtBs"), [d] { d->bringUp(); });
    d->bindTripKeys();
    Interp& in = window.interp();
    QObject::connect(&window, &FMain::settingApplied, d, [d, &in](const QString& key) {
        // The settings are parsed when the window opens; while it is open a
        // new DBSet is applied at once.
        if (key != QLatin1String("DBSet") || !d->enabled()) return;
        // A bad text met while a program runs is that program's error.
        db::DatabaseSettings trial = d->settings();
        // The text is parsed into a copy first, so a failure can be told apart before the window's
        // settings are touched.
        const db::DBSetResult r = db::DBSetTr(in.settings.live.text(QStringLiteral("DBSet")), trial);
        if (!r.ok && in.run.PgON > 0) {
            // With a program running, the window takes the settings as the failed parse left them,
            // and the failure is raised in the interpreter under the name DBSetTr. In the other
            // cases the window parses the text itself below.
            d->settings() = trial;
            in.fail(r.message, ErrKind::ErMsg, QStringLiteral("DBSetTr"));
            return;
        }
        d->DBSetTr();
    });
    // A data file named on the command line opens with the window the first
    // time the calculation window is shown.
    window.installEventFilter(d);
    window.addPart(d);
    return d;
}

// Looks among the children of the window by object name; the result is null until installDatabase
// has run.
FDtBs* databaseWindow(FMain& window) { return window.findChild<FDtBs*>(QStringLiteral("FDtBs")); }

}  // namespace zevra
