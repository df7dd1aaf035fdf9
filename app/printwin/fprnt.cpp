/*
 * Runs the print window of a calculation window: it collects program text or a picture, estimates
 * the pages, records them in one job and sends that job to a printer, a file or a preview image.
 * set_ holds the choices; PaperSet copies typed values from the boxes into it, and INIPrnt writes
 * it back to the boxes and labels. BPrntSt_Click or BPrntPrvw_Click opens the job through
 * prepareJob, the text, picture and line buttons add to it through run_, and BPrntEnd_Click
 * submits it. PrntPrvwSw_ guards that order: 0 is idle, 1 to 3 a print job, 10 to 13 a preview.
 */
#include "printwin/fprnt.h"

#include <QAction>
#include <QBuffer>
#include <QCloseEvent>
#include <QDate>
#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cmath>

#include "calcwin/fmain.h"
#include "calcwin/ini_menu.h"
#include "calcwin/picture_canvas.h"
#include "interp/menu_command.h"
#include "picture/picture_files.h"
#include "picturewin/picture_window.h"
#include "print/page_builder.h"
#include "print/paper_table.h"
#include "print/print_messages.h"
#include "printwin/fprnt_controls.h"
#include "printwin/print_devices.h"
#include "settings/settings_model.h"

namespace zevra {

using namespace print;
using printwin::kHeaderLabels;

namespace {

constexpr const char* kPrintWindowName = "FPrnt";

void named(QWidget* widget, const QString& name) {
    widget->setObjectName(name);
    widget->setAccessibleDescription(name);
}

// A number box's value: nullopt when it holds no number.
std::optional<double> numberOf(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// Fifteen significant digits without trailing zeros, so 15.0 shows as "15" and 56.7 as "56.7", and
// numberOf can read the text back.
QString fmtMm(double v) { return QString::number(v, 'g', 15); }

QByteArray pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The size of a picture in millimetres, from its own resolution.
QSizeF sizeMm(const QImage& image) {
    // A picture without a resolution counts as 3780 dots per metre, about 96 per inch. At that
    // value 378 pixels give 378 / 3780 * 1000 = 100 mm. The fallback also keeps the division below
    // away from zero.
    const double dpmX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 3780;
    const double dpmY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : 3780;
    return QSizeF(image.width() / dpmX * 1000, image.height() / dpmY * 1000);
}

// The part that binds the print window to its calculation window.
class PrintPart : public QObject {
public:
    explicit PrintPart(FMain& w) : QObject(&w), window(new FPrnt(w)) {
        setObjectName(QStringLiteral("PrintPart"));
        // Takes over an existing window command. All earlier handlers of its triggered signal are
        // disconnected first, so one trigger runs only the new function; a name without an action
        // is skipped.
        auto rebind = [&w, this](const char* name, std::function<void()> run) {
            QAction* a = w.windowCommand(name);
            if (!a) return;
            QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
            connect(a, &QAction::triggered, this, std::move(run));
        };
        rebind("FlPrntTrSt", [this] { window->open(); });
        w.setSubWindow(QLatin1String(kPrintWindowName), [this] { window->bringUp(); });
        w.installEventFilter(this);
    }
    // Watches the calculation window only and always returns false, so that window still handles
    // its own events. Hiding the print window here leaves FPrntVsbl_ set, which is how
    // calculationWindowActivated knows to show it again.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != parent()) return false;
        if (event->type() == QEvent::ActivationChange) window->calculationWindowActivated();
        // The print window goes with a minimised calculation window.
        if (event->type() == QEvent::WindowStateChange && static_cast<QWidget*>(watched)->isMinimized()) window->hide();
        return false;
    }
    // Deleting a QObject takes it out of its parent's child list, so the calculation window, which
    // is also the parent of the print window, does not delete it a second time.
    ~PrintPart() override { delete window; }
    FPrnt* window;
};

}  // namespace

// The order matters: createWidgets fills the maps of labels, boxes and buttons that setCaptions
// and INIMainLoadPr look names up in. The job starts idle because INIMainLoadPr ends with
// PrntEndTr.
FPrnt::FPrnt(FMain& window) : QWidget(&window, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), w_(window) {
    named(this, QLatin1String(kPrintWindowName));
    setWindowTitle(QStringLiteral("印刷"));
    createWidgets();
    setCaptions();
    INIMainLoadPr();
    wantedPrinter = qEnvironmentVariable("PRINTER");
    // The question is a replaceable function, so BPrvwEnd_Click can be answered without a message
    // box. If it is left empty, that method takes the answer as no.
    askYesNo = [this](const QString& q) {
        return QMessageBox::question(this, QStringLiteral(" "), q, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    };
    // An edit only sets a flag; the new page estimate waits until this window is activated, in
    // changeEvent.
    connect(w_.TFX(), &QPlainTextEdit::textChanged, this, [this] { textChanged_ = true; });
    // This must follow createWidgets, since only children that exist now get the filter.
    // previewBox_ is not among them: its parent is the calculation window's central widget.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    installEventFilter(this);
}

FPrnt::~FPrnt() { job_.cancel(); }

// Builds all controls and enters each in a map under its object name. Other methods find controls
// by that name with operator[], which inserts a null pointer for an unknown key, so a name used
// elsewhere must be created here first.
void FPrnt::createWidgets() {
    auto* grid = new QGridLayout(this);
    // The window keeps the size its contents ask for, so it follows changes in label text and
    // cannot be resized by hand.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        named(l, QLatin1String(name));
        labels_[QLatin1String(name)] = l;
        return l;
    };
    auto box = [this](const char* name, const char* accessible) {
        auto* b = new QLineEdit(this);
        named(b, QLatin1String(name));
        b->setAccessibleName(QString::fromUtf8(accessible));
        b->setMaximumWidth(70);
        boxes_[QLatin1String(name)] = b;
        return b;
    };
    auto button = [this](const char* name) {
        auto* b = new QPushButton(this);
        named(b, QLatin1String(name));
        b->setAutoDefault(false);
        buttons_[QLatin1String(name)] = b;
        return b;
    };
    int row = 0;
    const std::pair<const char*, const char*> margins[] = {
        {"LUSp", "TUSp"}, {"LDSp", "TDSp"}, {"LLSp", "TLSp"}, {"LRSp", "TRSp"},
        {"LUDf", "TUDf"}, {"LLDf", "TLDf"}, {"LSDf", "TSDf"}, {"LEDf", "TEDf"}};
    const char* const marginNames[] = {"上余白", "下余白", "左余白", "右余白", "上誤差", "左誤差", "前間隔", "後間隔"};
    // Four label and box pairs per row: i = 5 lands in the second row at columns 2 and 3. The
    // eight pairs fill two rows, hence the step of 2 after the loop.
    for (int i = 0; i < 8; ++i) {
        grid->addWidget(label(margins[i].first), row + i / 4, (i % 4) * 2);
        grid->addWidget(box(margins[i].second, marginNames[i]), row + i / 4, (i % 4) * 2 + 1);
    }
    row += 2;
    grid->addWidget(label("LPSz1"), row, 0);
    grid->addWidget(box("TPSz1", "用紙の高さ"), row, 1);
    grid->addWidget(label("LPSz2"), row, 2);
    grid->addWidget(box("TPSz2", "用紙の幅"), row, 3);
    grid->addWidget(label("LPSzName"), row, 4, 1, 2);
    grid->addWidget(label("LPSzNameOthr"), row, 6);
    grid->addWidget(label("LDrvrSzNm"), row, 7);
    ++row;
    grid->addWidget(label("LPagS"), row, 0);
    grid->addWidget(box("TPagS", "最前ページ"), row, 1);
    grid->addWidget(label("LPagE"), row, 2);
    grid->addWidget(box("TPagE", "最後ページ"), row, 3);
    grid->addWidget(label("LStPgNmbr"), row, 4);
    grid->addWidget(box("TStPgNmbr", "最初のページ番号"), row, 5);
    grid->addWidget(label("LLnNmbr"), row, 6);
    grid->addWidget(box("TLNo", "行番号間隔"), row, 7);
    ++row;
    for (int i = 0; i < 6; ++i) grid->addWidget(label(kHeaderLabels[i]), row, i);
    ++row;
    const char* const toggles[] = {"LPrDv", "LPrPgDf", "LPrntDplx", "LPrntQuality", "LClrMd", "LPctrPt", "LPctrDt", "LFntLn"};
    for (int i = 0; i < 8; ++i) grid->addWidget(label(toggles[i]), row, i);
    ++row;
    grid->addWidget(label("LPctrX"), row, 0);
    grid->addWidget(box("TPctrX", "ピクチャーのＸ位置"), row, 1);
    grid->addWidget(label("LPctrY"), row, 2);
    grid->addWidget(box("TPctrY", "ピクチャー，テキスト行のＹ位置"), row, 3);
    grid->addWidget(label("LPrvwBkClrSet"), row, 4);
    grid->addWidget(label("LINISet"), row, 5, 1, 3);
    ++row;
    const char* const jobButtons[] = {"BPrntSt", "BPrntTxt", "BPrntPctr", "BLnPrnt", "BPrntEnd", "BCncl"};
    for (int i = 0; i < 6; ++i) grid->addWidget(button(jobButtons[i]), row, i);
    ++row;
    const char* const otherButtons[] = {"BPrntPrvw", "BPrvwEnd", "BFPrDrvrSet", "BFPrDrvrSend"};
    for (int i = 0; i < 4; ++i) grid->addWidget(button(otherButtons[i]), row, i * 2, 1, 2);
    ++row;
    grid->addWidget(label("LblPgA"), row++, 0, 1, 8);
    grid->addWidget(label("LMssgPr"), row++, 0, 1, 8);
    grid->addWidget(label("LMvMssgKy"), row, 0, 1, 2);
    grid->addWidget(label("LMvMssgInf"), row, 2, 1, 6);
    labels_["LMvMssgInf"]->setWordWrap(true);
    labels_["LMssgPr"]->setWordWrap(true);

    connect(buttons_["BPrntSt"], &QPushButton::clicked, this, &FPrnt::BPrntSt_Click);
    connect(buttons_["BPrntTxt"], &QPushButton::clicked, this, &FPrnt::BPrntTxt_Click);
    connect(buttons_["BPrntPctr"], &QPushButton::clicked, this, &FPrnt::BPrntPctr_Click);
    connect(buttons_["BLnPrnt"], &QPushButton::clicked, this, &FPrnt::BLnPrnt_Click);
    connect(buttons_["BPrntEnd"], &QPushButton::clicked, this, &FPrnt::BPrntEnd_Click);
    connect(buttons_["BCncl"], &QPushButton::clicked, this, &FPrnt::BCncl_Click);
    connect(buttons_["BPrntPrvw"], &QPushButton::clicked, this, &FPrnt::BPrntPrvw_Click);
    connect(buttons_["BPrvwEnd"], &QPushButton::clicked, this, &FPrnt::BPrvwEnd_Click);
    connect(buttons_["BFPrDrvrSet"], &QPushButton::clicked, this, &FPrnt::FPrDrvrSet);
    connect(buttons_["BFPrDrvrSend"], &QPushButton::clicked, this, &FPrnt::FPrDrvrSend);

    // The preview box lies on the calculation window, over its text box.
    previewBox_ = new QLabel(w_.centralWidget());
    named(previewBox_, QStringLiteral("BxPctrCpy1"));
    previewBox_->setAccessibleName(QStringLiteral("プレビュー"));
    previewBox_->hide();
}

void FPrnt::setCaptions() {
    const std::pair<const char*, const char*> captions[] = {
        {"LUSp", "上余白"}, {"LDSp", "下余白"}, {"LLSp", "左余白"}, {"LRSp", "右余白"},
        {"LUDf", "上誤差"}, {"LLDf", "左誤差"}, {"LSDf", "前間隔"}, {"LEDf", "後間隔"},
        {"LPSzName", "A4,　A5,　A6,　B4,　B5"}, {"LPSzNameOthr", "定義,　葉書,　封筒"},
        {"LPagS", "最前ページ"}, {"LPagE", "最後ページ"}, {"LStPgNmbr", "ページ番号"}, {"LLnNmbr", "行番号間隔"},
        {"LPctrX", "Pctr X"}, {"LPctrY", "Pctr Y"}, {"LPrvwBkClrSet", "背景色"},
        {"LINISet", "設定をINIファイルに記録"}};
    for (const auto& [name, text] : captions) labels_[QLatin1String(name)]->setText(QString::fromUtf8(text));
    const std::pair<const char*, const char*> buttonCaptions[] = {
        {"BPrntSt", "スタート (&S)"}, {"BPrntTxt", "テキスト (&T)"}, {"BPrntPctr", "ピクチャー(&P)"},
        {"BLnPrnt", "１行選択 (&L)"}, {"BPrntEnd", "送信終了 (&Z)"}, {"BCncl", "キャンセル"},
        {"BPrntPrvw", "プレビュー (&V)"}, {"BPrvwEnd", "プレビュー終了(&X)"},
        {"BFPrDrvrSet", "ドライバ設定値"}, {"BFPrDrvrSend", "ドライバに送信"}};
    for (const auto& [name, text] : buttonCaptions) buttons_[QLatin1String(name)]->setText(QString::fromUtf8(text));
    labels_["LPctrDt"]->setText(kSourcePictureBox);
    labels_["LFntLn"]->setText(kFontLinesUnset);
}

QString FPrnt::message() const { return labels_.at("LMssgPr")->text(); }

void FPrnt::setMessage(const QString& text) { labels_["LMssgPr"]->setText(text); }

void FPrnt::INIMainLoadPr() {
    SettingsModel& m = w_.interp().settings;
    // Loaded settings win when they hold any key at all; otherwise the live values are used.
    // Either way printSettingsFrom applies the limits, which INIPrnt needs for its table lookups.
    set_ = printSettingsFrom(m.loaded.keys.isEmpty() ? m.live : m.loaded);
    INIPrnt();
    PaperSz();
    // The state is cleared before PrntEndTr, which then drops any run and sets the buttons for an
    // idle window.
    PrntPrvwSw_ = 0;
    PrntEndTr();
}

// Writes set_ to the boxes and labels, replacing what was typed. A method that needs typed values
// must therefore call PaperSet before this one.
void FPrnt::INIPrnt() {
    const std::pair<const char*, double> values[] = {
        {"TUSp", set_.PrUSp}, {"TDSp", set_.PrDSp}, {"TLSp", set_.PrLSp}, {"TRSp", set_.PrRSp},
        {"TUDf", set_.PrUDf}, {"TLDf", set_.PrLDf}, {"TSDf", set_.PrSDf}, {"TEDf", set_.PrEDf}};
    for (const auto& [name, v] : values) boxes_[QLatin1String(name)]->setText(fmtMm(v));
    boxes_["TLNo"]->setText(QString::number(set_.PrLNo));
    boxes_["TPagE"]->setText(set_.PrEPg);
    // The first page and the first page number are not part of the print settings, so they get a 1
    // only when empty and otherwise keep what the user typed.
    if (boxes_["TPagS"]->text().isEmpty()) boxes_["TPagS"]->setText(QStringLiteral("1"));
    if (boxes_["TStPgNmbr"]->text().isEmpty()) boxes_["TStPgNmbr"]->setText(QStringLiteral("1"));
    const int codes[6] = {set_.PrPUL, set_.PrPUC, set_.PrPUR, set_.PrPDL, set_.PrPDC, set_.PrPDR};
    // The code indexes kHeaderNames directly, so it has to stay in 0..3. withLimits ensures this
    // for stored values and headerClick by its remainder of 4.
    for (int i = 0; i < 6; ++i) labels_[QLatin1String(kHeaderLabels[i])]->setText(kHeaderNames[codes[i]]);
    labels_["LPrDv"]->setText(set_.PrnDv == 2 ? kTwoColumns : kOneColumn);
    labels_["LPrPgDf"]->setText(set_.PrPDf == 2 ? kTwoPagesPerSheet : kOnePagePerSheet);
    labels_["LPrntDplx"]->setText(kDuplexPrefix + QString::number(set_.PrBth));
    // Qualities -1 to -4 are shown as a level, so -3 appears as the prefix and 3. Other values are
    // shown as a resolution, so 600 appears as "600[dpi]".
    labels_["LPrntQuality"]->setText(PrntrQlty_ < 0 && PrntrQlty_ >= -4
                                         ? kQualityPrefix + QString::number(-PrntrQlty_)
                                         : QString::number(PrntrQlty_) + "[dpi]");
    labels_["LClrMd"]->setText(set_.PrClM == 1 ? kMonochrome : kColour);
    labels_["LPctrPt"]->setText(kPicturePositions[set_.PrPcP]);
    labels_["LPSz1"]->setText(set_.PrDrc == 2 ? kLandscape : kPortrait);
    labels_["LPSz2"]->setText(set_.PrDrc == 2 ? kPortrait : kLandscape);
}

// Turns the chosen paper number into a height and a width in the boxes. PprSzTr reads the sizes
// from those boxes, so this has to run first when the paper changes.
void FPrnt::PaperSz() {
    const PaperSize p = print::PaperSz(PrntrPprSz_, set_);
    boxes_["TPSz1"]->setText(fmtMm(p.height));
    boxes_["TPSz2"]->setText(fmtMm(p.width));
    labels_["LDrvrSzNm"]->setText(paperLabel(PrntrPprSz_, set_));
    // A number the table lacks prints on the user-defined size: say so.
    if (!p.known) setMessage(paperLabel(PrntrPprSz_, set_) + "  " + paperLabel(256, set_));
}

// Reads the boxes into set_ and the page range. Text that is not a number leaves the setting as it
// was. Margins drop their sign, so "-15" gives 15, while the offsets keep theirs and are held to
// -25..25.
void FPrnt::PaperSet() {
    auto abs = [this](const char* name, double fallback) {
        const auto v = numberOf(boxes_[QLatin1String(name)]->text());
        return v ? std::fabs(*v) : fallback;
    };
    auto typed = [this](const char* name, double fallback) {
        const auto v = numberOf(boxes_[QLatin1String(name)]->text());
        return v ? *v : fallback;
    };
    set_.PrUSp = abs("TUSp", set_.PrUSp);
    set_.PrDSp = abs("TDSp", set_.PrDSp);
    set_.PrLSp = abs("TLSp", set_.PrLSp);
    set_.PrRSp = abs("TRSp", set_.PrRSp);
    set_.PrUDf = std::clamp(typed("TUDf", set_.PrUDf), -25.0, 25.0);
    set_.PrLDf = std::clamp(typed("TLDf", set_.PrLDf), -25.0, 25.0);
    set_.PrSDf = abs("TSDf", set_.PrSDf);
    set_.PrEDf = std::max(typed("TEDf", set_.PrEDf), -10.0);
    // The interval is rounded to a whole number, halves away from zero: "2.5" gives 3.
    set_.PrLNo = static_cast<int>(std::lround(abs("TLNo", set_.PrLNo)));
    const QString last = boxes_["TPagE"]->text().trimmed().toUpper();
    // An empty box or "0" means up to the end, and a typed "e" has already become "E".
    set_.PrEPg = last.isEmpty() || last == "0" ? QStringLiteral("E") : last;
    PrPgNm1_ = static_cast<int>(std::floor(typed("TPagS", 1)));
    const auto lastPage = numberOf(set_.PrEPg);
    // -1 stands for no last page. It is used for "E" and for text that is no number; "7.9" is
    // rounded down to page 7.
    PrPgNm2_ = set_.PrEPg == "E" || !lastPage ? -1 : static_cast<int>(std::floor(*lastPage));
}

PrinterFontChoice FPrnt::textFont() const {
    const SettingValues& v = w_.interp().settings.live;
    PrinterFontChoice f;
    f.family = v.text("TFnNm");
    f.points = v.number("TFnSz") > 0 ? v.number("TFnSz") : 12;
    // The style is a decimal number with one digit per attribute: thousands bold, hundreds italic,
    // tens underline, units strike-out. A digit of 1 turns the attribute on, so 1010 is bold and
    // underlined.
    const int style = v.integer("TFnOt");
    f.bold = style / 1000 % 10 == 1;
    f.italic = style / 100 % 10 == 1;
    f.underline = style / 10 % 10 == 1;
    f.strikeOut = style % 10 == 1;
    // Monochrome printing replaces the configured text colour with 0.
    f.colour = set_.PrClM == 1 ? 0 : colourValue(v, "TFClr");
    return f;
}

// Collects the text to print into PrTxt_: the selection if there is one, otherwise the whole
// program. The column setting goes into collectText, so the text must be collected again after the
// columns change.
QString FPrnt::FNameTxtPctr() {
    PrFNameTxBx_ = QFileInfo(w_.interp().control.files.TxtFNm).fileName();
    // Qt separates the lines of a selection with U+2029, while the program text uses carriage
    // returns. Without this replacement a selection would reach collectText with different line
    // ends.
    const QString selected = w_.TFX()->textCursor().selectedText().replace(QChar(0x2029), QChar('\r'));
    const QString raw = !selected.isEmpty() ? selected : w_.programText();
    PrTxt_ = collectText(raw, set_.PrnDv == 2);
    return PrTxt_;
}

// Estimates the pages for the text already in PrTxt_, so FNameTxtPctr must run first when the text
// may have changed. It stores the result in est_, which the start, preview and drawing steps use
// later, and returns false when the sizes do not fit.
bool FPrnt::PprSzTr() {
    PaperSet();
    EstimateInput in;
    in.set = set_;
    in.TPSz1 = numberOf(boxes_["TPSz1"]->text()).value_or(0);
    in.TPSz2 = numberOf(boxes_["TPSz2"]->text()).value_or(0);
    in.PrPgNm1 = PrPgNm1_;
    in.PrPgNm2 = PrPgNm2_;
    in.fontSize = textFont().points;
    in.text = PrTxt_;
    in.textFileName = PrFNameTxBx_;
    est_ = print::PprSzTr(in);
    labels_["LPSz1"]->setText(set_.PrDrc == 2 ? kLandscape : kPortrait);
    labels_["LPSz2"]->setText(set_.PrDrc == 2 ? kPortrait : kLandscape);
    if (!est_.LblPgA.isEmpty()) labels_["LblPgA"]->setText(est_.LblPgA);
    setMessage(est_.LMssgPr);
    // The estimate now matches the collected text, so the next activation need not repeat it.
    textChanged_ = false;
    return !est_.PprSzErSw;
}

void FPrnt::LblPgA_Click() {
    FNameTxtPctr();
    PprSzTr();
}

std::optional<double> FPrnt::boxValue(QLineEdit* box) const { return numberOf(box->text()); }

// Keeps paper, margins and page choices fixed while a job is open, since the run was built from
// them. The picture position boxes are not in the list and stay open for each picture.
void FPrnt::lockSettings(bool locked) {
    for (const char* name : {"TPagS", "TPagE", "TStPgNmbr", "TLNo", "TPSz1", "TPSz2", "TUSp", "TDSp", "TLSp", "TRSp",
                             "TUDf", "TLDf", "TSDf", "TEDf"})
        boxes_[QLatin1String(name)]->setEnabled(!locked);
    for (const char* name : {"LPSzName", "LPSzNameOthr", "LPSz1", "LPSz2", "LPrDv", "LPrPgDf", "LClrMd",
                             "LPrvwBkClrSet", "LPrntDplx", "LPrntQuality"})
        labels_[QLatin1String(name)]->setEnabled(!locked);
    buttons_["BFPrDrvrSet"]->setEnabled(!locked);
    buttons_["BFPrDrvrSend"]->setEnabled(!locked);
}

// Returns to the idle state: the run is dropped, the settings are unlocked and only the two ways
// to begin a job are enabled among the job buttons. It neither cancels job_ nor hides the preview;
// callers do that before.
void FPrnt::PrntEndTr() {
    PrntPrvwSw_ = 0;
    run_.reset();
    lockSettings(false);
    buttons_["BPrntSt"]->setEnabled(true);
    buttons_["BPrntPrvw"]->setEnabled(true);
    for (const char* name : {"BPrntTxt", "BPrntPctr", "BLnPrnt", "BPrntEnd", "BPrvwEnd"})
        buttons_[QLatin1String(name)]->setEnabled(false);
}

void FPrnt::fail(const QString& text) {
    // An error drops the whole job: nothing of it is printed.
    job_.cancel();
    // This must come before PrntEndTr, which sets PrntPrvwSw_ to 0; endPreview would then take the
    // job for a print job and leave the preview on screen.
    endPreview();
    PrntEndTr();
    setMessage(text.isEmpty() ? kJobDiscarded : text);
}

void FPrnt::endPreview() {
    if (PrntPrvwSw_ < 10) return;
    preview_ = QImage();
    previewBox_->hide();
    previewBox_->clear();
    // Restores the layout that BPrntPrvw_Click saved before it switched to the picture layout.
    w_.FrmSz(PrvWndwSt_, false);
}

// Chooses the target in a fixed order: a sink supplied through makeSink, then the output file,
// then a printer queue. It returns null, with the reason in error, only when no queue can be
// chosen.
std::unique_ptr<PrintSink> FPrnt::sinkForJob(QString* error) {
    if (makeSink) return makeSink();
    if (!outputFile.isEmpty()) return std::make_unique<PrinterSink>(QString(), outputFile);
    const QString queue = choosePrinter(wantedPrinter, error);
    if (queue.isEmpty()) return nullptr;
    return std::make_unique<PrinterSink>(queue, QString());
}

// Prepares everything a job needs: text, estimate, target, job and run. It returns false with the
// reason in the message line, and the caller then passes that reason to fail.
bool FPrnt::prepareJob(bool preview) {
    FNameTxtPctr();
    if (!PprSzTr()) {
        setMessage(kBadSizeSetting + "  " + est_.LMssgPr);
        return false;
    }
    // Look for the printer before the job begins, so a missing one is reported at once and not
    // after the pages are made. A preview, an output file or a supplied sink needs no printer
    // here.
    if (!preview && outputFile.isEmpty() && !makeSink) {
        QString error;
        if (choosePrinter(wantedPrinter, &error).isEmpty()) {
            setMessage(error);
            return false;
        }
    }
    JobSetup setup;
    setup.documentName = PrFNameTxBx_.isEmpty() ? QStringLiteral("zevrawq") : PrFNameTxBx_;
    setup.paperNumber = PrntrPprSz_;
    // TPSz2 holds the width and TPSz1 the height. If a box holds no number, 210 by 297 mm is used.
    setup.paperWidth = numberOf(boxes_["TPSz2"]->text()).value_or(210);
    setup.paperHeight = numberOf(boxes_["TPSz1"]->text()).value_or(297);
    setup.PrDrc = set_.PrDrc;
    setup.PrBth = set_.PrBth;
    setup.PrClM = set_.PrClM;
    setup.PrntrQlty = PrntrQlty_;
    // The preview shows one page at a time, so two pages per sheet applies only to a real print
    // job.
    setup.pagesPerSheet = preview ? 1 : set_.PrPDf;
    // The job is started before the run is created on it, because the run records its pages into
    // this job.
    job_.start(setup);
    // Fonts are measured as the printer lays them out (1200 dots per inch).
    QImage measureDevice(1, 1, QImage::Format_RGB32);
    measureDevice.setDotsPerMeterX(47244);
    measureDevice.setDotsPerMeterY(47244);
    const PrinterFontChoice font = textFont();
    run_ = std::make_unique<PrintRun>(job_, set_, est_, measureOn(printerFont(font), &measureDevice));
    run_->fileName = PrFNameTxBx_;
    run_->date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    // The first page number is rounded to the nearest whole number and falls back to 1 when the
    // box holds none.
    run_->PrntPgNmbr = static_cast<int>(std::lround(numberOf(boxes_["TStPgNmbr"]->text()).value_or(1)));
    run_->start(font);
    return true;
}

// Draws the job as recorded so far and leaves it open for more. Outside a preview it returns at
// once, so the print buttons can call it in both modes.
void FPrnt::showPreview() {
    if (PrntPrvwSw_ < 10) return;
    // PrXWdthRt is twips per millimetre and 15 twips make one pixel, so the default 56.7 gives
    // 3.78 pixels per millimetre. A page 210 mm wide becomes 794 pixels.
    ImageSink sink(set_.PrXWdthRt / 15, PictureCanvas::toColor(PrvwBkClr_));
    QString error;
    job_.replay(sink, &error);
    previewBox_->setPixmap(QPixmap::fromImage(sink.image));
    previewBox_->resize(sink.image.size());
}

void FPrnt::BPrntSt_Click() {
    MenuCommand command(w_.interp(), RunRule::UnlessCodeHalt);
    if (!command) return;
    // A second start while a job or preview is open does nothing.
    if (PrntPrvwSw_ != 0) return;
    // The last estimate decides. After a failed one the button keeps refusing until PprSzTr has
    // run again with sizes that fit, for instance through LblPgA_Click.
    if (est_.PprSzErSw) {
        setMessage(kBadSizeSetting);
        return;
    }
    // State 1 is set before prepareJob, and fail puts it back to 0. printWholeText relies on this:
    // after the click, 1 means that the job really started.
    PrntPrvwSw_ = 1;
    buttons_["BPrntSt"]->setEnabled(false);
    buttons_["BPrntPrvw"]->setEnabled(false);
    if (!prepareJob(false)) {
        const QString why = message();
        fail(why);
        return;
    }
    lockSettings(true);
    for (const char* name : {"BPrntTxt", "BPrntPctr", "BLnPrnt", "BPrntEnd"}) buttons_[QLatin1String(name)]->setEnabled(true);
    buttons_["BPrntTxt"]->setFocus();
    setMessage(kStarted);
}

// Adds the text to the open job. It can be used several times in one job, which is why text and
// page range are read again on each click.
void FPrnt::BPrntTxt_Click() {
    MenuCommand command(w_.interp(), RunRule::UnlessCodeHalt);
    if (!command || !run_) return;
    const bool preview = PrntPrvwSw_ >= 10;
    PrntPrvwSw_ = preview ? 11 : 2;
    // The page boxes and the columns may have changed for this text.
    PaperSet();
    FNameTxtPctr();
    run_->setTextLayout(set_.PrnDv, set_.PrLNo);
    const QString result =
        run_->TxtPrntTr(PrTxt_, PrPgNm1_, PrPgNm2_, boxValue(boxes_["TPctrY"]), preview);
    // For a print job, state 3 records that the run has gone beyond its first page.
    if (!preview) PrntPrvwSw_ = run_->PageCnt > 1 ? 3 : 2;
    showPreview();
    // Page range, first number, line numbers and columns are opened again, so that the next text
    // in the same job can use other values. Paper and margins stay locked.
    for (const char* name : {"TPagS", "TPagE", "TStPgNmbr", "TLNo"}) boxes_[QLatin1String(name)]->setEnabled(true);
    labels_["LPrDv"]->setEnabled(true);
    buttons_["BPrntEnd"]->setEnabled(true);
    buttons_["BPrntEnd"]->setFocus();
    setMessage(result);
}

// Fetches the picture for pictureSource_: 0 the file, 2 the additional box, otherwise the picture
// box. A null image always comes with a text in error, so the caller tests the text.
QImage FPrnt::pictureSource(QString* error) const {
    const PictureWindow* pictures = pictureWindow(w_);
    switch (pictureSource_) {
        case 0: {
            // The picture file loaded into the picture box, read again.
            const QString path = pictures ? pictures->mainPictureFile() : QString();
            QImage image;
            try {
                // A file that cannot be read raises a Fault; it is turned into a null image and
                // reported like a missing file.
                if (!path.isEmpty()) image = readPictureFile(path);
            } catch (const Fault&) {
                image = QImage();
            }
            if (image.isNull()) *error = kNoPictureFile;
            return image;
        }
        case 2: {
            // The finished preview while it is shown, else the additional picture box.
            const QImage image = !preview_.isNull() ? preview_ : pictures ? pictures->addImage() : QImage();
            if (image.isNull()) *error = kNoAddPicture;
            return image;
        }
        default: {
            // What the box shows, drawings included, at the box's size.
            const QImage image = w_.BxPctrF()->shownImage();
            if (image.isNull()) *error = kNoPictureFile;
            return image;
        }
    }
}

void FPrnt::BPrntPctr_Click() {
    MenuCommand command(w_.interp(), RunRule::UnlessCodeHalt);
    if (!command || !run_) return;
    PrntPrvwSw_ = PrntPrvwSw_ >= 10 ? 12 : 2;
    QString error;
    const QImage image = pictureSource(&error);
    // Without a picture the job stays open, so another source can be chosen and the button clicked
    // again.
    if (!error.isEmpty()) {
        setMessage(error);
        return;
    }
    const QSizeF mm = sizeMm(image);
    const QString sources[] = {kSourcePictureFile, kSourcePictureBox, kSourceAddPictureBox};
    // The array order has to match the numbers in pictureSource: 0 file, 1 picture box, 2
    // additional box. An empty position box is passed on as nullopt, not as 0.
    const QString result = run_->GrfPrntTr(pngOf(image), mm.width(), mm.height(), boxValue(boxes_["TPctrX"]),
                                           boxValue(boxes_["TPctrY"]), sources[pictureSource_]);
    // A refusal stays shown; a picture sent says so.
    setMessage(result.startsWith(QStringLiteral("データ")) ? kPictureSent : result);
    showPreview();
    buttons_["BPrntEnd"]->setEnabled(true);
    boxes_["TPctrX"]->setFocus();
}

// Prints either the whole program with the font table or just one line at the caret, depending on
// fontLines_: 0 not yet chosen, 1 on, 2 off.
void FPrnt::BLnPrnt_Click() {
    MenuCommand command(w_.interp(), RunRule::UnlessCodeHalt);
    if (!command || !run_) return;
    PrntPrvwSw_ = PrntPrvwSw_ >= 10 ? 11 : 2;
    const SettingsModel& m = w_.interp().settings;
    // While nobody has chosen, an active font table switches the font lines on. A choice of 2 is
    // respected.
    if (fontLines_ == 0 && m.printFontsActive) {
        fontLines_ = 1;
        labels_["LFntLn"]->setText(kFontLinesOn);
    }
    if (fontLines_ == 1) {
        std::vector<PrinterFontChoice> fonts;
        for (const PrintFont& f : m.printFonts) {
            PrinterFontChoice s;
            s.family = f.name;
            s.points = f.size;
            s.colour = f.colour;
            s.bold = f.style / 1000 % 10 == 1;
            s.italic = f.style / 100 % 10 == 1;
            s.underline = f.style / 10 % 10 == 1;
            s.strikeOut = f.style % 10 == 1;
            fonts.push_back(s);
        }
        setMessage(run_->fontLines(w_.programText(), fonts, set_.PrClM == 1));
        showPreview();
        buttons_["BPrntEnd"]->setEnabled(true);
        return;
    }
    // The line from the caret to the next carriage return; none on the last line.
    const QString text = w_.programText();
    const int caret = w_.caret();
    const qsizetype cr = text.indexOf(QChar('\r'), caret);
    // With the text "12", CR, LF, "34", a caret at 0 gives the line "12". A caret at 4 finds no
    // further CR, so nothing is printed.
    if (cr < 0) return;
    // The line feed is removed for a caret that stands between CR and LF, where the line would
    // otherwise begin with it.
    const QString line = text.mid(caret, cr - caret).remove(QChar('\n'));
    setMessage(line.left(50));
    const QString refused = run_->lineAt(line, boxValue(boxes_["TPctrY"]));
    if (!refused.isEmpty()) setMessage(refused);
    showPreview();
    buttons_["BPrntEnd"]->setEnabled(true);
}

void FPrnt::BPrntEnd_Click() {
    MenuCommand command(w_.interp(), RunRule::UnlessCodeHalt);
    if (!command || !run_) return;
    // Finish the run before submitting, in both branches, so that its last page is part of the
    // job.
    run_->finish();
    if (PrntPrvwSw_ >= 10) {
        ImageSink sink(set_.PrXWdthRt / 15, PictureCanvas::toColor(PrvwBkClr_));
        QString error;
        job_.submit(sink, &error);
        // The finished image is kept because BPrvwEnd_Click cuts the printable area out of it.
        preview_ = sink.image;
        previewBox_->setPixmap(QPixmap::fromImage(preview_));
        previewBox_->resize(preview_.size());
        // State 13 is the only one in which BPrvwEnd_Click works. The run is gone, so nothing more
        // can be added, but the settings stay locked until the preview ends.
        PrntPrvwSw_ = 13;
        run_.reset();
        for (const char* name : {"BPrntTxt", "BPrntPctr", "BLnPrnt", "BPrntEnd"})
            buttons_[QLatin1String(name)]->setEnabled(false);
        buttons_["BPrvwEnd"]->setEnabled(true);
        setMessage(kPreviewInAddBox + "  " + kPreviewMove);
        return;
    }
    QString error;
    std::unique_ptr<PrintSink> sink = sinkForJob(&error);
    if (!sink) {
        fail(error);
        return;
    }
    const bool sent = job_.submit(*sink, &error);
    // The window becomes idle whether or not the job was accepted; the message alone tells the two
    // apart.
    PrntEndTr();
    setMessage(sent ? kJobEnded : error);
}

void FPrnt::BCncl_Click() {
    job_.cancel();
    endPreview();
    PrntEndTr();
    setMessage(kJobDiscarded);
}

void FPrnt::BPrntPrvw_Click() {
    MenuCommand command(w_.interp(), RunRule::UnlessCodeHalt);
    if (!command) return;
    if (est_.PprSzErSw) {
        setMessage(kBadSizeSetting);
        return;
    }
    if (PrntPrvwSw_ != 0) return;
    PrntPrvwSw_ = 10;
    // Save the layout before prepareJob. If that fails, fail calls endPreview, which already
    // restores this value because the state is 10.
    PrvWndwSt_ = w_.WndSt();
    buttons_["BPrntSt"]->setEnabled(false);
    buttons_["BPrntPrvw"]->setEnabled(false);
    if (!prepareJob(true)) {
        const QString why = message();
        fail(why);
        return;
    }
    lockSettings(true);
    // The page's size on the calculation window, centred over the text box.
    const double ppm = set_.PrXWdthRt / 15;
    // The size comes from the estimate that prepareJob has just renewed: 210 by 297 mm at 3.78
    // pixels per millimetre gives 794 by 1123 pixels.
    const QSize page(static_cast<int>(std::lround(est_.PprSzX * ppm)), static_cast<int>(std::lround(est_.PprSzY * ppm)));
    QImage blank(page, QImage::Format_RGB32);
    blank.fill(PictureCanvas::toColor(PrvwBkClr_));
    previewBox_->setPixmap(QPixmap::fromImage(blank));
    previewBox_->resize(page);
    const QWidget* central = w_.centralWidget();
    // The text box position is converted to the coordinates of the central widget, the parent of
    // the preview box, then raised by half a label height. A negative result is cut to 0 below.
    const int top = w_.TFX()->mapTo(central, QPoint(0, 0)).y() - static_cast<int>(w_.labelMetrics().LblH / 2);
    previewBox_->move((central->width() - page.width()) / 2, std::max(0, top));
    w_.FrmSz(kLayoutPicture, false);
    previewBox_->show();
    previewBox_->raise();
    showPreview();
    setMessage(kPreviewChangeKey);
    for (const char* name : {"BPrntTxt", "BPrntPctr", "BLnPrnt", "BPrntEnd"}) buttons_[QLatin1String(name)]->setEnabled(true);
    PrntPrvwSw_ = 11;
}

void FPrnt::BPrvwEnd_Click() {
    MenuCommand command(w_.interp(), RunRule::UnlessCodeHalt);
    if (!command || PrntPrvwSw_ != 13) return;
    // The printable area of the preview, from the top-left margin corner.
    const double ppm = set_.PrXWdthRt / 15;
    // What remains of the paper after the margins: 210 mm with 15 mm on each side leaves 180 mm,
    // or 680 pixels at 3.78 per millimetre.
    const double wMm = est_.PprSzX - (set_.PrLSp + set_.PrRSp), hMm = est_.PprSzY - (set_.PrUSp + set_.PrDSp);
    const QRect area(static_cast<int>(std::lround(est_.PrStDX * ppm)), static_cast<int>(std::lround(est_.PrStDY * ppm)),
                     static_cast<int>(std::lround(wMm * ppm)), static_cast<int>(std::lround(hMm * ppm)));
    // Copy before endPreview, which clears preview_. The resolution set next is the preview scale,
    // 3780 dots per metre by default, so the copy keeps its size in millimetres.
    QImage captured = preview_.copy(area);
    captured.setDotsPerMeterX(static_cast<int>(std::lround(ppm * 1000)));
    captured.setDotsPerMeterY(static_cast<int>(std::lround(ppm * 1000)));
    const bool print = askYesNo && askYesNo(kPreviewQuestion);
    QString result = kJobDiscarded;
    if (print) {
        // The print job takes over the paper, orientation and colour of the preview job, then
        // starts afresh with the captured picture as its only content.
        JobSetup setup = job_.setup();
        setup.pagesPerSheet = 1;
        job_.start(setup);
        job_.picture(std::fabs(est_.PrStDX), std::fabs(est_.PrStDY), wMm, hMm, pngOf(captured));
        QString error;
        std::unique_ptr<PrintSink> sink = sinkForJob(&error);
        if (sink && job_.submit(*sink, &error))
            result = kPreviewPrinted;
        else
            result = error;
        job_.cancel();
    }
    endPreview();
    PrntEndTr();
    setMessage(result);
}

void FPrnt::FPrDrvrSet() {
    QString error;
    const QString queue = choosePrinter(wantedPrinter, &error);
    DriverValues v;
    // The driver is asked only when a queue was found. On either failure the current settings
    // remain unchanged.
    if (queue.isEmpty() || !readDriverValues(queue, &v)) {
        setMessage(kPrinterError);
        return;
    }
    set_.PrClM = v.PrClM;
    set_.PrDrc = v.PrDrc;
    set_.PrBth = v.PrBth;
    PrntrPprSz_ = v.paperNumber;
    // INIPrnt shows the new choices, PaperSz fills the size boxes, and PprSzTr then reads those
    // boxes; in another order the estimate would use the old paper.
    INIPrnt();
    PaperSz();
    PprSzTr();
}

void FPrnt::FPrDrvrSend() {
    // The driver takes the values with the next job; the queue must exist.
    QString error;
    if (choosePrinter(wantedPrinter, &error).isEmpty()) {
        setMessage(kNoPrinterDriver);
        return;
    }
    // Takes typed values into set_, from which prepareJob builds the next job.
    PaperSet();
    setMessage(labels_["LDrvrSzNm"]->text());
}

void FPrnt::headerClick(int position) {
    int* codes[6] = {&set_.PrPUL, &set_.PrPUC, &set_.PrPUR, &set_.PrPDL, &set_.PrPDC, &set_.PrPDR};
    // Positions 0 to 2 are the header from left to right, 3 to 5 the footer; others are clamped.
    // Each click moves the code on by one and from 3 back to 0.
    int& code = *codes[std::clamp(position, 0, 5)];
    code = (code + 1) % 4;
    INIPrnt();
}

void FPrnt::standardPaper(bool forward) {
    PrntrPprSz_ = nextStandardPaper(PrntrPprSz_, forward);
    PaperSz();
    PprSzTr();
}

void FPrnt::specialPaper(bool forward) {
    PrntrPprSz_ = nextSpecialPaper(PrntrPprSz_, forward);
    PaperSz();
    PprSzTr();
}

// INIPrnt is not needed here, since PprSzTr sets both orientation labels itself.
void FPrnt::toggleOrientation() {
    set_.PrDrc = set_.PrDrc == 2 ? 1 : 2;
    PprSzTr();
}

void FPrnt::toggleColumns() {
    set_.PrnDv = set_.PrnDv == 2 ? 1 : 2;
    INIPrnt();
    // collectText depends on the number of columns, so the text is collected again before the
    // estimate.
    FNameTxtPctr();
    PprSzTr();
}

void FPrnt::togglePagesPerSheet() {
    set_.PrPDf = set_.PrPDf == 2 ? 1 : 2;
    INIPrnt();
}

void FPrnt::toggleColour() {
    set_.PrClM = set_.PrClM == 1 ? 2 : 1;
    INIPrnt();
}

void FPrnt::cycleDuplex() {
    set_.PrBth = (set_.PrBth + 1) % 3;
    INIPrnt();
}

// Steps through -3, -4, -1, -2 and back to -3. A quality given as a resolution, such as 600, goes
// to -1.
void FPrnt::cycleQuality() {
    switch (PrntrQlty_) {
        case -3: PrntrQlty_ = -4; break;
        case -4: PrntrQlty_ = -1; break;
        case -1: PrntrQlty_ = -2; break;
        case -2: PrntrQlty_ = -3; break;
        default: PrntrQlty_ = -1; break;
    }
    INIPrnt();
}

void FPrnt::cyclePicturePosition() {
    set_.PrPcP = (set_.PrPcP + 1) % 3;
    INIPrnt();
}

void FPrnt::cyclePictureSource() {
    pictureSource_ = (pictureSource_ + 1) % 3;
    const QString sources[] = {kSourcePictureFile, kSourcePictureBox, kSourceAddPictureBox};
    labels_["LPctrDt"]->setText(sources[pictureSource_]);
}

void FPrnt::toggleFontLines() {
    // Without a font table the lines cannot be switched on for the first time. Once a choice is
    // made, clicks alternate between 1 and 2 and never return to 0.
    if (!w_.interp().settings.printFontsActive && fontLines_ == 0) {
        setMessage(kNoFontTable);
        return;
    }
    fontLines_ = fontLines_ == 1 ? 2 : 1;
    labels_["LFntLn"]->setText(fontLines_ == 1 ? kFontLinesOn : kFontLinesOff);
}

void FPrnt::INISet_Click() {
    // Typed values must reach set_ first, or the live settings would be recorded without them.
    PaperSet();
    storePrintSettings(set_, w_.interp().settings.live);
    SetRc_Click(w_);
}

// Opens the window for the command: it enables bringUp, makes this window the F2 target and renews
// text and estimate before showing.
void FPrnt::open() {
    Interp& in = w_.interp();
    // A run on the host interpreter shows its stop display instead.
    if (in.run.PgON > 0 && !in.codeHalt()) {
        in.PgOfShw0();
        return;
    }
    w_.FrmSz(w_.WndSt(), true);
    FPrntEnbl_ = true;
    w_.setF2Trgt(QLatin1String(kPrintWindowName));
    if (w_.interp().settings.printFontsActive && fontLines_ == 0) {
        fontLines_ = 1;
        labels_["LFntLn"]->setText(kFontLinesOn);
    }
    FNameTxtPctr();
    PprSzTr();
    // Place the window after the estimate, because the new label texts can change its size.
    place();
    show();
    FPrntVsbl_ = true;
    raise();
    activateWindow();
}

void FPrnt::bringUp() {
    Interp& in = w_.interp();
    if (in.run.PgON > 0 && !in.codeHalt()) {
        in.PgOfShw0();
        return;
    }
    // After closeEvent has cleared this flag, only open can bring the window back.
    if (!FPrntEnbl_) return;
    place();
    show();
    FPrntVsbl_ = true;
    raise();
    activateWindow();
}

void FPrnt::calculationWindowActivated() {
    // Activation changes arrive on losing focus too, so the first test lets only gains through.
    // The window returns only while it is still the F2 target and has not been closed.
    if (!w_.isActiveWindow() || w_.F2Trgt() != QLatin1String(kPrintWindowName) || !FPrntVsbl_) return;
    if (!isVisible()) show();
    w_.setLabel(2, QStringLiteral("印刷ウィンドウ  ⇒  F2  or  Alt + F2"));
}

void FPrnt::place() {
    adjustSize();
    const QRect calc = w_.frameGeometry();
    const int x = calc.x() + (calc.width() - frameGeometry().width()) / 2;
    // Puts the bottom edge one and a half label heights above that of the calculation window. With
    // that window at y 100 and 600 high, a print window 300 high and labels of 20, y is 100 + 600
    // - 300 - 30 = 370.
    const int y = calc.y() + calc.height() - frameGeometry().height() - static_cast<int>(1.5 * w_.labelMetrics().LblH);
    move(x, std::max(0, y));
}

// Prints the text without user steps by calling the same click handlers in order, and tells
// success from failure by the state and the message they leave. Changing those messages or their
// order therefore changes its result.
bool FPrnt::printWholeText(QString* text) {
    FNameTxtPctr();
    const bool sizesFit = PprSzTr();
    // Keep the estimate's message now, because BPrntSt_Click replaces it with a general one. When
    // the sizes do not fit, the caller gets both.
    const QString reason = message();
    BPrntSt_Click();
    if (PrntPrvwSw_ != 1) {
        *text = sizesFit ? message() : message() + "  " + reason;
        return false;
    }
    BPrntTxt_Click();
    if (message() != kTextSent) {
        // The reason is copied first, because BCncl_Click overwrites the message line.
        const QString why = message();
        BCncl_Click();
        *text = why;
        return false;
    }
    BPrntEnd_Click();
    *text = message();
    return message() == kJobEnded;
}

void FPrnt::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        if (w_.isMinimized()) {
            hide();
        } else if (textChanged_ && PrntPrvwSw_ == 0) {
            if (w_.pageCount() <= 1) {
                FNameTxtPctr();
                PprSzTr();
            } else {
                // With more than one page the count is marked unknown instead of being worked out
                // on every activation. textChanged_ stays set; clicking the label runs the
                // estimate.
                labels_["LblPgA"]->setText(kPagesUnknown);
            }
        }
    }
    QWidget::changeEvent(event);
}

void FPrnt::closeEvent(QCloseEvent* event) {
    // Closing drops the job: nothing of it is printed.
    job_.cancel();
    // As in fail, the preview has to end before PrntEndTr resets the state it tests.
    endPreview();
    PrntEndTr();
    boxes_["TPctrX"]->clear();
    PrTxt_.clear();
    FPrntEnbl_ = false;
    FPrntVsbl_ = false;
    // The F2 target is cleared only if it is still this window, so another window's claim is left
    // alone.
    if (w_.F2Trgt() == QLatin1String(kPrintWindowName)) w_.setF2Trgt(QString());
    event->accept();
}

void installPrint(FMain& window) { window.addPart(new PrintPart(window)); }

FPrnt* printWindow(FMain& window) {
    auto* part = window.findChild<QObject*>(QStringLiteral("PrintPart"), Qt::FindDirectChildrenOnly);
    // The cast relies on the object name that PrintPart sets in its constructor. Before
    // installPrint has run there is no such child, and the result is null.
    return part ? static_cast<PrintPart*>(part)->window : nullptr;
}

}  // namespace zevra
