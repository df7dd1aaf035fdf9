/*
 * Builds the main calculation window and acts as the host the interpreter calls back for text,
 * labels, pictures and focus. The program text lives in three pieces, a hidden front, the page in
 * TFX_ and a hidden back, which are joined for full-text work and split again by page. Full-text
 * positions count a line end as two characters and box positions as one, so caret and selection
 * work passes through the two conversion functions. Commands are named actions that menus,
 * captions and helper parts look up, so they must be created before anything that uses them.
 */
#include "calcwin/fmain.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "calcwin/accessible_names.h"
#include "calcwin/graph_view.h"
#include "calcwin/program_icon.h"
#include "calcwin/qt_japanese.h"
#include "calcwin/recent_files.h"
#include "calcwin/run_progress.h"
#include "calcwin/run_settings.h"
#include "calcwin/text_font.h"
#include "calcwin/timer_labels.h"
#include "calcwin/window_place.h"
#include "calcwin/ini_menu.h"
#include "calcwin/text_files.h"
#include "interp/destinations.h"
#include "calcwin/picture_canvas.h"

namespace zevra {

namespace {
constexpr int kTextPointSize = 12;
// Colours are 24-bit with red in the lowest byte, as the settings hold them.
constexpr uint32_t kTextColour = 0xFF0000;      // TFClr: blue
constexpr uint32_t kTextBack = 0xFFFFFF;        // TBClr
constexpr uint32_t kWindowBack = 0x302824;      // dark, so the light status texts read well
constexpr uint32_t kStatusColour = 0xD0D0D0;    // the top row
constexpr uint32_t kHighlightColour = 0x00FFFF; // yellow: Lbl9, LPgMssg

// The screen the window is on, in pixels (the primary one before it shows).
QSize screenSize(const QWidget* w) {
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1280, 800);
}
}  // namespace

// Adds 2 for an LF and 1 for any other unit until the next one would pass pos0. For "a\nb", pos0 1
// and 2 both give 1, because 2 lies between CR and LF, and pos0 3 gives 2. A negative pos0 gives 0
// and one past the end gives the box length.
int toBoxPosition(const QString& boxText, int pos0) {
    int full = 0;
    for (int i = 0; i < boxText.size(); ++i) {
        const int width = boxText[i] == QChar('\n') ? 2 : 1;
        if (full + width > pos0) {
            // Inside a CR LF: before it; inside a surrogate pair: after it.
            if (i > 0 && boxText[i].isLowSurrogate() && boxText[i - 1].isHighSurrogate()) return i + 1;
            return i;
        }
        full += width;
    }
    return static_cast<int>(boxText.size());
}

// The opposite of toBoxPosition: the position is clamped to the text and gains one for each LF
// before it, so 2 in "a\nb" becomes 3. The result counts from the start of the given text; caret()
// adds the hidden front to it.
int fromBoxPosition(const QString& boxText, int boxPos) {
    const int clamped = std::clamp(boxPos, 0, static_cast<int>(boxText.size()));
    return clamped + static_cast<int>(QStringView(boxText).left(clamped).count(QChar('\n')));
}

FMain::FMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("FMain"));
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    setWindowIcon(programIcon());
    // The interpreter is created before the widgets because applyColours() and
    // refreshRunSettingChecks() read its settings.
    interp_ = std::make_unique<Interp>(*this);
    createWidgets();
    createActions();
    createMenus();
    graphView_ = new GraphView(*this);  // the graph menu, position display and coordinate boxes
    // The destructor deletes what parts_ holds, so an object added here must not be deleted
    // elsewhere. graphView_ and runProgress_ are further pointers to such objects.
    parts_.push_back(graphView_);
    // Sets text on actions and menus by index and by name, so createActions() and createMenus()
    // must have run.
    setCaptions();
    applyColours();
    refreshRunSettingChecks();
    // A filter on the application sees the events of its other windows too, not just those of this
    // one. The destructor has to take it off again.
    qApp->installEventFilter(this);
    parts_.push_back(new TimerLabels(*this));
    runProgress_ = new RunProgress(*this);
    parts_.push_back(runProgress_);
    parts_.push_back(new WindowPlace(*this));
    installTextFiles(*this);  // the file and text menus, the window side of "%"
    parts_.push_back(textFiles(*this));
    installSettings(*this);   // KRO.INI: loaded before the layout takes its values
    if (RecentFiles* recent = installRecentFiles(*this)) parts_.push_back(recent);
    syncLayoutSettings(false);
    WndSt_ = interp_->set.WndSt;
    // A maximised layout is also kept in WndwStBfr234_ and the small one in WndwStBfr05_. The icon
    // layout passes unchanged, and a value that is none of these becomes the standard layout
    // before FrmSz() gets it.
    if (isMaximisedLayout(WndSt_)) {
        WndwStBfr234_ = WndSt_;
    } else if (WndSt_ == kLayoutSmall) {
        WndwStBfr05_ = WndSt_;
    } else if (WndSt_ != kLayoutIcon) {
        WndSt_ = kLayoutStandard;
    }
    FrmSz(WndSt_, false);
    CrsrPtShw();
    // Runs at the end so that widgets added by the parts above are found as well; this call does
    // not reach widgets created later.
    describeControls(this);
}

FMain::~FMain() {
    // Taken off first, so that application events arising while the parts are deleted no longer
    // enter this window's filter by this way.
    qApp->removeEventFilter(this);
    // The window parts (file commands, graph view, timer marks, ...) filter
    // events of this window's widgets and reach back into it: they go first,
    // while the window is still whole, not while its widgets are torn down.
    for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) delete *it;
}

void FMain::createWidgets() {
    // Controls are placed by the layout (layout.h), not by Qt layouts: their
    // positions follow the window's layout rules.
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("FMainClient"));
    metrics_ = zevra::labelMetrics(screenSize(this), true);

    const QFont textFont = monospacedJapaneseFont(kTextPointSize);
    QFont labelFont = monospacedJapaneseFont(metrics_.FSzFntDX);
    // Labels are at least as high as their font needs on this platform.
    metrics_.LblH = std::max(metrics_.LblH, static_cast<double>(QFontMetrics(labelFont).height() + 2));
    auto makeLabel = [&](const QString& name) {
        auto* l = new QLabel(central);
        l->setObjectName(name);
        l->setFont(labelFont);
        // Together with the filter set below, this keeps the label from handling mouse and keys
        // itself; events reach FMain's event filter before the label.
        l->setTextInteractionFlags(Qt::NoTextInteraction);
        l->installEventFilter(this);
        return l;
    };
    // The array index is the label number, as setLabel() and label() use it, so index 0 is not
    // filled here.
    for (int n = 1; n <= 12; ++n) labels_[static_cast<size_t>(n)] = makeLabel(QStringLiteral("Lbl%1").arg(n));
    LPgMssg_ = makeLabel(QStringLiteral("LPgMssg"));
    LCrMv_ = makeLabel(QStringLiteral("LCrMv"));
    LSrRrArLmt_ = makeLabel(QStringLiteral("LSrRrArLmt"));
    LSrX_ = makeLabel(QStringLiteral("LSrX"));
    LSrY_ = makeLabel(QStringLiteral("LSrY"));
    LSrX_->hide();
    LSrY_->hide();
    statusRow_ = {labels_[5], labels_[6], labels_[7], LSrRrArLmt_, labels_[8], labels_[9], LCrMv_, LPgMssg_,
                  labels_[10], labels_[11], labels_[12]};

    TFX_ = new QPlainTextEdit(central);
    TFX_->setObjectName(QStringLiteral("TFX"));
    TFX_->setAccessibleName(QStringLiteral("計算テキスト"));
    TFX_->setLineWrapMode(QPlainTextEdit::NoWrap);
    TFX_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TFX_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TFX_->setFont(textFont);
    // Mouse events over a scroll area are delivered to its viewport, so the filter is set there
    // and not on the box.
    TFX_->viewport()->installEventFilter(this);
    TFX_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TFX_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu* menu = programTextMenu(TFX_);
        // popup() returns at once and nothing here keeps the pointer, so the menu frees itself
        // when it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // For a scroll area the reported point is in viewport coordinates and has to be mapped
        // from the viewport.
        menu->popup(TFX_->viewport()->mapToGlobal(at));
    });

    // Picture and data text share one place. The current page of this stack is the state itself:
    // dataVisible() reads it and setDataVisible() switches it.
    outputArea_ = new QStackedWidget(central);
    outputArea_->setObjectName(QStringLiteral("outputArea"));
    BxPctrF_ = new PictureCanvas(outputArea_);
    BxPctrF_->setObjectName(QStringLiteral("BxPctrF"));
    BxPctrF_->setAccessibleName(QStringLiteral("ピクチャーボックス"));
    BxPctrF_->setTextFont(textFont);
    BxTxD_ = new QPlainTextEdit(outputArea_);
    BxTxD_->setObjectName(QStringLiteral("BxTxD"));
    BxTxD_->setAccessibleName(QStringLiteral("データテキスト"));
    BxTxD_->setLineWrapMode(QPlainTextEdit::NoWrap);
    BxTxD_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    BxTxD_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    BxTxD_->setFont(textFont);
    outputArea_->addWidget(BxPctrF_);
    outputArea_->addWidget(BxTxD_);
    outputArea_->setCurrentWidget(BxPctrF_);

    TInput_ = new QLineEdit(central);
    TInput_->setObjectName(QStringLiteral("TInput"));
    TInput_->setAccessibleName(QStringLiteral("パラメータ入力"));
    TInput_->setFont(labelFont);
    TInput_->hide();
    TInput_->installEventFilter(this);
    // With tracking on, mouse moves over the field reach the event filter even while no button is
    // pressed.
    TInput_->setMouseTracking(true);
    // textEdited is emitted for the user's typing but not for setText(), so a value filled in by
    // code does not reach inputEdited() through this connection.
    connect(TInput_, &QLineEdit::textEdited, this, &FMain::inputEdited);

    BEnd_ = new QPushButton(central);
    BEnd_->setObjectName(QStringLiteral("BEnd"));
    BEnd_->setFont(labelFont);
    // A click on the button leaves the keyboard focus in the box or field that had it.
    BEnd_->setFocusPolicy(Qt::NoFocus);
    connect(BEnd_, &QPushButton::clicked, this, &QWidget::close);

    setCentralWidget(central);
    central->installEventFilter(this);
    connect(TFX_, &QPlainTextEdit::textChanged, this, &FMain::onTextChanged);
    connect(TFX_, &QPlainTextEdit::cursorPositionChanged, this, &FMain::refreshCaret);
    // The second signal is needed because dropping a selection can change the selection start,
    // which caret() reads, while the cursor itself stays where it was.
    connect(TFX_, &QPlainTextEdit::selectionChanged, this, &FMain::refreshCaret);
}

void FMain::applyColours() {
    QWidget* central = centralWidget();
    QPalette back = central->palette();
    back.setColor(QPalette::Window, PictureCanvas::toColor(kWindowBack));
    central->setPalette(back);
    // A plain child widget does not paint the window colour of its palette unless auto-fill is on,
    // so the palette alone would have no effect.
    central->setAutoFillBackground(true);

    for (QPlainTextEdit* box : {TFX_, BxTxD_}) {
        QPalette p = box->palette();
        p.setColor(QPalette::Text, PictureCanvas::toColor(kTextColour));
        p.setColor(QPalette::Base, PictureCanvas::toColor(kTextBack));
        box->setPalette(p);
    }
    // Labels 1 to 4 follow the LblClr setting and the others use fixed colours. A later change of
    // LblClr shows only once the colours are set again.
    for (int n = 1; n <= 4; ++n) setLabelColour(n, interp_->set.LblClr);
    for (int n = 5; n <= 12; ++n) setLabelColour(n, n == 9 ? kHighlightColour : kStatusColour);
    QPalette mark = LPgMssg_->palette();
    mark.setColor(QPalette::WindowText, PictureCanvas::toColor(kHighlightColour));
    LPgMssg_->setPalette(mark);

    BxPctrF_->setBackColour(interp_->set.pictureBack);
    BxPctrF_->setForeColour(interp_->set.drawColour);
}

void FMain::createActions() {
    KroStVB_ = new QAction(this);
    KroStVB_->setObjectName(QStringLiteral("KroStVB"));
    KroStVB_->setShortcut(Qt::Key_F11);
    // Application context lets the key work while another window of the program is active; the
    // default context would tie it to this window.
    KroStVB_->setShortcutContext(Qt::ApplicationShortcut);
    connect(KroStVB_, &QAction::triggered, this, [this] { interp_->startCommand(false); });

    KroStDll_ = new QAction(this);
    KroStDll_->setObjectName(QStringLiteral("KroStDll"));
    KroStDll_->setShortcut(Qt::Key_F12);
    KroStDll_->setShortcutContext(Qt::ApplicationShortcut);
    connect(KroStDll_, &QAction::triggered, this, [this] { interp_->startCommand(true); });

    PrgrmINI_ = new QAction(this);
    PrgrmINI_->setObjectName(QStringLiteral("PrgrmINI"));
    connect(PrgrmINI_, &QAction::triggered, this, [this] {
        interp_->PgINI();
        // Brings the check marks and the start position mark in line with the settings as PgINI()
        // left them.
        refreshRunSettingChecks();
    });

    DtFlRc_ = new QAction(this);
    DtFlRc_->setObjectName(QStringLiteral("DtFlRc"));
    connect(DtFlRc_, &QAction::triggered, this, [this] { DtFlRc_Click(*interp_); });
    DtClpBRc_ = new QAction(this);
    DtClpBRc_->setObjectName(QStringLiteral("DtClpBRc"));
    connect(DtClpBRc_, &QAction::triggered, this, [this] { DtClpBRc_Click(*interp_); });
    DtDTxtBoxRc_ = new QAction(this);
    DtDTxtBoxRc_->setObjectName(QStringLiteral("DtDTxtBoxRc"));
    connect(DtDTxtBoxRc_, &QAction::triggered, this, [this] {
        DtDTxtBoxRc_Click(*interp_);
        // The focus moves only if the data box is the page on show after the command; otherwise it
        // stays where it was.
        if (dataVisible()) BxTxD_->setFocus();
    });

    const auto settings = runSettings();
    // The outer index is the setting and the inner one the choice, in the order of runSettings().
    // setCaptions(), chooseRunSetting() and refreshRunSettingChecks() index by the same pair, so
    // this order must match the table.
    runSettingActions_.resize(settings.size());
    for (size_t s = 0; s < settings.size(); ++s) {
        auto* group = new QActionGroup(this);
        group->setExclusive(true);
        for (size_t c = 0; c < settings[s].choices.size(); ++c) {
            // The group belongs to the window and owns its actions. Being exclusive, it unchecks
            // the former choice when another one is checked.
            auto* a = new QAction(group);
            a->setObjectName(QLatin1String(settings[s].choices[c].name));
            a->setCheckable(true);
            // s and c are captured by value, as the loop counters no longer exist when the action
            // fires.
            connect(a, &QAction::triggered, this, [this, s, c] { chooseRunSetting(s, c); });
            runSettingActions_[s].push_back(a);
        }
    }
    createWindowCommands();
}

void FMain::createWindowCommands() {
    // Registers an action under its name in windowCommands_. With an empty run nothing is
    // connected here: the action has its name and perhaps a key, and acts only once a part
    // connects to its triggered signal. An empty key leaves the action without a shortcut.
    auto command = [this](const char* name, QKeySequence key, std::function<void()> run) {
        auto* a = new QAction(this);
        a->setObjectName(QLatin1String(name));
        if (!key.isEmpty()) a->setShortcut(key);
        if (run) connect(a, &QAction::triggered, this, std::move(run));
        windowCommands_.push_back(a);
    };
    const std::pair<const char*, int> layouts[] = {{"SzSml", kLayoutSmall},   {"SzStn", kLayoutStandard},
                                                   {"SzLrg", kLayoutMaximum}, {"SzPctr", kLayoutPicture},
                                                   {"SzTxt", kLayoutText},    {"SzIcn", kLayoutSmall}};
    // The keys run on in table order from Ctrl+F4 for SzSml to Ctrl+F9 for SzIcn, so inserting or
    // reordering entries moves the shortcuts of those that follow.
    int f = Qt::Key_F4;
    for (const auto& [name, layout] : layouts) {
        // A plain copy, since lambdas could not capture structured bindings before C++20.
        const int target = layout;
        const bool icon = QLatin1String(name) == QLatin1String("SzIcn");
        command(name, QKeySequence(Qt::ControlModifier | Qt::Key(f++)), [this, target, icon] {
            FrmSzOthrPg(target);
            // SzIcn goes through the small layout first. Only if that layout was really reached
            // does the icon layout follow, 10 ms later from the event loop, so that pending events
            // of the first change can be handled in between.
            if (icon && WndSt_ == kLayoutSmall)
                QTimer::singleShot(10, this, [this] { FrmSz(kLayoutIcon, false); });
        });
    }
    // The first column names the action and the second is the mode passed to sizeCommand(). They
    // differ for TPSAVr and TPSAMx only.
    const std::pair<const char*, const char*> sizeCommands[] = {
        {"SzScrMd", "SzScrMd"},   {"SzSmall", "SzSmall"},   {"SzXYRt", "SzXYRt"},     {"SzRtSml", "SzRtSml"},
        {"SzRtStn", "SzRtStn"},   {"SzRtLrg", "SzRtLrg"},   {"SzRtPctr", "SzRtPctr"}, {"SzRtTxt", "SzRtTxt"},
        {"TPSAVr", "SzVrTPAj"},   {"TPSAMx", "SzMxTPAj"}};
    for (const auto& [name, mode] : sizeCommands) {
        const QString m = QLatin1String(mode);
        // The string_view makes this a comparison of characters; == on two plain character
        // pointers would compare addresses. SzScrMd is the one entry here with a key.
        command(name, name == std::string_view("SzScrMd") ? QKeySequence(Qt::ControlModifier | Qt::Key_W) : QKeySequence(),
                [this, m] { sizeCommand(m); });
    }
    command("InptCrMvJ", {}, [this] { InptCrMvJ_Click(); });
    command("InptCrMvL", {}, [this] { InptCrMvL_Click(); });
    command("InptCrMvPage", {}, [this] { InptCrMvPage_Click(); });
    command("CrsrMvJSlct", {}, [this] { selectCursorMode(QChar('J')); });
    command("CrsrMvGSlct", {}, [this] { selectCursorMode(QChar('G')); });
    command("CrsrMvRSlct", {}, [this] { selectCursorMode(QChar('R')); });
    command("CrsrPRc", {}, [this] { CrsrPRc(); });
    // Commands that the side windows' parts carry out (installSideWindows).
    const std::pair<const char*, QKeySequence> bySideWindows[] = {
        {"DtBsTr", QKeySequence(Qt::ControlModifier | Qt::Key_D)},
        {"HlpKyWrd", {}},  // F1, routed by the key handler
        {"HlpHtml", QKeySequence(Qt::ShiftModifier | Qt::Key_F1)},
        {"HlpTrmsOfUse", {}},
        {"HlpFlInfo", {}},
        {"FlPrntTrSt", QKeySequence(Qt::ControlModifier | Qt::Key_P)},
        {"PctrBClr", QKeySequence(Qt::Key_F9)},
        // The picture window's commands reached by the window's own keys.
        {"AddPctrMvLft", {}}, {"AddPctrMvUp", {}}, {"AddPctrMvRght", {}}, {"AddPctrMvDwn", {}},
        {"AddPctrCntrMv", {}}, {"AddPctrOpnShw", {}}, {"PctrMmryClr", {}}, {"AddPctrShwEx", {}},
        {"PctrLnSzSrt", {}}, {"AddPctrMvDf", {}}, {"PntrMvDf", {}}, {"AddPctrX", {}},
        {"MCIStp", {}}, {"MCIFlOpn", {}}, {"MCIPs", {}}, {"MCIStrt", {}},
        {"BnryMmryShwTtl", {}}, {"BnryMmryShwOtTtl", {}},
        // The search window and the text tools; the text box's search keys
        // reach them by these names.
        {"FndMain", QKeySequence(Qt::ControlModifier | Qt::Key_F)},
        {"RplcMain", QKeySequence(Qt::ControlModifier | Qt::Key_H)},
        {"CmprsnTr", QKeySequence(Qt::ControlModifier | Qt::Key_L)},
        {"CmprsnNext", {}},
        {"InptCRLFPt", {}},
        {"CVSFldMv", {}},
        {"FlPthListFMain", {}},
        {"FndF3", {}},
        {"RplcF4", {}},
        {"ChckCase", {}},
        {"ChckArea", {}},
        {"CntINI", {}},
        {"CntRrArLmt", {}},
        {"CntSt", {}},
        {"RplcMd", {}},
        {"SrchBsMv", {}},
        {"SrchLmtMv", {}},
        {"SrchBackMv", {}},
        // The serial link's commands; its keys are routed by the key handler.
        {"CmmRcvStrt", {}}, {"CmmRcvStrtC", {}}, {"CmmRcvStrtD", {}}, {"CmmRcvRStrt", {}}, {"CmmRcvRc", {}},
        {"CmmRcvStp", {}}, {"CmmMdmCmnd", {}}, {"CmmMdmDt", {}}, {"CmmMdmH1", {}}, {"CmmMdmH0", {}},
        {"CmmMdmA", {}}, {"CmmMdmLnOff", {}}, {"CmmBFTF", {}}, {"CmmTFBF", {}}, {"CmmBnryQ", {}},
        {"CmmEnd", {}}, {"CmmSndT", {}}, {"CmmSndB", {}}, {"CmmSndM", {}},
    };
    for (const auto& [name, key] : bySideWindows) command(name, key, {});
    // Without a shown additional picture the Alt+arrows scroll the text.
    for (const char* move : {"AddPctrMvLft", "AddPctrMvUp", "AddPctrMvRght", "AddPctrMvDwn"})
        windowCommand(move)->setEnabled(false);
    // The keys that pause (Esc), end (Ctrl+Alt+Space), abort (Shift+Ctrl+Alt)
    // and resume (Ctrl+F12) the database window's round trip; enabled only
    // while they have one to act on.
    for (const char* trip : {"DBFPyrPs", "DBFPyrEnd", "DBFPyrStp", "DBFPyrRsm"}) {
        // Being disabled makes runWindowCommand() return false for these names, so its caller can
        // tell that the command was not carried out.
        command(trip, {}, {});
        windowCommand(trip)->setEnabled(false);
    }
}

// Returns false for an unknown or disabled command and triggers nothing. True means that the
// action was triggered, not that anything was connected to it.
bool FMain::runWindowCommand(const char* name) {
    QAction* a = windowCommand(name);
    if (!a || !a->isEnabled()) return false;
    a->trigger();
    return true;
}

// A linear search by object name that gives the first match, or null if there is none. Menus and
// captions use the result directly, so each name they list has to be registered by
// createWindowCommands() first.
QAction* FMain::windowCommand(const char* name) const {
    for (QAction* a : windowCommands_)
        if (a->objectName() == QLatin1String(name)) return a;
    return nullptr;
}

void FMain::createMenus() {
    // Menus start with empty titles here and get their texts in setCaptions().
    programMenu_ = menuBar()->addMenu(QString());
    programMenu_->setObjectName(QStringLiteral("programMenu"));
    programMenu_->addAction(KroStVB_);
    programMenu_->addAction(KroStDll_);
    programMenu_->addSeparator();
    for (const std::vector<QAction*>& choices : runSettingActions_) {
        QMenu* sub = programMenu_->addMenu(QString());
        for (QAction* a : choices) sub->addAction(a);
        // One submenu is stored for each run setting, in the order of runSettings(), because
        // setCaptions() sets the titles by that index.
        runSettingMenus_.push_back(sub);
    }
    programMenu_->addSeparator();
    programMenu_->addAction(DtFlRc_);
    programMenu_->addAction(DtClpBRc_);
    programMenu_->addAction(DtDTxtBoxRc_);
    programMenu_->addSeparator();
    programMenu_->addAction(PrgrmINI_);
    // Commands and the settings command may change the settings meanwhile.
    connect(programMenu_, &QMenu::aboutToShow, this, &FMain::refreshRunSettingChecks);

    // Menu titles avoid the letters of the window's Alt keys.
    auto fill = [this](QMenu* menu, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            // An empty name in the list stands for a separator.
            if (*name == 0)
                menu->addSeparator();
            else
                menu->addAction(windowCommand(name));
        }
    };
    cursorMenu_ = menuBar()->addMenu(QString());
    cursorMenu_->setObjectName(QStringLiteral("cursorMenu"));
    fill(cursorMenu_, {"InptCrMvJ", "InptCrMvL", "InptCrMvPage", "", "CrsrMvJSlct", "CrsrMvGSlct", "CrsrMvRSlct",
                       "", "CrsrPRc"});
    sizeMenu_ = menuBar()->addMenu(QString());
    sizeMenu_->setObjectName(QStringLiteral("sizeMenu"));
    fill(sizeMenu_, {"SzSml", "SzStn", "SzLrg", "SzPctr", "SzTxt", "SzIcn", "", "SzScrMd", "SzSmall", "SzXYRt"});
    shareMenu_ = sizeMenu_->addMenu(QString());
    fill(shareMenu_, {"SzRtSml", "SzRtStn", "SzRtLrg", "SzRtPctr", "SzRtTxt", "", "TPSAVr", "TPSAMx"});
    toolMenu_ = menuBar()->addMenu(QString());
    toolMenu_->setObjectName(QStringLiteral("toolMenu"));
    fill(toolMenu_, {"FndMain", "RplcMain", "", "CmprsnTr", "CmprsnNext", "InptCRLFPt", "CVSFldMv",
                     "FlPthListFMain", "", "PctrBClr", "DtBsTr", "FlPrntTrSt"});
    helpMenu_ = menuBar()->addMenu(QString());
    helpMenu_->setObjectName(QStringLiteral("helpMenu"));
    fill(helpMenu_, {"HlpHtml", "HlpTrmsOfUse", "HlpFlInfo"});
}

void FMain::setCaptions() {
    setWindowTitle(QStringLiteral("計算Wq"));
    programMenu_->setTitle(QStringLiteral("プログラム (&P)"));
    KroStVB_->setText(QStringLiteral("計算スタート   [VB] (&V)"));
    KroStDll_->setText(QStringLiteral("計算スタート  [DLL] (&D)"));
    PrgrmINI_->setText(QStringLiteral("プログラム 初期化 (&P)"));
    DtFlRc_->setText(QStringLiteral("データをファイルに保存 [ P* ] (&F)"));
    DtClpBRc_->setText(QStringLiteral("データをクリップボードに記録 (&C)"));
    DtDTxtBoxRc_->setText(QStringLiteral("データを DtTxBx に記録 (&T)"));
    const auto settings = runSettings();
    for (size_t s = 0; s < settings.size(); ++s) {
        // The submenu and its actions are matched to the table by position, relying on the order
        // in which createActions() and createMenus() stored them.
        runSettingMenus_[s]->setTitle(settings[s].caption);
        for (size_t c = 0; c < settings[s].choices.size(); ++c)
            runSettingActions_[s][c]->setText(settings[s].choices[c].caption);
    }
    labels_[5]->setToolTip(QStringLiteral(" Insert "));
    labels_[6]->setToolTip(QStringLiteral(" 検索の基準位置   Alt + K "));
    labels_[7]->setToolTip(QStringLiteral(" 検索領域   Ctrl + F3 "));
    labels_[8]->setToolTip(QStringLiteral(" 大文字小文字の区別   Shift + F3 "));
    labels_[9]->setToolTip(QStringLiteral(" 置換えモード   Ctrl + R "));
    labels_[10]->setToolTip(QStringLiteral(" Ctrl + 左クリック  ⇒  Tm  OFF "));
    labels_[11]->setToolTip(QStringLiteral(" Ctrl + 左クリック  ⇒  Tw  OFF "));
    labels_[12]->setToolTip(QStringLiteral(" Ctrl + 左クリック  ⇒  Td  OFF "));
    LPgMssg_->setToolTip(QStringLiteral(" スタート位置   Ctrl + S "));
    LCrMv_->setToolTip(QStringLiteral(" カーソル移動   Alt + C "));
    LSrRrArLmt_->setToolTip(QStringLiteral(" 後領域下限位置   Alt + Y "));
    TInput_->setToolTip(QStringLiteral(" Tabキーで計算ウィンドウ　Escキーでキャンセル "));
    BEnd_->setText(QStringLiteral("終了"));
    LSrX_->setText(QStringLiteral("∨"));
    LSrY_->setText(QStringLiteral("＞"));
    LCrMv_->setText(cursorModeCaption(cursorMem_.CrsMv));

    cursorMenu_->setTitle(QStringLiteral("カーソル (&U)"));
    sizeMenu_->setTitle(QStringLiteral("ウィンドウ (&I)"));
    shareMenu_->setTitle(QStringLiteral("テキストボックスの比率 (&T)"));
    toolMenu_->setTitle(QStringLiteral("ツール (&R)"));  // a submenu of the text menu (text_files.cpp)
    helpMenu_->setTitle(QStringLiteral("ヘルプ (&H)"));
    const std::pair<const char*, const char*> captions[] = {
        {"SzSml", "縮小 (&S)"},
        {"SzStn", "標準 (&0)"},
        {"SzLrg", "最大 (&L)"},
        {"SzPctr", "ピクチャーボックス最大 (&P)"},
        {"SzTxt", "テキストボックス最大 (&T)"},
        {"SzIcn", "アイコン化 (&I)"},
        {"SzScrMd", "標準サイズの変更 (&M)"},
        {"SzSmall", "縮小サイズの変更 (&S)"},
        {"SzXYRt", "縮小標準の縦横比率 (&R)"},
        {"SzRtSml", "縮小 (&S)  [ Ctr+Shiftl + TxtBx 左クリック ]"},
        {"SzRtStn", "標準 (&0)   [ 〃 ]"},
        {"SzRtLrg", "最大 (&L)   [ 〃 ]"},
        {"SzRtPctr", "ピクチャーボックス最大 (&P)  [ 〃 ]"},
        {"SzRtTxt", "テキストボックス最大 (&T)     [ 〃 ]"},
        {"TPSAVr", "Text+Pichr サイズ調整 可変ウインドウ  (&V)"},
        {"TPSAMx", "Text+Pichr サイズ調整 最大ウインドウ  (&M)"},
        {"InptCrMvJ", "カーソル移動[字数] (&J)   Alt+J"},
        {"InptCrMvL", "カーソル移動[行数] (&L)   Alt+L"},
        {"InptCrMvPage", "カーソル移動[ページ] (&A)   Alt+A"},
        {"CrsrMvJSlct", "字数 (&J)"},
        {"CrsrMvGSlct", "行数 (&G)"},
        {"CrsrMvRSlct", "列数 (&R)"},
        {"CrsrPRc", "カーソル位置記録 (&M)   Alt+0～9"},
        {"FndMain", "文字列検索 (&F)"},
        {"RplcMain", "置換え (&H)"},
        {"CmprsnTr", "各行の比較[TxtBx, DtTxtBx] (&C)"},
        {"CmprsnNext", "次の比較 (&N)   Alt+N"},
        {"InptCRLFPt", "一定文字数 毎に 改行 (&L)"},
        {"CVSFldMv", "CVSファイルの列移動　[ 元 , 先 ]　(&M)"},
        {"FlPthListFMain", "ファイルパスのリストをTxtBxに表示  (&D)　　Shift＋Ctrl＋L"},
        {"PctrBClr", "ピクチャーボックスをクリア (&Z)"},
        {"DtBsTr", "データ ベース (&D)"},
        {"FlPrntTrSt", "印刷 (&P)"},
        {"HlpHtml", "目次   (&C)"},
        {"HlpTrmsOfUse", "使用許諾 (&U)"},
        {"HlpFlInfo", "ファイル情報 (&F)"},
    };
    // The captions hold Japanese text and are decoded as UTF-8; read as Latin-1, as the ASCII
    // names are, they would come out garbled.
    for (const auto& [name, caption] : captions) windowCommand(name)->setText(QString::fromUtf8(caption));
}

// ---- run settings --------------------------------------------------------

void FMain::chooseRunSetting(size_t s, size_t c) {
    // Takes over choice c of setting s: stores the value, updates the marks and shows the choice's
    // message in label 2. Both indices must lie within runSettings(), as they are not checked.
    const RunSetting& setting = runSettings()[s];
    const RunSettingChoice& choice = setting.choices[c];
    // field is a pointer to a member of the settings, so this one line writes whichever setting
    // the table entry refers to.
    interp_->set.*setting.field = choice.value;
    // LPgMssg_ mirrors the PgStP setting alone, so other settings leave it as it is.
    if (setting.field == &ProgramSettings::PgStP) LPgMssg_->setText(startPositionMark(choice.value));
    setLabel(2, choice.message);
    // A menu click has already checked the action, but a call from PgCrsrStON_Click() or
    // PgCrsrStOFF_Click() has not. setChecked() does not emit triggered, so this cannot call the
    // method again.
    runSettingActions_[s][c]->setChecked(true);
}

// Copies the settings into the check marks and writes nothing back, because setChecked() does not
// emit triggered. A value that matches none of the choices leaves its setting without a check
// mark.
void FMain::refreshRunSettingChecks() {
    const auto settings = runSettings();
    for (size_t s = 0; s < settings.size(); ++s) {
        const int current = interp_->set.*settings[s].field;
        for (size_t c = 0; c < settings[s].choices.size(); ++c)
            runSettingActions_[s][c]->setChecked(settings[s].choices[c].value == current);
    }
    LPgMssg_->setText(startPositionMark(interp_->set.PgStP));
}

// This and PgCrsrStOFF_Click() address the table by position, setting 0 with choice 1 here and
// choice 0 there. Reordering runSettings() would change what they set.
void FMain::PgCrsrStON_Click() { chooseRunSetting(0, 1); }

void FMain::PgCrsrStOFF_Click() { chooseRunSetting(0, 0); }

// ---- text ----------------------------------------------------------------

void FMain::setProgramText(const QString& text) {
    QString full = text;
    // Going to LF first keeps existing CR LF pairs from gaining a second CR: "a\r\nb\nc" becomes
    // "a\nb\nc" and then "a\r\nb\r\nc". A lone CR is left as it is.
    full.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    full.replace(QChar('\n'), QStringLiteral("\r\n"));
    try {
        showSplit(firstPageSplit(full, interp_->set.TxtEx), true);
    } catch (const std::bad_alloc&) {
        // If memory runs out while the text is split or shown, the method reports it and stops
        // before the change mark and the caret are touched.
        interp_->report(kLowerTxtEx, ErrKind::ErMsg, QStringLiteral("Txt32K01Rc"));
        return;
    }
    // A new text counts as an edit: a halted run resumes with it.
    interp_->setTextChanged(!full.isEmpty());
    setCaret(0);
}

void FMain::onTextChanged() {
    // While loadingPage_ is set, a change of the box does not mark the program text as changed.
    if (!interp_ || loadingPage_) return;
    // An empty box means an empty text only when nothing is hidden before or behind it. Emptying
    // one page of a longer text is an edit like any other. An empty text counts as unchanged and
    // clears the status line in label 1.
    if (TFX_->document()->isEmpty() && hiddenFront_.isEmpty() && hiddenBack_.isEmpty()) {
        interp_->setTextChanged(false);
        labels_[1]->clear();
        return;
    }
    interp_->setTextChanged(true);
    CrsrPtShw();
    // A text that outgrew its one page (pasted or typed) is paged like an
    // opened one, once the edit is over.
    const bool onePage = hiddenFront_.isEmpty() && hiddenBack_.isEmpty();
    // characterCount() includes the closing block separator that Qt keeps in each document, hence
    // the minus 1. Line ends count once here, as in the box. repagePending_ keeps further changes
    // from queuing a second split before the first has run.
    if (onePage && !repagePending_ && TFX_->document()->characterCount() - 1 > interp_->set.TxtEx) {
        repagePending_ = true;
        QTimer::singleShot(0, this, [this] {
            repagePending_ = false;
            // The text may have been split by another call before the timer fired; then there is
            // nothing left to do.
            if (!hiddenFront_.isEmpty() || !hiddenBack_.isEmpty()) return;
            // caret() gives a full-text position, which stays valid across the new split, and
            // setCaret() turns to the page that holds it.
            const int pos0 = caret();
            showSplit(firstPageSplit(boxTextFull(), interp_->set.TxtEx), true);
            setCaret(pos0);
            CrsrPtShw();
        });
    }
}

// ---- Host ----------------------------------------------------------------

void FMain::setLabel(int n, const QString& text) {
    // Numbers outside 1 to 12 are ignored here and in setLabelColour(), while label() returns an
    // empty string for them.
    if (n >= 1 && n <= 12) labels_[static_cast<size_t>(n)]->setText(text);
}

QString FMain::label(int n) const {
    return n >= 1 && n <= 12 ? labels_[static_cast<size_t>(n)]->text() : QString();
}

void FMain::setLabelColour(int n, uint32_t colour) {
    if (n < 1 || n > 12) return;
    QLabel* l = labels_[static_cast<size_t>(n)];
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, PictureCanvas::toColor(colour));
    l->setPalette(p);
}

PictureBox& FMain::picture() { return *BxPctrF_; }

QString FMain::dataText() const {
    // The box gives LF line ends and callers get CR LF; setDataText() and appendDataText() convert
    // the other way.
    QString t = BxTxD_->toPlainText();
    t.replace(QChar('\n'), QStringLiteral("\r\n"));
    return t;
}

void FMain::setDataText(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    BxTxD_->setPlainText(t);
}

void FMain::appendDataText(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QTextCursor end(BxTxD_->document());
    // A cursor of its own writes at the end of the document, so an addition does not reload the
    // whole text as setDataText() does.
    end.movePosition(QTextCursor::End);
    end.insertText(t);
}

qsizetype FMain::dataTextLength() const {
    // Every line end is one character in the document and two in the text.
    const QTextDocument* d = BxTxD_->document();
    // For "a\nb" the document counts 4 characters with its closing separator and 2 blocks, so 3 +
    // 1 = 4, the length of "a\r\nb". An empty box gives 0. This matches the length of dataText()
    // without building the string.
    return (d->characterCount() - 1) + (d->blockCount() - 1);
}

bool FMain::dataVisible() const { return outputArea_->currentWidget() == BxTxD_; }

void FMain::setDataVisible(bool visible) {
    // The cast gives both branches of the conditional one common pointer type, which the two box
    // classes do not offer by themselves.
    outputArea_->setCurrentWidget(visible ? static_cast<QWidget*>(BxTxD_) : BxPctrF_);
}

QString FMain::programText() {
    // The hidden pieces are joined as they are, so they must already hold CR LF line ends.
    const QString full = hiddenFront_ + boxTextFull() + hiddenBack_;
    // Reading the text also refreshes the caret state, so this is more than a plain getter.
    refreshCaret();
    return full;
}

int FMain::selectionLength() const {
    const QTextCursor c = TFX_->textCursor();
    if (!c.hasSelection()) return 0;
    const QString box = TFX_->toPlainText();
    // Both ends are converted, so a selected line break counts as two: the whole of "a\nb" gives
    // 4. The hidden front would cancel out in the difference and is left out.
    return fromBoxPosition(box, c.selectionEnd()) - fromBoxPosition(box, c.selectionStart());
}

QString FMain::selectedText() const {
    const QTextCursor c = TFX_->textCursor();
    if (!c.hasSelection()) return {};
    // Cut from the plain text because QTextCursor::selectedText() separates lines with U+2029,
    // which the LF replacement below would not find.
    QString t = TFX_->toPlainText().mid(c.selectionStart(), c.selectionEnd() - c.selectionStart());
    t.replace(QChar('\n'), QStringLiteral("\r\n"));
    return t;
}

void FMain::replaceFullText(const QString& full) {
    try {
        // Stays on the current page number, where setProgramText() starts at the first page; page_
        // 0 is raised to 1. Line ends are not converted here, so full must already have CR LF, and
        // placing the caret is left to the caller.
        showSplit(pageSplit(full, interp_->set.TxtEx, std::max(1, page_)), true);
    } catch (const std::bad_alloc&) {
        interp_->report(kLowerTxtEx, ErrKind::ErMsg, QStringLiteral("Txt32KRc"));
        return;
    }
    interp_->setTextChanged(!full.isEmpty());
}

// A second registration under the same name replaces the first.
void FMain::setSubWindow(const QString& name, std::function<void()> bringUp) { subWindows_[name] = std::move(bringUp); }

void FMain::bringUpSubWindow() {
    // F2Trgt_ selects which registered window comes to the front. An unregistered name or an empty
    // function does nothing.
    const auto it = subWindows_.find(F2Trgt_);
    if (it != subWindows_.end() && it->second) it->second();
}

int FMain::caret() const {
    // With a selection its start counts as the caret, whichever way it was dragged.
    return hiddenFrontLength() + fromBoxPosition(TFX_->toPlainText(), TFX_->textCursor().selectionStart());
}

void FMain::setCaret(int pos0) {
    const QString box = TFX_->toPlainText();
    // The shown page's length in full-text characters, so it can be compared with pos0.
    const int shownLength = fromBoxPosition(box, static_cast<int>(box.size()));
    const int front = hiddenFrontLength();
    // A position right behind the last shown character still belongs to this page, so it causes no
    // page change.
    if (pos0 < front || pos0 > front + shownLength) {
        // The target lies on another page: show the page that holds it.
        const QString full = hiddenFront_ + boxTextFull() + hiddenBack_;
        const int target = std::clamp(pos0, 0, static_cast<int>(full.size()));
        // At least 1, since the next step divides by it.
        const int n = std::max(1, interp_->set.TxtEx);
        // Estimates the page as if each held n characters: with n = 1000 and target 2500 this is
        // 3500 / 1000, page 3.
        int p = std::max(1, (target + n) / n);
        // The estimate is checked against the actual split and corrected by one page at most,
        // forward if the target lies behind the shown part, back if it lies in the hidden front.
        PageSplit split = pageSplit(full, n, p);
        if (split.front.size() + split.shown.size() < target && p < split.pageCount)
            split = pageSplit(full, n, p + 1);
        else if (split.front.size() > target && p > 1)
            split = pageSplit(full, n, p - 1);
        showSplit(split);
    }
    // The hidden front is read again because showSplit() may have changed it, which would make the
    // length taken above stale. A negative pos0 ends at the start of the page, and one past the
    // text ends at the box end through toBoxPosition().
    const int inPage = std::max(0, pos0 - hiddenFrontLength());
    setBoxCaret(toBoxPosition(TFX_->toPlainText(), inPage));
    CrsrPt0();
    CrsrPtLn();
}

// With headless_ set the box counts as visible, since showWindow() then shows nothing and the real
// state would stay false.
bool FMain::programTextVisible() const { return TFX_->isVisible() || headless_; }

// Input, timers and repaints are handled inside this call, so commands and text edits may run
// before it returns. A caller must not rely on state it read beforehand.
void FMain::letEventsRun() { QCoreApplication::processEvents(); }

// The step runs from the event loop after the present handler has returned, so repeated steps do
// not nest. If the window is destroyed first, Qt drops the call, since this is its context object.
void FMain::continueLater(std::function<void()> step) { QTimer::singleShot(0, this, std::move(step)); }

void FMain::setClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

QString FMain::clipboardText() { return QGuiApplication::clipboard()->text(); }

void FMain::setPointer(Pointer pointer) {
    switch (pointer) {
        case Pointer::Normal: unsetCursor(); break;
        case Pointer::Busy:
            setCursor(Qt::WaitCursor);
            // The Busy pointer also serves as the notice to runProgress_; ArrowBusy gives none.
            // The check covers calls made before the constructor has created the object.
            if (runProgress_) runProgress_->runGoesOn();  // a run starts or resumes
            break;
        case Pointer::ArrowBusy: setCursor(Qt::BusyCursor); break;
    }
}

void FMain::showWindow() {
    if (headless_) return;
    if (!isVisible()) show();
}

void FMain::focusAfterRun(bool wantTextFocus) {
    if (wantTextFocus) focusText();
}

void FMain::focusText() {
    // A request made while the box is hidden or the window minimised is dropped, not kept for
    // later.
    if (TFX_->isVisible() && !isMinimized()) TFX_->setFocus();
}

void FMain::runHalted() { emit halted(); }

void FMain::runFinished() { emit finished(); }

// The control command's window commands are carried out by the text-file part.
void FMain::TxtFOpnTr(const QString& name) { textFiles(*this)->TxtFOpnTr(name); }
// textFiles(*this) gives the part that installTextFiles() set up in the constructor, so these
// forwarding calls need that step to be done.
void FMain::TxtBxClr() { textFiles(*this)->TxtBxClr(); }
void FMain::resetTextSettings() { textFiles(*this)->resetTextSettings(); }
void FMain::resetPictureSettings() { textFiles(*this)->resetPictureSettings(); }
void FMain::hideUntil(double wakeMs) { textFiles(*this)->hideUntil(wakeMs); }
void FMain::showNow() { textFiles(*this)->showNow(); }
void FMain::sendKeys(const QString& keys) { textFiles(*this)->sendKeys(keys); }
void FMain::showDataBox(bool visible) { textFiles(*this)->showDataBox(visible); }
void FMain::endProgram() { textFiles(*this)->endProgram(); }
void FMain::caretCommand(const QString& code, double x) { textFiles(*this)->caretCommand(code, x); }
void FMain::applySetting(const QString& key) {
    // The setting is applied before the signal goes out, so a receiver finds the window already
    // updated.
    applyLiveSetting(*this, key);
    emit settingApplied(key);
}

}  // namespace zevra
