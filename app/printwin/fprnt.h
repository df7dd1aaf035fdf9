// The print window FPrnt: the print settings in millimetres, the header and
// footer, columns, page range and fonts, and the course of a job (start,
// texts, pictures and lines, end or cancel) and of a preview. The job is
// recorded and reaches the printer only at "送信終了 (&Z)".
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "print/page_estimate.h"
#include "print/print_job.h"
#include "print/print_run.h"
#include "print/print_settings.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zevra {

class FMain;

class FPrnt : public QWidget {
    Q_OBJECT
public:
    explicit FPrnt(FMain& window);
    ~FPrnt() override;

    // PrntPrvwSw: 0 idle, 1 started, 2/3 sending, 10..13 preview.
    int PrntPrvwSw() const { return PrntPrvwSw_; }
    const print::PrintSettings& settings() const { return set_; }
    const print::Estimate& estimate() const { return est_; }
    int PrntrPprSz() const { return PrntrPprSz_; }
    int PrntrQlty() const { return PrntrQlty_; }
    QString message() const;  // LMssgPr

    // Where jobs go: a PDF file when set, else the system's print queue
    // (the one PRINTER names when the system has it, else its default).
    QString outputFile;
    QString wantedPrinter;
    // The sink of a finished job; tests replace it with a recording printer.
    std::function<std::unique_ptr<print::PrintSink>()> makeSink;
    // The question at the end of a preview; true for Yes.
    std::function<bool(const QString& question)> askYesNo;

    // The window commands, as the buttons, labels and keys run them.
    void open();       // the menu entry "印刷 (&P)"
    void bringUp();    // F2 / Alt+F2 in the calculation window
    void INIMainLoadPr();  // start values from the loaded configuration
    bool PprSzTr();    // boxes -> settings, the size check and the estimate
    void BPrntSt_Click();
    void BPrntTxt_Click();
    void BPrntPctr_Click();
    void BLnPrnt_Click();
    void BPrntEnd_Click();
    void BCncl_Click();
    void BPrntPrvw_Click();
    void BPrvwEnd_Click();
    void FPrDrvrSet();
    void FPrDrvrSend();
    void LblPgA_Click();
    void headerClick(int position);  // 0..5: header left, centre, right, footer left, centre, right
    void standardPaper(bool forward);
    void specialPaper(bool forward);
    void toggleOrientation();
    void toggleColumns();
    void togglePagesPerSheet();
    void toggleColour();
    void cycleDuplex();
    void cycleQuality();
    void cyclePicturePosition();
    void cyclePictureSource();
    void toggleFontLines();
    void INISet_Click();

    // The preview picture (the finished page) after "送信終了 (&Z)" in preview.
    const QImage& previewImage() const { return preview_; }

    // The calculation window became active: the print window, when it is
    // F2's target and was shown, is shown again and the message line says so.
    void calculationWindowActivated();

    // Prints the whole text with the current settings: start, text, end.
    // False with the message when anything refused or failed.
    bool printWholeText(QString* message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createWidgets();
    void setCaptions();
    void INIPrnt();   // settings -> boxes and labels
    void PaperSet();  // boxes -> settings
    void PaperSz();   // the paper table -> size boxes and LDrvrSzNm
    QString FNameTxtPctr();  // the text to print, collected
    bool prepareJob(bool preview);
    void PrntEndTr();  // the printing state ends, the controls come back
    void lockSettings(bool locked);
    void setMessage(const QString& text);
    void fail(const QString& text);
    void endPreview();  // the preview box goes, the calculation window's size comes back
    bool keyDown(QKeyEvent* key, QObject* watched);
    void showHint(const QString& name);
    void place();
    void showPreview();  // the job so far drawn into the preview box
    print::PrinterFontChoice textFont() const;
    std::optional<double> boxValue(QLineEdit* box) const;
    QImage pictureSource(QString* error) const;
    std::unique_ptr<print::PrintSink> sinkForJob(QString* error);

    FMain& w_;
    print::PrintSettings set_;
    print::Estimate est_;
    print::PrintJob job_;
    std::unique_ptr<print::PrintRun> run_;
    QString PrTxt_;
    QString PrFNameTxBx_;
    int PrntPrvwSw_ = 0;
    int PrntrPprSz_ = 9;
    int PrntrQlty_ = -3;
    int PrPgNm1_ = 1, PrPgNm2_ = -1;
    int pictureSource_ = 1;  // 0 "PctrBxファイル", 1 "PctrBx", 2 "AddPctrBx"
    int fontLines_ = 0;      // 0 unset, 1 on, 2 off
    bool textChanged_ = true;
    uint32_t PrvwBkClr_ = 0xFFFFFF;
    QImage preview_;
    int PrvWndwSt_ = 0;
    bool FPrntEnbl_ = false;  // opened and not closed: F2 may bring it up
    bool FPrntVsbl_ = false;  // shown and not hidden by the user

    std::map<QString, QLineEdit*> boxes_;
    std::map<QString, QLabel*> labels_;
    std::map<QString, QPushButton*> buttons_;
    QLabel* previewBox_ = nullptr;  // BxPctrCpy1, on the calculation window
};

// Installs the print window part on a calculation window.
void installPrint(FMain& window);
// The print window of a calculation window (null before installPrint).
FPrnt* printWindow(FMain& window);

}  // namespace zevra
