// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's saves of the last run's songs as a playlist or a table.
#include "main_window.h"

#include "artist_report.h"
#include "main_window_jobs.h"
#include "own_files.h"
#include "song_export.h"
#include "song_list_menu.h"
#include "song_list_model.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace melorack {

namespace {

struct SaveChoice {
    QString caption;
    QString suggestedName;
    QString filter;
};

SaveChoice saveChoice(ExportKind kind) {
    if (kind == ExportKind::Playlist) {
        return {QStringLiteral("Save as Playlist"), QStringLiteral("mp3s.m3u8"),
                QStringLiteral("Playlists (*.m3u8 *.m3u);;All files (*)")};
    }
    return {QStringLiteral("Save as Table"), QStringLiteral("mp3s.csv"),
            QStringLiteral("Tables (*.csv);;All files (*)")};
}

}  // namespace

// The file is asked for beside the page; the songs are the list's, which
// are the last run's.
void MainWindow::saveSongsAs(ExportKind kind) {
    if (jobs_->saving() || songModel_->songs().isEmpty()) {
        return;
    }
    const QString page = txtTo_->text();
    const SaveChoice choice = saveChoice(kind);
    const QString suggested = QFileInfo(page).absoluteDir().filePath(choice.suggestedName);
    const QString path =
        platform_.saveDialog.askForFile(*this, choice.caption, suggested, choice.filter);
    if (path.isEmpty() || jobs_->saving()) {
        return;
    }
    const QString refusal =
        runFileClash(path, exportNoun(kind), ownFiles(), {page, artistReportPath(page)});
    jobs_->startSave(kind, ExportedSongs{songModel_->songs(), exportedTags_}, path, refusal);
    songListMenu_->setSaving(true);
}

}  // namespace melorack
