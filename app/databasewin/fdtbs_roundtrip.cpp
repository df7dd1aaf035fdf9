// FDtBs: file cells (the external and the internal display of the file a
// cell names) and the round trip, which walks down a column of such cells
// and shows or plays each file in turn, a set number of times.
//
// The round trip is a chain of steps joined by single-shot timers and by
// the end notifications of the player: the window keeps running between
// them, and a stop makes every pending step stale at once.
#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

#include "calcwin/fmain.h"
#include "common/filekind.h"
#include "common/numfmt.h"
#include "database/file_cells.h"
#include "database/messages.h"
#include "databasewin/fdtbs.h"
#include "databasewin/record_model.h"
#include "interp/control.h"
#include "interp/menu_command.h"
#include "picture/media_player.h"
#include "picturewin/picture_window.h"

namespace zevra {

namespace {

// The kinds this window's player plays inside: WAV, WMA, MPA.
bool playsInside(const QString& path) {
    const int k = FlKndTr(path);
    return k == filekind::kWav || k == filekind::kWma || k == filekind::kMpa;
}

bool inside(FDtBs::CellDisplay how) {
    return how == FDtBs::CellDisplay::Internal || how == FDtBs::CellDisplay::InternalWait;
}

bool validMode(const QString& text) {
    return text == QLatin1String("t") || text == QLatin1String("e") || text == QLatin1String("T") ||
           text == QLatin1String("E");
}

}  // namespace

void FDtBs::DBDtFlShwOt() { showCellFile(CellDisplay::External); }

FDtBs::CellShown FDtBs::showCellFile(CellDisplay how) {
    CellShown r;
    DBStTr();  // the listing in the information pane is not this file's
    if (!rs_ || DBRcrdOpnSw_ == 0) {
        ErTrDB(QStringLiteral("DBNOpn"), -1, QString());
        return r;
    }
    const QModelIndex cur = DBGrd_->currentIndex();
    const QString value = cur.isValid() ? model_->data(cur).toString() : QString();
    if (value.trimmed().isEmpty()) {
        showStatus(db::kNoFileName);
        r.ok = true;
        return r;
    }
    const CleanFileName clean = FlNmTr(value);
    const QString path = clean.name;
    r.path = path;
    if (clean.layout >= 0) w_.FrmSzTr(clean.layout);
    showStatus(path + QStringLiteral("  ") + QString::number(FlKndTr(path)));
    const auto cannotShow = [&] {
        w_.setLabel(2, db::kCannotShowKind);
        showStatus(db::kCannotShowKind, true);
        return r;
    };
    switch (db::cellFileKind(path)) {
        case db::CellFileKind::Text:
            // The text goes into the calculation text box; a file that can
            // not be read leaves the box and this window as they were.
            try {
                w_.TxtFOpnTr(path);
            } catch (const Fault&) {
                showStatus(db::kFileNotOpen, true);
                return r;
            }
            hide();
            w_.setLabel(2, QString());
            // "*" after the name: the loaded text runs on the engine, once
            // this command has let go of the busy guard (a round trip lets go
            // of its own: the run holds the flag from then on).
            if (clean.autoStart)
                QTimer::singleShot(0, &w_, [this] {
                    tripBusy_.reset();
                    in_.startCommand(true);
                });
            r.ok = true;
            return r;
        case db::CellFileKind::Ini:
            hide();
            w_.setLabel(2, QString());
            r.ok = true;
            return r;
        case db::CellFileKind::Picture: {
            PictureWindow* pictures = pictureWindow(w_);
            if (!pictures) return cannotShow();
            try {
                pictures->AddPctrOpnTr(path);
            } catch (const Fault&) {
                showStatus(db::kFileNotOpen, true);
                return r;
            }
            hide();
            r.ok = true;
            return r;
        }
        case db::CellFileKind::Media:
            break;
        case db::CellFileKind::Other:
            return cannotShow();
    }
    if (inside(how)) {
        PictureWindow* pictures = pictureWindow(w_);
        if (!pictures || !playsInside(path)) return cannotShow();
        if (!mediaConnected_) {
            mediaConnected_ = true;
            connect(pictures, &PictureWindow::mediaStateChanged, this, [this](MediaState s) {
                if (s == MediaState::Playing || s == MediaState::Paused) return;
                if (trip_.state != TripState::Running || !trip_.playing) return;
                trip_.playing = false;
                tripWait(trip_.holdMs, &FDtBs::tripAfterHold);
            });
        }
        QString why;
        // The player never blocks: with the wait flag the round trip waits
        // for the end of the playback instead.
        trip_.playing = how == CellDisplay::InternalWait;
        if (!pictures->sendMediaCommand(MediaVerb::Play, path, how == CellDisplay::InternalWait, &why)) {
            trip_.playing = false;
            showStatus(why.isEmpty() ? db::kFileNotOpen : why, true);
            return r;
        }
        r.playing = true;
        w_.setLabel(4, path + db::kPlaying);
        r.ok = true;
        return r;
    }
    if (how == CellDisplay::ExternalWatched) {
        if (!startWatchedPlayer(path)) {
            showStatus(db::kFileNotOpen, true);
            return r;
        }
        r.process = true;
    } else {
        const auto request = db::playerRequest(in_.settings.live.text(QStringLiteral("MdPyP")), path);
        QString why;
        if (!request || !in_.control.launch || !in_.control.launch(*request, &why)) {
            showStatus(db::kFileNotOpen, true);
            return r;
        }
    }
    w_.setLabel(4, path + db::kPlaying);
    r.ok = true;
    return r;
}

bool FDtBs::startWatchedPlayer(const QString& path) {
    const auto request = db::playerRequest(in_.settings.live.text(QStringLiteral("MdPyP")), path);
    if (!request) return false;
    QString why;
    const auto pid = db::startWatchedProgram(*request, &why);
    if (!pid) return false;
    playerPid_ = *pid;
    return true;
}

void FDtBs::tripPollPlayer() {
    // The player's exit is asked for every 50 ms; the hold follows it.
    if (db::processRunning(playerPid_)) {
        const quint64 step = trip_.step;
        QTimer::singleShot(50, this, [this, step] {
            if (step == trip_.step && trip_.state == TripState::Running) tripPollPlayer();
        });
        return;
    }
    trip_.process = false;
    tripWait(trip_.holdMs, &FDtBs::tripAfterHold);
}

// ---- preparing ----------------------------------------------------------------

void FDtBs::DBDFCntnShw() {
    if (!gridVisible()) return showStatus(db::kGridNotShown, true);
    if (TInputDBSw_ != 12 || TInputDtBs_->text().isEmpty()) TInputDtBs_->setText(db::kTripDefault);
    showStatus(db::kTripPrompt);
    TInputDBSw_ = 12;
    if (!trip_.cellChosen) return showStatus(db::kCellNotSelected, true);
    const QModelIndex cur = DBGrd_->currentIndex();
    trip_.startColumn0 = cur.isValid() ? cur.column() : 0;
    trip_.startRow0 = cur.isValid() ? cur.row() : 0;
    trip_.row0 = trip_.startRow0;
    trip_.counter = 0;
    TInputDtBs_->show();
    TInputDtBs_->setFocus();
    TInputDtBs_->selectAll();
}

// ---- running, stopping, resuming -------------------------------------------------------

void FDtBs::DBFPyrCntnShw(int how, TripStop stop) {
    if (how == 3) {
        // A paused walk can still be ended: that ends it for good, so the
        // keys are the calculation window's own again. (Shift+Ctrl+Alt
        // arrives once per key of the chord, so an abort acts on a running
        // walk only.)
        const bool running = trip_.state == TripState::Running;
        if (!running && !(trip_.state == TripState::Stopped && stop == TripStop::End)) return;
        w_.setLabel(4, trip_.path);
        if (running) {
            ++trip_.step;  // what was pending belongs to the stopped walk
            if (inside(trip_.display) && tripStopsPlayback()) {
                if (PictureWindow* pictures = pictureWindow(w_)) {
                    QString why;
                    pictures->sendMediaCommand(MediaVerb::Stop, trip_.path, false, &why);
                }
                w_.setLabel(4, trip_.path + db::kStoppedNote);
            }
            trip_.playing = trip_.process = false;
            tripBusy_.reset();
        }
        trip_.state = TripState::Stopped;
        trip_.cellChosen = false;
        if (stop == TripStop::End) {
            trip_.state = TripState::Idle;
            unloadWindow();
            w_.setLabel(2, db::kTripEnd);
        }
        updateTripCommands();
        return;
    }
    if (how == 1) {
        if (trip_.state != TripState::Stopped || TInputDBSw_ != 12 || in_.err.ErCd != 0) return;
        auto busy = std::make_unique<MenuCommand>(in_, RunRule::UnlessCodeHalt);
        if (!*busy) return;
        tripBusy_ = std::move(busy);
        trip_.state = TripState::Running;
        updateTripCommands();
        const quint64 step = ++trip_.step;
        QTimer::singleShot(0, this, [this, step] {
            if (step == trip_.step) tripShowCell();
        });
        return;
    }
    // From the input box.
    const QString text = TInputDtBs_->text();
    const int lastRow = model_->rowCount();
    const auto plan = db::roundTripPlan(text, lastRow);
    if (!plan) {
        const QStringList parts = text.split(QChar(','));
        if (parts.size() > 3 && !parts[3].trimmed().isEmpty() && !validMode(parts[3].trimmed()))
            return w_.setLabel(2, db::kTripBadMode);
        return showStatus(db::kBadNumber, true);
    }
    if (lastRow == 0) return showStatus(db::kNoRecords, true);
    trip_.endRow = plan->endRow;
    trip_.passes = plan->passes;
    trip_.holdMs = plan->holdMs;
    trip_.display = plan->mode == QLatin1String("T")   ? CellDisplay::External
                    : plan->mode == QLatin1String("E") ? CellDisplay::ExternalWatched
                    : plan->mode == QLatin1String("e") ? CellDisplay::InternalWait
                                                       : CellDisplay::Internal;
    trip_.startRow0 = std::min(trip_.startRow0, lastRow - 1);
    trip_.startColumn0 = std::min(trip_.startColumn0, std::max(0, model_->columnCount() - 1));
    trip_.row0 = trip_.startRow0;
    if (w_.isMinimized()) w_.showNormal();
    showMinimized();
    // The keys that pause and stop the walk are the calculation window's.
    w_.raise();
    w_.activateWindow();
    w_.setLabel(3, QString());
    w_.setLabel(4, QString());
    trip_.counter = 0;
    trip_.state = TripState::Running;
    updateTripCommands();
    // The walk starts once the Enter that asked for it has ended, and
    // keeps the busy flag of interactive commands while it runs.
    const quint64 step = ++trip_.step;
    QTimer::singleShot(0, this, [this, step] {
        if (step != trip_.step) return;
        auto busy = std::make_unique<MenuCommand>(in_, RunRule::Always);
        if (*busy) tripBusy_ = std::move(busy);
        tripShowCell();
    });
}

void FDtBs::updateTripCommands() {
    const bool running = trip_.state == TripState::Running;
    const bool stopped = trip_.state == TripState::Stopped;
    for (const char* n : {"DBFPyrPs", "DBFPyrStp"})
        if (QAction* a = w_.windowCommand(n)) a->setEnabled(running);
    if (QAction* a = w_.windowCommand("DBFPyrEnd")) a->setEnabled(running || stopped);
    if (QAction* a = w_.windowCommand("DBFPyrRsm")) a->setEnabled(trip_.state == TripState::Stopped && TInputDBSw_ == 12);
}

void FDtBs::tripShowCell() {
    if (trip_.state != TripState::Running) return;
    if (trip_.row0 >= model_->rowCount() || trip_.startColumn0 >= model_->columnCount()) {
        // The grid was filled anew meanwhile: its rows are not the walk's.
        showStatus(db::kNoRecords, true);
        tripFinish();
        return;
    }
    w_.setLabel(3, QStringLiteral("Tm = ") + fmtG(trip_.holdMs / 1000.0) + QStringLiteral(" 秒") +
                       QStringLiteral("　設定回数[") + QString::number(trip_.passes) + QStringLiteral("]"));
    DBGrd_->setCurrentIndex(model_->index(trip_.row0, trip_.startColumn0));
    const quint64 step = trip_.step;
    const CellShown shown = showCellFile(trip_.display);
    if (step != trip_.step) return;  // stopped while the file was shown
    if (!shown.ok) {
        // A file that can not be shown ends the round trip.
        TInputDBSw_ = 0;
        TInputDtBs_->hide();
        tripFinish();
        return;
    }
    trip_.path = shown.path;
    trip_.process = shown.process;
    if (!shown.playing) trip_.playing = false;
    tripHold();
}

void FDtBs::tripHold() {
    // "e" holds after the playback has ended (the player's notification
    // goes on from there), "E" after the player has exited.
    if (trip_.display == CellDisplay::InternalWait && trip_.playing) return;
    if (trip_.display == CellDisplay::ExternalWatched && trip_.process) return tripPollPlayer();
    tripWait(trip_.holdMs, &FDtBs::tripAfterHold);
}

void FDtBs::tripWait(int ms, void (FDtBs::*next)()) {
    const quint64 step = trip_.step;
    QTimer::singleShot(std::max(0, holdTime(ms)), this, [this, step, next] {
        if (step != trip_.step || trip_.state != TripState::Running) return;
        (this->*next)();
    });
}

bool FDtBs::tripStopsPlayback() const { return !trip_.path.isEmpty() && playsInside(trip_.path); }

void FDtBs::tripAfterHold() {
    if (trip_.display == CellDisplay::Internal && tripStopsPlayback()) {
        if (PictureWindow* pictures = pictureWindow(w_)) {
            QString why;
            pictures->sendMediaCommand(MediaVerb::Stop, trip_.path, false, &why);
        }
        w_.setLabel(4, trip_.path + db::kStoppedNote);
    }
    const int row = trip_.row0 + 1;  // the grid's rows count from 1 below the header
    const QString pass = QString::number(trip_.counter + 1);
    w_.setLabel(2, pass + QStringLiteral("回　") + QString::number(row) + QStringLiteral("行　") + trip_.path);
    bool passEnds = true;
    if (row >= model_->rowCount()) {
        w_.setLabel(1, pass + QStringLiteral("回　最後行[") + QString::number(row) + QStringLiteral("]  ") + trip_.path);
    } else if (row < trip_.endRow) {
        ++trip_.row0;
        passEnds = false;
    } else {
        w_.setLabel(1, pass + QStringLiteral("回　終了行[") + QString::number(row) + QStringLiteral("]  ") + trip_.path);
    }
    if (passEnds) {
        ++trip_.counter;
        trip_.row0 = trip_.startRow0;
        if (trip_.row0 < model_->rowCount() && trip_.startColumn0 < model_->columnCount())
            DBGrd_->setCurrentIndex(model_->index(trip_.row0, trip_.startColumn0));
        if (trip_.counter >= trip_.passes) {
            w_.setLabel(4, QStringLiteral("往復回数[") + QString::number(trip_.counter) + QStringLiteral("]"));
            tripFinish();
            return;
        }
    }
    tripWait(0, &FDtBs::tripShowCell);
}

void FDtBs::tripFinish() {
    ++trip_.step;
    trip_.state = TripState::Idle;
    trip_.playing = trip_.process = false;
    trip_.cellChosen = false;
    tripBusy_.reset();
    updateTripCommands();
}

void FDtBs::bindTripKeys() {
    const auto bind = [this](const char* n, std::function<void()> run) {
        QAction* a = w_.windowCommand(n);
        if (!a) return;
        a->disconnect();
        connect(a, &QAction::triggered, this, std::move(run));
    };
    bind("DBFPyrPs", [this] {
        w_.setLabel(2, db::kTripPause);
        DBFPyrCntnShw(3);
    });
    bind("DBFPyrEnd", [this] {
        w_.setLabel(2, db::kTripEnd);
        DBFPyrCntnShw(3, TripStop::End);
    });
    bind("DBFPyrStp", [this] {
        TInputDtBs_->hide();
        w_.setLabel(2, db::kTripAbort);
        DBFPyrCntnShw(3, TripStop::Abort);
    });
    bind("DBFPyrRsm", [this] {
        w_.setLabel(2, db::kTripResume);
        DBFPyrCntnShw(1);
    });
    updateTripCommands();
}

}  // namespace zevra
