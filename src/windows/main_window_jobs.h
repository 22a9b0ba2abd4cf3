// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "exported_songs.h"
#include "locked_run.h"
#include "message_box.h"
#include "platform_services.h"
#include "set_aside_songs.h"
#include "song_list.h"

#include <QObject>
#include <QStringList>

#include <optional>

class QTimer;
class QWidget;

namespace melorack {

class ArtistTallyJob;
class ListRunJob;
class SongExportJob;
enum class ExportKind;

// The main window's work off its thread: the list creation run, the artist
// tally and the save of the songs, each in its job; the messages they end
// with, shown over the window; and a close of the window asked for while one
// of those messages is up, held back until it is answered. The window keeps
// its controls: it starts and stops the jobs here and shows what the signals
// tell.
class MainWindowJobs final : public QObject {
    Q_OBJECT

public:
    // What a run puts back when it fails before its page, or is stopped.
    struct Before {
        SetAsideSongs songs;
        bool artistListEnabled = false;
    };

    MainWindowJobs(QWidget& window, PlatformServices& platform);

    // A run is under way from here, while the window shows the warnings of
    // the settings, until its job ends or it is stopped.
    void beginRun(Before before);
    // Starts the run's job and returns to the event loop; the job's end
    // finishes the run.
    void startRun(RunRequest request);
    // Ends a run under way at once, as if it had not been started.
    void stopRun();

    // Tallies `songs` on a thread, by each song's artist in `artists` when
    // the list was named by the songs' tags.
    void startArtistTally(const SongList& songs, const std::optional<SongList>& artists);
    // Gives up a tally under way, with nothing shown: true if there was one.
    bool stopArtistTally();

    // Writes `songs` as a playlist or a table to `path` on a thread, or tells
    // `refusal` when that is not empty.
    void startSave(ExportKind kind, ExportedSongs songs, const QString& path,
                   const QString& refusal);
    bool saving() const { return songExport_ != nullptr; }

    // A message over the window; a close asked for while it is up waits.
    void showMessage(const QString& text, MessageBox::Icon icon);
    // On a close of the window: true if it is held back until the message
    // that is up is answered.
    bool holdCloseDuringMessage();
    bool closeHeld() const { return closeAfterMessage_; }
    // Closes the window if a close was held back.
    void closeIfHeld();

signals:
    // The window's caption while a run is under way, and once it is over.
    void captionChanged(const QString& caption);
    // A run that ended with its page: the songs to show, before its message.
    void runListed(const melorack::SongListResult& result);
    // A run that failed before its page, or was stopped: the songs the list
    // showed before it.
    void runUndone(const melorack::SongList& songs);
    // A run is over, its message answered.
    void runOver(bool artistListEnabled);
    // A run stopped by stopRun() has wound down: its threads are over and
    // its files are as a stopped run leaves them.
    void stoppedRunEnded();
    // The tally is over: its entries, and the message telling how long it
    // took.
    void artistsTallied(const QStringList& artists, const QString& completed);
    // The tally failed, and its message has been answered.
    void artistTallyFailed();
    // A save is over; its message, if it failed, follows.
    void saveEnded();

private:
    struct RunUnderWay {
        Before before;
        ListRunJob* job = nullptr;
        QTimer* progress = nullptr;  // shows the songs found in the caption
        double time = 0.0;           // the clock's reading once the run holds its lock
    };

    void finishRun();
    void showProgress(const ListRunJob& job);
    void endBusyLook();
    void finishArtistTally();
    void finishSave();

    QWidget& window_;
    PlatformServices& platform_;
    std::optional<RunUnderWay> run_;
    ArtistTallyJob* artistTally_ = nullptr;  // while the artist tally runs
    double artistTallyStart_ = 0.0;
    SongExportJob* songExport_ = nullptr;  // while a save of the songs is under way
    bool messageUp_ = false;
    bool closeAfterMessage_ = false;
};

}  // namespace melorack
