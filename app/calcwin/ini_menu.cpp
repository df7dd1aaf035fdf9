#include "calcwin/ini_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFontDialog>
#include <QFontMetricsF>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>

#include "calcwin/cursor_memory.h"
#include "calcwin/fmain.h"
#include "calcwin/layout.h"
#include "calcwin/run_settings.h"
#include "calcwin/text_font.h"
#include "common/cp932.h"
#include "interp/comm_link.h"
#include "interp/mdtrc.h"
#include "interp/menu_command.h"
#include "calcwin/picture_canvas.h"
#include "settings/ini_file.h"
#include "settings/ini_location.h"
#include "interp/settings_command.h"

namespace zevra {

namespace {

const QString kNoIni = QStringLiteral("[KRO.INI がない]  or  [初期化データがない]");
const QString kDefaultsUsed = QStringLiteral("既定値で初期化");
const QString kBadPath = QStringLiteral("パスが正しくない");
const QString kTooLarge = QStringLiteral("KRO.INI が大きすぎる (8MB まで)");
const QString kIniMissing = QStringLiteral("KRO.INI がない");
const QString kFirstStartHint =
    QStringLiteral("F11 [VB] / F12 [DLL] で計算スタート    F1: ヘルプ");
const QString kRecorded = QStringLiteral("現在の設定をINIファイルに記録");
const QString kReloaded = QStringLiteral("INIファイルで初期化");
const QString kKeepOn = QStringLiteral("画像自動記録 ON  ( PctrR = 1 )");
const QString kKeepOff = QStringLiteral("画像自動記録 OFF  ( PctrR = 0 )");
const QString kDialogHolder = QStringLiteral("SettingsDialogs");
constexpr uint32_t kMessageColour = 0x8080FF;  // light red, for the status line's warnings
constexpr uint32_t kYellow = 0x00FFFF;
constexpr int kDefaultPointSize = 12;  // TFnSz, PFnSz

void report(Interp& in, const QString& text, ErrKind kind, const QString& proc, bool startUp) {
    in.report(text, kind, proc, startUp);
}

void warn(FMain& w, const QString& text) {
    w.setLabelColour(2, kMessageColour);
    w.setLabel(2, text);
}


// The font of the settings with `prefix` ("T" for TFnNm, TFnSz, TFnOt; "P"). A family the system
// lacks gives the window's own choice, which has the Japanese glyphs, also
// after another family was set before.
QFont fontFrom(const SettingValues& v, const QString& prefix) {
    QFont font = configuredFont(v.text(prefix + "FnNm"), kDefaultPointSize);
    const double size = v.number(prefix + "FnSz");
    if (size > 0) font.setPointSizeF(std::min(size, 1000.0));
    const int style = v.integer(prefix + "FnOt");
    font.setBold(style / 1000 % 10 == 1);
    font.setItalic(style / 100 % 10 == 1);
    font.setUnderline(style / 10 % 10 == 1);
    font.setStrikeOut(style % 10 == 1);
    return font;
}

// The font and colours of the text settings on one text box.
void textBoxSettings(QPlainTextEdit* box, const SettingValues& v) {
    box->setFont(fontFrom(v, "T"));
    QPalette p = box->palette();
    p.setColor(QPalette::Text, PictureCanvas::toColor(colourValue(v, "TFClr")));
    p.setColor(QPalette::Base, PictureCanvas::toColor(colourValue(v, "TBClr")));
    box->setPalette(p);
}

// The tab stop of TFX, in dialog units: four to the average character width
// of its font.
void tabStopSetting(FMain& w, const SettingValues& v) {
    const int tabStop = std::clamp(v.integer("TbStp"), 1, 1000);
    w.TFX()->setTabStopDistance(tabStop * QFontMetricsF(w.TFX()->font()).averageCharWidth() / 4);
}

void pictureFont(FMain& w, const SettingValues& v) {
    w.BxPctrF()->setTextFont(fontFrom(v, "P"));
}

// The dialogs of one window, kept as a child of it.
class DialogHolder : public QObject {
public:
    explicit DialogHolder(FMain& w) : QObject(&w) {
        setObjectName(kDialogHolder);
        dialogs.chooseFont = [&w](const TextFontChoice& start) -> std::optional<TextFontChoice> {
            bool ok = false;
            const QFont font = QFontDialog::getFont(&ok, start.font, &w);
            if (!ok) return std::nullopt;
            return TextFontChoice{font, start.colour};  // the dialog has no colour of its own
        };
        dialogs.chooseColour = [&w](uint32_t start) -> std::optional<uint32_t> {
            const QColor c = QColorDialog::getColor(PictureCanvas::toColor(start), &w);
            if (!c.isValid()) return std::nullopt;
            return static_cast<uint32_t>(c.red() | c.green() << 8 | c.blue() << 16);
        };
    }
    SettingsDialogs dialogs;
};

// The style digits of a font: bold, italic, underline, strikethrough.
int styleDigits(const QFont& f) {
    return 1000 * f.bold() + 100 * f.italic() + 10 * f.underline() + f.strikeOut();
}

// Lbl2 after the text font and colour commands: the size and the colour key.
QString fontLabel(const SettingValues& v, const QString& colourKey) {
    return "  TFnSz=" + v.text("TFnSz") + "  " + colourKey + "=" + colourText(colourValue(v, colourKey));
}

// A dialog that failed other than by Cancel.
void dialogFault(Interp& in, const Fault& f, const QString& proc) {
    in.reportFault(f.number, f.text, proc);
}

// The text colour or background from the colour dialog.
void chooseTextColour(FMain& w, const QString& key, uint32_t start, const QString& proc) {
    Interp& in = w.interp();
    SettingValues& live = in.settings.live;
    try {
        const std::optional<uint32_t> colour = settingsDialogs(w).chooseColour(start);
        w.focusText();
        if (!colour) {
            // Cancelling the background leaves the pending code; the text colour shows nothing.
            if (key == "TBClr") dialogFault(in, Fault{32755, faultText(32755)}, proc);
            return;
        }
        live.keys.insert(key, colourText(*colour));
        INITxt(w, live);
        w.setLabel(2, fontLabel(live, key));
    } catch (const Fault& f) {
        dialogFault(in, f, proc);
    }
}

void showCursorMode(FMain& w, const QString& mode) {
    const QChar m = mode.isEmpty() ? QChar('J') : mode[0];
    w.cursorMemories().CrsMv = m;
    if (w.LCrMv()) w.LCrMv()->setText(cursorModeCaption(m));
}

// The window's own keys change the caret mode and the cursor memories; the
// settings shown and written take them from there.
void takeCursorMemories(FMain& w) {
    SettingValues& live = w.interp().settings.live;
    CursorMemories& c = w.cursorMemories();
    live.keys.insert(QStringLiteral("CrsMv"), QString(c.CrsMv));
    for (const QChar mode : {QChar('J'), QChar('G'), QChar('R')})
        for (int n = 0; n <= 9; ++n)
            live.keys.insert(QStringLiteral("Crs%1%2").arg(mode).arg(n), QString::number(c.entry(mode, n)));
}

// The live value of `key` has changed: the window shows it.
void showLiveSetting(FMain& w, const QString& key) {
    Interp& in = w.interp();
    const SettingValues& live = in.settings.live;
    if (key.startsWith('T') && (key.endsWith("Clr") || key.startsWith("TFn"))) {
        // The settings command changes the calculation text only; the data
        // text box keeps its font and colours until the text boxes are reset.
        textBoxSettings(w.TFX(), live);
        tabStopSetting(w, live);
    } else if (key == "PBClr") {
        w.BxPctrF()->setBackColour(colourValue(live, key));
    } else if (key.startsWith("PFn")) {
        pictureFont(w, live);
    } else if (key == "PgStP") {
        w.LPgMssg()->setText(startPositionMark(in.set.PgStP));
    } else if (key == "TxtEx") {
        w.Txt32KRc(1);
    } else if (key == "CrsMv") {
        showCursorMode(w, live.text(key));
    } else if (key.startsWith("Crs") && key.size() == 5) {
        w.cursorMemories().entry(key[3], key[4].unicode() - '0') = live.integer(key);
    }
}

// A menu of its own, so the program menu keeps its items.
void addMenuItems(FMain& w) {
    // Alt+Z is the window's own key (the time display): E opens this menu.
    QMenu* menu = w.menuBar()->addMenu(QStringLiteral("初期化(&E)"));
    menu->setObjectName(QStringLiteral("iniMenu"));
    const auto item = [&](const char* name, const QString& caption, QKeySequence key, auto handler) {
        auto* a = new QAction(caption, &w);
        a->setObjectName(QLatin1String(name));
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::ApplicationShortcut);
        }
        QObject::connect(a, &QAction::triggered, &w, [&w, handler] { handler(w); });
        menu->addAction(a);
    };
    item("INIFNew", QStringLiteral("INIファイルで初期化 (&N)"), QKeySequence(Qt::CTRL | Qt::Key_N), INIFNew_Click);
    item("SetRc", QStringLiteral("現在の設定をINIファイルに記録 (&R)"), QKeySequence(), SetRc_Click);
    item("INIF", QStringLiteral("INIファイルの編集 (&I)"), QKeySequence(Qt::CTRL | Qt::Key_I), INIF_Click);
    menu->addSeparator();
    item("SetViewPctrBx", QStringLiteral("現在の設定を表示(PctrBx) (&V)"), QKeySequence(Qt::SHIFT | Qt::Key_F11),
         [](FMain& win) {
             takeCursorMemories(win);
             SetViewPctrBx(win.interp());
         });
    item("SetViewDtTxtBx", QStringLiteral("現在の設定を表示(DtTxtBx) (&D)"), QKeySequence(Qt::SHIFT | Qt::Key_F12),
         [](FMain& win) {
             takeCursorMemories(win);
             if (SetViewDtTxtBx(win.interp())) win.BxTxD()->setFocus();
         });
    menu->addSeparator();
    QMenu* text = menu->addMenu(QStringLiteral("テキストボックス (&T)"));
    QMenu* keep = menu->addMenu(QStringLiteral("画像自動記録 (&A)"));
    menu->addSeparator();
    item("TxtINITr", QStringLiteral("テキストボックス 初期化 (&X)"), QKeySequence(), TxtINITr_Click);
    item("PctrINITr", QStringLiteral("ピクチャーボックス 初期化 (&G)   Alt+F8"), QKeySequence(Qt::ALT | Qt::Key_F8),
         PctrINITr_Click);
    item("RS232CINI", QStringLiteral("RS-232C 初期化 (&C)"), QKeySequence(), RS232CINI_Click);

    menu = text;
    item("TxtFont", QStringLiteral("フォント 種類、サイズ (&F)"), QKeySequence(), TxtFont_Click);
    item("TxtFntColor", QStringLiteral("フォントカラー (&C)"), QKeySequence(), TxtFntColor_Click);
    item("TxtBkColor", QStringLiteral("背景色 (&B)"), QKeySequence(), TxtBkColor_Click);
    menu = keep;
    item("RdrwON", QStringLiteral("ON   (&1)"), QKeySequence(), RdrwON_Click);
    item("RdrwOFF", QStringLiteral("OFF (&0)"), QKeySequence(), RdrwOFF_Click);
    // The check follows PctrR, which the settings command and a reset also change.
    auto* group = new QActionGroup(keep);
    for (QAction* a : keep->actions()) {
        a->setCheckable(true);
        group->addAction(a);
    }
    QObject::connect(keep, &QMenu::aboutToShow, keep, [&w, keep] {
        const bool on = currentSettings(w.interp().settings, w.interp().set).integer("PctrR") != 0;
        keep->actions().at(on ? 0 : 1)->setChecked(true);
    });
}

// The temporary folder must take a file; when it does not, the program
// folder is used and the user is told.
void checkTemporaryFolder(FMain& w, const QString& proc, bool startUp) {
    Interp& in = w.interp();
    if (TmpDrtest(in.set.TmpDr)) return;
    in.set.TmpDr = in.set.TmpDrI = in.set.programFolder;
    report(in, kTmpDrReset, ErrKind::ErMsgNPg, proc, startUp);
}

}  // namespace

QString programOfSetting(const QString& value) {
    static const QRegularExpression layoutSuffix(QStringLiteral("\\s*\\d#\\s*$"));
    QString program = value;
    program.remove(layoutSuffix);
    return program.trimmed();
}

void INITxt(FMain& w, const SettingValues& v) {
    SettingValues& live = w.interp().settings.live;
    for (const char* key : {"TxFDr", "TFnNm", "TFnSz", "TFnOt", "TFClr", "TBClr", "TbStp"})
        live.keys.insert(key, v.text(key));
    textBoxSettings(w.BxTxD(), v);
    textBoxSettings(w.TFX(), v);
    tabStopSetting(w, v);
}

void INIPctr(FMain& w, const SettingValues& v) {
    Interp& in = w.interp();
    for (const char* key : {"PFnNm", "PFnSz", "PFnOt"}) in.settings.live.keys.insert(key, v.text(key));
    in.set.drawColour = colourValue(v, "PFClr");
    in.set.pictureBack = colourValue(v, "PBClr");
    in.set.secondColour = colourValue(v, "PLClr");
    in.set.PXYSz = v.integer("PXYSz");
    in.set.PGrSz = v.integer("PGrSz");
    PictureCanvas* pic = w.BxPctrF();
    pictureFont(w, v);
    pic->setForeColour(in.set.drawColour);
    pic->setBackColour(in.set.pictureBack);  // also clears the drawing
}

SettingsDialogs& settingsDialogs(FMain& w) {
    auto* holder = dynamic_cast<DialogHolder*>(w.findChild<QObject*>(kDialogHolder, Qt::FindDirectChildrenOnly));
    if (!holder) holder = new DialogHolder(w);
    return holder->dialogs;
}

void TxtFont_Click(FMain& w) {
    Interp& in = w.interp();
    SettingValues& live = in.settings.live;
    try {
        const auto chosen = settingsDialogs(w).chooseFont({fontFrom(live, "T"), colourValue(live, "TFClr")});
        w.focusText();
        if (!chosen) return;
        const QFont& f = chosen->font;
        live.keys.insert("TFnNm", f.family());
        live.setNumber("TFnSz", f.pointSizeF());
        live.setNumber("TFnOt", styleDigits(f));
        live.keys.insert("TFClr", colourText(chosen->colour));
        INITxt(w, live);
        w.setLabel(2, fontLabel(live, "TFClr"));
    } catch (const Fault& f) {
        dialogFault(in, f, "TxtFont_Click");
    }
}

void TxtFntColor_Click(FMain& w) {
    chooseTextColour(w, "TFClr", colourValue(w.interp().settings.live, "TFClr"), "TxtFntColor_Click");
}

void TxtBkColor_Click(FMain& w) { chooseTextColour(w, "TBClr", 0xFFFFFF, "TxtBkColor_Click"); }

void RdrwON_Click(FMain& w) {
    w.interp().settings.live.keys.insert("PctrR", "1");
    w.setLabel(2, kKeepOn);
}

void RdrwOFF_Click(FMain& w) {
    w.interp().settings.live.keys.insert("PctrR", "0");
    w.setLabel(2, kKeepOff);
}

void TxtINITr_Click(FMain& w) {
    Interp& in = w.interp();
    MenuCommand command(in, RunRule::Always);
    if (!command) return;
    INITxt(w, in.settings.loaded);
    w.setLabel(2, kTextBoxesReset);
}

void PctrINI(FMain& w) {
    Interp& in = w.interp();
    INIPctr(w, in.settings.loaded);
    in.host.picture().clear();
}

void PctrINITr_Click(FMain& w) {
    Interp& in = w.interp();
    MenuCommand command(in, RunRule::Always);
    if (!command) return;
    PctrINI(w);
    w.setLabel(4, "  PFnSz=" + in.settings.loaded.text("PFnSz") + "  PFClr=" + colourText(in.set.drawColour));
    w.setLabel(2, kPictureBoxReset);
}

void RS232CINI_Click(FMain& w) {
    Interp& in = w.interp();
    if (in.run.TrBsy) return;
    MenuCommand command(in, RunRule::UnlessCodeHalt);
    if (!command) return;
    if (in.control.comm) in.control.comm->CmmcINI();
    else w.notBuiltYet();
}

void INILoad(FMain& w, bool startUp) {
    Interp& in = w.interp();
    SettingsModel& m = in.settings;
    in.settingsReloading();

    // Folders default to the program folder; the temporary folder to the
    // system's when an installed program may not write into its folder.
    const QString programFolder = withoutSlash(in.set.programFolder);
    m.defaults = defaultSettings(programFolder);
    if (!QFileInfo(programFolder).isWritable()) m.defaults.keys.insert("TmpDr", QDir::tempPath());

    const IniRead file = readIniFile(m.iniPath);
    QString problem;
    QString text;
    if (!file.error.isEmpty())
        problem = kBadPath;
    else if (file.tooLarge)
        problem = kTooLarge;
    else
        text = fromCp932(splitIniFile(file.bytes).settings);
    const IniParse parse = parseIni(text, m.defaults);
    // The recent-file list is read by PrvsFile, at start-up and on request:
    // a reload keeps the list the menu shows.
    const QStringList recentFiles = m.live.files;
    m.loaded = parse.values;
    m.live = parse.values;
    m.live.files = recentFiles;
    toProgramSettings(m.loaded, in.set, true);

    INIPctr(w, m.live);
    INITxt(w, m.live);
    for (const QString mode : {"J", "G", "R"})
        for (int n = 0; n <= 9; ++n)
            w.cursorMemories().entry(mode[0], n) = m.live.integer(QStringLiteral("Crs%1%2").arg(mode).arg(n));
    showCursorMode(w, m.live.text("CrsMv"));
    w.LPgMssg()->setText(startPositionMark(in.set.PgStP));
    in.PgStINI();

    if (problem.isEmpty() && file.bytes.isEmpty()) {
        PictureBox& pic = in.host.picture();
        pic.clear();
        pic.setForeColour(kYellow);
        pic.print(kNoIni + "\r\n" + kDefaultsUsed);
        pic.setForeColour(in.set.drawColour);
        // A first start: how to begin, in one line.
        if (startUp) pic.print(kFirstStartHint);
    }
    if (!problem.isEmpty()) {
        report(in, problem, ErrKind::ErMsgNPg, "INILoad", startUp);
    } else if (!parse.colourError.isEmpty()) {
        report(in, parse.colourError, ErrKind::ErMsgNPg, "INILoad", startUp);
    } else if (!parse.unknownKey.isEmpty()) {
        const QString message = "KRO.INI  " + parse.unknownKey;
        report(in, message, ErrKind::ErMsgNPg, "INILoad", startUp);
        warn(w, message);
    }
}

void applyLiveSetting(FMain& w, const QString& key) { showLiveSetting(w, key); }

void installSettings(FMain& w) {
    Interp& in = w.interp();
    in.set.programFolder = withSlash(QCoreApplication::applicationDirPath());
    in.settings.iniPath = iniFilePath(currentIniPlaces());
    INILoad(w, true);
    in.forgetErrorCode();
    checkTemporaryFolder(w, "FMain_Load", true);
    addMenuItems(w);
}

void INIFNew_Click(FMain& w) {
    Interp& in = w.interp();
    MenuCommand command(in, RunRule::NeverWhileRun);
    if (!command) return;
    if (!QFileInfo::exists(in.settings.iniPath)) {
        // Without the file the temporary folder is the built-in one again.
        in.set.TmpDr = in.set.TmpDrI = in.set.programFolder;
        report(in, kIniMissing + "  " + in.settings.iniPath, ErrKind::ErMsgNPg, "INIFNew_Click", false);
        return;
    }
    w.setLabel(3, QString());
    INILoad(w, false);
    const DataRecordParse check = parseMDtRc(in.set.MDtRc);
    if (!check.ok) {
        report(in, check.message, ErrKind::ErMsgNPg, "MDtRcTr", false);
        return;
    }
    command.finish();  // the program reset does nothing while busy
    in.PgINI();
    w.setLabel(2, kReloaded);
    checkTemporaryFolder(w, "INIFNew_Click", false);
}

void SetRc_Click(FMain& w) {
    Interp& in = w.interp();
    MenuCommand command(in, RunRule::UnlessCodeHalt);
    if (!command) return;
    in.host.picture().clear();
    const QString& path = in.settings.iniPath;
    // The file is read first, so that what it keeps outside the sections
    // survives; a file that cannot be read is left alone.
    const IniRead old = readIniFile(path);
    if (!old.error.isEmpty() || old.tooLarge) {
        report(in, old.tooLarge ? kTooLarge : kBadPath, ErrKind::ErMsgNPg, "SetRc_Click", false);
        return;
    }
    takeCursorMemories(w);
    const SettingValues v = currentSettings(in.settings, in.set);
    printSettings(in, v);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    if (!writeIniFile(path, composeIniFile(splitIniFile(old.bytes), v), &error)) {
        in.reportFault(75, faultText(75) + "  " + path + "  " + error, QStringLiteral("INIFSv"));
        warn(w, kIniMissing);
        in.noteIniMissing();
        return;
    }
    w.setLabel(2, kRecorded);
}

void INIF_Click(FMain& w) {
    Interp& in = w.interp();
    MenuCommand command(in, RunRule::UnlessCodeHalt);
    if (!command) return;
    const QString& path = in.settings.iniPath;
    const IniRead file = readIniFile(path);
    if (!file.exists || !file.error.isEmpty() || file.tooLarge) {
        warn(w, file.tooLarge ? kTooLarge : kFileNotFound);
    } else if (in.settings.loaded.integer("INIEd") != 0) {
        // Opened as a text file, so that saving the text writes KRO.INI and
        // not the file the text box held before.
        w.FrmSz(kLayoutText, false);
        try {
            w.TxtFOpnTr(path);
        } catch (const Fault&) {
            warn(w, kFileNotFound);
        }
    } else {
        const QStringList words = QProcess::splitCommand(programOfSetting(in.settings.live.text("INIEP")));
        if (words.isEmpty()) {
            warn(w, kNoEditor);
        } else if (!QProcess::startDetached(words.first(), words.mid(1) << path)) {
            warn(w, kEditorNotFound + "  " + words.first());
        } else if (w.isVisible()) {
            w.showMinimized();
        }
    }
}

}  // namespace zevra
