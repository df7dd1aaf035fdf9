// The picture window part of the calculation window: the additional
// picture box BxPctrV over the picture box, picture files, the binary
// memories, clearing, the clipboard, the pixel information line, the move
// amounts, line widths, picture font and colours, and the media player. It
// serves the control command through PictureFiles.
#pragma once

#include <QImage>
#include <QKeySequence>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "interp/interp.h"
#include "interp/picture_files.h"
#include "picture/add_picture_geometry.h"
#include "picture/binary_memory.h"
#include "picture/media_player.h"

class QAction;
class QLabel;
class QMenu;

namespace zevra {

class FMain;
class Interp;

class PictureWindow : public QObject, public PictureFiles {
    Q_OBJECT
public:
    explicit PictureWindow(FMain& window);
    ~PictureWindow() override;

    // File dialogs: nullopt when cancelled. Tests replace them; by default
    // the platform's dialogs ask.
    enum class Dialog { OpenPicture, SavePicture, OpenBinary, SaveBinary, OpenMedia };
    std::function<std::optional<QString>(Dialog, const QString& folder, const QString& name)> chooseFile;
    // The media player; a Qt Multimedia player is made at the first use
    // unless a test set one.
    void setMediaPlayer(std::unique_ptr<MediaPlayer> player);

    // PictureFiles (the control command).
    void PctrFOpn(const QString& path) override;
    void AddPctrOpnTr(const QString& path) override;
    void BnryFOpnTr(int n, const QString& path) override;
    bool BnryFSvTr(int n, const QString& path) override;
    void BnryMINI() override;
    void clearBinaryMemory(int n) override;
    void PctrBClr() override;
    void AddPctrClr() override;
    void PctrMmryClr() override;
    void selectMedia(const QString& path, bool play) override;
    void MCIStrt() override;
    void MCIPs() override;
    void MCIStp() override;

    // Menu commands and keys (guarded).
    void PctrOpnCpy_Click();
    void AddPctrOpn_Click();
    void PctrFSv(int box);
    void AddPctrAddTr_Click();
    void AddPctrX_Click();
    void AddPctrShwEx_Click();
    void AddPctrOpnShw_Click();
    void AddPctrCntrMv();
    void move(int dx, int dy);  // Alt+arrows, in picture move amounts
    void ClpBGrfRcTr(int box);
    void ClpBGrfShw(int box);
    void PctrBxShwAddPctrBx_Click();
    void AddPctrChngRc_Click();
    void AddPctrMvDf_Click();
    void PntrMvDf_Click();
    void PctrLnSzSrt_Click();
    void PctrFont_Click();
    void PctrFntColor_Click();
    void PctrBkColor_Click();
    void PctrClrDt(int mode);
    void BnryMOpnCmDlg(int n);
    void BnryMSvCmDlg(int n);
    void BnryM0Cpy(int n);
    void BnryMmryShwTtl_Click(bool outside);
    void BnryMmryShw(int n);
    void PctrBnryMRc(int box, int n);
    void PctrMmryShw_Click(bool additional);
    void PctrBnryMShw(int n, bool additional);
    void MCIFlOpn_Click();
    void MCIPlay(bool wait);
    // One media command for another window's file (the database window's
    // file cells) on this window's player; false with the reason when the
    // player refuses it. The state changes come as mediaStateChanged.
    bool sendMediaCommand(MediaVerb verb, const QString& file, bool wait, QString* error);

    // State, for the window and tests.
    const BinaryMemories& memories() const { return mem_; }
    // Memory n takes bytes and name from another window (a database
    // field's value); empty bytes leave it empty.
    void setBinaryMemory(int n, const QByteArray& bytes, const QString& name);
    // Shows memory n by the kind its name gives, outside (external program)
    // or inside this window.
    void showBinaryMemory(int n, bool outside);
    QLabel* BxPctrV() const { return BxPctrV_; }
    const QImage& addImage() const { return addImage_; }   // what BxPctrV shows
    const QImage& holderImage() const { return BxPctrM_; }  // BxPctrM
    const AddPictureTransform& transform() const { return t_; }
    int BxPctrVVsbl() const { return t_.state; }
    int MCISw() const { return MCISw_; }
    const QString& mediaFile() const { return mediaFile_; }
    const QString& mainPictureFile() const { return mainFile_; }
    const QString& addPictureFile() const { return addFile_; }
    QMenu* menu() const { return menu_; }

signals:
    void mediaStateChanged(zevra::MediaState state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createCommands();
    QAction* command(const char* name, const QString& caption, std::function<void()> run,
                     const QKeySequence& key = {});
    void rebind(const char* name, const QString& caption, std::function<void()> run);
    bool inputEntered(const QString& mode, const QString& entry, bool enter);
    std::optional<QString> ask(Dialog kind, const QString& folder, const QString& name, const QString& proc,
                               ErrKind emptyKind);
    void fileFault(const Fault& f, const QString& proc);
    void unexpected(const Fault& f, const QString& proc);
    void loadMain(const QByteArray& bytes, const QImage& picture, const QString& path);
    void loadAdditional(const QImage& picture, const QString& path);
    void AddPctrBxVsbl();
    void showAdditional(const QImage& image);
    bool redraw(int mode);
    void placeAtTop();
    void centre();
    void updateMoveCommands();
    // The scale command; false when nothing was redrawn.
    bool setScale(double factor);
    QString BnryM4Cpy(int n);
    void recordIntoM0(const QByteArray& bytes, const QImage& picture, const QString& path);
    bool mediaKindPlays() const;
    bool sendMedia(MediaVerb verb, bool wait);
    MediaPlayer& player();
    QString temporaryFolder() const;
    void setLabel(int n, const QString& text);

    FMain& w_;
    Interp& in_;
    QLabel* BxPctrV_ = nullptr;
    QMenu* menu_ = nullptr;
    QImage BxPctrM_;   // the additional picture as loaded
    QImage addImage_;  // the additional picture as shown
    AddPictureTransform t_{kAddNone};
    QString mainFile_, addFile_;
    QString pictureDialogFolder_, pictureDialogName_, PctrBoxFDr_;
    QString binaryDialogFolder_, binaryDialogName_;
    int PctrFOpnDlg_ = 0, AddPctrFOpnDlg_ = 0;
    bool showOutside_ = false;
    BinaryMemories mem_;
    std::unique_ptr<MediaPlayer> player_;
    QString mediaFile_;
    int mediaKind_ = -10;
    int MCISw_ = 0;
};

// Creates the part for the window (a child that the window deletes first).
PictureWindow* installPictureWindow(FMain& window);
PictureWindow* pictureWindow(FMain& window);

}  // namespace zevra
