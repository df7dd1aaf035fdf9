// The search window FSrch: search and replace on the full text of the
// calculation window's text box, and the calculation window's search keys
// and labels (Lbl6..Lbl9, LSrRrArLmt). The search itself is plain data
// (search/search_core.h); this window binds it.
#pragma once

#include <QWidget>

#include "search/search_core.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace zevra {

class FMain;

class FSrch : public QWidget {
    Q_OBJECT
public:
    explicit FSrch(FMain& w);

    const SearchState& state() const { return st_; }
    int RplcON() const { return RplcON_; }
    bool FSrchEnbl() const { return FSrchEnbl_; }
    bool replaceForm() const { return replaceForm_; }
    QComboBox* CmbFnd() const { return CmbFnd_; }
    QComboBox* CmbRplc() const { return CmbRplc_; }
    QLabel* LMssg() const { return LMssg_; }

    // Commands of the calculation window.
    void FndMain_Click();
    void RplcMain_Click();
    void FndF3_Click();
    void RplcF4_Click();
    // Commands of the search window.
    void SrchFnd();
    void SrchRplc();
    void FndChPg(bool fromClipboard = false);
    void ChNmbrSrch();
    void RplcTr();
    void RplcAllTr();
    void CntINI();
    void CntRrArLmt();
    void CntSt();
    void nextArea();
    void toggleCase();
    void toggleReplaceMode(bool fromSearchWindow);
    void BCncl_Click();
    // F2: brings the window back as the side window of F2.
    void bringUp();
    // Caret moves of the text box: the base position, the rear limit, the previous hit.
    void moveToBase();
    void moveToRearLimit();
    void moveToPreviousHit();
    void SrchLblShwON();
    void SrchLblShwOFF();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void setCaptions();
    void bindLabels();
    bool FSrch_KeyDown(QKeyEvent* key);
    bool boxKey(QComboBox* box, QKeyEvent* key);
    bool labelEvent(QObject* watched, QEvent* event);
    void SrchSt();
    void setArea(SearchArea area);
    void setCase(CaseRule rule);
    void refreshLabels();
    void setMessage(const QString& text);
    void setBoxText(QComboBox* box, const QString& text);
    void storeSearchHistory();
    void storeReplaceHistory();
    void switchForm();
    void switchCodeSearch();
    void appendToSearch(const QString& text, const QString& message, bool before = false, bool replace = false);
    void replaceAllWith(const QString& search, const QString& replacement);
    void placeWindow();
    void updateCaption();
    // The search characters of the box's text; a code search keeps the code
    // it decoded while the box shows its characters.
    SearchText searchText();
    QString gatherFullText();
    void ChTrFnd(const QString& full);
    void findRequest(bool fromClipboard);
    void replaceAtCaret();
    void replaceInArea();

    FMain& w_;
    SearchState st_;
    SearchText last_;
    int RplcON_ = 0;
    int SrchSw_ = 1;
    bool replaceForm_ = false;
    bool FSrchEnbl_ = false;
    bool labelsShown_ = false;  // SrchLblShwSw
    bool SrchIX_ = false;
    bool FndChTrSw_ = false;
    bool settingText_ = false;
    QString L7Cptn_, L8Cptn_;
    QStringList findHistory_, replaceHistory_;

    QLabel* Lbl1_ = nullptr;
    QLabel* Lbl2_ = nullptr;
    QComboBox* CmbFnd_ = nullptr;
    QComboBox* CmbRplc_ = nullptr;
    QCheckBox* CFND_[3] = {};
    QCheckBox* CFnd4_ = nullptr;
    QCheckBox* CFnd5_ = nullptr;
    QPushButton* BFnd_ = nullptr;
    QPushButton* BRplc1R_ = nullptr;
    QPushButton* BCncl_ = nullptr;
    QLabel* LMssg_ = nullptr;
    QLabel* LMsg2_ = nullptr;
};

// Binds the search window and the text tools to a calculation window.
void installSearch(FMain& w);

}  // namespace zevra
