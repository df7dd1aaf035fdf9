/*
 * Shows pictures in the main box and in an additional label laid over it, and drives the binary
 * memories and media playback that share the same menu. Menu commands pass a MenuCommand guard and
 * then either act at once or open the input box under a mode name, whose entry comes back through
 * inputEntered. For the additional picture BxPctrM_ holds the source, t_ the scale and cut, and
 * addImage_ the result on show, so a redraw starts from the source again. Memory data reaches the
 * screen, an outside player or the media player by way of a work file written by BnryM4Cpy.
 * Loaders throw Fault, and the click handlers turn it into a label text or a report, while labels
 * 2 and 4 carry nearly all feedback, so the order of setLabel calls decides what the user finally
 * reads.
 */
#include "picturewin/picture_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QThread>

#include <algorithm>
#include <cmath>

#include "calcwin/accessible_names.h"
#include "calcwin/fmain.h"
#include "calcwin/ini_menu.h"
#include "calcwin/picture_canvas.h"
#include "calcwin/recent_files.h"
#include "common/filekind.h"
#include "common/numfmt.h"
#include "common/readers.h"
#include "interp/control.h"
#include "interp/menu_command.h"
#include "interp/messages.h"
#include "picture/picture_files.h"
#include "picture/qt_media_player.h"
#include "picturewin/picture_messages.h"
#include "settings/ini_file.h"

namespace zevra {

using namespace picturemsg;

namespace {
const char* const kPartName = "PictureWindow";
const QString kPictureFilter = QStringLiteral("Picture (*.bmp *.BMP *.jpg *.JPG *.jpeg *.gif *.GIF *.png *.PNG)");
const QString kAllFilter = QStringLiteral("All ( *.* )(*)");
const QString kMediaFilter = QStringLiteral("Media (*.wav *.WAV *.wma *.WMA *.avi *.AVI *.mpa *.MPA *.mp3 *.MP3 *.mp4 *.MP4 *.mpg *.MPG)");

QString number(double v) { return fmtG(v); }

// The work file's extension of a memory's name, empty for kinds that can
// not be shown. PNG pictures, which FlKndTr leaves unnamed, count as
// pictures.
QString workExtension(const QString& name) {
    using namespace filekind;
    if (name.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) return QStringLiteral("PNG");
    switch (FlKndTr(name)) {
        case kTxt: return QStringLiteral("TXT");
        case kIni: return QStringLiteral("INI");
        case kCsv: return QStringLiteral("CSV");
        case kMpg: return QStringLiteral("MPG");
        case kMp4: return QStringLiteral("MP4");
        case kMp3: return QStringLiteral("MP3");
        case kMpa: return QStringLiteral("MPA");
        case kWma: return QStringLiteral("WMA");
        case kGif: return QStringLiteral("GIF");
        case kJpg: return QStringLiteral("JPG");
        case kAvi: return QStringLiteral("AVI");
        case kWav: return QStringLiteral("WAV");
        case kBmp: return QStringLiteral("BMP");
        default: return QString();
    }
}

// Compares with the upper-case names that workExtension returns. An extension cut straight from a
// file name, such as "jpg", would not match.
bool isPictureExtension(const QString& ext) {
    return ext == "BMP" || ext == "JPG" || ext == "GIF" || ext == "PNG";
}

// Stretches the part g.source of the picture over a new image of g.width by g.height. The geometry
// is in twips and is divided down to pixels. A side that rounds to 0 is raised to 1, because a
// QImage with a zero side is null and could not be painted on.
QImage scaled(const QImage& source, const AddPictureGeometry& g) {
    const int w = std::max(1, static_cast<int>(std::lround(g.width / kTwipsPerPixel)));
    const int h = std::max(1, static_cast<int>(std::lround(g.height / kTwipsPerPixel)));
    QImage out(w, h, QImage::Format_RGB32);
    // A new QImage has undefined content. White is also what shows through where the source is
    // transparent, as RGB32 keeps no alpha.
    out.fill(Qt::white);
    const QRectF from(g.source.x() / kTwipsPerPixel, g.source.y() / kTwipsPerPixel,
                      g.source.width() / kTwipsPerPixel, g.source.height() / kTwipsPerPixel);
    // The painter is a temporary that ends with this statement, so painting is finished before the
    // image is returned.
    QPainter(&out).drawImage(QRectF(0, 0, w, h), source, from);
    return out;
}

// Packs the style into decimal digits, one per attribute: bold and underlined gives 1000 + 10 =
// 1010, italic alone gives 100, a plain font 0.
int styleNumber(const QFont& f) {
    return (f.bold() ? 1000 : 0) + (f.italic() ? 100 : 0) + (f.underline() ? 10 : 0) + (f.strikeOut() ? 1 : 0);
}

// Keeps the low 24 bits and adds no leading zeros, so 0x00FFFF is written as FFFF.
QString hex(uint32_t c) { return QString::number(c & 0xFFFFFF, 16).toUpper(); }
}  // namespace

// The main window is the QObject parent and so owns this part. The label must exist before its
// event filter is set, and the commands must exist before describeControls walks over them at the
// end.
PictureWindow::PictureWindow(FMain& window) : QObject(&window), w_(window), in_(window.interp()) {
    // pictureWindow() finds the part again by this name.
    setObjectName(QLatin1String(kPartName));
    raisePictureAllocationLimit();
    BxPctrV_ = new QLabel(w_.BxPctrF());
    BxPctrV_->setObjectName(QStringLiteral("BxPctrV"));
    BxPctrV_->setAccessibleDescription(QStringLiteral("BxPctrV"));
    BxPctrV_->setAccessibleName(QStringLiteral("追加ピクチャー"));
    // The label is resized to its image instead of stretching it; scaling is done in scaled().
    BxPctrV_->setScaledContents(false);
    BxPctrV_->hide();
    BxPctrV_->installEventFilter(this);
    w_.BxPctrF()->installEventFilter(this);
    const QString folder = in_.set.programFolder;
    pictureDialogFolder_ = PctrBoxFDr_ = binaryDialogFolder_ = folder;
    // Held in a member, so the dialogs can be replaced by another function. The contract is no
    // value for a cancelled dialog and a string, possibly empty, for an answer; ask() treats the
    // two differently. Start and name are joined without a separator, so a start folder has to end
    // in a slash.
    chooseFile = [this](Dialog kind, const QString& start, const QString& name) -> std::optional<QString> {
        const QString path = start + name;
        QString chosen;
        switch (kind) {
            case Dialog::OpenPicture: chosen = QFileDialog::getOpenFileName(&w_, QString(), path, kPictureFilter); break;
            case Dialog::OpenMedia: chosen = QFileDialog::getOpenFileName(&w_, kMediaToM0, path, kMediaFilter); break;
            case Dialog::OpenBinary: chosen = QFileDialog::getOpenFileName(&w_, QString(), path, kAllFilter); break;
            case Dialog::SavePicture:
            case Dialog::SaveBinary: chosen = QFileDialog::getSaveFileName(&w_, QString(), path, kAllFilter); break;
        }
        // Qt returns a null string when the dialog is cancelled.
        if (chosen.isNull()) return std::nullopt;
        return chosen;
    };
    createCommands();
    // The returned value tells the window whether the mode was one of this part's.
    w_.addInputHandler([this](const QString& mode, const QString& entry, bool enter) {
        return inputEntered(mode, entry, enter);
    });
    if (RecentFiles* recent = recentFiles(w_)) {
        // The letter is the one given to AddMenu when the file was opened: 'p' for the additional
        // picture, 'P' for the main box. The comparison depends on case.
        recent->openPicture = [this](const QString& path, QChar kind) {
            try {
                if (kind == QChar('p')) AddPctrOpnTr(path);
                else PctrFOpn(path);
            } catch (const Fault& f) {
                fileFault(f, kind == QChar('p') ? "AddPctrOpnTr" : "PctrFOpn");
            }
        };
    }
    // Supplies the present file names each time the window collects its label data, so the three
    // members stay the single source for them.
    w_.addLabelSource([this](LabelData& d) {
        d.pictureFile = mainFile_;
        d.addPictureFile = addFile_;
        d.mediaFile = mediaFile_;
    });
    // Lets the interpreter's control reach this part; the destructor takes the pointer back.
    in_.control.pictures = this;
    describeControls(&w_);  // the box and the menus made here
}

// Withdraws the pointer in the interpreter and the recent-files callback first, since both lead
// back into this object. The player goes while the members its state callback uses still exist.
PictureWindow::~PictureWindow() {
    in_.control.pictures = nullptr;
    if (RecentFiles* recent = recentFiles(w_)) recent->openPicture = nullptr;
    player_.reset();  // the pipeline stops while the window is whole
}

void PictureWindow::setLabel(int n, const QString& text) { w_.setLabel(n, text); }

// Callers add a bare file name to the result, so the closing slash has to be there exactly once:
// "/tmp" and "/tmp/" both give "/tmp/".
QString PictureWindow::temporaryFolder() const {
    QString t = in_.set.TmpDr;
    if (!t.endsWith(QChar('/'))) t += QChar('/');
    return t;
}

// ---- commands and menus ---------------------------------------------------

QAction* PictureWindow::command(const char* name, const QString& caption, std::function<void()> run,
                                const QKeySequence& key) {
    // The action belongs to this part, not to a menu. It shows up only after the caller adds it to
    // one, and its object name is the handle by which it can be looked up.
    auto* a = new QAction(caption, this);
    a->setObjectName(QLatin1String(name));
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, std::move(run));
    return a;
}

// Gives an action that the window already has a new handler, so each menu or toolbar that holds it
// follows along. An unknown name is passed over silently, and an empty caption keeps the present
// text.
void PictureWindow::rebind(const char* name, const QString& caption, std::function<void()> run) {
    QAction* a = w_.windowCommand(name);
    if (!a) return;
    // With no receiver named, this drops every connection of the signal. Without it, a trigger
    // would run the former handler as well as the new one.
    disconnect(a, &QAction::triggered, nullptr, nullptr);
    connect(a, &QAction::triggered, this, std::move(run));
    if (!caption.isEmpty()) a->setText(caption);
}

// First takes over actions the window already owns, then builds the picture menu from those and
// from new ones. Captions that spell out a shortcut are text only, because rebind sets no key.
void PictureWindow::createCommands() {
    QMenuBar* bar = w_.menuBar();
    menu_ = new QMenu(QStringLiteral("ピクチャー (&V)"), &w_);
    menu_->setObjectName(QStringLiteral("pictureMenu"));
    // Before the help menu, which stays last.
    QList<QAction*> titles = bar->actions();
    // A null position makes Qt append the menu, which covers an empty menu bar.
    bar->insertMenu(titles.isEmpty() ? nullptr : titles.last(), menu_);

    // The guard sits in the lambda and not in PctrBClr, because PctrMmryClr calls PctrBClr
    // directly and must not pass a second guard. The other commands guarded here follow the same
    // split.
    rebind("PctrBClr", QString(), [this] {
        MenuCommand c(in_, RunRule::Always);
        if (c) PctrBClr();
    });
    rebind("PctrMmryClr", QStringLiteral("ピクチャーメモリを消去 (&W)"), [this] {
        MenuCommand c(in_, RunRule::Always);
        if (c) PctrMmryClr();
    });
    rebind("AddPctrOpnShw", QStringLiteral("追加ファイルデータの再表示 (&3)"), [this] { AddPctrOpnShw_Click(); });
    rebind("AddPctrCntrMv", QString(), [this] { AddPctrCntrMv(); });
    rebind("AddPctrX", QStringLiteral("高画素ピクチャーの縮小拡大 (&X)"), [this] { AddPctrX_Click(); });
    rebind("AddPctrShwEx", QStringLiteral("ピクチャーの上下左右カット　  (&P)"), [this] { AddPctrShwEx_Click(); });
    rebind("AddPctrMvDf", QStringLiteral("ピクチャー移動量 (&M)"), [this] { AddPctrMvDf_Click(); });
    rebind("PntrMvDf", QStringLiteral("ポインタ移動量 (&V)"), [this] { PntrMvDf_Click(); });
    rebind("PctrLnSzSrt", QStringLiteral("グラフ描画線　　　 (&L)"), [this] { PctrLnSzSrt_Click(); });
    // Steps and names run in parallel: left, up, right, down. Up is -1 because widget coordinates
    // grow downwards. The steps are copied into each lambda, as the array is gone once this method
    // returns.
    const int step[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    const char* moves[4] = {"AddPctrMvLft", "AddPctrMvUp", "AddPctrMvRght", "AddPctrMvDwn"};
    for (int i = 0; i < 4; ++i) {
        const int dx = step[i][0], dy = step[i][1];
        rebind(moves[i], QString(), [this, dx, dy] { move(dx, dy); });
    }
    rebind("MCIFlOpn", QStringLiteral("ファイル選択 (&F)   Shift+Ctrl+F"), [this] { MCIFlOpn_Click(); });
    rebind("MCIPs", QStringLiteral("一時停止 (&P)   Shift+Ctrl+P"), [this] {
        MenuCommand c(in_, RunRule::Always);
        if (c) MCIPs();
    });
    rebind("MCIStrt", QStringLiteral("再生 (&S)   Shift+Ctrl+S"), [this] {
        MenuCommand c(in_, RunRule::Always);
        if (c) MCIStrt();
    });
    rebind("MCIStp", QStringLiteral("停止 (&E)   Shift+Ctrl+E"), [this] {
        MenuCommand c(in_, RunRule::Always);
        if (c) MCIStp();
    });
    rebind("BnryMmryShwTtl", QStringLiteral("バイナリメモリ(0～3)を内部表示 (&I)      Shift+Ctrl+B"),
           [this] { BnryMmryShwTtl_Click(false); });
    rebind("BnryMmryShwOtTtl", QStringLiteral("バイナリメモリ(0～3)を外部表示 (&O)     Shift+Ctrl+O"),
           [this] { BnryMmryShwTtl_Click(true); });

    QMenu* m = menu_;
    m->addAction(command("PctrOpnCpy", QStringLiteral("ファイル表示 [ PctrBx ] (&7)"), [this] { PctrOpnCpy_Click(); },
                         QKeySequence(Qt::ShiftModifier | Qt::Key_F7)));
    m->addAction(command("AddPctrOpn", QStringLiteral("ファイル表示 [ AddPctrBx ] (&O)"), [this] { AddPctrOpn_Click(); },
                         QKeySequence(Qt::ShiftModifier | Qt::Key_F5)));
    // The same QAction the window holds is added here, so text, shortcut and enabled state are
    // shared between all places that show it.
    m->addAction(w_.windowCommand("AddPctrOpnShw"));
    m->addAction(command("AddPctrAddTr", QStringLiteral("AddPctrBxデータを追加 [ PctrBx ] (&A)"),
                         [this] { AddPctrAddTr_Click(); }, QKeySequence(Qt::Key_F8)));
    m->addAction(w_.windowCommand("AddPctrX"));
    m->addAction(w_.windowCommand("AddPctrShwEx"));
    m->addSeparator();
    m->addAction(command("PctrFSvPctrBx", QStringLiteral("ピクチャー保存 [ PctrBx ] (&8)"), [this] { PctrFSv(1); },
                         QKeySequence(Qt::ShiftModifier | Qt::Key_F8)));
    m->addAction(command("PctrFSvAddPctrBx", QStringLiteral("ピクチャー保存 [ AddPctrBx ] (&S)"), [this] { PctrFSv(2); },
                         QKeySequence(Qt::ShiftModifier | Qt::Key_F6)));
    QMenu* toClip = m->addMenu(QStringLiteral("クリップボードにピクチャーを記録 (&K)"));
    toClip->addAction(command("ClpBGrfRc1", QStringLiteral("PctrBx (&1)"), [this] { ClpBGrfRcTr(1); }));
    toClip->addAction(command("ClpBGrfRc2", QStringLiteral("AddPctrBx (&2)"), [this] { ClpBGrfRcTr(2); }));
    QMenu* fromClip = m->addMenu(QStringLiteral("クリップボードのピクチャーを表示 (&V)"));
    fromClip->addAction(command("ClpBGrfShw1", QStringLiteral("PctrBx (&1)"), [this] { ClpBGrfShw(1); }));
    fromClip->addAction(command("ClpBGrfShw2", QStringLiteral("AddPctrBx (&2)"), [this] { ClpBGrfShw(2); }));
    m->addAction(command("PctrBxShwAddPctrBx", QStringLiteral("PctrBxデータを表示 [ AddPctrBx ]  (&Q)"),
                         [this] { PctrBxShwAddPctrBx_Click(); }));
    m->addAction(command("AddPctrChngRc", QStringLiteral("AddPctrBxの変更を記録 (&X)"), [this] { AddPctrChngRc_Click(); }));
    QMenu* record = m->addMenu(QStringLiteral("ピクチャーをメモリに記録 (&R)"));
    for (int box = 1; box <= 2; ++box) {
        for (int n = 1; n <= 3; ++n) {
            // The access digit runs through both boxes: box 1 takes 1 to 3, box 2 takes 4 to 6.
            // Box 2 with memory 1 gives (2 - 1) * 3 + 1 = 4.
            const QString caption = (box == 1 ? QStringLiteral("PctrBx   BnryM") : QStringLiteral("AddPctrBx   BnryM")) +
                                    QString::number(n) + " (&" + QString::number((box - 1) * 3 + n) + ")";
            const QByteArray name = "PctrMmryRc" + QByteArray::number(box) + QByteArray::number(n);
            record->addAction(command(name.constData(), caption, [this, box, n] {
                MenuCommand c(in_, RunRule::UnlessCodeHalt);
                if (c) PctrBnryMRc(box, n);
            }));
        }
    }
    m->addAction(command("PctrMmryShw", QStringLiteral("メモリデータを表示 [ PctrBx ]  (&N)"),
                         [this] { PctrMmryShw_Click(false); }));
    m->addAction(command("AddPctrMmryShw", QStringLiteral("メモリデータを表示 [ AddPctrBx ]  (&M)"),
                         [this] { PctrMmryShw_Click(true); }));
    m->addSeparator();
    m->addAction(w_.windowCommand("PctrBClr"));
    m->addAction(command("AddPctrClr", QStringLiteral("追加ピクチャーボックスをクリア (&Y)"), [this] {
        MenuCommand c(in_, RunRule::Always);
        if (c) AddPctrClr();
    }, QKeySequence(Qt::ShiftModifier | Qt::Key_F9)));
    m->addAction(w_.windowCommand("PctrMmryClr"));
    m->addSeparator();
    m->addAction(w_.windowCommand("AddPctrMvDf"));
    m->addAction(w_.windowCommand("PntrMvDf"));
    m->addAction(w_.windowCommand("PctrLnSzSrt"));
    m->addAction(command("PctrFont", QStringLiteral("フォント 種類、サイズ (&F)"), [this] { PctrFont_Click(); }));
    m->addAction(command("PctrFntColor", QStringLiteral("フォントカラー (&C)"), [this] { PctrFntColor_Click(); }));
    m->addAction(command("PctrBkColor", QStringLiteral("背景色、 XY軸色 (&B)"), [this] { PctrBkColor_Click(); }));
    m->addSeparator();

    QMenu* open = m->addMenu(QStringLiteral("バイナリファイルをメモリに記録 (&B)"));
    open->setObjectName(QStringLiteral("TtlBnryFMOpn"));
    QMenu* save = m->addMenu(QStringLiteral("バイナリメモリを保存 (&R)"));
    save->setObjectName(QStringLiteral("TtlBnryFMSv"));
    for (int n = 0; n <= 3; ++n) {
        const QString caption = "BnryM" + QString::number(n) + " (&" + QString::number(n) + ")";
        const QByteArray o = "BnryFM" + QByteArray::number(n) + "Opn", s = "BnryFM" + QByteArray::number(n) + "Sv";
        open->addAction(command(o.constData(), caption, [this, n] { BnryMOpnCmDlg(n); }));
        save->addAction(command(s.constData(), caption, [this, n] { BnryMSvCmDlg(n); }));
    }
    QMenu* copy = m->addMenu(QStringLiteral("BnryM0 (&B)"));
    copy->setObjectName(QStringLiteral("TtlBnryM0Cpy"));
    // Index 0 is filled only so that the index equals the memory number; the loop starts at 1.
    const char* const fullDigits[] = {"", "１", "２", "３"};
    for (int n = 1; n <= 3; ++n) {
        const QByteArray name = "BnryM0CpyM" + QByteArray::number(n);
        copy->addAction(command(name.constData(),
                                "BnryM" + QString::fromUtf8(fullDigits[n]) + " にコピー (&" + QString::number(n) + ")",
                                [this, n] { BnryM0Cpy(n); }));
    }
    m->addAction(w_.windowCommand("BnryMmryShwTtl"));
    m->addAction(w_.windowCommand("BnryMmryShwOtTtl"));
    m->addAction(command("BnryMINITr", QStringLiteral("バイナリメモリ(BnryM0～3) 消去 (&B)"), [this] {
        MenuCommand c(in_, RunRule::UnlessCodeHalt);
        if (c) BnryMINI();
    }));
    QMenu* media = m->addMenu(QStringLiteral("*.WAV, *.WMA, *.AVI(～XP)   (&M)"));
    media->setObjectName(QStringLiteral("TtlMCI"));
    for (const char* name : {"MCIFlOpn", "MCIPs", "MCIStrt", "MCIStp"}) media->addAction(w_.windowCommand(name));
    // Touches the direct entries of the menu and leaves out the titles of sub-menus.
    for (QAction* a : menu_->actions()) {
        if (a->menu()) continue;
        a->setShortcutContext(Qt::WindowShortcut);
    }
}

// ---- faults --------------------------------------------------------------

void PictureWindow::fileFault(const Fault& f, const QString& proc) {
    // A file-system fault is an ordinary outcome for the user and becomes a label text. Other
    // faults go to the interpreter's report with the name of the procedure.
    if (isFileSystemFault(f.number)) {
        setLabel(2, kFileNotFound);
        return;
    }
    unexpected(f, proc);
}

void PictureWindow::unexpected(const Fault& f, const QString& proc) { in_.reportFault(f.number, f.text, proc); }

std::optional<QString> PictureWindow::ask(Dialog kind, const QString& folder, const QString& name,
                                          const QString& proc, ErrKind emptyKind) {
    // Has three outcomes: a path, a cancelled dialog, which is told to the interpreter and clears
    // a label, and an empty name, which is reported as a fault of emptyKind. Callers just return
    // on the last two, as the feedback has been given.
    const auto chosen = chooseFile(kind, folder, name);
    if (!chosen) {
        in_.dialogCancelled();
        // Clears the label this kind of command writes to: 4 for saving and for binary files, 2
        // for opening pictures and media.
        setLabel(kind == Dialog::SavePicture || kind == Dialog::SaveBinary || kind == Dialog::OpenBinary ? 4 : 2,
                 QString());
        return std::nullopt;
    }
    if (chosen->isEmpty()) {
        in_.report(kNoFileName, emptyKind, proc);
        return std::nullopt;
    }
    return chosen;
}

// ---- loading pictures ---------------------------------------------------

void PictureWindow::recordIntoM0(const QByteArray& bytes, const QImage& picture, const QString& path) {
    // The limit is on the decoded pixels, not on the file size, so a small but highly compressed
    // file can exceed it. The picture is shown all the same, and memory 0 then keeps what it had.
    if (pixelInfo(picture).imageBytes <= kMaxRecordedPixelBytes) mem_.set(0, bytes, QFileInfo(path).absoluteFilePath());
}

// Reads and decodes before it touches the box. A file that is no picture throws 481 here and
// leaves the present picture, mainFile_ and the recent list as they were; only label 2 has
// changed.
void PictureWindow::PctrFOpn(const QString& path) {
    const QByteArray bytes = readBinaryFile(path);
    setLabel(2, QString::number(bytes.size()) + "[B]  " + path);
    const QImage picture = pictureFromBytes(bytes);
    if (picture.isNull()) throw Fault{481, kOpenError + " (" + path + ")"};
    loadMain(bytes, picture, path);
}

void PictureWindow::loadMain(const QByteArray& bytes, const QImage& picture, const QString& path) {
    w_.BxPctrF()->setPicture(picture);
    const PathParts p = FlPthSpl(path);
    // A path without a folder part keeps the folders of the previous file.
    if (!p.folder.isEmpty()) pictureDialogFolder_ = PctrBoxFDr_ = p.folder;
    pictureDialogName_ = p.name;
    mainFile_ = path;
    setLabel(4, path);
    if (RecentFiles* recent = recentFiles(w_)) recent->AddMenu(path, QChar('P'));
    // Reads the loaded picture and mainFile_, so both have to be set before this call. It replaces
    // the texts of labels 2 and 4.
    PctrClrDt(11);
    w_.setDataVisible(false);
    recordIntoM0(bytes, picture, path);
}

// Decodes before changing any state, as PctrFOpn does for the main box. Memory 0 gets the bytes of
// the file itself, not the decoded pixels.
void PictureWindow::AddPctrOpnTr(const QString& path) {
    const QByteArray bytes = readBinaryFile(path);
    setLabel(2, QString::number(bytes.size()) + "[B]  " + path);
    const QImage picture = pictureFromBytes(bytes);
    if (picture.isNull()) throw Fault{481, kOpenError + " (" + path + ")"};
    const PathParts p = FlPthSpl(path);
    if (!p.folder.isEmpty()) pictureDialogFolder_ = PctrBoxFDr_ = p.folder;
    pictureDialogName_ = p.name;
    if (RecentFiles* recent = recentFiles(w_)) recent->AddMenu(path, QChar('p'));
    loadAdditional(picture, path);
    recordIntoM0(bytes, picture, path);
}

// The common entry for pictures from files, the clipboard and the memories. It adds nothing to the
// recent list and records nothing in memory 0. The name must be set before AddPctrBxVsbl, which
// displays it.
void PictureWindow::loadAdditional(const QImage& picture, const QString& path) {
    BxPctrM_ = picture;
    addFile_ = path;
    AddPctrBxVsbl();
}

// Starts over from the source picture with a fresh transform, so earlier scaling and cuts are
// dropped. Serves new pictures and also the command that shows the kept one again.
void PictureWindow::AddPctrBxVsbl() {
    t_ = AddPictureTransform{kAddLoaded, BxPctrM_.width() * kTwipsPerPixel, BxPctrM_.height() * kTwipsPerPixel};
    in_.graph.PctrTrDX = 1;
    showAdditional(BxPctrM_);
    // Works from the label's size, so it has to follow showAdditional.
    centre();
    BxPctrV_->show();
    // Puts the label above any other child of the main box that might cover it.
    BxPctrV_->raise();
    updateMoveCommands();
    PctrClrDt(21);
    w_.setDataVisible(false);
}

// Keeps the image beside the pixmap, because saving, copying, recording and the pixel information
// read addImage_. The label takes exactly the image's size, on which the placing methods rely.
void PictureWindow::showAdditional(const QImage& image) {
    addImage_ = image;
    BxPctrV_->setPixmap(QPixmap::fromImage(image));
    BxPctrV_->resize(image.size());
}

// A 600 pixel wide label in an 800 pixel box starts at x = 100. One of 1000 pixels starts at -100,
// so both edges are cut off equally.
void PictureWindow::centre() {
    const QSize outer = w_.BxPctrF()->size();
    BxPctrV_->move((outer.width() - BxPctrV_->width()) / 2, (outer.height() - BxPctrV_->height()) / 2);
}

void PictureWindow::placeAtTop() {
    BxPctrV_->move((w_.BxPctrF()->width() - BxPctrV_->width()) / 2, 0);
}

// A positive state is the test used throughout for an additional picture on show. Call this after
// a change of state that shows or removes it, or the menu entries stay behind.
void PictureWindow::updateMoveCommands() {
    for (const char* name : {"AddPctrMvLft", "AddPctrMvUp", "AddPctrMvRght", "AddPctrMvDwn"})
        if (QAction* a = w_.windowCommand(name)) a->setEnabled(t_.state > 0);
}

void PictureWindow::PctrOpnCpy_Click() {
    MenuCommand c(in_, RunRule::UnlessCodeHalt);
    if (!c) return;
    const auto path = ask(Dialog::OpenPicture, pictureDialogFolder_, QString(), "PctrOpnCpy_Click", ErrKind::ErMsg);
    if (!path) return;
    try {
        PctrFOpn(*path);
        // Set only after loading has succeeded.
        PctrFOpnDlg_ = 1;
    } catch (const Fault& f) {
        // A file that can't be read as a picture gets its own short text in a marked colour and is
        // not passed on as an unexpected fault.
        if (f.number == 481) {
            setLabel(2, kOpenError);
            w_.setLabelColour(2, 0x00FFFF);
        } else {
            fileFault(f, "PctrFOpn");
        }
    }
}

void PictureWindow::AddPctrOpn_Click() {
    MenuCommand c(in_, RunRule::UnlessCodeHalt);
    if (!c) return;
    const auto path = ask(Dialog::OpenPicture, pictureDialogFolder_, QString(), "AddPctrOpn_Click", ErrKind::ErMsg);
    if (!path) return;
    try {
        AddPctrOpnTr(*path);
        AddPctrFOpnDlg_ = 1;
        // AddPctrOpnTr has by now written label 2, so the hint about the move keys is added to
        // that text.
        setLabel(2, w_.label(2) + kMoveHint);
    } catch (const Fault& f) {
        if (f.number == 481) {
            setLabel(2, kOpenError);
            w_.setLabelColour(2, 0x00FFFF);
        } else {
            fileFault(f, "AddPctrOpnTr");
        }
    }
}

void PictureWindow::AddPctrOpnShw_Click() {
    MenuCommand c(in_, RunRule::Always);
    if (!c) return;
    // AddPctrClr keeps the source picture and PctrMmryClr drops it, so a cleared picture can be
    // brought back by this command, but not after the memory was erased.
    if (BxPctrM_.isNull()) {
        setLabel(2, kNoFileData);
        return;
    }
    AddPctrBxVsbl();
}

// ---- transformations ------------------------------------------------------

void PictureWindow::move(int dx, int dy) {
    if (t_.state <= 0) return;
    // The stored amount may have a fraction and is rounded to whole pixels here: 12.5 becomes 13,
    // and a step of dx = -1 then moves the label 13 pixels to the left.
    const int step = static_cast<int>(std::lround(in_.graph.PctrMvDfPs));
    BxPctrV_->move(BxPctrV_->pos() + QPoint(dx * step, dy * step));
}

void PictureWindow::AddPctrCntrMv() {
    if (t_.state == kAddNone) return;
    centre();
}

// Tries the transform with the given mode on a copy. When the geometry is out of range it reports
// that and leaves the image on show alone; the caller then restores t_. Each drawing is made from
// BxPctrM_, so repeated scaling does not add up losses.
bool PictureWindow::redraw(int mode) {
    AddPictureTransform t = t_;
    t.state = mode;
    const AddPictureGeometry g = addPictureGeometry(t);
    if (!g.inRange) {
        setLabel(2, kOutOfRange);
        return false;
    }
    showAdditional(scaled(BxPctrM_, g));
    placeAtTop();
    return true;
}

bool PictureWindow::setScale(double factor) {
    if (t_.state <= 0) {
        setLabel(2, kNoAddShown);
        return false;
    }
    // Written as a negated range test so that a value that is not a number is refused too.
    if (!(factor >= kMinScale && factor <= kMaxScale)) {
        t_.factor = in_.graph.PctrTrDX = 1;
        setLabel(2, kScaleRange);
        return false;
    }
    // The geometry can be judged only with the new factor in place, so the whole transform is kept
    // for going back.
    const AddPictureTransform before = t_;
    t_.factor = factor;
    t_.state = stateAfterScale(t_.state);
    setLabel(2, number(factor) + kScaleTail);
    if (!redraw(t_.state)) {
        t_ = before;  // "範囲外": the picture stays as it was
        return false;
    }
    // Taken over only once the picture has been redrawn. AddPctrX_Click offers this value when no
    // additional picture is on show.
    in_.graph.PctrTrDX = factor;
    return true;
}

void PictureWindow::AddPctrX_Click() {
    MenuCommand c(in_, RunRule::UnlessCodeHalt);
    if (!c) return;
    w_.openInput(QStringLiteral("AddPctrX"), number(t_.state > 0 ? t_.factor : in_.graph.PctrTrDX));
}

void PictureWindow::AddPctrShwEx_Click() {
    MenuCommand c(in_, RunRule::UnlessCodeHalt);
    if (!c) return;
    // Must list the sides in the order readCutEntry takes them, left, bottom, top, right, so that
    // an unchanged entry gives the same cut again.
    w_.openInput(QStringLiteral("AddPctrShwEx"), number(t_.left) + "," + number(t_.bottom) + "," + number(t_.top) +
                                                     "," + number(t_.right));
}

// Paints the additional picture into the main box where it lies now, then clears the label. It
// renders afresh from the source picture, and an invalid geometry leaves both boxes untouched.
void PictureWindow::AddPctrAddTr_Click() {
    MenuCommand c(in_, RunRule::UnlessCodeHalt);
    if (!c) return;
    if (t_.state <= 0 || BxPctrM_.isNull()) {
        setLabel(2, kNoAddShown);
        return;
    }
    AddPictureTransform t = t_;
    // States without a cut are all treated as scaled, which gives one path for the geometry. The
    // copy keeps this out of t_.
    if (t.state != kAddCut && t.state != kAddCutThenScaled) t.state = kAddScaled;
    const AddPictureGeometry g = addPictureGeometry(t);
    if (!g.inRange) {
        setLabel(2, kOutOfRange);
        return;
    }
    // The label is a child of the main box, so its position is already in the coordinates of the
    // box.
    w_.BxPctrF()->paintPicture(BxPctrV_->pos(), scaled(BxPctrM_, g));
    const AddPictureTransform kept = t_;
    AddPctrClr();
    PictureCanvas* box = w_.BxPctrF();
    // Puts the drawing position back to the left and top of the box's scale.
    box->setCurrent(box->scaleLeft(), box->scaleTop());
    setLabel(4, kFactorIs + number(kept.factor) + kAddedCutIs + number(kept.left) + "," + number(kept.top) + "," +
                    number(kept.right) + "," + number(kept.bottom));
}

// ---- input box modes ------------------------------------------------------

bool PictureWindow::inputEntered(const QString& mode, const QString& entry, bool enter) {
    // The absolute value serves the move amounts and the memory numbers, so "-5" counts as 5. The
    // scale reads the entry again with its sign.
    const double v = std::fabs(leadingNumber(entry));
    // These two modes are applied on every call, with or without Enter. The modes further down
    // wait for Enter.
    if (mode == "AddPctrMvDf" || mode == "PntrMvDf") {
        const bool picture = mode == "AddPctrMvDf";
        const double hi = picture ? 100 : 200;
        if (!(v >= 1 && v <= hi)) {
            setLabel(2, picture ? kPictureMoveRange : kPointerMoveRange);
            return true;
        }
        if (picture) in_.graph.PctrMvDfPs = v;  // its negative is the move to the left and up
        else in_.graph.PntrMvDfN = std::round(v);
        // The pointer amount is stored as a whole number, the picture amount as typed: 2.6 is
        // stored and shown as 3 for the pointer but stays 2.6 for the picture.
        setLabel(2, (picture ? kPictureMove : kPointerMove) + number(picture ? v : std::round(v)) + kPixelTail);
        return true;
    }
    const bool ours = mode == "AddPctrX" || mode == "AddPctrShwEx" || mode == "PctrLn" || mode == "BnryMShw" ||
                      mode == "MPctrShw" || mode == "MAddPctrShw";
    if (!ours) return false;
    // Claims the mode as handled even though nothing is done until Enter.
    if (!enter) return true;
    if (mode == "AddPctrX") {
        // On success the factor replaces the hint that setScale wrote; on failure the message of
        // setScale stays. A negative factor is refused there rather than made positive.
        if (setScale(leadingNumber(entry))) setLabel(2, kFactorIs + number(t_.factor));
    } else if (mode == "AddPctrShwEx") {
        if (t_.state <= 0) {
            setLabel(2, kNoAddShown);
            return true;
        }
        // The entry is read into a copy, so a failed reading cannot leave t_ with only some of its
        // sides changed.
        AddPictureTransform next = t_;
        if (!readCutEntry(entry, &next.left, &next.bottom, &next.top, &next.right)) {
            setLabel(2, kOutOfRange);
            return true;
        }
        next.state = stateAfterCut(t_.state);
        const AddPictureTransform before = t_;
        t_ = next;
        // redraw has already written the out-of-range text; only the transform needs to be put
        // back.
        if (!redraw(t_.state)) {
            t_ = before;
            return true;
        }
        setLabel(2, kCutIs + number(t_.left) + "," + number(t_.bottom) + "," + number(t_.top) + "," + number(t_.right));
    } else if (mode == "PctrLn") {
        const QStringList parts = entry.split(QChar(','));
        // Brings any entry into 1 to 1000: "0" gives 1, "-3" gives 3 and "2.5" gives 3.
        auto width = [](const QString& s) {
            return static_cast<int>(std::lround(std::clamp(std::fabs(leadingNumber(s)), 1.0, 1000.0)));
        };
        in_.set.PXYSz = width(parts.value(0));
        // With one number the second width takes the first, so "4" sets both to 4, while "2,5"
        // sets 2 and 5.
        in_.set.PGrSz = width(parts.value(1, parts.value(0)));
        setLabel(2, "PXYSz = " + QString::number(in_.set.PXYSz) + " ,  PGrSz = " + QString::number(in_.set.PGrSz));
    } else {
        // Memories 0..3; 4 is the work slot and is never shown.
        const double r = std::round(v);
        if (r == 4) return true;
        // Larger numbers fall back to 3, so 5 means memory 3. The rounding comes first: 3.6
        // becomes 4 and was dropped above. As v is not negative, n stays within 0 to 3.
        const int n = r > 3 ? 3 : static_cast<int>(r);
        if (mode == "BnryMShw") BnryMmryShw(n);
        else PctrBnryMShw(n, mode == "MAddPctrShw");
    }
    return true;
}

void PictureWindow::AddPctrMvDf_Click() {
    MenuCommand c(in_, RunRule::UnlessCodeHalt);
    // The mode name given to openInput is what comes back to inputEntered, so the strings have to
    // match in both places. The second argument is the entry offered at the start.
    if (c) w_.openInput(QStringLiteral("AddPctrMvDf"), number(in_.graph.PctrMvDfPs));
}

void PictureWindow::PntrMvDf_Click() {
    MenuCommand c(in_, RunRule::UnlessCodeHalt);
    if (c) w_.openInput(QStringLiteral("PntrMvDf"), number(in_.graph.PntrMvDfN));
}

void PictureWindow::PctrLnSzSrt_Click() {
    MenuCommand c(in_, RunRule::UnlessCodeHalt);
    if (c) w_.openInput(QStringLiteral("PctrLn"), QString::number(in_.set.PXYSz) + "," + QString::number(in_.set.PGrSz));
}

// ---- clearing ------------------------------------------------------------

void PictureWindow::PctrBClr() {
    // Empties the box and forgets the file name as well; a later save then starts without a
    // suggested name. The closing message appears only while the data panel is visible.
    PictureCanvas* box = w_.BxPctrF();
    box->setPicture(QImage());
    if (in_.graph.GrfPtSw != 0) setLabel(2, QString());
    box->setCurrent(box->scaleLeft(), box->scaleTop());
    w_.setPointer(Host::Pointer::Normal);
    mainFile_.clear();
    PctrFOpnDlg_ = 0;
    setLabel(4, QString());
    if (w_.dataVisible()) setLabel(2, kMainCleared);
}

void PictureWindow::AddPctrClr() {
    // Nothing has been loaded, so there is nothing to clear. Otherwise the shown image goes, while
    // BxPctrM_ and addFile_ stay for showing the picture again.
    if (t_.state == kAddNone) return;
    addImage_ = QImage();
    BxPctrV_->clear();
    BxPctrV_->hide();
    t_.state = kAddCleared;
    AddPctrFOpnDlg_ = 0;
    // Depends on the cleared state set above; called earlier, it would leave the move commands
    // enabled.
    updateMoveCommands();
    if (w_.dataVisible()) setLabel(2, kAddBoxCleared);
}

// AddPctrClr has to run before the state becomes kAddNone, because it returns at once in that
// state and the label would stay visible. The last label text replaces those of the two clearing
// methods.
void PictureWindow::PctrMmryClr() {
    PctrBClr();
    AddPctrClr();
    t_ = AddPictureTransform{kAddNone};
    addFile_.clear();
    BxPctrM_ = QImage();
    updateMoveCommands();
    setLabel(2, kMemoryCleared);
}

// ---- saving and the clipboard -------------------------------------------

void PictureWindow::PctrFSv(int box) {
    MenuCommand c(in_, RunRule::UnlessCodeHalt);
    if (!c) return;
    // Box 1 is the main box, box 2 the additional picture, which must have a name and be on show.
    if (box == 2 && (addFile_.isEmpty() || t_.state <= 0)) {
        setLabel(2, kNoAddData);
        return;
    }
    const QString from = box == 1 ? mainFile_ : addFile_;
    const PathParts p = FlPthSpl(from);
    // A picture with a known file suggests that file's folder and name; one without starts in the
    // last picture folder with no name.
    const auto path = from.isEmpty() ? ask(Dialog::SavePicture, PctrBoxFDr_, QString(), "PctrFSv", ErrKind::ErMsg)
                                     : ask(Dialog::SavePicture, p.folder, p.name, "PctrFSv", ErrKind::ErMsg);
    if (!path) return;
    try {
        // Writes what is on show: for the additional picture that is the scaled and cut image, not
        // the source.
        writeBitmapFile(*path, box == 1 ? w_.BxPctrF()->shownImage() : addImage_);
    } catch (const Fault& f) {
        fileFault(f, "PctrFSv");
        return;
    }
    const PathParts saved = FlPthSpl(*path);
    if (!saved.folder.isEmpty()) pictureDialogFolder_ = PctrBoxFDr_ = saved.folder;
    pictureDialogName_ = saved.name;
    // From here on the main box counts as this file. The additional picture keeps its former name.
    if (box == 1) mainFile_ = *path;
    setLabel(4, kSaved + *path);
}

void PictureWindow::ClpBGrfRcTr(int box) {
    MenuCommand c(in_, RunRule::UnlessCodeHalt);
    if (!c) return;
    if (box == 2 && (addFile_.isEmpty() || t_.state <= 0)) {
        setLabel(2, kNoPictureFileData);
        return;
    }
    QClipboard* clip = QGuiApplication::clipboard();
    clip->clear();
    clip->setImage(box == 1 ? w_.BxPctrF()->shownImage() : addImage_);
    setLabel(2, box == 1 ? kMainToClipboard : kAddToClipboard);
}

void PictureWindow::ClpBGrfShw(int box) {
    MenuCommand c(in_, RunRule::UnlessCodeHalt);
    if (!c) return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Clipboard data that offers text is left alone even if it also holds an image.
    if (!data || data->hasText() || !data->hasImage()) return;
    const QImage picture = qvariant_cast<QImage>(data->imageData());
    if (picture.isNull()) return;
    // Brings each clipboard image into one pixel format without alpha before it is shown or kept.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    if (box == 1) {
        w_.BxPctrF()->setPicture(image);
        // Needed before PctrClrDt, which reports missing file data when the name is empty.
        mainFile_ = kClipboardFile;
        PctrClrDt(11);
        w_.setDataVisible(false);
    } else {
        loadAdditional(image, kClipboardFile);
    }
}

// Takes the main box's image into the additional one by way of memory 0, so what that memory held
// before is replaced.
void PictureWindow::PctrBxShwAddPctrBx_Click() {
    MenuCommand c(in_, RunRule::UnlessCodeHalt);
    if (!c) return;
    PctrBnryMRc(1, 0);
    // PctrBnryMRc deals with its own faults and returns nothing, so the result is judged by memory
    // 0 holding the expected work file. The name must follow the pattern PctrBnryMRc uses for box
    // 1 and memory 0.
    if (!mem_[0].loaded || mem_[0].name != QFileInfo(temporaryFolder() + "Pctr1Temp0.BMP").absoluteFilePath()) return;
    loadAdditional(w_.BxPctrF()->shownImage(), mem_[0].name);
}

void PictureWindow::AddPctrChngRc_Click() {
    MenuCommand c(in_, RunRule::UnlessCodeHalt);
    if (!c) return;
    if (t_.state <= 0) {
        setLabel(2, kNoAddShown);
        return;
    }
    // Records the scaled and cut image as it appears, not the source picture.
    PctrBnryMRc(2, kAddPictureMemory);
}

// ---- pixel information ----------------------------------------------------

void PictureWindow::PctrClrDt(int mode) {
    // Modes 10 and 20 describe the image on show in the main and the additional box; 11 and every
    // other value describe the picture as loaded. Label 2 gets the origin and label 4 the pixel
    // data.
    QImage image;
    QString where;
    switch (mode) {
        case 10:
            image = w_.BxPctrF()->shownImage();
            setLabel(2, kMainBox);
            where = QStringLiteral("  PctrBx");
            break;
        case 11:
            if (w_.BxPctrF()->loadedPicture().isNull() || mainFile_.isEmpty()) {
                setLabel(2, kNoFileData);
                setLabel(4, QString());
                return;
            }
            image = w_.BxPctrF()->loadedPicture();
            // The size is asked of the file system, not of the loaded data. For a name with no
            // file behind it, as can be the case with a clipboard picture, QFileInfo gives 0.
            setLabel(2, QString::number(QFileInfo(mainFile_).size()) + "[B]  " + mainFile_);
            where = QStringLiteral("  PctrBxFile");
            break;
        case 20:
            image = addImage_;
            setLabel(2, kAddBox);
            where = QStringLiteral("  AddPctrBx");
            break;
        default:
            if (BxPctrM_.isNull()) {
                setLabel(2, kNoFileData);
                setLabel(4, QString());
                return;
            }
            image = BxPctrM_;
            setLabel(2, QString::number(QFileInfo(addFile_).size()) + "[B]  " + addFile_);
            where = QStringLiteral("  AddPctrBxFile");
            break;
    }
    if (image.isNull()) return;
    setLabel(4, pixelInfoLine(pixelInfo(image), where));
}

// A right click shows the data of the loaded picture, with Ctrl those of the image on show: Ctrl
// and a right click on the additional picture gives mode 20. Returning true keeps the click from
// reaching the widget; other events pass through.
bool PictureWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && (watched == BxPctrV_ || watched == w_.BxPctrF())) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            const bool ctrl = (mouse->modifiers() & Qt::ControlModifier) != 0;
            PctrClrDt(watched == BxPctrV_ ? (ctrl ? 20 : 21) : (ctrl ? 10 : 11));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---- font and colours -----------------------------------------------------

void PictureWindow::PctrFont_Click() {
    MenuCommand c(in_, RunRule::Always);
    if (!c) return;
    SettingValues& live = in_.settings.live;
    try {
        // The dialog opens with the font and colour now in use. Without a choice neither the
        // settings nor the box is changed.
        const auto chosen = settingsDialogs(w_).chooseFont({w_.BxPctrF()->textFont(), in_.set.drawColour});
        if (!chosen) {
            in_.dialogCancelled();
            return;
        }
        const QFont& f = chosen->font;
        // The choice goes to two places: the settings, which hold it as values, and the canvas,
        // which draws with it. Changing one alone would let them drift apart.
        live.keys.insert("PFnNm", f.family());
        live.setNumber("PFnSz", f.pointSizeF());
        live.setNumber("PFnOt", styleNumber(f));
        in_.set.drawColour = chosen->colour;
        w_.BxPctrF()->setTextFont(f);
        w_.BxPctrF()->setForeColour(chosen->colour);
        setLabel(2, QString());
        setLabel(4, "  PFnSz=" + number(f.pointSizeF()) + "  PFClr=" + hex(in_.set.drawColour));
    } catch (const Fault& f) {
        unexpected(f, "PctrFont_Click");
    }
}

void PictureWindow::PctrFntColor_Click() {
    MenuCommand c(in_, RunRule::Always);
    if (!c) return;
    try {
        const auto colour = settingsDialogs(w_).chooseColour(in_.set.drawColour);
        if (!colour) {
            in_.dialogCancelled();
            return;
        }
        in_.set.drawColour = *colour;
        w_.BxPctrF()->setForeColour(*colour);
        setLabel(4, "  PFnSz=" + number(w_.BxPctrF()->textFont().pointSizeF()) + "  PFClr=" + hex(*colour));
    } catch (const Fault& f) {
        unexpected(f, "PctrFntColor_Click");
    }
}

void PictureWindow::PctrBkColor_Click() {
    MenuCommand c(in_, RunRule::Always);
    if (!c) return;
    try {
        const auto back = settingsDialogs(w_).chooseColour(in_.set.pictureBack);
        // Asks for two colours in turn, first the background and then the second colour. The first
        // is applied before the second dialog opens, so cancelling the second keeps the new
        // background.
        if (!back) {
            in_.dialogCancelled();
            return;
        }
        in_.set.pictureBack = *back;
        w_.BxPctrF()->setBackColour(*back);
        setLabel(4, "  PFnSz=" + number(w_.BxPctrF()->textFont().pointSizeF()) + "  PBClr=" + hex(*back));
        const auto axis = settingsDialogs(w_).chooseColour(in_.set.secondColour);
        if (!axis) {
            in_.dialogCancelled();
            return;
        }
        in_.set.secondColour = *axis;
        // Extends the line written for the background, so both colours can be read together.
        setLabel(4, w_.label(4) + "  PLClr=" + hex(*axis));
    } catch (const Fault& f) {
        unexpected(f, "PctrBkColor_Click");
    }
}

// ---- binary memories --------------------------------------------------------

void PictureWindow::BnryFOpnTr(int n, const QString& path) {
    // Checked before the labels or the pointer change, so a bad number leaves no trace but the
    // report.
    if (!BinaryMemories::valid(n)) {
        in_.fail(kMemoryNumber, ErrKind::ErMsgNPg, "BnryFOpn");
        return;
    }
    setLabel(2, QString::number(QFileInfo(path).size()) + "[B]  " + path);
    w_.setPointer(Host::Pointer::Busy);
    try {
        mem_.record(n, path);
    } catch (...) {
        w_.setPointer(Host::Pointer::Normal);
        throw;
    }
    w_.setPointer(Host::Pointer::Normal);
    setLabel(4, path + " (BnryM" + QString::number(n) + ")");
    const PathParts p = FlPthSpl(path);
    // Binary files have their own last folder, apart from the one for pictures.
    if (!p.folder.isEmpty()) binaryDialogFolder_ = p.folder;
    binaryDialogName_ = p.name;
}

// Returns false only for an empty memory, after saying so in label 2. A fault raised while saving
// goes through to the caller, and folder and name are then not taken over. The number n is not
// checked here.
bool PictureWindow::BnryFSvTr(int n, const QString& path) {
    if (!mem_[n].loaded) {
        setLabel(2, "BnryM" + QString::number(n) + kNoData);
        return false;
    }
    mem_.save(n, path);
    const PathParts p = FlPthSpl(path);
    if (!p.folder.isEmpty()) binaryDialogFolder_ = p.folder;
    binaryDialogName_ = p.name;
    setLabel(2, "[BnryM" + QString::number(n) + "] " + path + kSavedTo);
    return true;
}

void PictureWindow::BnryMOpnCmDlg(int n) {
    MenuCommand c(in_, RunRule::UnlessCodeHalt);
    if (!c) return;
    const auto path = ask(Dialog::OpenBinary, binaryDialogFolder_, QString(), "BnryMOpnCmDlg", ErrKind::ErMsg);
    if (!path) return;
    try {
        BnryFOpnTr(n, *path);
    } catch (const Fault& f) {
        fileFault(f, "BnryFOpn");
    }
}

void PictureWindow::BnryMSvCmDlg(int n) {
    MenuCommand c(in_, RunRule::UnlessCodeHalt);
    if (!c) return;
    // Tested before the dialog opens, so no name is asked for when there is nothing to save.
    if (!mem_[n].loaded) {
        setLabel(2, "BnryM" + QString::number(n) + kNoData);
        return;
    }
    const QString& name = mem_[n].name;
    const PathParts p = FlPthSpl(name);
    // Suggests the place the data came from. A memory without a name falls back to the folder
    // under DtFDr and a made-up name, for example BnryM2.Bnr for memory 2.
    const QString folder = !name.isEmpty() ? p.folder : in_.settings.live.text("DtFDr");
    const QString start = !name.isEmpty() ? p.name : "BnryM" + QString::number(n) + ".Bnr";
    // A missing slash is added because chooseFile joins folder and name directly; an empty folder
    // stays empty, since "/" would mean the root.
    const auto path = ask(Dialog::SaveBinary, folder.isEmpty() || folder.endsWith('/') ? folder : folder + "/", start,
                          "BnryMSvCmDlg", ErrKind::ErMsgNPg);
    if (!path) return;
    try {
        BnryFSvTr(n, *path);
    } catch (const Fault& f) {
        fileFault(f, "BnryFSv");
    }
}

void PictureWindow::BnryM0Cpy(int n) {
    MenuCommand c(in_, RunRule::UnlessCodeHalt);
    if (!c) return;
    // The failed copy is reported as memory 0 having no data.
    if (!mem_.copy(0, n)) setLabel(2, "BnryM0" + kNoData);
}

void PictureWindow::BnryMINI() {
    mem_.eraseAll();
    setLabel(2, kBinaryErased);
}

void PictureWindow::clearBinaryMemory(int n) {
    mem_.clear(n);
    setLabel(2, "BnryM" + QString::number(n) + "をクリアー");
}

// Copies memory n into the work memory and writes it out as a work file, whose path is returned.
// An empty result means that label 2 already tells why, so callers just return.
QString PictureWindow::BnryM4Cpy(int n) {
    const QString ext = workExtension(mem_[n].name);
    if (ext.isEmpty()) {
        setLabel(2, kCantProcess + "  " + mem_[n].name);
        return QString();
    }
    setLabel(2, mem_[n].name);
    if (!mem_[n].loaded) {
        setLabel(2, "BnryM" + QString::number(n) + kNoData);
        // Leaves no data of an earlier call behind in the work memory.
        mem_.clear(kWorkMemory);
        return QString();
    }
    mem_.set(kWorkMemory, mem_[n].bytes, mem_[n].name);
    // The name is fixed for each extension, so a second text or picture overwrites the first. The
    // extension matters, because BnryMmryShw derives the media kind from this path.
    const QString work = temporaryFolder() + "BnryTemp." + ext;
    writeWorkFile(work, mem_[n].bytes);
    return work;
}

void PictureWindow::BnryMmryShwTtl_Click(bool outside) {
    MenuCommand c(in_, RunRule::UnlessCodeHalt);
    if (!c) return;
    // Kept until the memory number has been entered, when BnryMmryShw reads it.
    showOutside_ = outside;
    w_.openInput(QStringLiteral("BnryMShw"), QStringLiteral("0"));
    setLabel(2, outside ? kShowOutside : kShowInside);
}

void PictureWindow::BnryMmryShw(int n) {
    // From here the kind of the memory's name picks the way: texts go to the data panel, pictures
    // to the additional box, and the rest to the outside player or the built-in one. A bad picture
    // throws inside the block and is handled at its end.
    if (!mem_[n].loaded) {
        setLabel(2, "BnryM" + QString::number(n) + kNoData);
        return;
    }
    try {
        const QString ext = workExtension(mem_[n].name);
        const QString work = BnryM4Cpy(n);
        if (work.isEmpty()) return;
        if (ext == "TXT" || ext == "INI" || ext == "CSV") {
            in_.takeDataText(TxtFOpn(work), work);
            w_.setDataVisible(true);
            return;
        }
        if (isPictureExtension(ext)) {
            const QImage picture = pictureFromBytes(mem_[n].bytes);
            if (picture.isNull()) throw Fault{481, kOpenError + " (" + work + ")"};
            loadAdditional(picture, work);
            // loadAdditional has written the size and path into label 2; this replaces them with
            // the path alone.
            setLabel(2, work);
            w_.setDataVisible(false);
            return;
        }
        // MPG, MP4 and MP3 are shown only outside. Asked for inside, they end in the message
        // below, while the other media kinds go either way.
        const bool external = showOutside_ || ext == "MPG" || ext == "MP4" || ext == "MP3";
        if (external) {
            if (!showOutside_) {
                setLabel(2, kCantProcess);
                return;
            }
            const QString player = in_.settings.live.text("MdPyP");
            // The setting may hold arguments after the program. "player -x" gives the program
            // player with the arguments -x and then the work file, which comes last.
            auto words = splitCommandLine(player);
            if (!words || words->isEmpty()) {
                setLabel(2, kFileNotFound);
                return;
            }
            LaunchRequest r{words->takeFirst(), *words, WindowStyle::Normal};
            r.arguments << work;
            QString why;
            // A launcher that was not set counts as a failed start. The window is minimised only
            // after a successful one.
            if (!in_.control.launch || !in_.control.launch(r, &why)) setLabel(2, kFileNotFound);
            else if (w_.isVisible()) w_.showMinimized();
            return;
        }
        if (ext == "AVI" && w_.isVisible()) w_.showMinimized();
        mediaFile_ = work;
        mediaKind_ = FlKndTr(work);
        MCIPlay(false);
    } catch (const Fault& f) {
        fileFault(f, "BnryMmryShw");
    }
}

void PictureWindow::PctrBnryMRc(int box, int n) {
    try {
        // Box 1 is the main image on show, 2 the additional image on show, and any other number
        // the additional source picture.
        const QImage image = box == 1 ? w_.BxPctrF()->shownImage() : box == 2 ? addImage_ : BxPctrM_;
        if (image.isNull()) {
            setLabel(2, kNoAddData);
            return;
        }
        // Box 1 with memory 0 gives Pctr1Temp0.BMP, the name PctrBxShwAddPctrBx_Click compares
        // with. The image is written first and then recorded from that file, so the memory carries
        // the file's path as its name.
        const QString file = temporaryFolder() + "Pctr" + QString::number(box) + "Temp" + QString::number(n) + ".BMP";
        writeWorkFile(file, bitmapBytes(image));
        BnryFOpnTr(n, file);
        // Replaces the longer text that BnryFOpnTr put into label 2.
        setLabel(2, mem_[n].name);
        in_.host.letEventsRun();
    } catch (const Fault& f) {
        fileFault(f, "PctrBnryMRc");
    }
}

void PictureWindow::PctrMmryShw_Click(bool additional) {
    MenuCommand c(in_, RunRule::UnlessCodeHalt);
    if (!c) return;
    w_.openInput(additional ? QStringLiteral("MAddPctrShw") : QStringLiteral("MPctrShw"), QStringLiteral("0"));
}

void PictureWindow::PctrBnryMShw(int n, bool additional) {
    if (!mem_[n].loaded) {
        setLabel(2, "BnryM" + QString::number(n) + kNoData);
        return;
    }
    // Tests the kind first, so a text or media memory doesn't overwrite the work memory or a work
    // file.
    if (!isPictureExtension(workExtension(mem_[n].name))) {
        setLabel(2, kNotPicture + mem_[n].name);
        return;
    }
    try {
        const QString work = BnryM4Cpy(n);
        if (work.isEmpty()) return;
        const QImage picture = pictureFromBytes(mem_[n].bytes);
        if (picture.isNull()) throw Fault{481, kOpenError + " (" + work + ")"};
        if (additional) {
            loadAdditional(picture, work);
        } else {
            // Bypasses loadMain, so the recent list, the dialog folders and memory 0 stay as they
            // are.
            w_.BxPctrF()->setPicture(picture);
            mainFile_ = work;
        }
        setLabel(2, work);
    } catch (const Fault& f) {
        fileFault(f, "PctrBnryMShw");
    }
}

// ---- media ------------------------------------------------------------------

void PictureWindow::setMediaPlayer(std::unique_ptr<MediaPlayer> player) {
    // The player must not be null, as it is used at once. A former player is destroyed by the
    // assignment.
    player_ = std::move(player);
    player_->onStateChanged([this](MediaState s) {
        // MCISw_ is 10 after a stop, and a failure arriving then is not shown. The signal goes out
        // in each case.
        if (s == MediaState::Failed && MCISw_ != 10) {
            // The text of the last error belongs to QtMediaPlayer, so other players give only the
            // state.
            if (auto* qt = dynamic_cast<QtMediaPlayer*>(player_.get()); qt && !qt->lastError().isEmpty())
                setLabel(2, qt->lastError());
        }
        emit mediaStateChanged(s);
    });
}

bool PictureWindow::sendMediaCommand(MediaVerb verb, const QString& file, bool wait, QString* error) {
    return player().send(verb, file, wait, error);
}

MediaPlayer& PictureWindow::player() {
    // The Qt player is made at the first use; one handed in earlier through setMediaPlayer is
    // kept.
    if (!player_) setMediaPlayer(std::make_unique<QtMediaPlayer>());
    return *player_;
}

// Sends the command for the selected file and puts the player's reason for a failure into label 2.
bool PictureWindow::sendMedia(MediaVerb verb, bool wait) {
    QString why;
    if (player().send(verb, mediaFile_, wait, &why)) return true;
    setLabel(2, why);
    return false;
}

// The kinds MCIStrt, MCIPs and MCIStp accept. MP3, MP4 and MPG are not among them.
bool PictureWindow::mediaKindPlays() const {
    using namespace filekind;
    return mediaKind_ == kWma || mediaKind_ == kMpa || mediaKind_ == kAvi || mediaKind_ == kWav;
}

void PictureWindow::selectMedia(const QString& path, bool play) {
    const QFileInfo info(path);
    // The checks come before any member changes, so a bad path keeps the earlier selection.
    if (path.isEmpty()) throw Fault{52, faultText(52)};
    // Fault 53 means the folder exists but the file does not; 76 means that the folder is missing
    // too.
    if (!info.isFile()) throw Fault{QFileInfo(info.absolutePath()).isDir() ? 53 : 76, faultText(53) + " (" + path + ")"};
    setLabel(2, QString::number(info.size()) + "[B]  " + path);
    mediaFile_ = path;
    mediaKind_ = FlKndTr(path);
    MCISw_ = 0;
    setLabel(4, path);
    if (play) MCIPlay(false);
}

// MCISw_ follows playback: 0 is idle, 1 a play command being sent, 2 playing, 3 paused and 10
// stopped.
void PictureWindow::MCIPlay(bool wait) {
    if (mediaFile_.isEmpty()) return;
    setLabel(2, QString::number(QFileInfo(mediaFile_).size()) + "[B]  " + mediaFile_);
    if (MCISw_ == 1) return;
    // Set before sending, so a further call that comes in while the command is still running
    // returns at the test above. Afterwards it becomes 2, or 0 if the command failed.
    MCISw_ = 1;
    const bool sent = sendMedia(MediaVerb::Play, wait);
    setLabel(4, mediaFile_ + kPlaying);
    MCISw_ = sent ? 2 : 0;
}

void PictureWindow::MCIStrt() {
    if (mediaFile_.isEmpty()) return;
    if (!mediaKindPlays()) {
        setLabel(2, kCantPlay);
        return;
    }
    // Only AVI has a moving picture among the kinds accepted here, so the window makes room for
    // it.
    if (mediaKind_ == filekind::kAvi && w_.isVisible()) w_.showMinimized();
    MCIPlay(false);
}

void PictureWindow::MCIPs() {
    if (mediaFile_.isEmpty()) return;
    if (!mediaKindPlays()) {
        setLabel(2, kCantProcess);
        return;
    }
    // Pausing makes sense only while a play command is being sent or has succeeded, that is in
    // states 1 and 2.
    if (MCISw_ == 0 || MCISw_ == 3 || MCISw_ == 10) return;
    MCISw_ = 3;
    sendMedia(MediaVerb::Pause, false);
    setLabel(4, mediaFile_ + kPaused);
}

void PictureWindow::MCIStp() {
    if (mediaFile_.isEmpty()) return;
    if (!mediaKindPlays()) {
        setLabel(2, kCantProcess);
        return;
    }
    if (MCISw_ == 10) return;
    // Set before the command is sent, so a failure the player reports while stopping is already
    // kept out of label 2.
    MCISw_ = 10;
    sendMedia(MediaVerb::Stop, false);
    setLabel(4, mediaFile_ + kStopped);
}

void PictureWindow::MCIFlOpn_Click() {
    MenuCommand c(in_, RunRule::UnlessCodeHalt);
    if (!c) return;
    const auto path = ask(Dialog::OpenMedia, pictureDialogFolder_, QString(), "MCIFlOpn_Click", ErrKind::ErMsg);
    if (!path) return;
    // The kind is held locally and taken over only after both checks, so a refused file leaves the
    // present selection in place.
    const int kind = FlKndTr(*path);
    if (kind == filekind::kCda) {
        setLabel(2, kCantProcess);
        return;
    }
    const QFileInfo info(*path);
    if (!info.isFile()) {
        setLabel(2, kFileNotFound);
        return;
    }
    mediaFile_ = *path;
    mediaKind_ = kind;
    // A new file starts idle, whatever the former one was doing.
    MCISw_ = 0;
    const PathParts p = FlPthSpl(*path);
    if (!p.folder.isEmpty()) pictureDialogFolder_ = p.folder;
    pictureDialogName_ = p.name;
    setLabel(2, QString::number(info.size()) + "[B]");
    setLabel(4, *path);
    if (filekind::isMedia(kind)) {
        try {
            // Media files also go into memory 0. If that fails, the file stays selected for
            // playing and only the fault is shown.
            mem_.record(0, *path);
        } catch (const Fault& f) {
            fileFault(f, "MCIFlOpn_Click");
        }
    }
}

// ---- installation ---------------------------------------------------------

PictureWindow* installPictureWindow(FMain& window) {
    // Not a leak: the constructor makes the window the parent, which deletes the part.
    auto* part = new PictureWindow(window);
    window.addPart(part);
    return part;
}

// Numbers outside the valid range are ignored without a message. Empty data clears the memory
// instead of storing a loaded memory of length zero.
void PictureWindow::setBinaryMemory(int n, const QByteArray& bytes, const QString& name) {
    if (!BinaryMemories::valid(n)) return;
    if (bytes.isEmpty()) mem_.clear(n);
    else mem_.set(n, bytes, name);
}

void PictureWindow::showBinaryMemory(int n, bool outside) {
    if (!BinaryMemories::valid(n)) return;
    // Sets the same flag as the menu command and leaves it set.
    showOutside_ = outside;
    BnryMmryShw(n);
}

// Gives null when no part has been installed. Searching direct children is enough, since the
// constructor parents the part to the window itself.
PictureWindow* pictureWindow(FMain& window) {
    return window.findChild<PictureWindow*>(QLatin1String(kPartName), Qt::FindDirectChildrenOnly);
}

}  // namespace zevra
